// Settings in the registry section "conf".

#include "core/Settings.h"

#include "i18n/ProgramKey.h"
#include "platform/registry/Registry.h"

namespace {
const char* const Section = "conf";
} // namespace

// A key that can be neither opened nor created reads as no setting; a
// write to it fails as a write that cannot be stored does, so that the
// setting is never taken for saved when it was not.
UnicodeString ReadSetting(const UnicodeString& name)
{
    TRegIniFile registry("");
    registry.RootKey = HKEY_CURRENT_USER;
    if (!registry.OpenKey(ProgramRegistryKey, true))
        return UnicodeString();
    return registry.ReadString(Section, name, "");
}

void WriteSetting(const UnicodeString& name, const UnicodeString& value)
{
    TRegIniFile registry("");
    registry.RootKey = HKEY_CURRENT_USER;
    if (!registry.OpenKey(ProgramRegistryKey, true))
        throw ERegistryException("Failed to set data for '" + name + "'");
    registry.WriteString(Section, name, value);
}
