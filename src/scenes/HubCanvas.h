#pragma once

class ButtonHandler;
class World;

// The hub of a level scene: the screen canvas with every panel the hub shows, the play button,
// the flying coin and the not-enough-money image. The hub object is the canvas itself, so the
// flying coins it parents to itself are drawn on screen.
class HubCanvas {
public:
    static ButtonHandler& Build(World& world);
};
