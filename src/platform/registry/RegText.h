#pragma once
// The keys and values of the registry and their text, that of a Windows .reg
// export:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Vendor\App\Section]
//   @="default value"
//   "name"="text"
//   "n"=dword:00000005

#include "platform/rtl/UnicodeString.h"

#include <QByteArray>

#include <map>

namespace registry {

// Windows value types; the data of each is stored as Windows stores it.
enum ValueType : unsigned {
    REG_NONE = 0,
    REG_SZ = 1,        // UTF-16LE with a terminating null
    REG_EXPAND_SZ = 2, // as REG_SZ
    REG_BINARY = 3,
    REG_DWORD = 4, // 32 bits, little-endian
};

struct Value {
    unsigned Type = REG_NONE;
    QByteArray Data;
};

struct IgnoreCaseLess {
    bool operator()(const QString& a, const QString& b) const
    {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    }
};

// A key's values by name; the empty name is the key's default value.
using Values = std::map<QString, Value, IgnoreCaseLess>;
// Every key that was created or holds values, by its full path from the root
// ("HKEY_CURRENT_USER\Software\Vendor\App"). The keys above one are implied.
using Tree = std::map<QString, Values, IgnoreCaseLess>;

Value StringValue(const QString& text);
// The text of a REG_SZ or REG_EXPAND_SZ value, up to its first null.
QString StringOf(const Value& value);

// True for a key or value name the text can hold: no control character and
// no lone surrogate.
bool IsStorableName(const QString& name);

// The parser and the writer of the text. The parser raises ERegistryException
// naming fileName and the line for a text it cannot read.
Tree ParseRegText(const QByteArray& text, const QString& fileName);
QByteArray FormatRegText(const Tree& tree);

} // namespace registry
