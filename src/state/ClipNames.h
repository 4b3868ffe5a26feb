#pragma once

// The names of the animation clips the board plays: the game's art registers its clips under
// them at start (scenes/GameArt), so both name each clip through this one constant.
struct ClipNames {
    static constexpr const char* jump = "Jump";  // an emitted ball's hop off its cube
};
