#pragma once

// The names of the clips the game plays, of motion and of sound: the game's art registers each
// under its name at start (scenes/GameArt, scenes/GameSounds), so both name it through this one
// constant.
struct ClipNames {
    static constexpr const char* jump = "Jump";            // an emitted ball's hop off its cube
    static constexpr const char* wheelTick = "WheelTick";  // the bonus wheel enters a zone
    static constexpr const char* wheelWin = "WheelWin";    // the bonus wheel stops
};
