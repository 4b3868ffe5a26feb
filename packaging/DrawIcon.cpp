// Draws the game's icon with the game's own art, at the size a launcher asks for, at build time:
//   pyramid-icon SIDE FILE.png
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/World.h"
#include "platform/render/sdl/RenderSystem.h"
#include "scenes/AppIcon.h"
#include "scenes/GameArt.h"

namespace {

// Drawn at four times the side and shrunk, so that the cubes' edges come out smooth.
constexpr int samples = 4;

}  // namespace

int main(int argc, char** argv) {
    const int side = argc == 3 ? std::atoi(argv[1]) : 0;
    if (side < 16 || side > 1024) {
        std::cerr << "usage: pyramid-icon SIDE FILE.png (SIDE from 16 to 1024 pixels)\n";
        return 2;
    }
    World world;
    GameArt::Register(world);
    AppIcon::Build(world, AppIcon::RowsFor(side));
    RenderSystem render(world, {side * samples, side * samples});
    if (FileWriteResult written = render.SaveIcon(argv[2], samples, AppIcon::cornerRadius);
        !written) {
        std::cerr << "pyramid-icon: cannot write " << argv[2] << ": " << written.error << "\n";
        return 1;
    }
    return 0;
}
