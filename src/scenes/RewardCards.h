#pragma once

class ButtonHandler;
class GameObject;
class World;

// The hub's screens of the rewards, built into the hub canvas and handed to their controllers:
// the side offer button on the start panel, the offer popup with its three views, the bonus wheel
// with its six zones and its result panel. The cards come after the hub's other screens, so they
// are drawn over them.
class RewardCards {
public:
    static void Build(World& world, GameObject& canvas, ButtonHandler& hub);
};
