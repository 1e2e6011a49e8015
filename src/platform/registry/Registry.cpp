// TRegistry and TRegIniFile over the settings file.

#include "platform/registry/Registry.h"

#include "platform/registry/RegistryFile.h"

#include <QStringList>

namespace {

const QString RootName = QStringLiteral("HKEY_CURRENT_USER");

// The name replaces %1 in text.
[[noreturn]] void Raise(const char* text, const UnicodeString& name)
{
    throw ERegistryException(QString::fromLatin1(text).arg(name));
}

// True when key is the key at path or one below it, ignoring case.
bool IsAtOrBelow(const QString& key, const QString& path)
{
    // The separator check keeps "A\BC" from counting as below "A\B".
    return QString::compare(key, path, Qt::CaseInsensitive) == 0 ||
           key.startsWith(path + u'\\', Qt::CaseInsensitive);
}

// True when path is in the tree or lies above a key that is.
bool KeyExists(const registry::Tree& tree, const QString& path)
{
    // ResolveKey always starts paths at RootName, so a path without a backslash is the root, which
    // always exists.
    if (!path.contains(u'\\'))
        return true; // a root
    // A key counts as existing when stored itself or when any stored key lies below it.
    for (const auto& entry : tree)
        if (IsAtOrBelow(entry.first, path))
            return true;
    return false;
}

// Removes the key at path with every key below it.
void RemoveKey(registry::Tree& tree, const QString& path)
{
    std::erase_if(tree, [&](const auto& entry) { return IsAtOrBelow(entry.first, path); });
}

const registry::Value* FindValue(const registry::Tree& tree, const QString& path,
                                 const UnicodeString& name)
{
    const auto key = tree.find(path);
    if (key == tree.end())
        return nullptr;
    const auto value = key->second.find(name);
    return value == key->second.end() ? nullptr : &value->second;
}

// The string value name of values into text; false when it is missing,
// ERegistryException when it is not a string.
bool StringIn(const registry::Values& values, const UnicodeString& name, UnicodeString& text)
{
    const auto value = values.find(name);
    if (value == values.end())
        return false;
    // REG_EXPAND_SZ reads as plain text; its data is not expanded.
    if (value->second.Type != registry::REG_SZ && value->second.Type != registry::REG_EXPAND_SZ)
        Raise("Invalid data type for '%1'", name);
    text = registry::StringOf(value->second);
    return true;
}

} // namespace

QString TRegistry::ResolveKey(const UnicodeString& key) const
{
    // With "HKEY_CURRENT_USER\Software" open, "App" gives "HKEY_CURRENT_USER\Software\App"; empty
    // parts are skipped, so "" resolves to the base path itself.
    QString path = open_ && !key.startsWith(u'\\') ? path_ : RootName;
    for (const QString& part : key.split(u'\\', Qt::SkipEmptyParts)) {
        if (!registry::IsStorableName(part))
            return QString();
        path += u'\\' + part;
    }
    return path;
}

bool TRegistry::Open(const UnicodeString& key, bool canCreate, bool writable)
{
    const QString path = ResolveKey(key);
    if (path.isEmpty())
        return false;
    // The first check reads without the lock; create checks again under it, because another
    // process may have made the key in between, and then writes nothing.
    if (!KeyExists(registry::Load(), path)) {
        const auto create = [&](registry::Tree& tree) {
            if (KeyExists(tree, path))
                return false;
            tree[path];
            return true;
        };
        if (!canCreate || !registry::Modify(create))
            return false;
    }
    // The state changes only after success, so a failed open leaves the previous key open.
    open_ = true;
    writable_ = writable;
    path_ = path;
    return true;
}

bool TRegistry::OpenKey(const UnicodeString& key, bool canCreate)
{
    // Writability is fixed from Access at the time of the open.
    return Open(key, canCreate, (Access & KEY_SET_VALUE) != 0);
}

bool TRegistry::OpenKeyReadOnly(const UnicodeString& key)
{
    return Open(key, false, false);
}

bool TRegistry::CanWrite() const
{
    // With no key open, Access alone decides.
    return open_ ? writable_ : (Access & KEY_SET_VALUE) != 0;
}

bool TRegistry::ValueExists(const UnicodeString& name) const
{
    // Each call reads the file again.
    return open_ && FindValue(registry::Load(), path_, name);
}

