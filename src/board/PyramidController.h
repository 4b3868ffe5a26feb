#pragma once

#include <glm/glm.hpp>
#include <set>
#include <string>
#include <vector>

#include "board/BallFlow.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Prefab.h"
#include "state/BoardGeometry.h"
#include "state/BoardTimes.h"
#include "state/PrefKeys.h"
#include "state/SavedBoard.h"

class CubeController;
class GameController;
class PreferenceStore;
class RowController;
class TrailRenderer;
class Transform;

// The pyramid of the board scene: 7 row objects as children (child 0 is the apex row), each with
// its cubes as children from left to right. Builds the rows when the scene starts, each with the
// Pascal powers of the play mode in force (RowPowers) or those kept in that mode's saved board
// (state/SavedBoard) and, in the endless modes, its locks (LockDrops); grows by two rows in the
// endless modes (PyramidGrowth). It hands its cubes to BallFlow, which works out how many balls
// one thrown ball sends through each of them.
//
// The ball-flow passes and the whole-board savers read every cube of all 7 rows: call them on a
// complete pyramid only, never while rows are being rebuilt.
class PyramidController : public Component {
public:
    static constexpr float pyramidRisingTime = 0.4f;
    static constexpr float cubeRisingTime = BoardTimes::cubeRisingTime;
    static constexpr float cubesDestroyTime = 0.1f;
    static constexpr int PyramidStartRowCount = BoardGeometry::startRowCount;
    static constexpr int PyramidMaxRowCount = BoardGeometry::rowCount;
    static constexpr const glm::vec3& FirstCubePosition = BoardGeometry::firstCubePosition;

    Prefab pyramidCube;  // set in the scene: the template of every cube

    void Awake() override;
    void Start() override;

    // Builds row number rowNumber (1-based). firstPyramidInstantiate: the board scene is being
    // built; otherwise the pyramid grows, and in the endless modes row 6 first changes the
    // pyramid's shape.
    Routine InstantiatePyramidNewRow(int rowNumber, bool firstPyramidInstantiate);
    // A whole growth on its own: both new rows, the second as soon as the first is done. The turn
    // controller runs the same two steps itself.
    Routine ChangeShape();

    // The whole board of the endless modes, or of level mode, into the store: one save under
    // each mode's keys.
    void SaveCubesSituation();
    void SaveCubesSituationLevelVersion();
    // Which cubes of one row (a row index) are still under a lock.
    void SaveCubesActivationSituation(int rowNumber);

    // rowNumber is a row index, 0 at the apex. Gives that row's cubes their power and status for
    // the play mode in force.
    void CalculatePascalNumbers(int rowNumber);
    // Recomputes maxEnteredBalls of every cube from what the cubes show (BallFlow).
    void FindEnterBallCounts();

    // The rows are the pyramid's children in row order, a row's cubes its children from left to
    // right: the board finds them here. row is a row index, 0 at the apex.
    RowController& Row(int row) const;
    // 0 for a row the pyramid does not have.
    int RealRowNumber(int row) const;
    // Null outside the pyramid.
    CubeController* CubeAt(int row, int col) const;
    std::vector<CubeController*> RowCubes(int row) const;

    static int nCr(int n, int r);
    static int nPr(int n, int r);

private:
    // Row i starts i × rowStartStep after row i − 1, so the rows rise one after another.
    static constexpr float rowStartStep = 0.05f;
    static constexpr float cubeStartStep = 0.05f;  // between two cubes of a row
    // After the last row starts, until every row has its values and the counts can be taken.
    static constexpr float ballCountDelay = 0.15f;
    static constexpr float trailTime = 0.5f;
    // New cubes come up from this far below their place.
    static constexpr float cubeRisingDepth = 10.f;

    BallFlow::Board FlowBoard();
    // The number on an opened gift box's left label; 1, reported once, when it shows none.
    int GiftMultiplier(const CubeController& giftCube);
    void PrintEnteredBallCounts(const BallFlow::Counts& counts) const;
    void SetCubeIndicesInPyramid();

    Routine InstantiatePyramid();
    int RealRowNumberFor(int rowNumber, bool firstPyramidInstantiate) const;
    void FinishRowEndless(int rowIndex, bool firstPyramidInstantiate);
    void FinishRowLevelVersion(int rowIndex, bool firstPyramidInstantiate);
    GameObject& InstantiateCube(float currentCubeNumber, int rowNumber, Transform& currentRow);
    GameObject& InstantiateCubeLevelVersion(float currentCubeNumber, int rowNumber,
                                            Transform& currentRow);
    // Steps shared by both versions: clone below its place, trail on, into the row, rise.
    GameObject& CreateRisingCube(float currentCubeNumber, int rowNumber, Transform& currentRow);
    Routine DisableTrail(Handle<TrailRenderer> trail, float delay);
    void StartPlayButtonRoutine();

    void MakeRowLocked(int rowNumber);
    void SetRowPowers(int rowNumber);
    void SetRowPowerLevelVersion(int rowNumber);
    void ControlWillCreateLock(int row);
    void ActivateLocks(int row);
    Transform* LockGroup(int row) const;

    int CubeCount(int row) const;
    PreferenceStore& Prefs() const;
    // The saved board of the play mode in force, and of each mode.
    static const PrefKeys::BoardKeys& Keys();
    SavedBoard EndlessBoard() const;
    SavedBoard LevelBoard() const;
    std::vector<SavedCube> SavedCubes(int firstRow, int lastRow) const;

    GameController* gameController = nullptr;
    Transform* locks = nullptr;  // the lock root; none on a board without locks
    // A broken gift text is reported once, not on every path of every recomputation.
    std::set<std::string> reportedGiftTexts;
};
