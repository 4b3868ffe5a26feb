#pragma once

#include "platform/core/Component.h"

class AudioSource;
class GameObject;
class PreferenceStore;
class PyramidController;
class Transform;

// The board's controller on the object tagged "GameController", through which every other
// component finds the board.
class GameController : public Component {
public:
    // Set in the scene.
    Transform* locks = nullptr;  // one group of locks per pyramid row, in row order
    GameObject* pyramid = nullptr;
    PyramidController* pyramidController = nullptr;
    AudioSource* audioSource = nullptr;  // a cube starts emitting balls
    Transform* ballParent = nullptr;     // every ball on the board; the turn ends when it is empty

    // Turn flags. The play-button routine reads willChangePyramidShape and willCreateLock to wait
    // for a growth or a lock drop, then clears them.
    bool waitingForTurnEnd = false;
    bool willChangePyramidShape = false;
    bool willCreateLock = false;
    bool pyramidCompleted = false;  // the last completed-pyramid check found every cube open

    // The number of rows of the current pyramid: always 7 in level mode; in endless mode the saved
    // real row count, folded into the visible window once it is taller.
    int GetCurrentRowNumber() const;
    // The row count that the next growth step builds.
    int GetNextRowNumber() const;
    // The cube holding an opened gift box (the last one met from the apex down), or null.
    GameObject* GetCurrentOpenedGiftbox() const;

private:
    PreferenceStore& Prefs() const;
};
