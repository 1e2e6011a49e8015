/*
 * Makes components own the components created with them as owner. Each one enters itself in its
 * owner's list. Deleting one first deletes everything it owns, newest first, and then removes it
 * from its owner's list.
 */
#include "platform/vcl/Classes.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner)
{
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (owner_) {
        auto& siblings = owner_->components_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void TComponent::DestroyComponents()
{
    while (!components_.empty())
        delete components_.back(); // its destructor removes it from the list
}
