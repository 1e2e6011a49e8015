#pragma once
// Backups of an opened data file: a folder for them, copies of the data
// file as it stands, the files a folder holds, and what a writer that died
// in the middle of a transaction leaves beside a database.

#include "core/OpenedDatabase.h"

#include <QDir>

#include <string>

class BackupFiles : public OpenedDatabase {
protected:
    void SetUp() override
    {
        OpenedDatabase::SetUp();
        QDir(testenv::Root()).mkpath("backups");
    }

    static QString BackupPath(const QString& name) { return testenv::Root() + "/backups/" + name; }
    static QString DataFolder() { return QFileInfo(testenv::DataFile()).path(); }

    // A copy of the database file as it stands now.
    static QString TakeCopy(const QString& name)
    {
        const QString path = BackupPath(name);
        WriteFile(path, ReadFile(testenv::DataFile()));
        return path;
    }

    static QStringList FilesIn(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden);
    }
};

// Leaves beside the database at path what a writer that died in the middle
// of a transaction leaves: the file holds the writer's changes (sql), a hot
// journal beside it the pages as they were before.
inline void LeaveHotJournal(const QString& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, ("PRAGMA synchronous=OFF; BEGIN; " + sql).c_str(), nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    const QByteArray journal = ReadFile(path + "-journal");
    EXPECT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    WriteFile(path + "-journal", journal);
}
