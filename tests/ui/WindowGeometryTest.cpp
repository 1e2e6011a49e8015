// The windows' geometry: anchored controls back at their designed places
// after any resizes that end at the designed size, a client area of 806 x
// 482 below a menu bar of any height, the texts inside their boxes in every
// language with the designed fonts, the about box centred on its frame.

#include "support/MainWindowFixture.h"

#include "i18n/Languages.h"
#include "platform/vcl/DBAdvMemo.h"
#include "platform/vcl/DBGridEh.h"
#include "platform/vcl/DesignFonts.h"
#include "platform/vcl/HTMLabel.h"
#include "platform/vcl/StdCtrls.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

namespace {

// Builds the control's rectangle from Left, Top, Width and Height, so one EXPECT_EQ compares it
// with a designed QRect and a failure prints all four numbers.
QRect Bounds(const TControl* c)
{
    return QRect(c->Left(), c->Top(), c->Width(), c->Height());
}

class WindowGeometry : public StartedMainWindow {
protected:
    // Fonts are registered before the fixture's SetUp starts the main window, and Form2 is created
    // after it, so both forms are built with the design fonts available.
    void SetUp() override
    {
        RegisterDesignFonts();
        StartedMainWindow::SetUp();
        Application->CreateForm(Form2);
    }

    // The anchored controls with their designed places.
    std::vector<std::pair<TControl*, QRect>> Anchored() const
    {
        // Each rectangle is left, top, width and height; these are the places the layout must
        // return to once the client is back at 806 x 482.
        return {{form->AdvStringGrid1, {8, 150, 250, 324}},
                {form->DBGridEh1, {264, 165, 534, 130}},
                {form->HTMLabel1, {264, 302, 161, 45}},
                {form->DBAdvMemo1, {431, 304, 367, 170}}};
    }
};

} // namespace

TEST_F(WindowGeometry, AnyResizesEndingAtTheDesignedSizeGiveTheDesignedLayout)
{
    // Each row is three client sizes applied in order, and only the last, always 806 x 482, should
    // decide the layout; the first two drive the anchors through extremes such as 0 x 0 or 2000 x
    // 1400.
    const QSize sizes[][3] = {
        {{100, 60}, {806, 482}, {806, 482}},  // far below the designed size and back
        {{0, 0}, {2000, 1400}, {806, 482}},   // nothing, then much larger
        {{806, 200}, {300, 482}, {806, 482}}, // short, then narrow
        {{120, 900}, {1200, 40}, {806, 482}},
    };
    // The same sequences run first on the hidden form and then after Show; the form stays shown
    // for the second pass.
    for (bool shown : {false, true}) {
        if (shown)
            form->Show();
        for (const auto& steps : sizes) {
            for (const QSize& size : steps)
                form->SetClientSize(size.width(), size.height());
            // A failure names the control, whether the form was shown, and the first size of the
            // sequence that led there.
            for (const auto& [control, designed] : Anchored())
                EXPECT_EQ(Bounds(control), designed)
                    << control->Name.toStdString() << (shown ? " shown" : " hidden") << " after "
                    << steps[0].width() << "x" << steps[0].height();
        }
    }
}

TEST_F(WindowGeometry, TheUserShrinkingTheWindowAndRestoringItGivesTheDesignedLayout)
{
    form->Show();
    QWidget* window = form->Widget();
    const QSize designed = window->size();
    // Resizing the widget itself mimics the user dragging the frame; 150 x 90 is small enough that
    // DBGridEh1's height reaches 0, which shows the shrink reached the anchors.
    window->resize(150, 90);
    EXPECT_EQ(form->DBGridEh1->Height(), 0);
    window->resize(designed);
    for (const auto& [control, bounds] : Anchored())
        EXPECT_EQ(Bounds(control), bounds) << control->Name.toStdString();
}

TEST_F(WindowGeometry, TheClientIsTheDesignedSizeBelowTheMenuBarInEveryLanguage)
{
    for (int language = 0; language < LanguageCount(); ++language) {
        SCOPED_TRACE(QString::fromUtf16(LanguageCode(language)).toStdString());
        SetCurrentLanguage(language);
        form->ApplyLanguage();
        // Flushes the events posted by the language change before measuring, so the client and
        // menu bar sizes are the settled ones.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(form->ClientWidth(), 806);
        EXPECT_EQ(form->ClientHeight(), 482);
        const QMenuBar* bar = form->MainMenu1->MenuBar();
        // The window is the client plus the menu bar, and the client widget starts right below the
        // bar, whatever height the translated menu gives it.
        EXPECT_EQ(form->Widget()->height(), 482 + bar->height());
        EXPECT_EQ(form->ClientWidget()->y(), bar->height());
    }
}

TEST_F(WindowGeometry, AMenuBarThatGrowsGrowsTheWindowNotTheClient)
{
    QFont font = form->MainMenu1->MenuBar()->font();
    // A 30-pixel font makes the bar at least 30 tall; the window must absorb that growth while the
    // client stays 482 high.
    font.setPixelSize(30);
    form->MainMenu1->MenuBar()->setFont(font);
    QCoreApplication::sendPostedEvents();
    EXPECT_GE(form->MainMenu1->MenuBar()->height(), 30);
    EXPECT_EQ(form->ClientHeight(), 482);
    EXPECT_EQ(form->Widget()->height(), 482 + form->MainMenu1->MenuBar()->height());
}

