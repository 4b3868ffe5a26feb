#include "scenes/GameArt.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/World.h"
#include "scenes/GameMeshes.h"
#include "scenes/GameSounds.h"
#include "scenes/GameSprites.h"
#include "state/ClipNames.h"
#include "state/RowColors.h"

namespace {

// The board texture has one column per row colour, the colours of real rows 1 to 20, which later
// rows repeat.
std::vector<Color> BoardPalette() {
    std::vector<Color> colors;
    for (int row = 0; row < RowColors::count; ++row) colors.push_back(RowColors::Of(row));
    return colors;
}

// A ball's hop off its cube: it squashes, stretches up and settles.
glm::vec3 JumpScale(float progress) {
    const float u = progress;
    const float up = 1.f - 0.2f * std::cos(2.f * std::numbers::pi_v<float> * u) * (1.f - u);
    const float across = 1.f / std::sqrt(up);  // the ball keeps its volume
    return {across, up, across};
}

}  // namespace

void GameArt::Register(World& world) {
    GameSprites::AddTo(world.sprites);
    GameMeshes::AddTo(world.meshes);
    world.boardTexture.SetPalette(BoardPalette());
    world.animationClips.Add(ClipNames::jump, {jumpClipSeconds, JumpScale});
    GameSounds::AddTo(world.sounds);
}
