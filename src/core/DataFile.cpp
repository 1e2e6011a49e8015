// The database file's location and its first copy from the seed.

#include "core/DataFile.h"

#include "platform/rtl/Environment.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Folders.h"
#include "platform/rtl/Paths.h"

UnicodeString DataFilePath()
{
    UnicodeString folder = PathCombine(RoamingAppDataFolder(), "Zentavo");
    // An empty result leaves the roaming folder in place.
    const UnicodeString chosen = ExactName(GetEnvironmentBytes("ZENTAVO_DATA_DIR"),
                                           "The data folder %1 that ZENTAVO_DATA_DIR names");
    if (!chosen.isEmpty())
        folder = chosen;
    ForceDirectories(folder);
    const UnicodeString path = PathCombine(folder, "zentavo.ste");
    if (!FileExists(path)) {
        const UnicodeString seed = ExecutableFolder() + "zvo.ste";
        // Copying to the chain's end lets the link at path reach the seed copy; an empty end skips
        // the copy.
        const UnicodeString end = LinkChainEnd(path); // a dangling link's target
        if (FileExists(seed) && !end.isEmpty())
            CopyFileNoOverwrite(seed, end);
    }
    return path;
}
