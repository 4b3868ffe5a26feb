#pragma once

class SpriteRegistry;

// The sprites any UI needs, which every world starts with: rounded rectangles, panels, pressable
// buttons, pills and circles, and the common glyphs (arrows, play, pause, close, check, settings,
// sound and vibration on and off). A game's own icons are its to register.
class UiSprites {
public:
    static constexpr const char* rounded = "Rounded";
    static constexpr const char* roundedPanel = "RoundedPanel";
    static constexpr const char* button = "Button";
    static constexpr const char* pill = "Pill";
    static constexpr const char* circle = "Circle";
    static constexpr const char* arrowUp = "ArrowUp";
    static constexpr const char* arrowLeft = "ArrowLeft";
    static constexpr const char* arrowDown = "ArrowDown";
    static constexpr const char* arrowRight = "ArrowRight";
    static constexpr const char* play = "Play";
    static constexpr const char* soundOn = "SoundOn";
    static constexpr const char* soundOff = "SoundOff";
    static constexpr const char* vibrationOn = "VibrationOn";
    static constexpr const char* vibrationOff = "VibrationOff";
    static constexpr const char* pause = "Pause";
    static constexpr const char* close = "Close";
    static constexpr const char* check = "Check";
    static constexpr const char* settings = "Settings";

    static void AddTo(SpriteRegistry& sprites);
};
