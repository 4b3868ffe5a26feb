#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class AudioSource;
class CubeController;
class GameObject;
class PyramidController;
class PreferenceStore;
class Transform;

// The board's controller on the object tagged "GameController", through which every other
// component finds the board. It tells when a turn is over (no ball left under the ball parent)
// and when the pyramid is complete (no cube with power left), and grows the endless pyramid after
// the turn that completed it. Between turns it places the gift boxes that the bonus wheel opens.
class GameController : public Component {
public:
    // How much of the board's power the balls have worn down, 0 to 1: the level bar shows it.
    float WornShare() const;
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
    AudioSource* hopSound = nullptr;             // a ball lands on an open cube
    Transform* ballParent = nullptr;  // every ball on the board; the turn ends when it is empty
    // The opponents' replay boards, one LeaderboardPyramidParent per opponent line, in line order,
    // and the one being watched.
    GameObject* leaderboardPyramids = nullptr;
    int currentLeaderboardSelection = 0;

    // The candidates of the gift-box draw in progress, row indices and places in their rows
    // pair by pair; empty between draws.
    std::vector<int> canBeGiftCubeRowIndices;
    std::vector<int> canBeGiftCubeColIndices;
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

    // Gift boxes. At the end of every turn closed ones go, opened ones revert, then one may be
    // drawn: every gift_box_frequency levels in the endless modes ("Level"), every
    // gift_box_frequency volleys in level mode ("LaunchCount"), on an opened inner cube below the
    // two top rows.
    void GenerateGiftbox();
    void GenerateGiftboxLevelVersion();
    // A draw on any opened cube, the row ends and the top rows included, whatever the counters say.
    void GenerateGiftboxTest();
    void SetClickedCube(GameObject& currentCube);
    // The wheel's result ("X2") opens the tapped gift box: its balls are multiplied by the number
    // for the next volley.
    void SuccessfulGiftOpen(const std::string& multiplier);
    void UnsuccessfulGiftOpen(GameObject& currentCube);
    // Every closed gift box becomes the opened cube it stood on: at the start of a turn and at its
    // end, so a gift box not tapped between two turns is gone.
    void CloseGiftIfNotPressed();
    // Every opened gift box becomes a normal opened cube, at the end of the turn it multiplied.
    void ClosePreviousOpenedGiftBox();

private:
    // Lets the balls of the last pair that are still finishing leave the board first.
    static constexpr float turnEndDelay = 0.05f;
    // The two top rows never hold a gift box.
    static constexpr int firstGiftRow = 2;

    Routine ControlTurnEndHelper();
    Routine ControlPyramidCompletedHelper();
    bool AllCubesOpen() const;
    // The draw of both modes, on that counter.
    void GenerateGiftboxOn(const char* counterKey);
    // Picks one of the candidates at random and makes it a gift box; none: no gift box.
    void MakeGiftboxOfCandidate();
    // The cubes of the rows of the current pyramid, row by row from the apex, left to right.
    std::vector<CubeController*> CurrentCubes() const;
    void GrowPyramidRow(int rowNumber);
    PreferenceStore& Prefs() const;
};
