#pragma once

class SpriteRegistry;

// The sprites any UI needs, which every world starts with: rounded rectangles, panels, pressable
// buttons, pills and circles, and the common glyphs (arrows, play, pause, close, check, settings,
// sound and vibration on and off). A game's own icons are its to register.
class UiSprites {
public:
    static void AddTo(SpriteRegistry& sprites);
};
