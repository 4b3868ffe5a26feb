#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/UiShapes.h"

// The sprites a UI image names, each drawn by code from convex pieces inside the image's rectangle
// (see UiShapes). A world starts with the plain ones (UiSprites); a game registers its icons at
// start.
class SpriteRegistry {
public:
    using Painter =
        std::function<std::vector<UiShape>(const UiShapes::Box&, const UiShapes::Options&)>;

    SpriteRegistry();

    // A name given again replaces the earlier painter.
    void Add(std::string name, Painter painter);
    // How many painters were added so far: what was drawn with the registry may look otherwise
    // once this changes.
    int changes() const { return additions; }
    bool Has(std::string_view name) const;
    // The sprite's pieces in drawing order; an unknown name gives a plain rectangle.
    std::vector<UiShape> Paint(std::string_view name, const UiShapes::Box& box,
                               const UiShapes::Options& options) const;

private:
    std::map<std::string, Painter, std::less<>> painters;
    int additions = 0;
};
