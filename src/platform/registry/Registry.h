#pragma once
// TRegistry and TRegIniFile: the per-user registry, kept in the settings
// file of RegistryFile.h. Only HKEY_CURRENT_USER exists.
//
// An accessor holds no copy of the data: every query reads the file again
// and every change is written through at once, so two accessors, or two
// processes, always see each other's writes. Only a TRegIniSection is a
// copy: one section's values, taken in one read for many lookups. Keys and
// value names match ignoring case. Values keep their types: reading a value
// of another type raises ERegistryException "Invalid data type for
// '<name>'", and a write that cannot be stored raises "Failed to set data
// for '<name>'".

#include "platform/base/Classes.h"
#include "platform/registry/RegText.h"
#include "platform/registry/RegistryException.h"

#include <utility>
#include <vector>

enum HKEY : unsigned { HKEY_CURRENT_USER = 0x80000001u };

constexpr unsigned KEY_SET_VALUE = 0x0002;
constexpr unsigned KEY_READ = 0x20019;
constexpr unsigned KEY_ALL_ACCESS = 0xF003F;

class TRegistry : public TObject {
public:
    explicit TRegistry(unsigned access = KEY_ALL_ACCESS) : Access(access) {}

    HKEY RootKey = HKEY_CURRENT_USER;
    unsigned Access; // the access a key is opened with by OpenKey

    // A key name that begins with "\" is taken from the root; any other is
    // taken from the open key (from the root when none is open). On failure
    // the key that was open stays open.
    bool OpenKey(const UnicodeString& key, bool canCreate);
    bool OpenKeyReadOnly(const UnicodeString& key);

    // The values of the open key; "" names its default value.
    bool ValueExists(const UnicodeString& name) const;
    // A missing value reads as an empty string.
    UnicodeString ReadString(const UnicodeString& name) const;
    void WriteString(const UnicodeString& name, const UnicodeString& value);

protected:
    // The full path that a key name stands for, root included; empty for a
    // name that cannot be stored.
    QString ResolveKey(const UnicodeString& key) const;
    // The string value name of the key at path into text; false when it is
    // missing, ERegistryException when it is not a string.
    bool ReadStringAt(const QString& path, const UnicodeString& name, UnicodeString& text) const;
    // Writes value into the key at path, creating the key. A store that
    // cannot take the change raises when raiseUnwritable is set and gives
    // false otherwise.
    bool Store(const QString& path, const UnicodeString& name, const registry::Value& value,
               bool raiseUnwritable = true);
    bool CanWrite() const;

private:
    bool Open(const UnicodeString& key, bool canCreate, bool writable);

    bool open_ = false;
    bool writable_ = false;
    QString path_; // full path of the open key, root included
};

// The values of one section as a single read of the file found them.
class TRegIniSection {
public:
    // As TRegIniFile::ReadString at the time of that read.
    UnicodeString ReadString(const UnicodeString& ident, const UnicodeString& def) const;

private:
    friend class TRegIniFile;
    registry::Values values_;
};

// Idents and their string values, in the order they are written.
using TRegIniStrings = std::vector<std::pair<UnicodeString, UnicodeString>>;

// The registry seen as an ini file: a section is a subkey of the open key,
// an ident a value in it.
class TRegIniFile : public TRegistry {
public:
    // A non-empty file name is a key, opened and created at once.
    explicit TRegIniFile(const UnicodeString& fileName, unsigned access = KEY_ALL_ACCESS);

    using TRegistry::ReadString;
    using TRegistry::WriteString;

    // The string ident of section, or def when the section or the ident is
    // missing; reading creates nothing.
    UnicodeString ReadString(const UnicodeString& section, const UnicodeString& ident,
                             const UnicodeString& def) const;
    // Creates the section when missing and writes the string ident in it.
    void WriteString(const UnicodeString& section, const UnicodeString& ident,
                     const UnicodeString& value);
    // As WriteString, except that a settings file or folder that cannot be
    // written is no error: nothing is written and the result is false.
    bool WriteStringIfWritable(const UnicodeString& section, const UnicodeString& ident,
                               const UnicodeString& value);

    // The section's values, read from the file once; none when it is missing.
    TRegIniSection SectionValues(const UnicodeString& section) const;
    // Deletes the section with its subkeys and values and writes the strings
    // into it, all in one change of the file; no strings leave no section.
    // Raises "Failed to set data for '<ident>'" naming the first ident (the
    // section when there is none), or the ident that cannot be stored, and
    // then changes nothing.
    void ReplaceSection(const UnicodeString& section, const TRegIniStrings& strings);
};
