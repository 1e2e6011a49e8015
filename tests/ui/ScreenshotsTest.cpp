// The screenshot mode in this process: the demonstration counts, the dump,
// the pictures, the currency options and the files' language.

#include "i18n/Languages.h"
#include "i18n/UiStrings.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/DBComboBoxEh.h"
#include "platform/vcl/DBEditEh.h"
#include "platform/vcl/ExtCtrls.h"
#include "support/MainWindowFixture.h"
#include "ui/Unit2.h"

#include <QDir>
#include <QImage>
#include <QWidget>

namespace {

// Creates the about box after start-up, since the mode pictures it alongside the main window and
// the splash.
class Screenshots : public StartedMainWindow {
protected:
    void SetUp() override
    {
        StartedMainWindow::SetUp();
        Application->CreateForm(Form2);
    }
    // Runs the mode into folder with these further options; the dump's lines.
    QStringList Shoot(const QStringList& options = {}, const QString& code = "en")
    {
        // The options go in as the process's parameters because TakeScreenshots takes only the
        // folder and reads the currency options from there.
        SetParamList(QStringList{"zentavo", "--shot", folder} + options);
        form->TakeScreenshots(folder);
        const QByteArray dump = ReadFile(folder + "/shot-" + code + ".txt");
        EXPECT_TRUE(dump.startsWith("\xEF\xBB\xBF"));
        EXPECT_TRUE(dump.endsWith("\r\n"));
        EXPECT_EQ(dump.count('\n'), dump.count("\r\n")) << "a line ends without CR LF";
        // The three-byte mark is dropped before splitting; the final CR LF leaves an empty last
        // element, which removeLast discards, so "a\r\nb\r\n" gives a and b.
        QStringList lines = QString::fromUtf8(dump.mid(3)).split("\r\n");
        lines.removeLast();
        return lines;
    }

    // The dump's lines from the first grid line on, the header left out.
    static QStringList FromRow1(const QStringList& lines) { return lines.mid(5); }

    // Joins the column's values with ';' so that a whole result compares as one string.
    QString Probe(const char* sql)
    {
        return SqliteProbe(testenv::DataFile()).Column(sql).join(';');
    }

