#pragma once

#include <cassert>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

// What a button does, named: the operation's name, which the test driver presses, and the member
// function a tap runs. OPERATION(Class::Member) makes both from the one member, so a driver's
// `press Member` and a finger on the button cannot run different things, and renaming the member
// renames the operation. The member runs on the nearest Class at or above the button: a canvas's
// root component for any button on the canvas, a panel's controller for a button on its panel.
struct Operation {
    std::string_view name{};
    void (*run)(GameObject& pressed) = nullptr;

    // From now on the button is pressed under this name and runs this operation.
    void BindTo(Button& button) const {
        button.boundOperation = std::string(name);
        button.onClick = [run = run, &pressed = button.gameObject()] { run(pressed); };
    }
};

namespace operation {

template <class Member>
struct OwnerOf;
template <class Owner>
struct OwnerOf<void (Owner::*)()> {
    using type = Owner;
};

template <auto member>
void RunOnNearest(GameObject& pressed) {
    using Owner = typename OwnerOf<decltype(member)>::type;
    for (Transform* at = &pressed.transform(); at; at = at->parent()) {
        if (Owner* owner = at->gameObject().GetComponent<Owner>()) {
            (owner->*member)();
            return;
        }
    }
    assert(false && "a button's operation needs its class at or above the button");
}

// "Class::Member" → "Member".
constexpr std::string_view MemberName(std::string_view qualified) {
    const std::size_t colon = qualified.rfind(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

}  // namespace operation

#define OPERATION(...) \
    (Operation{operation::MemberName(#__VA_ARGS__), &operation::RunOnNearest<&__VA_ARGS__>})
