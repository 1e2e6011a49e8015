// The test environment: a fresh folder for every test, and the
// process-wide settings reset when it ends.

#include "support/TestEnvironment.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Paths.h"
#if __has_include("i18n/ProgramKey.h")
#include "i18n/Languages.h"
#include "i18n/ProgramKey.h"
#endif
#if __has_include("platform/registry/RegistryFile.h")
#include "platform/registry/RegistryFile.h"
#include "platform/rtl/Folders.h"
#endif
#if __has_include("platform/vcl/Dialogs.h")
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#endif

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <memory>

namespace testenv {
namespace {

std::unique_ptr<QTemporaryDir> g_root;

// Gives each test its own folders before it starts, and resets the
// process-wide settings after it ends.
class FreshFolders : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        g_root = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/zentavo-test-XXXXXX");
        const QString root = g_root->path();
        QDir(root).mkpath("config");
        QDir(root).mkpath("data");
        QDir(root).mkpath("zentavo-data");
        SetEnv("HOME", root);
        SetEnv("XDG_CONFIG_HOME", root + "/config");
        SetEnv("XDG_DATA_HOME", root + "/data");
        SetEnv("ZENTAVO_DATA_DIR", root + "/zentavo-data");
        ClearLocale();
        SetEnv("LANG", "en_US.UTF-8");
#if __has_include("platform/vcl/Dialogs.h")
        // A dialog nobody answers would wait for a user forever.
        SetDialogResponder([](const TDialogRequest& request) {
            ADD_FAILURE() << "unanswered dialog: " << request.Caption.toStdString() << ": "
                          << request.Text.toStdString();
            return TDialogAnswer{IDCANCEL, {}};
        });
#endif
    }
    // Undoes what a test may have changed for the whole process, also when
    // an assertion ended it early.
    void OnTestEnd(const testing::TestInfo&) override
    {
#if __has_include("i18n/Languages.h")
        SetCurrentLanguage(0);
#endif
#if __has_include("platform/vcl/Application.h")
        SetParamList({});
#endif
        SetClock(nullptr);
        OverrideExecutableFolder("");
        if (g_root) {
            g_root->setAutoRemove(false);
            if (!RemoveTree(g_root->path()))
                std::fprintf(stderr, "test support: %s is left behind\n",
                             qPrintable(g_root->path()));
        }
        g_root.reset();
    }
};

} // namespace

// Works on the names' bytes, so that a name no locale decodes goes too;
// symbolic links are removed, never followed.
bool RemoveTree(const QString& path)
{
    const auto remove = [](const char* name, const struct stat*, int, FTW*) {
        return std::remove(name) == 0 ? 0 : -1;
    };
    return ::nftw(QFile::encodeName(path).constData(), remove, 16, FTW_DEPTH | FTW_PHYS) == 0;
}

QString Root()
{
    return g_root ? g_root->path() : QString();
}

QString SettingsFile()
{
    return Root() + "/config/Zentavo/user.reg";
}

QString DataFile()
{
    return Root() + "/zentavo-data/zentavo.ste";
}

void SetEnv(const char* name, const QString& value)
{
    ::setenv(name, value.toLocal8Bit().constData(), 1);
}

void UnsetEnv(const char* name)
{
    ::unsetenv(name);
}

void ClearLocale()
{
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LC_TIME",
                             "LC_MONETARY", "LC_CTYPE", "LC_COLLATE", "LANG"})
        ::unsetenv(name);
}

void UseLocale(const LocaleSettings& settings)
{
    ClearLocale();
    for (const auto& [name, value] : settings)
        if (!value.isNull())
            SetEnv(name, value);
}

void InstallFreshFolders()
{
    testing::UnitTest::GetInstance()->listeners().Append(new FreshFolders);
#if __has_include("i18n/ProgramKey.h")
    UseSettingsFile();
#elif __has_include("platform/registry/RegistryFile.h")
    registry::SetFileLocation([] { return ConfigFolder() + "/Zentavo/user.reg"; });
#endif
}

} // namespace testenv