    // Two levels that do not exist yet, so the mode has to create the nested folders itself.
    const QString folder = testenv::Root() + "/shots/a/b";
};

TEST_F(Screenshots, AnEmptyHistoryGetsTwoDemonstrationCounts)
{
    const QStringList lines = Shoot({"--currency", "USD"});

    EXPECT_EQ(lines.mid(0, 5),
              (QStringList{"caption=Zentavo — Banknote counter", "database=" + testenv::DataFile(),
                           "currencies=78", "selected=USD | " + form->DBComboBoxEh1->Text(),
                           "row0=Note | Qty"}));
    // Counts 1 to 7 against 100, 50, 20, 10, 5, 2 and 1 give 100+100+60+40+25+12+7 = 344, and
    // history shows the two counts saved.
    EXPECT_EQ(FromRow1(lines), (QStringList{"row1=100 | 1", "row2=50 | 2", "row3=20 | 3",
                                            "row4=10 | 4", "row5=5 | 5", "row6=2 | 6", "row7=1 | 7",
                                            "display=344", "total=344", "history=2"}));
    EXPECT_TRUE(form->DBComboBoxEh1->Text().startsWith("USD"));
    // The first saved count is 688, twice the one shown, and the second is 344; both are in USD
    // and named in order, and the last name stays in the remark edit.
    EXPECT_EQ(Probe("SELECT VC_VALUE || '|' || VC_REM || '|' || VC_NOM FROM vcount ORDER BY VC_ID"),
              "688.0|Banknote counter 1|USD;344.0|Banknote counter 2|USD");
    EXPECT_EQ(form->DBEditEh1->Text(), "Banknote counter 2");

    // The pictures are of the client areas; every window ends hidden.
    const std::pair<const char*, TForm*> pictures[] = {
        {"main", form}, {"about", Form2}, {"splash", Form3}};
    // Each picture has exactly its window's client size, and every window ends hidden and
    // transparent for input.
    for (const auto& [name, window] : pictures) {
        const QImage image(folder + "/" + name + "-en.png", "PNG");
        EXPECT_EQ(image.size(), QSize(window->ClientWidth(), window->ClientHeight())) << name;
        EXPECT_FALSE(window->Visible()) << name;
        EXPECT_TRUE(window->Widget()->windowFlags().testFlag(Qt::WindowTransparentForInput));
    }
    EXPECT_EQ(QImage(folder + "/main-en.png").size(), QSize(806, 482));
    EXPECT_FALSE(Form3->Timer1->Enabled());
    EXPECT_EQ(Form2->Caption(), LangText(7)); // its show handler ran
}

TEST_F(Screenshots, AHistoryWithRecordsGainsNothingAndShowsTheRecordsLoaded)
{
    {
        SqliteProbe probe(testenv::DataFile());
        // Sixty records already exist, so the mode adds no demonstration counts and history
        // reports the 50 records loaded, not all 60.
        for (int i = 0; i < 60; ++i)
            probe.Exec("INSERT INTO vcount (VC_DATE, VC_VALUE, VC_REM, VC_NOM, VC_REM2) "
                       "VALUES ('2024-01-02', 5, 'x', 'USD', '')");
    }
    // Restart so the window loads the records just inserted.
    Restart();
    Application->CreateForm(Form2);

    const QStringList lines = Shoot({"--currency", "USD"});
    EXPECT_EQ(FromRow1(lines).mid(6),
              (QStringList{"row7=1 | 7", "display=344", "total=344", "history=50"}));
    EXPECT_EQ(Probe("SELECT COUNT(*) FROM vcount"), "60");
    EXPECT_TRUE(form->DBEditEh1->Text().isEmpty());
}

// User currencies whose denominations make a total of 0 or one longer than
// the display.
TEST_F(Screenshots, TotalsOfNothingAndOfMoreThanTheDisplayHolds)
{
    {
        SqliteProbe probe(testenv::DataFile());
        // Bare gets no denominations at all; Big gets a single denomination of 10000000000.
        probe.Exec("INSERT INTO vname (VN_NAME) VALUES ('Bare'), ('Big');"
                   "INSERT INTO valut (VA_NID, VA_VALUE) "
                   "SELECT VN_ID, '10000000000' FROM vname WHERE VN_NAME = 'Big'");
    }
    // With no denominations the one row has an empty note, the total is 0, and nothing is saved,
    // as the count of 0 confirms.
    EXPECT_EQ(FromRow1(Shoot({"--currency", "Bare"})),
              (QStringList{"row1= | 1", "display=0", "total=0", "history=0"}));
    EXPECT_EQ(Probe("SELECT COUNT(*) FROM vcount"), "0");

    // 10000000000 has 11 digits, one more than the ten dashes show the display holds, so the
    // display shows dashes while total keeps the full value; the saved counts are twice the total,
    // then the total.
    EXPECT_EQ(FromRow1(Shoot({"--currency", "Big"})),
              (QStringList{"row1=10000000000 | 1", "display=----------", "total=10000000000",
                           "history=2"}));
    EXPECT_EQ(Probe("SELECT VC_VALUE FROM vcount ORDER BY VC_ID"), "20000000000.0;10000000000.0");
}

TEST_F(Screenshots, EveryCurrencyOptionIsAppliedAndTheLastDecides)
{
    struct Case {
        QStringList options;
        QString selected; // empty: the list's first entry
    };
    // The last currency option wins, a trailing option with no value is ignored, a lone one keeps
    // the loaded GBP, and both the lower-case code and an unknown name fall back to the list's
    // first entry.
    const Case cases[] = {
        {{"--currency", "EUR"}, "EUR"},
        {{"--currency", "USD", "--currency", "EUR"}, "EUR"},
        {{"--currency", "EUR", "--currency"}, "EUR"},
        {{"--currency"}, "GBP"}, // the one selected stays
        {{"--currency", "eur"}, ""},
        {{"--currency", "Nowhere"}, ""},
    };
    for (const Case& c : cases) {
        // Reloads GBP before each case so that every case starts from the same selection.
        form->LoadCurrencies("GBP");
        const QStringList lines = Shoot(c.options);
        const QString selected = c.selected.isEmpty() ? form->FCurrencyNames.front() : c.selected;
        EXPECT_TRUE(lines.value(3).startsWith("selected=" + selected + " | "))
            << c.options.join(' ').toStdString() << ": " << lines.value(3).toStdString();
    }
}

TEST_F(Screenshots, RunsInOtherLanguagesWriteTheirOwnFilesAndReplaceOldOnes)
{
    // Old files full of filler bytes sit under the English names to show that a run replaces them.
    QDir().mkpath(folder);
    WriteFile(folder + "/shot-en.txt", QByteArray(5000, 'x'));
    WriteFile(folder + "/main-en.png", QByteArray(5000, 'x'));
    EXPECT_EQ(Shoot().value(0), "caption=Zentavo — Banknote counter");
    EXPECT_FALSE(QImage(folder + "/main-en.png").isNull());

    // A German run after Restart writes -de files beside the English ones instead of overwriting
    // them.
    SetCurrentLanguage(FindLanguage("de"));
    Restart();
    Application->CreateForm(Form2);
    const QStringList lines = Shoot({}, "de");
    EXPECT_EQ(lines.value(4), "row0=" + LangText(8) + " | " + LangText(9));
    EXPECT_NE(LangText(8), "Note");
    for (const char* name :
         {"shot-en.txt", "shot-de.txt", "main-de.png", "about-de.png", "splash-de.png"})
        EXPECT_TRUE(QFile::exists(folder + "/" + name)) << name;
}

// A folder that cannot be created fails the dump; the counts saved before
// stay in the database.
TEST_F(Screenshots, AFolderThatCannotBeCreatedFailsTheDump)
{
    // A plain file with this name means no folder can be created beneath it.
    WriteFile(testenv::Root() + "/plain", "x");
    const QString blocked = testenv::Root() + "/plain/shots";
    SetParamList({"zentavo", "--shot", blocked});
    EXPECT_EQ(
        ErrorOf([&] { form->TakeScreenshots(blocked); }),
        ("Cannot create file \"" + blocked + "/shot-en.txt\". Not a directory").toStdString());
    // The two demonstration counts were saved before the dump failed, and they stay in the
    // database.
    EXPECT_EQ(Probe("SELECT COUNT(*) FROM vcount"), "2");
}

} // namespace
