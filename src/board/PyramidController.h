#pragma once

#include <glm/glm.hpp>
#include <set>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

class CubeController;
class GameController;
class PreferenceStore;

// The pyramid of the board scene: 7 row objects as children (child 0 is the apex row), each with
// its cubes as children from left to right. Holds the Pascal arithmetic that gives every cube its
// power and the count of balls that one thrown ball sends through each cube.
//
// The ball-flow passes read every cube of all 7 rows: call them on a complete pyramid only, never
// while rows are being rebuilt.
class PyramidController : public Component {
  public:
    static constexpr float rowShakingTime = 0.25f;
    static constexpr float lockDownTime = 0.3f;
    static constexpr float pyramidRisingTime = 0.4f;
    static constexpr float cubeRisingTime = 0.075f;
    static constexpr float cubesDestroyTime = 0.1f;
    static constexpr int PyramidStartRowCount = 7;
    static constexpr int PyramidMaxRowCount = 7;
    // One row step above the apex: where the launcher throws its balls.
    static inline const glm::vec3 FirstCubePosition{0.f, 6.61f, 11.09f};

    void Awake() override;

    // rowNumber is a row index, 0 at the apex. Gives that row's cubes their power and status for
    // the play mode in force.
    void CalculatePascalNumbers(int rowNumber);
    // Recomputes maxEnteredBalls of every cube, then lowers those of cubes the cascade breaks.
    void FindEnterBallCounts();
    void FindCanBeDamageCubesBallCounts();

    static int nCr(int n, int r);
    static int nPr(int n, int r);
    // Pascal's triangle walked row by row; 1 for a place outside the 7 rows.
    static int CalculateEnterBallCountNormal(int row, int col);
    // row is a real row number minus 1; the 20 colours repeat, a negative row is white.
    static Color GetRowColor(int row);

    // Powers, counts and multipliers are 32-bit. A result past the range holds at its end, with
    // its true sign, instead of wrapping into a nonsense power or a negative ball count.
    static int ClampToInt(long long value);
    static int MultiplyClamped(int a, int b);
    static int AddClamped(int a, int b);

  private:
    static constexpr float xDistance = 1.372792f;
    static constexpr float yDistance = 0.970711f;
    static constexpr float zDistance = 0.686396f;

    static int FactorialDivision(int topFactorial, int divisorFactorial);
    static int Factorial(int i);

    int FindEnterBallCountsRecursive(int row, int col);
    int EdgeCubeBallCount(int row);
    int GiftMultiplier(const CubeController& giftCube);
    void PrintEnteredBallCounts();
    void SetCubeIndicesInPyramid();

    void CalculateLevelModeRow(int rowNumber);
    void CalculateFreeRowsRow(int rowNumber);
    void CalculateEndlessRow(int rowNumber);
    int RealRowNumber(int rowNumber) const;
    CubeController* CubeAt(int row, int col) const;
    int CubeCount(int row) const;
    PreferenceStore& Prefs() const;

    GameController* gameController = nullptr;
    // A broken gift text is reported once, not on every path of every recomputation.
    std::set<std::string> reportedGiftTexts;
};
