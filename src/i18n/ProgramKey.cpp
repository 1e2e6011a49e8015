// The settings file's place.

#include "i18n/ProgramKey.h"

#include "platform/registry/RegistryFile.h"
#include "platform/rtl/Folders.h"

UnicodeString SettingsFilePath()
{
    return ConfigFolder() + QStringLiteral("/Zentavo/user.reg");
}

void UseSettingsFile()
{
    registry::SetFileLocation(SettingsFilePath);
}
