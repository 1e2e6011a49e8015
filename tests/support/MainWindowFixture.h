#pragma once
// A started main window: a fresh application object, the window created
// through it with its whole start-up, message boxes answered with OK and
// kept, a restart on the same files, and the counting grid, the currency box
// and the Language menu read, and the grid typed into, as the user does.

#include "platform/rtl/DateTime.h"
#include "platform/vcl/AdvStringGrid.h"
#include "platform/vcl/DBComboBoxEh.h"
#include "platform/vcl/Menus.h"
#include "support/DataTestSupport.h"
#include "support/GridKey.h"
#include "support/RunningMainWindow.h"
#include "support/ScopedDialogResponder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

class StartedMainWindow : public testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }

    // Ends the running window and starts a new one on the same files.
    void Restart()
    {
        Stop();
        Start();
    }

    // The texts of a column of the grid's data rows.
    QStringList GridColumn(int col) const
    {
        QStringList texts;
        for (int r = 1; r < form->AdvStringGrid1->RowCount(); ++r)
            texts << form->AdvStringGrid1->Cell(col, r);
        return texts;
    }

    // Makes the grid hold these data rows (denomination, quantity).
    void SetGrid(const std::vector<std::pair<QString, QString>>& rows)
    {
        form->AdvStringGrid1->SetRowCount(int(rows.size()) + 1);
        for (int r = 1; r <= int(rows.size()); ++r) {
            form->AdvStringGrid1->SetCell(0, r, rows[size_t(r - 1)].first);
            form->AdvStringGrid1->SetCell(1, r, rows[size_t(r - 1)].second);
        }
    }

    // Presses and releases a key where the grid's focus is.
    void GridKey(int key, const QString& text = {})
    {
        SendGridKey(*form->AdvStringGrid1, key, text);
    }

    // The entries of the currency box.
    QStringList CurrencyItems() const
    {
        QStringList items;
        for (int i = 0; i < form->DBComboBoxEh1->Items.Count(); ++i)
            items << form->DBComboBoxEh1->Items[i];
        return items;
    }

    // The tags of the Language menu's checked items.
    std::vector<long long> CheckedTags() const
    {
        std::vector<long long> tags;
        for (int i = 0; i < form->FLanguageMenu->Count(); ++i)
            if (form->FLanguageMenu->Items(i)->Checked())
                tags.push_back(form->FLanguageMenu->Items(i)->Tag);
        return tags;
    }

    // Answers every dialog, with OK until a test replaces dialogs.answer.
    ScopedDialogResponder dialogs;
    std::vector<TDialogRequest>& asked = dialogs.asked; // since the last start
    TForm62* form = nullptr;

private:
    void Start()
    {
        asked.clear();
        window_.emplace();
        form = Form62;
    }

    void Stop()
    {
        window_.reset();
        form = nullptr;
    }

    std::optional<RunningMainWindow> window_;
};
