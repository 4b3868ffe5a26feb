#pragma once

class ButtonHandler;
class GameObject;
class World;

// The leaderboard tutorial's panel on the hub's canvas: step one points at the leaderboard
// button, step two at the top line of the leaderboard. Each step is a dimmed screen whose only
// pressable part is the highlighted one.
class TutorialCanvas {
public:
    // Builds the panel as the last child of the canvas root, over every other screen.
    static void Build(World& world, GameObject& root, ButtonHandler& hub);
};
