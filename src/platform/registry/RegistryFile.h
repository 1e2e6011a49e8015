#pragma once
// The settings file behind the registry: the text of a Windows .reg export,
// at the path that the program's location function gives.
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Zentavo\conf]
//   @="default value"
//   "val"="EUR"
//   "n"=dword:00000005
//
// The file is read whole and replaced whole. A change re-reads it under an
// advisory lock (flock on "user.reg.lock" beside it), applies itself, writes
// a temporary file in the same folder, flushes it and renames it over the old
// one: a crash leaves the old file or the new one, and two processes changing
// it at once both keep their changes. A file that cannot be parsed raises
// ERegistryException naming the file and the line, and is never replaced.

#include "platform/rtl/UnicodeString.h"

#include <QByteArray>

#include <functional>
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
// ("HKEY_CURRENT_USER\Software\Zentavo"). The keys above one are implied.
using Tree = std::map<QString, Values, IgnoreCaseLess>;

Value StringValue(const QString& text);
Value DwordValue(quint32 number);
// The text of a REG_SZ or REG_EXPAND_SZ value, up to its first null.
QString StringOf(const Value& value);

// True for a key or value name the file can hold: no control character and
// no lone surrogate.
bool IsStorableName(const QString& name);

// True when path is in the tree or lies above a key that is.
bool KeyExists(const Tree& tree, const QString& path);
// Removes the key at path with every key below it; false when there was none.
bool RemoveKey(Tree& tree, const QString& path);

// The parser and the writer of the file's text; fileName goes into the
// parser's error messages.
Tree ParseRegText(const QByteArray& text, const QString& fileName);
QByteArray FormatRegText(const Tree& tree);

// Sets the function that gives the settings file's path at each use; the
// program sets it before the first registry access. Without one, or when it
// gives an empty path, the registry holds nothing and takes no change.
void SetFileLocation(QString (*location)());
QString FilePath();
// The file's keys; none when the file does not exist.
Tree Load();
// Applies change to the file's current keys under the lock and writes the
// result when change returns true. False when the folder, the lock or the new
// file could not be made; the old file then stays as it was.
bool Modify(const std::function<bool(Tree&)>& change);

} // namespace registry
