// Qt's own texts in the windows: the Yes and No buttons of a question and
// the labels of the open and save dialogs change with the Language menu.

#include "support/MainWindowFixture.h"

#include "i18n/Languages.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

class QtTexts : public StartedMainWindow {
protected:
    void Choose(const char* code)
    {
        const int tag = code ? FindLanguage(code) : -1;
        form->FLanguageMenu->Items(tag + 1)->Action()->trigger();
    }

    // The Yes and No buttons of a question, as the message boxes build them.
    static QStringList QuestionButtons()
    {
        QMessageBox box;
        box.addButton(QMessageBox::Yes);
        box.addButton(QMessageBox::No);
        return {box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text()};
    }

    // The file name's label and the accepting button of a file dialog.
    static QStringList FileDialogTexts(QFileDialog::AcceptMode mode)
    {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(mode);
        const auto* label = dialog.findChild<QLabel*>("fileNameLabel");
        const auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
        if (!label || !buttons)
            return {};
        const QPushButton* accept = buttons->button(
            mode == QFileDialog::AcceptOpen ? QDialogButtonBox::Open : QDialogButtonBox::Save);
        return {label->text(), accept ? accept->text() : QString()};
    }
};

} // namespace

TEST_F(QtTexts, QuestionsAndFileDialogsSpeakTheChosenLanguage)
{
    testenv::UseLocale({{"LANG", "en_US.UTF-8"}});
    const QStringList englishButtons = QuestionButtons();
    const QStringList englishOpen = FileDialogTexts(QFileDialog::AcceptOpen);
    const QStringList englishSave = FileDialogTexts(QFileDialog::AcceptSave);
    EXPECT_EQ(englishButtons, QStringList({"&Yes", "&No"}));
    ASSERT_EQ(englishOpen.size(), 2);

    Choose("de");
    EXPECT_EQ(QuestionButtons(), QStringList({"&Ja", "&Nein"}));
    const QStringList germanOpen = FileDialogTexts(QFileDialog::AcceptOpen);
    const QStringList germanSave = FileDialogTexts(QFileDialog::AcceptSave);
    EXPECT_NE(germanOpen[0], englishOpen[0]);
    EXPECT_NE(germanOpen[1], englishOpen[1]);
    EXPECT_NE(germanSave[1], englishSave[1]);

    Choose("ru");
    EXPECT_EQ(QuestionButtons(), QStringList({"&Да", "&Нет"}));
    EXPECT_NE(FileDialogTexts(QFileDialog::AcceptOpen), germanOpen);

    Choose(nullptr); // Automatic: the system's English
    EXPECT_EQ(QuestionButtons(), englishButtons);
    EXPECT_EQ(FileDialogTexts(QFileDialog::AcceptOpen), englishOpen);
    EXPECT_EQ(FileDialogTexts(QFileDialog::AcceptSave), englishSave);
}