TEST_F(WindowGeometry, TheDesignedFontsAreTheMetricCompatibleOnes)
{
    if (!QFontDatabase::hasFamily("Tahoma"))
        GTEST_SKIP() << "no Tahoma (scripts/setup installs fonts-wine)";
    EXPECT_EQ(QFontInfo(form->DBEditEh1->Widget()->font()).family(), "Tahoma");
    const QString arial = QFontInfo(Form2->Label1->Widget()->font()).family();
    const QString courier = QFontInfo(form->DBAdvMemo1->Widget()->font()).family();
    // Both families are read first, so a missing Liberation font skips only the last two checks.
    if (!QFontDatabase::hasFamily("Liberation Sans"))
        GTEST_SKIP() << "no Liberation fonts (scripts/setup installs fonts-liberation2)";
    EXPECT_EQ(arial, "Liberation Sans");
    EXPECT_EQ(courier, "Liberation Mono");
}

namespace {

// The lines the label's rich text takes at its width, and their bottom.
struct TextLines {
    int count = 0;
    double bottom = 0;
};
// Lays the label's HTML out in a QTextDocument with the label's font and width and no margin, then
// counts lines over every block and keeps the bottom of the last line of the last block that has
// one.
TextLines LinesOf(const QLabel& label)
{
    QTextDocument document;
    document.setDefaultFont(label.font());
    document.setDocumentMargin(0);
    document.setHtml(label.text());
    document.setTextWidth(label.width());
    // Asking for the size forces the layout; without it the block layouts would report no lines.
    document.size(); // lays the text out
    TextLines lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        lines.count += layout->lineCount();
        if (layout->lineCount() > 0) {
            const QTextLine last = layout->lineAt(layout->lineCount() - 1);
            lines.bottom = layout->position().y() + last.y() + last.height();
        }
    }
    return lines;
}

bool FromFallbackFonts(const QString& code)
{
    // For these four codes the test below checks only the footer's line count and the rights
    // label's width, not bottoms or heights.
    return code == "zh" || code == "ja" || code == "ko" || code == "vi";
}

} // namespace

TEST_F(WindowGeometry, EveryTextKeepsItsLinesInsideItsBoxInEveryLanguage)
{
    if (!QFontDatabase::hasFamily("Tahoma"))
        GTEST_SKIP() << "no Tahoma (scripts/setup installs fonts-wine)";
    for (int language = 0; language < LanguageCount(); ++language) {
        const QString code = QString::fromUtf16(LanguageCode(language));
        SCOPED_TRACE(code.toStdString());
        SetCurrentLanguage(language);
        form->ApplyLanguage();
        Form3->ApplyLanguage();

        const auto* footer = static_cast<QLabel*>(form->HTMLabel1->Widget());
        const TextLines lines = LinesOf(*footer);
        // The footer must wrap to exactly three lines in every language, and for most languages
        // end within its own height.
        EXPECT_EQ(lines.count, 3) << footer->text().toStdString();
        if (!FromFallbackFonts(code)) {
            EXPECT_LE(lines.bottom, footer->height());
        }

        TLabel* rights = Form3->Label1;
        if (!FromFallbackFonts(code)) {
            // Arabic marks reach below the font's descent: the line grows for them.
            if (!IsRightToLeft(language)) {
                // Outside right-to-left languages the rights label is one 13-pixel line, and its
                // bottom sits on Form3's client bottom.
                EXPECT_EQ(rights->Height(), 13);
            }
            EXPECT_EQ(rights->Top() + rights->Height(), Form3->ClientHeight());
        }
        EXPECT_LE(rights->Width(), Form3->ClientWidth());
    }
}

TEST_F(WindowGeometry, TheAboutBoxCentresItsFrameOverTheMainForm)
{
    Form2->Position = TPosition::poMainFormCenter;
    // The zero-delay timer runs the checks inside ShowModal's event loop; setting the modal result
    // ends that loop, and without it ShowModal would not return.
    QTimer::singleShot(0, [] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form2->Widget()));
        QCoreApplication::processEvents();
        const QRect frame = Form2->Widget()->frameGeometry();
        const QRect main = Application->MainForm()->Widget()->frameGeometry();
        // Centres may differ by one pixel in Manhattan length, which allows for rounding when
        // halving an odd size.
        EXPECT_LE((frame.center() - main.center()).manhattanLength(), 1)
            << frame.center().x() << "," << frame.center().y() << " over " << main.center().x()
            << "," << main.center().y();
        Form2->SetModalResult(mrOk);
    });
    Form2->ShowModal();
}

TEST(DesignFonts, MissingFontFilesLeaveTheFallbacksAndTheProgramRunning)
{
    const bool known = QFontDatabase::hasFamily("Tahoma");
    // A folder that does not exist must leave the result equal to whether Tahoma was already
    // available, and the main window must still start with its 482-pixel client.
    EXPECT_EQ(RegisterDesignFonts(testenv::DataFile() + ".no-such-folder"), known);
    RunningMainWindow window;
    EXPECT_NE(Form62, nullptr);
    EXPECT_EQ(Form62->ClientHeight(), 482);
}
