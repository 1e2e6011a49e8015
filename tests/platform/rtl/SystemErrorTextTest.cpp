// The system's text for an error code.

#include "platform/rtl/Files.h"

#include <gtest/gtest.h>

#include <cerrno>

TEST(SystemErrorText, IsTheSystemsTextWithoutItsEndOrEmptyForAnUnknownCode)
{
    EXPECT_EQ(SysErrorMessage(EACCES), "Permission denied");
    EXPECT_EQ(SysErrorMessage(ENOSPC), "No space left on device");
    EXPECT_EQ(SysErrorMessage(99999), "");
}
