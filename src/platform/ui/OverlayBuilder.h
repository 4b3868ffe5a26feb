#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/core/Color.h"

class GameObject;
class Image;
class Text;
class World;

// The few calls the platform's own overlays (an advertising network's screens, a store's dialog)
// are built with: they stand in for outside services, so they draw themselves without the game's
// canvas tree.
namespace OverlayBuilder {

// Where an element sits in its parent, at the 1080 × 1920 reference.
struct Place {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.f};
    glm::vec2 size{0.f};
};

inline const Place fill{{0.f, 0.f}, {1.f, 1.f}};

GameObject& Element(World& world, GameObject& parent, std::string name, const Place& place);
Image& Fill(GameObject& object, const Color& color, std::string sprite = "",
            bool catchesPointer = false);
Text& Label(GameObject& object, std::string text, float fontSize, const Color& color,
            bool bold = true);

}  // namespace OverlayBuilder
