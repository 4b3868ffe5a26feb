#pragma once

#include <optional>
#include <string>

class GameObject;

// How the views read what a widget shows, written once: each answers for a missing widget as for
// one not shown.
namespace Widgets {

bool Shown(const GameObject* object);
// The interface text on the object.
std::string TextOf(const GameObject* object);
// The world-space text on the object (a cube's number, a lock's price).
std::string WorldTextOf(const GameObject* object);
// The interface text on the object's child at that place.
std::string TextOfChild(const GameObject* object, int child);
// The place of the first child shown by its own flag, nothing for none.
std::optional<int> FirstShownChild(const GameObject* object);

}  // namespace Widgets
