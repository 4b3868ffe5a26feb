#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class AudioSource;
class GameObject;
class PyramidController;
class PreferenceStore;
class Transform;

// The board's controller on the object tagged "GameController", through which every other
// component finds the board. It tells when a turn is over (no ball left under the ball parent)
// and when the pyramid is complete (no cube with power left), and grows the endless pyramid after
// the turn that completed it.
class GameController : public Component {
public:
    // Set in the scene.
    Transform* locks = nullptr;  // one group of locks per pyramid row, in row order
    GameObject* pyramid = nullptr;
    GameObject* launcher = nullptr;  // carries the LauncherFPS
    PyramidController* pyramidController = nullptr;
    AudioSource* audioSource = nullptr;          // a cube starts emitting balls
    AudioSource* cubeCollisionSound = nullptr;   // a ball hits a locked cube
    AudioSource* damageSound = nullptr;          // a ball damages a cube
    AudioSource* moneySpentSound = nullptr;      // an upgrade is bought
    AudioSource* levelCompletedSound = nullptr;  // a level-mode pyramid is complete
    Transform* ballParent = nullptr;  // every ball on the board; the turn ends when it is empty
    // The opponents' replay boards, one LeaderboardPyramidParent per opponent line, in line order,
    // and the one being watched.
    GameObject* leaderboardPyramids = nullptr;
    int currentLeaderboardSelection = 0;

    Handle<GameObject> lastClickedCube;  // the cube whose gift box was tapped

    // Turn flags. The play-button routine reads willChangePyramidShape and willCreateLock to wait
    // for a growth or a lock drop, then clears them.
    bool waitingForTurnEnd = false;
    bool willChangePyramidShape = false;
    bool willCreateLock = false;
    bool pyramidCompleted = false;  // the last completed-pyramid check found every cube open

    void Awake() override;
    void Start() override;

    // The end of the turn has been handled.
    void RefreshScene();
    // Started by every last ball once it is finished.
    void ControlTurnEnd();
    // Started by every ball that opens a cube, inside that contact.
    void ControlPyramidCompleted();

    // The number of rows of the current pyramid: always 7 in level mode; in endless mode the saved
    // real row count, folded into the visible window once it is taller.
    int GetCurrentRowNumber() const;
    // The row count that the next growth step builds.
    int GetNextRowNumber() const;
    // The cube holding an opened gift box (the last one met from the apex down), or null.
    GameObject* GetCurrentOpenedGiftbox() const;

private:
    // Lets the balls of the last pair that are still finishing leave the board first.
    static constexpr float turnEndDelay = 0.05f;

    Routine ControlTurnEndHelper();
    Routine ControlPyramidCompletedHelper();
    bool AllCubesOpen() const;
    void GrowPyramidRow(int rowNumber);
    PreferenceStore& Prefs() const;
};
