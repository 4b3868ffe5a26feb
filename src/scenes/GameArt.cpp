#include "scenes/GameArt.h"

#include <vector>

#include "board/PyramidController.h"
#include "platform/World.h"
#include "scenes/GameMeshes.h"
#include "scenes/GameSprites.h"

namespace {

// The board's texture offsets step 0.05 a real row, so the texture has 20 columns: the colours of
// real rows 1 to 20, which later rows repeat.
constexpr int boardColumnCount = 20;

std::vector<Color> RowColors() {
    std::vector<Color> colors;
    for (int row = 0; row < boardColumnCount; ++row)
        colors.push_back(PyramidController::GetRowColor(row));
    return colors;
}

}  // namespace

void GameArt::Register(World& world) {
    GameSprites::AddTo(world.sprites);
    GameMeshes::AddTo(world.meshes);
    world.boardTexture.SetPalette(RowColors());
}
