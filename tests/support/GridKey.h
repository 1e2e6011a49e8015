#pragma once
// A key pressed and released where a counting grid's focus is: its cell
// editor when one is open, else the table.

#include "platform/vcl/AdvStringGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

inline void SendGridKey(TAdvStringGrid& grid, int key, const QString& text = {})
{
    auto target = [&grid]() -> QWidget* {
        if (QLineEdit* editor = grid.InplaceEditor())
            return editor;
        return grid.Table();
    };
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target(), &release);
}
