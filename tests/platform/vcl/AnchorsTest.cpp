// Anchors: a control keeps its distances to the anchored edges of its
// parent when the parent is resized.

#include "platform/vcl/Forms.h"
#include "support/ScopedApplication.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(Anchors, AControlAnchoredLeftAndRightWidensInAParentThatHasQtChildren)
{
    ScopedApplication app;
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetClientSize(300, 200);

    auto* panel = new TWinControl(form, new QWidget);
    new QWidget(panel->Widget()); // a Qt child of its own, as most widgets have
    panel->SetParent(form);
    panel->SetBounds(0, 0, 200, 100);
    auto* control = new TControl(form, new QWidget);
    control->SetParent(panel);
    control->SetBounds(10, 10, 100, 20);
    control->SetAnchors(akLeft | akTop | akRight);
    form->Show(); // a hidden widget gets no resize events

    panel->SetBounds(0, 0, 250, 100);
    EXPECT_EQ(control->Left(), 10);
    EXPECT_EQ(control->Width(), 150);
}
