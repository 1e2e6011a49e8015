// Settings in the registry section "conf".

#include "core/Settings.h"

#include "i18n/ProgramKey.h"
#include "platform/registry/Registry.h"

namespace {
const char* const Section = "conf";
} // namespace

// A key that can be neither opened nor created reads as no setting and
// takes none; so does a settings file or folder that cannot be written, as
// the saved language does: nothing is written, nothing is reported, and the
// file keeps what it holds.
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
    if (registry.OpenKey(ProgramRegistryKey, true))
        registry.WriteStringIfWritable(Section, name, value);
}
