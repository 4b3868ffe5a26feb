#pragma once

class GameObject;
class World;

// The aim preview of the board: a faint line from the launcher's mouth arcing toward the point
// above the apex where every volley goes, ending a little short of it. It stands on the
// launcher, so it goes when a replay hides the launcher.
class AimLine {
public:
    static void Build(World& world, GameObject& launcher);
};
