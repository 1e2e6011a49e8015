#pragma once
// The component model: objects, components that own components, and the
// event types the forms bind.

#include "platform/rtl/UnicodeString.h"

#include <functional>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// A component is owned by its owner, which destroys it with itself.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return int(components_.size()); }
    TComponent* Components(int i) const { return components_[size_t(i)]; }
    // Destroys the owned components, last created first.
    void DestroyComponents();

    UnicodeString Name;
    long long Tag = 0;

private:
    TComponent* owner_;
    std::vector<TComponent*> components_;
};
