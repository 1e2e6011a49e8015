// The window framework: the main-form rule, closing, modal showing, the
// default exception display, placement, timers and menus.

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/HTMLabel.h"
#include "platform/vcl/Menus.h"
#include "support/ScopedApplication.h"
#include "support/ScopedDialogResponder.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

namespace {

// A fresh application object for one test, and every dialog answered OK.
class VclForms : public testing::Test {
protected:
    // The application object is emplaced before the title is set, so the title lands on this
    // test's Application; exception boxes later read it back as their caption.
    void SetUp() override
    {
        app_.emplace();
        Application->Title = "Zentavo";
    }
    // Resetting the optional ends this test's application object here, before the fixture's
    // members go, so each test's SetUp builds a new one.
    void TearDown() override { app_.reset(); }

    // With no answer given, every request is answered OK and recorded. asked refers into dialogs
    // and is bound in declaration order, so dialogs must stay declared above it.
    ScopedDialogResponder dialogs;
    std::vector<TDialogRequest>& asked = dialogs.asked;

private:
    // Held in an optional so that it can be built in SetUp and ended in TearDown rather than
    // living exactly as long as the fixture.
    std::optional<ScopedApplication> app_;
};

// Set by OuterForm's OnCreate through CreateForm; a global because that handler captures nothing.
// It is never cleared between tests.
TForm* g_inner = nullptr;

// A form whose creation creates another form, as the main window does.
class OuterForm : public TForm {
public:
    explicit OuterForm(TComponent* owner) : TForm(owner)
    {
        // CreateForm is called while the outer form is still in its own creation, so the inner
        // form finishes first.
        OnCreate = [](TObject*) { Application->CreateForm(g_inner); };
    }
};

// The outer form starts its creation first but finishes last, so the inner one is the main form; a
// form created afterwards does not take its place.
TEST_F(VclForms, FirstFormToFinishItsCreationBecomesTheMainForm)
{
    OuterForm* outer = nullptr;
    Application->CreateForm(outer);
    TForm* later = nullptr;
    Application->CreateForm(later);

    ASSERT_NE(g_inner, nullptr);
    EXPECT_EQ(Application->MainForm(), g_inner);
    EXPECT_EQ(outer->Owner(), Application);
    EXPECT_FALSE(outer->Visible());
}

// OnCreate sets the caption and then throws, so the test can tell that the handler ran up to the
// throw.
class FailingForm : public TForm {
public:
    explicit FailingForm(TComponent* owner) : TForm(owner)
    {
        OnCreate = [this](TObject*) {
            SetCaption("started");
            throw Exception("The database cannot be opened");
        };
    }
};

// The exception reaches the responder as one OK box with a stop icon, its text given a full stop
// and the application title as caption, and the form still becomes the main form.
TEST_F(VclForms, AnExceptionFromOnCreateIsShownAndTheCreationGoesOn)
{
    FailingForm* form = nullptr;
    Application->CreateForm(form);

    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption(), "started");
    EXPECT_EQ(Application->MainForm(), form);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Text, "The database cannot be opened.");
    EXPECT_EQ(asked[0].Caption, "Zentavo");
    EXPECT_EQ(asked[0].Flags, MB_OK | MB_ICONSTOP);
}

// From the table: a full stop follows letters, '?', '/' and Cyrillic, so "Why?" becomes "Why?.";
// after '.', '!', '%', ')', '-', ',', a newline or an empty message nothing is added.
TEST_F(VclForms, ExceptionDisplayAddsAFullStopAfterCharactersBeyondIt)
{
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Disk full", "Disk full."},
        {"Done.", "Done."},
        {"Why?", "Why?."},
        {"Stop!", "Stop!"},
        {"", ""},
        {"50%", "50%"},
        {"(a)", "(a)"},
        {"a-", "a-"},
        {"a/", "a/."},
        {"Ошибка", "Ошибка."},
        {"x,", "x,"},
        {"line\n", "line\n"},
    };
    for (const auto& c : cases)
        Application->ShowException(Exception(QString::fromUtf8(c.message)));
    // One request per case and in the same order, so asked[i] pairs with cases[i].
    ASSERT_EQ(asked.size(), std::size(cases));
    for (size_t i = 0; i < asked.size(); ++i)
        EXPECT_EQ(asked[i].Text, QString::fromUtf8(cases[i].shown)) << cases[i].message;
}

