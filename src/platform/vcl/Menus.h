#pragma once
// Menus: TMainMenu, a form's menu bar, and TMenuItem, one entry of it.
// An item that holds items is a menu; the main menu's Items() is the bar.

#include "platform/base/Classes.h"

#include <QPointer>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QWidget;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    // Destroys the items it holds as well.
    ~TMenuItem() override;

    UnicodeString Caption() const;
    void SetCaption(const UnicodeString& caption);
    bool Checked() const { return checked_; }
    // Checking a radio item clears the other radio items beside it.
    void SetChecked(bool checked);
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool radio);

    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int index) const { return items_[size_t(index)]; }
    // Puts item at index (0 to Count()); an item already in a menu, or an
    // index out of range, raises an Exception.
    void Insert(int index, TMenuItem* item);
    void Add(TMenuItem* item);

    // Runs OnClick, as a click with the mouse does. Clicking never changes
    // Checked by itself.
    void Click();
    TNotifyEvent OnClick;

    QAction* Action() const { return action_; }

private:
    friend class TMainMenu;
    int IndexOf(const TMenuItem* item) const;
    // Takes item out of this menu; the item's destructor calls it.
    void Remove(TMenuItem* item);
    QWidget* Container();
    // Puts the item's own checked state on its action.
    void ShowCheck();
    void SyncChecks();

    QAction* action_;
    QPointer<QMenu> menu_;
    QPointer<QMenuBar> bar_; // set on the main menu's root item only
    QActionGroup* radioGroup_ = nullptr;
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
    bool checked_ = false;
    bool radioItem_ = false;
};

class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* AOwner);
    ~TMainMenu() override;

    // The items of the menu bar, left to right.
    TMenuItem* Items() const { return items_; }
    QMenuBar* MenuBar() const;

private:
    QPointer<QMenuBar> bar_;
    TMenuItem* items_;
};
