/*
 * Maps sprite names to painters; the constructor adds the plain set first, so changes() does not
 * start at zero and a later Add can replace a plain sprite.
 */
#include "platform/render/SpriteRegistry.h"

#include "platform/render/UiSprites.h"

SpriteRegistry::SpriteRegistry() { UiSprites::AddTo(*this); }

void SpriteRegistry::Add(std::string name, Painter painter) {
    painters.insert_or_assign(std::move(name), std::move(painter));
    ++additions;
}

bool SpriteRegistry::Has(std::string_view name) const { return painters.contains(name); }

std::vector<UiShape> SpriteRegistry::Paint(std::string_view name, const UiShapes::Box& box,
                                           const UiShapes::Options& options) const {
    const auto found = painters.find(name);
    // White leaves the image's tint unchanged on this fallback.
    if (found == painters.end()) return {{UiShapes::Rect(box.min, box.max), Color(1.f)}};
    return found->second(box, options);
}
