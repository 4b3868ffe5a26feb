/*
 * Builds overlays piece by piece: Element makes a child object with its rectangle, then Fill or
 * Label adds an image or text to it. Each returns what it made, so a caller can set the options
 * that are not parameters.
 */
#include "platform/ui/OverlayBuilder.h"

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace OverlayBuilder {

GameObject& Element(World& world, GameObject& parent, std::string name, const Place& place) {
    GameObject& object = world.CreateObject(std::move(name), &parent.transform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = place.anchorMin;
    rect.anchorMax = place.anchorMax;
    rect.pivot = place.pivot;
    rect.anchoredPosition = place.position;
    // With the fill place, the anchors span the whole parent and this size of 0 adds nothing to
    // it.
    rect.sizeDelta = place.size;
    return object;
}

Image& Fill(GameObject& object, const Color& color, std::string sprite, bool catchesPointer) {
    auto& image = object.AddComponent<Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    image.raycastTarget = catchesPointer;
    return image;
}

Text& Label(GameObject& object, std::string text, float fontSize, const Color& color, bool bold) {
    auto& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    return label;
}

}  // namespace OverlayBuilder
