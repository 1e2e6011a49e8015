// GetOptionValue: an option's value is the next argument; the first
// occurrence wins; names match exactly; the last argument has no value.

#include "app/CommandLine.h"
#include "platform/vcl/Application.h"

#include <gtest/gtest.h>

namespace {

// Each case is a whole argument list with the program's name first. The case that starts with
// "--hold" shows that the first argument is never read as an option. An empty expected value
// covers three things: a missing value, a name spelled differently, and an option that is the last
// argument.
TEST(CommandLine, AnOptionsValueIsTheArgumentAfterItsFirstOccurrence)
{
    const struct {
        QStringList arguments;
        const char* name;
        const char* value;
    } cases[] = {
        {{"zentavo", "--lang", "de"}, "--lang", "de"},
        {{"zentavo", "--lang", "ru", "--lang", "de"}, "--lang", "ru"},
        {{"zentavo", "--lang"}, "--lang", ""},
        {{"zentavo", "--lang", "--shot"}, "--lang", "--shot"},
        {{"zentavo", "--lang", "--shot"}, "--shot", ""},
        {{"zentavo", "--shot", ""}, "--shot", ""},
        {{"zentavo", "--LANG", "de"}, "--lang", ""},
        {{"zentavo", "--lang=de"}, "--lang", ""},
        {{"zentavo", "--la", "de"}, "--lang", ""},
        {{"--hold", "5"}, "--hold", ""},
        {{"zentavo", "x", "--hold", "5", "--hold", "7"}, "--hold", "5"},
        {{"zentavo", "--currency", "Euro zone"}, "--currency", "Euro zone"},
    };
    for (const auto& c : cases) {
        // Each case sets its own argument list first, so no case sees another's arguments.
        SetParamList(c.arguments);
        // The message names the failing case's arguments and option.
        EXPECT_EQ(GetOptionValue(c.name), c.value)
            << c.arguments.join(' ').toStdString() << " / " << c.name;
    }
}

} // namespace