// A non-Exception throw from a handler still gives one box, but its text is empty rather than the
// what() message.
TEST_F(VclForms, AnyOtherExceptionInAHandlerIsShownWithAnEmptyMessage)
{
    RunEventHandler([] { throw std::runtime_error("not shown"); });
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Text, "");
}

// The first Close sees caHide and turns it into caNone, so the form stays; the second leaves
// caHide and it hides. Closing a form other than the main one never terminates the application.
TEST_F(VclForms, ClosingTheMainFormEndsTheLoopAndAnyOtherFormHides)
{
    TForm* main = nullptr;
    TForm* other = nullptr;
    Application->CreateForm(main);
    Application->CreateForm(other);
    std::vector<TCloseAction> seen;
    other->OnClose = [&](TObject*, TCloseAction& action) {
        seen.push_back(action);
        if (seen.size() == 1)
            action = TCloseAction::caNone;
    };
    other->Show();
    other->Close();
    EXPECT_TRUE(other->Visible()) << "caNone keeps it";
    other->Close();
    EXPECT_FALSE(other->Visible());
    EXPECT_EQ(seen, (std::vector<TCloseAction>{TCloseAction::caHide, TCloseAction::caHide}));
    EXPECT_FALSE(Application->Terminated());

    bool shownByRun = false;
    // Runs once Run's event loop has started: it records whether Run showed the main form, then
    // closes it, which terminates the application and lets Run return.
    QTimer::singleShot(0, [&] {
        shownByRun = main->Visible();
        main->Close();
    });
    Application->Run();
    EXPECT_TRUE(shownByRun);
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(VclForms, ShowModalReturnsTheModalResultAndHides)
{
    TForm* main = nullptr;
    TForm* box = nullptr;
    Application->CreateForm(main);
    Application->CreateForm(box);
    int shows = 0;
    box->OnShow = [&](TObject*) { ++shows; };

    // Setting a modal result from inside the modal loop ends ShowModal with that result and hides
    // the box.
    QTimer::singleShot(0, [&] { box->SetModalResult(mrOk); });
    EXPECT_EQ(box->ShowModal(), mrOk);
    EXPECT_FALSE(box->Visible());

    // A plain Close during ShowModal gives mrCancel; OnShow counts two because each ShowModal
    // shows the box again.
    QTimer::singleShot(0, [&] { box->Close(); });
    EXPECT_EQ(box->ShowModal(), mrCancel);
    EXPECT_EQ(shows, 2);
    EXPECT_FALSE(Application->Terminated());
}

// With a menu, the client area is placed below the bar: the client widget starts at the bar's
// height and the window is 258 plus that height tall.
TEST_F(VclForms, ClientSizeExcludesTheMenuBar)
{
    TForm form(nullptr);
    TMainMenu menu(&form);
    TMenuItem file(&form);
    file.SetCaption("File");
    menu.Items()->Add(&file);
    form.SetMenu(&menu);
    form.SetClientSize(438, 258);

    EXPECT_EQ(form.ClientWidth(), 438);
    EXPECT_EQ(form.ClientHeight(), 258);
    const int menuHeight = menu.MenuBar()->sizeHint().height();
    EXPECT_GT(menuHeight, 0);
    EXPECT_EQ(form.ClientWidget()->y(), menuHeight);
    EXPECT_EQ(form.Widget()->height(), 258 + menuHeight);
}

// Captions of one, two and three lines give the menu bar three heights, as
// scripts of different heights do.
TEST_F(VclForms, CaptionsThatChangeTheMenuBarsHeightKeepTheClient)
{
    TForm form(nullptr);
    TMainMenu menu(&form);
    TMenuItem file(&form), language(&form);
    menu.Items()->Add(&file);
    menu.Items()->Add(&language);
    form.SetMenu(&menu);
    form.SetClientSize(438, 258);
    form.Show();
    // Captions with newlines give one-, two- and three-line bars; the last pair makes the bar two
    // lines tall through the Language item alone. Four rounds of five pairs give twenty changes.
    const char* const captions[][2] = {
        {"F\nx", "L\nx"}, {"F", "L"}, {"F\nx\ny", "L\nx\ny"}, {"F", "L"}, {"F", "L\nx"}};
    QSet<int> heights;
    for (int round = 0; round < 4; ++round)
        for (const auto& caption : captions) {
            SCOPED_TRACE(std::to_string(round) + " " + caption[1]);
            file.SetCaption(caption[0]);
            language.SetCaption(caption[1]);
            // Flushing posted events and then processing events lets the bar's relayout after a
            // caption change finish before its height is read.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            const int bar = menu.MenuBar()->height();
            heights << bar;
            EXPECT_EQ(form.ClientHeight(), 258);
            EXPECT_EQ(form.ClientWidget()->y(), bar);
            EXPECT_EQ(form.Widget()->height(), 258 + bar);
            EXPECT_EQ(bar, menu.MenuBar()->heightForWidth(form.ClientWidth()));
        }
    // Exactly three distinct bar heights must have appeared, one per line count.
    EXPECT_EQ(heights.size(), 3);
}

// poDesktopCenter centres the splash's frame on the virtual desktop; poMainFormCenter centres the
// about box over the splash, the main form since it was created first. A difference of at most one
// pixel allows for rounding.
TEST_F(VclForms, CentredFormsAreCentredAtTheirFirstShowing)
{
    TForm* splash = nullptr;
    TForm* about = nullptr;
    Application->CreateForm(splash);
    Application->CreateForm(about);
    splash->SetBorderStyle(TFormBorderStyle::bsNone);
    splash->SetClientSize(453, 315);
    splash->Position = TPosition::poDesktopCenter;
    about->SetClientSize(200, 100);
    about->Position = TPosition::poMainFormCenter;

    splash->Show();
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    EXPECT_LE((splash->Widget()->frameGeometry().center() - desktop.center()).manhattanLength(), 1);
    about->Show();
    EXPECT_LE(
        (about->Widget()->frameGeometry().center() - splash->Widget()->frameGeometry().center())
            .manhattanLength(),
        1);
    // After its first showing a centred form's Position becomes poDesigned, so it is not centred
    // again.
    EXPECT_EQ(about->Position, TPosition::poDesigned);
    EXPECT_TRUE(splash->Widget()->windowFlags() & Qt::FramelessWindowHint);
}

// An interval of 100000 ms keeps the timer from firing during the test; setting the interval alone
// leaves it running.
TEST_F(VclForms, EnablingAnEnabledTimerDoesNotRestartIt)
{
    TTimer timer(nullptr);
    timer.SetInterval(100000);
    const int running = timer.Handle()->timerId();
    ASSERT_TRUE(timer.Handle()->isActive());

    timer.SetEnabled(true);
    // An unchanged timerId shows that enabling an enabled timer did not stop and restart it.
    EXPECT_EQ(timer.Handle()->timerId(), running);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Handle()->isActive());
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Handle()->isActive());
    EXPECT_EQ(timer.Handle()->interval(), 100000);
}

