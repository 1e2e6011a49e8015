#pragma once
// The designed components of a form, created from a table in the order of
// its rows: a row names the form's member that gets the component, the
// component's designed name and, for a control, its place on the form, its
// anchors and, where designed, its caption, font and colour. The form owns
// every component and is the parent of every control.

#include "platform/rtl/UnicodeString.h"
#include "platform/vcl/Controls.h"

#include <cassert>
#include <cstddef>
#include <optional>
#include <type_traits>

// A component of owner under its designed name.
template <class T> T* Component(TComponent* owner, const char* name)
{
    T* component = new T(owner);
    component->Name = name;
    return component;
}

template <class Form> struct Placement {
    // Creates the component into its member and gives it the row's design
    // (Into<&Form::Member>).
    void (*create)(Form& form, const Placement& row);
    const char* name;
    int left = 0, top = 0, width = 0, height = 0;
    TAnchors anchors = akLeft | akTop;
    const char* caption = nullptr;
    std::optional<TFont> font = std::nullopt;
    std::optional<TColor> color = std::nullopt;
};

template <class Member> struct MemberOf;
template <class Form, class T> struct MemberOf<T * Form::*> {
    using FormType = Form;
    using ComponentType = T;
};

// The creation of a row: a component of Member's type into Member, a
// control placed on the form and given its caption, colour and font.
template <auto Member>
void Into(typename MemberOf<decltype(Member)>::FormType& form,
          const Placement<typename MemberOf<decltype(Member)>::FormType>& row)
{
    using T = typename MemberOf<decltype(Member)>::ComponentType;
    T* component = Component<T>(&form, row.name);
    form.*Member = component;
    if constexpr (std::is_base_of_v<TControl, T>) {
        component->SetParent(&form);
        component->SetBounds(row.left, row.top, row.width, row.height);
        component->SetAnchors(row.anchors);
        if constexpr (requires { component->SetCaption(UnicodeString()); }) {
            if (row.caption)
                component->SetCaption(row.caption);
        } else {
            assert(!row.caption && "a caption for a control without one");
        }
        if (row.color)
            component->SetColor(*row.color);
        if (row.font)
            component->SetFont(*row.font);
    } else {
        assert(!row.caption && !row.font && !row.color && "a design for a component");
    }
}

// Creates the components of the rows, first row first.
template <class Form, std::size_t N>
void CreateDesigned(Form& form, const Placement<Form> (&rows)[N])
{
    for (const Placement<Form>& row : rows)
        row.create(form, row);
}
