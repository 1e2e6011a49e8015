// The maker's web address, from the build setting.

#include "ui/WebAddress.h"

UnicodeString WebAddress()
{
    return UnicodeString::fromUtf8(ZENTAVO_WEB_ADDRESS);
}
