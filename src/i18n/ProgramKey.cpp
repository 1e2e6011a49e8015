// The settings file's place.

#include "i18n/ProgramKey.h"

#include "platform/registry/RegistryFile.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Folders.h"

UnicodeString SettingsFilePath()
{
    try {
        // ConfigFolder raises Exception when the folder's name cannot be used; that case gives an
        // empty path.
        return ConfigFolder() + QStringLiteral("/Zentavo/user.reg");
    } catch (const Exception&) {
        return UnicodeString();
    }
}

UnicodeString UseSettingsFile()
{
    // The registry gets the function rather than a path, so the location is worked out again each
    // time it is used.
    registry::SetFileLocation(SettingsFilePath);
    try {
        // The call is made only to learn whether it raises, so that the user can be told why
        // settings are off.
        ConfigFolder();
    } catch (const Exception& e) {
        return e.Message + " The program goes on without settings.";
    }
    return UnicodeString();
}

UnicodeString SetAsideDamagedSettings()
{
    const std::optional<registry::DamagedFile> damaged = registry::SetAsideDamagedFile();
    if (!damaged)
        return UnicodeString();
    // A refused file is one that is not a regular file or is too large, and it is left untouched.
    if (damaged->Refused) {
        registry::SetFileLocation(nullptr);
        return damaged->Error + " It stays as it is, and the program goes on without settings.";
    }
    // An empty KeptAs means the move aside failed, so the file stays and the registry gets no
    // location.
    if (damaged->KeptAs.isEmpty()) {
        registry::SetFileLocation(nullptr);
        return QStringLiteral("%1 It cannot be kept aside (%2), so it stays as it is and the "
                              "program goes on without settings.")
            .arg(damaged->Error, damaged->Failure);
    }
    // Here the file was moved aside, so the location stays set and the settings start empty.
    return QStringLiteral("%1 It is kept as \"%2\", and the program goes on with empty settings.")
        .arg(damaged->Error, damaged->KeptAs);
}