TEST_F(VclForms, MenuItemsInsertAtAnIndexAndRadioItemsCheckAlone)
{
    TMainMenu menu(nullptr);
    auto* file = new TMenuItem(&menu);
    auto* help = new TMenuItem(&menu);
    auto* language = new TMenuItem(&menu);
    file->SetCaption("File");
    help->SetCaption("?");
    menu.Items()->Add(file);
    menu.Items()->Add(help);
    // Insert at index 1 puts Language between File and "?" in the bar's actions; adding an item
    // already in the menu throws.
    menu.Items()->Insert(1, language);
    const QList<QAction*> bar = menu.MenuBar()->actions();
    ASSERT_EQ(bar.size(), 3);
    EXPECT_EQ(bar[1], language->Action());
    EXPECT_THROW(menu.Items()->Add(file), Exception);

    std::vector<TMenuItem*> items;
    int clicks = 0;
    // Four radio items tagged -1 to 2; each click adds its tag plus 10 to clicks.
    for (int tag = -1; tag < 3; ++tag) {
        auto* item = new TMenuItem(language);
        item->Tag = tag;
        item->SetRadioItem(true);
        item->OnClick = [&](TObject* sender) {
            clicks += int(static_cast<TMenuItem*>(sender)->Tag) + 10;
        };
        language->Add(item);
        items.push_back(item);
    }
    items[1]->SetChecked(true);
    // Checking items[2] unchecks items[1], so only one radio item in the group is checked.
    items[2]->SetChecked(true);
    EXPECT_FALSE(items[1]->Checked());
    EXPECT_TRUE(items[2]->Checked());

    // items[3] has tag 2, so its click adds 2 + 10 = 12; it does not check itself and items[2]
    // stays checked.
    items[3]->Action()->trigger();
    EXPECT_EQ(clicks, 12);
    EXPECT_FALSE(items[3]->Checked()) << "a click does not check by itself";
    EXPECT_FALSE(items[3]->Action()->isChecked());
    EXPECT_TRUE(items[2]->Action()->isChecked());
}

