#pragma once
// The string grid's cell delegate: it opens the cell editor, a line edit in
// the grid's font (digits and an optional sign only for edNumeric), and
// draws the cells in the grid's font, with the focus mark. While the user
// types, the cell's text follows the editor and OnEditChange reports each
// change. Return and Enter commit and close the editor at once; Tab and
// Shift+Tab commit, close it and move on to the next or previous control.

#include "platform/vcl/AdvStringGrid.h"
#include "platform/vcl/FocusMark.h"

#include <QPointer>

class CellDelegate : public FocusMarkDelegate {
public:
    CellDelegate(TAdvStringGrid& grid, QObject* parent) : FocusMarkDelegate(parent), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

    // The open editor, and the text of its cell when it opened, for Escape.
    mutable QPointer<QWidget> open;
    mutable UnicodeString original;

protected:
    // Return and Enter commit and close the editor at once, not through a
    // queued call, so an input that is queued behind them (a click on a
    // button that takes no focus) finds the cell's editing done.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    TAdvStringGrid& grid_;
};
