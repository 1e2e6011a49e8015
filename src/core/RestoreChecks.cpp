// The restore's rules. A file the user chooses replaces the database only
// when it passes every one, in this order; any other file leaves the data
// and the window as they were, and the message says which rule it broke.
//
//  1. It is a regular file: a folder, a named pipe, a device or a socket
//     is refused before anything is read from it, and nothing waits.
//  2. Its first 100 bytes are the engine's header, with its magic text and
//     a valid page size: anything else, an empty file included, "is not a
//     database".
//  3. Its text encoding is UTF-8, the program's own: another is named and
//     refused before anything is copied.
//  4. It fits, with the engine's files beside it, in the free space beside
//     the database file; otherwise the restore fails as a copy without
//     space does.
//  5. Its copy is whole by the engine's integrity check.
//  6. Its copy holds one of the program's tables, and the program's schema
//     and nothing else (SchemaDifference): a trigger or a view, whatever
//     its name, any other object and any other definition are refused, and
//     the message quotes what differs.
//  7. Its copy goes through the whole opening (maintenance and seeding)
//     before it is installed, on a connection of its own.
//  8. The database file's path is resolved once, links and all: the copy
//     is made, and a damaged file is kept with its journal, beside the
//     real file.

#include "core/RestoreChecks.h"

#include "core/Schema.h"
#include "core/Statements.h"
#include "platform/data/DatabaseHeader.h"
#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"
#include "platform/data/SchemaCheck.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Paths.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <iterator>

UnicodeString ResolvedDataFile(const UnicodeString& path)
{
    const UnicodeString end = LinkChainEnd(path);
    return end.isEmpty() ? path : end;
}

int CheckBeforeCopy(const UnicodeString& path, const SourceFile& chosen, const UnicodeString& data)
{
    if (const UnicodeString kind = NonFileKind(path); !kind.isEmpty())
        throw Exception(
            QStringLiteral("Cannot restore \"%1\": it is %2, not a file").arg(path, kind));
    if (chosen.Error() != 0)
        return chosen.Error();
    const DatabaseHeader header = ReadDatabaseHeader(chosen.Descriptor());
    if (!header.IsDatabase)
        throw EFDDBEngineException(fdeNotADatabase, "file is not a database");
    if (header.Encoding != QLatin1String("UTF-8"))
        throw EFDDBEngineException(
            fdeError, QStringLiteral("the file's text encoding is %1, not the program's UTF-8")
                          .arg(header.Encoding));
    qint64 size = chosen.Size();
    for (const char* suffix : {"-wal", "-journal"})
        if (const QFileInfo companion(path + QLatin1String(suffix)); companion.isFile())
            size += companion.size();
    const qint64 free = FreeSpace(QFileInfo(data).path());
    return free >= 0 && size > free ? ENOSPC : 0;
}

// An SQLite file without any of the program's tables, an empty database
// included, is no database of this program.
void CheckRestorableFile(TFDConnection& connection, TFDQuery& query)
{
    query.Close();
    query.SetSQL("PRAGMA integrity_check");
    if (FirstColumnTexts(query) != QStringList{"ok"})
        throw EFDDBEngineException(fdeCorrupt, "database disk image is malformed");
    query.SetSQL("SELECT name FROM sqlite_master WHERE type='table'");
    const QStringList tables = FirstColumnTexts(query);
    if (std::none_of(std::begin(SchemaTables), std::end(SchemaTables), [&](const SchemaTable& t) {
            return tables.contains(QLatin1String(t.Name), Qt::CaseInsensitive);
        }))
        throw EFDDBEngineException(fdeNotADatabase, "file is not a database");
    std::vector<const char*> statements;
    for (const SchemaTable& table : SchemaTables)
        statements.push_back(table.Statement);
    if (const UnicodeString difference = SchemaDifference(connection, statements);
        !difference.isEmpty())
        throw EFDDBEngineException(fdeError, difference);
}