bool TRegistry::ReadStringAt(const QString& path, const UnicodeString& name,
                             UnicodeString& text) const
{
    const registry::Tree tree = registry::Load();
    const auto key = tree.find(path);
    return key != tree.end() && StringIn(key->second, name, text);
}

UnicodeString TRegistry::ReadString(const UnicodeString& name) const
{
    UnicodeString text;
    // With no key open, or a missing value, the text stays empty.
    if (open_)
        ReadStringAt(path_, name, text);
    return text;
}

bool TRegistry::Store(const QString& path, const UnicodeString& name, const registry::Value& value,
                      bool raiseUnwritable)
{
    const auto write = [&](registry::Tree& tree) {
        tree[path][name] = value;
        return true;
    };
    // These failures raise whatever raiseUnwritable says; only a failing Modify honours it.
    if (path.isEmpty() || !CanWrite() || !registry::IsStorableName(name))
        Raise("Failed to set data for '%1'", name);
    // tree[path] in write creates the key when missing, and the value replaces one of the same
    // name in any case.
    if (registry::Modify(write))
        return true;
    if (raiseUnwritable)
        Raise("Failed to set data for '%1'", name);
    return false;
}

void TRegistry::WriteString(const UnicodeString& name, const UnicodeString& value)
{
    // Writing with no key open always raises.
    if (!open_)
        Raise("Failed to set data for '%1'", name);
    Store(path_, name, registry::StringValue(value));
}

TRegIniFile::TRegIniFile(const UnicodeString& fileName, unsigned access) : TRegistry(access)
{
    // The constructor goes through OpenKey, so Access decides writability; a failed open is
    // ignored and leaves no key open.
    if (!fileName.isEmpty())
        OpenKey(fileName, true);
}

UnicodeString TRegIniFile::ReadString(const UnicodeString& section, const UnicodeString& ident,
                                      const UnicodeString& def) const
{
    const QString path = ResolveKey(section);
    UnicodeString text;
    // A section name that cannot be stored gives def rather than an error.
    return !path.isEmpty() && ReadStringAt(path, ident, text) ? text : def;
}

void TRegIniFile::WriteString(const UnicodeString& section, const UnicodeString& ident,
                              const UnicodeString& value)
{
    // An unstorable section gives an empty path, which Store raises on.
    Store(ResolveKey(section), ident, registry::StringValue(value));
}

bool TRegIniFile::WriteStringIfWritable(const UnicodeString& section, const UnicodeString& ident,
                                        const UnicodeString& value)
{
    return Store(ResolveKey(section), ident, registry::StringValue(value), false);
}

TRegIniSection TRegIniFile::SectionValues(const UnicodeString& section) const
{
    TRegIniSection values;
    const QString path = ResolveKey(section);
    if (path.isEmpty())
        return values;
    // One read serves the whole section; its values are moved out of this local copy.
    registry::Tree tree = registry::Load();
    const auto key = tree.find(path);
    if (key != tree.end())
        values.values_ = std::move(key->second);
    return values;
}

UnicodeString TRegIniSection::ReadString(const UnicodeString& ident, const UnicodeString& def) const
{
    UnicodeString text;
    // A value of another type still raises, as in TRegIniFile::ReadString.
    return StringIn(values_, ident, text) ? text : def;
}

void TRegIniFile::ReplaceSection(const UnicodeString& section, const TRegIniStrings& strings)
{
    const QString path = ResolveKey(section);
    const UnicodeString first = strings.empty() ? section : strings.front().first;
    // A path without a backslash is the root; an unstorable section resolves to an empty path,
    // which also has none.
    if (!path.contains(u'\\') || !CanWrite())
        Raise("Failed to set data for '%1'", first); // an invalid name, the root, no access
    // Every ident is checked before anything changes, so an error leaves the file as it was.
    for (const auto& [ident, value] : strings)
        if (!registry::IsStorableName(ident))
            Raise("Failed to set data for '%1'", ident);
    const auto replace = [&](registry::Tree& tree) {
        // The section goes with every subkey; with no strings it is not created again, and a
        // repeated ident keeps its last value.
        RemoveKey(tree, path);
        for (const auto& [ident, value] : strings)
            tree[path][ident] = registry::StringValue(value);
        return true;
    };
    if (!registry::Modify(replace))
        Raise("Failed to set data for '%1'", first);
}
