// GetOptionValue over the process's argument list.

#include "app/CommandLine.h"

#include "platform/vcl/Application.h"

UnicodeString GetOptionValue(const UnicodeString& name)
{
    // The last argument is never compared: it has no value after it.
    for (int i = 1; i < ParamCount(); ++i)
        if (ParamStr(i) == name)
            return ParamStr(i + 1);
    return UnicodeString();
}
