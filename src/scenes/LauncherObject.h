#pragma once

#include <string>
#include <utility>

#include "platform/World.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

class LauncherFPS;
class Transform;

// A launcher at the pyramid's foot: the tube, the piston it kicks with every shot, the point it
// throws from and the point its waiting ball sits at. The board's and the replays' are the same
// object with their own launcher class, colour and balls.
class LauncherObject {
public:
    template <class Launcher>
    static Launcher& Build(World& world, std::string name, Transform* parent, const Color& color,
                           Prefab ball, Transform* ballParent) {
        GameObject& object = world.CreateObject(std::move(name), parent);
        AddBody(object, color);
        auto& launcher = object.AddComponent<Launcher>();
        AddParts(world, object, launcher, std::move(ball), ballParent);
        return launcher;
    }

private:
    static void AddBody(GameObject& object, const Color& color);
    static void AddParts(World& world, GameObject& object, LauncherFPS& launcher, Prefab ball,
                         Transform* ballParent);
};
