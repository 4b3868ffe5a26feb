#pragma once

#include "platform/core/Component.h"

// The loading scene's controller: it waits before the scene of the player's level loads, and an
// advert that loads first ends the wait at once. Only the early end is here so far: the loading
// scene that fills its bar and starts the wait comes later.
class LevelController : public Component {
public:
    // The tag of the loading scene's object that carries it.
    static constexpr const char* tag = "Level Controller";

    // Set once the level's scene has been asked for, so it is asked for once.
    bool isNextSceneLoaded = false;

    // Ends the wait now: the level's scene loads, unless it already was asked for.
    void StopLoadRoutine();

private:
    void LoadNextScene();
};