// The answered path has no extension, so the save dialog appends DefaultExt: "/tmp/zentavo-backup"
// becomes "/tmp/zentavo-backup.ste".
TEST_F(VclForms, FileDialogsGoThroughTheSeam)
{
    ScopedDialogResponder files([](const TDialogRequest&) {
        return TDialogAnswer{IDOK, "/tmp/zentavo-backup"};
    });
    const std::vector<TDialogRequest>& requests = files.asked;
    TSaveDialog save(nullptr);
    save.DefaultExt = "ste";
    save.Filter = "Zentavo (*.ste)|*.ste";
    save.FileName = "zentavo-20240131.ste";
    save.Options |= ofOverwritePrompt;
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, "/tmp/zentavo-backup.ste");

    TOpenDialog open(nullptr);
    open.Options |= ofFileMustExist;
    // The open dialog gets the same answer, and with ofFileMustExist set a path that is not there
    // makes Execute return false.
    EXPECT_FALSE(open.Execute()) << "no such file";

    // Each request carries the kind, filter, options and the file name set before the dialog, not
    // the answer.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Kind, TDialogKind::SaveFile);
    EXPECT_EQ(requests[0].Filter, "Zentavo (*.ste)|*.ste");
    EXPECT_EQ(requests[0].FileName, "zentavo-20240131.ste");
    EXPECT_TRUE(requests[0].Options & ofOverwritePrompt);
    EXPECT_EQ(requests[1].Kind, TDialogKind::OpenFile);

    // Something that is there is accepted whatever it is, a named pipe too:
    // the caller tells the user what it is.
    const QString pipe = testenv::Root() + "/pipe.ste";
    // A named pipe at the test root; ofFileMustExist is still set on open, so this checks that any
    // existing entry passes.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    files.answer = [&](const TDialogRequest&) { return TDialogAnswer{IDOK, pipe}; };
    EXPECT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, pipe);
}

// Stands in for the system's handler of web addresses.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> Opened;
public slots:
    // Called through QDesktopServices for each scheme registered with the slot name "Open";
    // Q_OBJECT makes this need the moc file included at the end.
    void Open(const QUrl& url) { Opened.push_back(url); }
};

// Three links are emitted straight from the label's QLabel; only the https one is expected at the
// catcher, not the mailto address or the scheme-less "notes.txt".
TEST_F(VclForms, AnAnchorWithASchemeOpensWithTheSystemsHandler)
{
    UrlCatcher catcher;
    for (const char* scheme : {"https", "mailto", "file"})
        QDesktopServices::setUrlHandler(scheme, &catcher, "Open");
    THTMLabel label(nullptr);
    label.SetHTMLText("<A href=\"https://zentavo.example\">zentavo.example</A>");
    auto* widget = static_cast<QLabel*>(label.Widget());
    emit widget->linkActivated("https://zentavo.example");
    emit widget->linkActivated("mailto:someone@zentavo.example");
    emit widget->linkActivated("notes.txt");
    // The handlers are unregistered before the check so that no later test reaches this catcher.
    for (const char* scheme : {"https", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(scheme);

    EXPECT_EQ(catcher.Opened, std::vector<QUrl>{QUrl("https://zentavo.example")});
}

} // namespace

#include "VclFormsTest.moc"
