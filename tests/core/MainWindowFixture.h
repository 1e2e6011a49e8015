#pragma once
// A started main window: a fresh application object, the window created
// through it with its whole start-up, message boxes answered with OK and
// kept, a restart on the same files, and the counting grid read and typed
// into as the user does.

#include "platform/DataTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/AdvStringGrid.h"
#include "platform/vcl/Dialogs.h"
#include "support/RunningMainWindow.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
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

    static QString DataPath() { return testenv::Root() + "/zentavo-data/zentavo.ste"; }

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

    // Presses and releases a key where the grid's focus is: its cell editor
    // when one is open, else the table.
    void GridKey(int key, const QString& text = {})
    {
        auto target = [this]() -> QWidget* {
            if (QLineEdit* editor = form->AdvStringGrid1->InplaceEditor())
                return editor;
            return form->AdvStringGrid1->Table();
        };
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target(), &release);
    }

    TForm62* form = nullptr;
    std::vector<TDialogRequest> asked; // every message box since the start

private:
    void Start()
    {
        asked.clear();
        SetDialogResponder([this](const TDialogRequest& request) {
            asked.push_back(request);
            return TDialogAnswer{};
        });
        window_.emplace();
        form = Form62;
    }

    void Stop()
    {
        window_.reset();
        SetDialogResponder(nullptr);
        form = nullptr;
    }

    std::optional<RunningMainWindow> window_;
};
