#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

// What a button does, named: the operation's name, which the test driver presses, and the member
// function a tap runs. OPERATION(Class::Member) makes both from the one member, so a driver's
// `press Member` and a finger on the button cannot run different things, and renaming the member
// renames the operation. The member runs on the nearest Class at or above the button: a canvas's
// root component for any button on the canvas, a panel's controller for a button on its panel.
//
// A member that takes an int is bound with the number the button passes it,
// OPERATION_WITH(Class::Member, 2), and is pressed as "Member:2": one name per button, still made
// from the member and the number it runs with.
struct Operation {
    std::string_view name{};
    void (*run)(GameObject& pressed, int argument) = nullptr;
    std::optional<int> argument{};

    // The name the button is pressed under.
    std::string BoundName() const {
        std::string bound(name);
        if (!argument) return bound;
        bound += ':';
        bound += std::to_string(*argument);
        return bound;
    }

    // From now on the button is pressed under this name and runs this operation.
    void BindTo(Button& button) const {
        button.boundOperation = BoundName();
        button.onClick = [run = run, argument = argument.value_or(0),
                          &pressed = button.gameObject()] { run(pressed, argument); };
    }
};

namespace operation {

template <class Member>
struct OwnerOf;
template <class Owner>
struct OwnerOf<void (Owner::*)()> {
    using type = Owner;
};
template <class Owner>
struct OwnerOf<void (Owner::*)(int)> {
    using type = Owner;
};

template <auto member>
auto* NearestOwner(GameObject& pressed) {
    using Owner = typename OwnerOf<decltype(member)>::type;
    for (Transform* at = &pressed.transform(); at; at = at->parent())
        if (Owner* owner = at->gameObject().GetComponent<Owner>()) return owner;
    assert(false && "a button's operation needs its class at or above the button");
    return static_cast<Owner*>(nullptr);
}

template <auto member>
void RunOnNearest(GameObject& pressed, int /*argument*/) {
    if (auto* owner = NearestOwner<member>(pressed)) (owner->*member)();
}

template <auto member>
void RunOnNearestWith(GameObject& pressed, int argument) {
    if (auto* owner = NearestOwner<member>(pressed)) (owner->*member)(argument);
}

// "Class::Member" → "Member".
constexpr std::string_view MemberName(std::string_view qualified) {
    const std::size_t colon = qualified.rfind(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

}  // namespace operation

#define OPERATION(...) \
    (Operation{operation::MemberName(#__VA_ARGS__), &operation::RunOnNearest<&__VA_ARGS__>})
#define OPERATION_WITH(member, argument)                                                  \
    (Operation{operation::MemberName(#member), &operation::RunOnNearestWith<&member>, (argument)})
