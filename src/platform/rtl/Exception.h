#pragma once
// Exception: the base of every error raised over the platform. Its message
// is the text the default exception display shows.

#include "platform/rtl/UnicodeString.h"

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(const UnicodeString& message)
        : Message(message), utf8_(message.toStdString())
    {
    }
    const char* what() const noexcept override { return utf8_.c_str(); }

    UnicodeString Message;

private:
    std::string utf8_;
};
