// GetOptionValue over the process's argument list.

#include "app/CommandLine.h"

#include "platform/rtl/Environment.h"
#include "platform/rtl/FileNames.h"
#include "platform/vcl/Application.h"

#include <QFile>

UnicodeString GetOptionValue(const UnicodeString& name)
{
    // The last argument is never compared: it has no value after it.
    for (int i = 1; i < ParamCount(); ++i)
        if (ParamStr(i) == name)
            return ParamStr(i + 1);
    return UnicodeString();
}

// The value's bytes are looked up only while the argument list is the one
// the process received (a test may have put another in its place).
UnicodeString GetFolderOptionValue(const UnicodeString& name)
{
    const QList<QByteArray> bytes = ProcessArgumentBytes();
    bool received = bytes.size() == ParamCount() + 1;
    for (int i = 0; received && i < bytes.size(); ++i)
        received = QFile::decodeName(bytes[i]) == ParamStr(i);
    if (received)
        for (int i = 1; i + 1 < bytes.size(); ++i)
            if (ParamStr(i) == name)
                return ExactName(bytes[i + 1], "The folder %1 given with " + name);
    return GetOptionValue(name);
}
