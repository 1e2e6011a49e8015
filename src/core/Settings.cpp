// Settings in the registry section "conf".

#include "core/Settings.h"

#include "platform/registry/Registry.h"

namespace {
const char* const ProgramKey = "\\Software\\Zentavo";
const char* const Section = "conf";
} // namespace

// A key that can be neither opened nor created reads as no setting; a
// write to it fails as a write that cannot be stored does, so that the
// setting is never taken for saved when it was not.
UnicodeString ReadSetting(const UnicodeString& name)
{
    TRegIniFile registry("", KEY_ALL_ACCESS);
    registry.RootKey = HKEY_CURRENT_USER;
    if (!registry.OpenKey(ProgramKey, true))
        return UnicodeString();
    return registry.ReadString(Section, name, "");
}

void WriteSetting(const UnicodeString& name, const UnicodeString& value)
{
    TRegIniFile registry("", KEY_ALL_ACCESS);
    registry.RootKey = HKEY_CURRENT_USER;
    if (!registry.OpenKey(ProgramKey, true))
        throw ERegistryException("Failed to set data for '" + name + "'");
    registry.WriteString(Section, name, value);
}
