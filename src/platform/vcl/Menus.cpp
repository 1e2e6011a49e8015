// TMainMenu over QMenuBar, TMenuItem over QAction (and QMenu once it holds
// items). Every item keeps its own checked state: Qt toggles a checkable
// action on a click, so the state is put back before OnClick runs.

#include "platform/vcl/Menus.h"

#include "platform/rtl/Exception.h"
#include "platform/vcl/Forms.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

// The action is deleted with the item. By the time triggered fires, Qt has already toggled the
// check. With a parent, SyncChecks puts back every sibling's own state, including radio siblings
// the group changed. Without one, only this item's state is restored. OnClick runs after that.
TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), action_(new QAction)
{
    QObject::connect(action_, &QAction::triggered, [this] {
        if (parent_)
            parent_->SyncChecks();
        else
            action_->setChecked(checked_);
        RunEventHandler([this] { Click(); });
    });
}

TMenuItem::~TMenuItem()
{
    // Each child's destructor calls Remove on this item, which erases it from items_. That is why
    // the loop deletes the back until the list is empty.
    while (!items_.empty())
        delete items_.back(); // each one leaves this list as it goes
    if (parent_)
        parent_->Remove(this);
    delete action_;
    delete radioGroup_;
    delete menu_.data();
}

UnicodeString TMenuItem::Caption() const
{
    return action_->text();
}

void TMenuItem::SetCaption(const UnicodeString& caption)
{
    action_->setText(caption);
}

void TMenuItem::SetChecked(bool checked)
{
    // Checking a radio item clears the stored check of every other radio sibling, then resyncs all
    // of the parent's actions.
    checked_ = checked;
    if (checked && radioItem_ && parent_) {
        for (TMenuItem* sibling : parent_->items_)
            if (sibling != this && sibling->radioItem_)
                sibling->checked_ = false;
        parent_->SyncChecks();
        return;
    }
    ShowCheck();
}

void TMenuItem::SetRadioItem(bool radio)
{
    radioItem_ = radio;
    if (parent_) {
        // The group is made on the parent when first needed. ExclusiveOptional lets every radio
        // item in it be unchecked. An item without a parent only records the flag, and Insert
        // applies it later.
        if (radio && !parent_->radioGroup_) {
            parent_->radioGroup_ = new QActionGroup(nullptr);
            parent_->radioGroup_->setExclusionPolicy(
                QActionGroup::ExclusionPolicy::ExclusiveOptional);
        }
        if (radio)
            parent_->radioGroup_->addAction(action_);
        else if (parent_->radioGroup_)
            parent_->radioGroup_->removeAction(action_);
    }
    ShowCheck();
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    const auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : int(found - items_.begin());
}

QWidget* TMenuItem::Container()
{
    // The root item of a main menu puts its children straight onto the bar. Any other item gets a
    // QMenu the first time it needs one, which makes its action open a submenu.
    if (bar_)
        return bar_;
    if (!menu_) {
        menu_ = new QMenu;
        action_->setMenu(menu_.data());
    }
    return menu_;
}

void TMenuItem::Insert(int index, TMenuItem* item)
{
    if (!item)
        return;
    if (item->parent_)
        throw Exception("Menu inserted twice");
    if (index < 0 || index > Count())
        throw Exception("Menu index out of range");
    // The new action goes in front of the one now at index. With two items, index 1 places it
    // before items_[1]. Index Count passes nullptr, which appends.
    QAction* before = index < Count() ? items_[size_t(index)]->action_ : nullptr;
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    Container()->insertAction(before, item->action_);
    // Radio and checked states set before insertion had no parent to act on, so they are applied
    // again now.
    if (item->radioItem_)
        item->SetRadioItem(true);
    if (item->checked_)
        item->SetChecked(true);
}

void TMenuItem::Add(TMenuItem* item)
{
    Insert(Count(), item);
}

void TMenuItem::Remove(TMenuItem* item)
{
    const int index = IndexOf(item);
    // An item that is not a child is ignored.
    if (index < 0)
        return;
    items_.erase(items_.begin() + index);
    item->parent_ = nullptr;
    if (radioGroup_)
        radioGroup_->removeAction(item->action_);
    if (QWidget* container = bar_ ? static_cast<QWidget*>(bar_.data()) : menu_.data())
        container->removeAction(item->action_);
}

void TMenuItem::Click()
{
    if (OnClick)
        OnClick(this);
}

void TMenuItem::ShowCheck()
{
    action_->setCheckable(checked_ || radioItem_);
    action_->setChecked(checked_);
}

// Puts every item's own checked state back on its action.
void TMenuItem::SyncChecks()
{
    for (TMenuItem* item : items_)
        item->ShowCheck();
}

// The root item has no owner and is deleted by the menu. The bar is not native, so it stays inside
// the form's window.
TMainMenu::TMainMenu(TComponent* AOwner)
    : TComponent(AOwner), bar_(new QMenuBar), items_(new TMenuItem(nullptr))
{
    bar_->setNativeMenuBar(false);
    items_->bar_ = bar_;
}

QMenuBar* TMainMenu::MenuBar() const
{
    return bar_;
}

TMainMenu::~TMainMenu()
{
    // The items go first, so each one can still remove its action from the bar before the bar is
    // deleted.
    delete items_;
    delete bar_.data();
}
