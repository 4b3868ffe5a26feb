#pragma once

#include "platform/core/Component.h"
#include "state/Tags.h"

class GameObject;

// The loading scene's controller: it fills the progress bar, waits loadingScreenTime seconds of
// game time, then loads the scene of the player's level. An advert that loads first ends the wait
// at once (StopLoadRoutine), and the bar stops wherever it was.
class LevelController : public Component {
public:
    // The tag of the loading scene's object that carries it.
    static constexpr const char* tag = Tags::levelController;
    // Where the bar's fill stops: never quite full while the scene waits.
    static constexpr float loadedFill = 0.95f;

    // Set in the scene: carries the progress bar's image, filled by its fill amount.
    GameObject* loadObject = nullptr;
    // Set once the level's scene has been asked for, so it is asked for once.
    bool isNextSceneLoaded = false;

    void Start() override;
    // Ends the wait now: the level's scene loads, unless it already was asked for.
    void StopLoadRoutine();

private:
    Routine LoadRoutine();
    // The level scenes cycle: with n of them, level n + 1 plays on scene 1.
    void LoadNextScene();
};
