/*
 * Does all its work once, in Awake: the two saved upgrade levels are multiplied into a starting
 * count, and one walk from the top row down writes the numbers into the cubes. The public
 * pascalCount doubles as the running count of that walk, so afterwards it no longer holds the
 * starting value.
 */
#include "board/PascalTriangle.h"

#include "board/CubeController.h"
#include "board/PascalArithmetic.h"
#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"

// Always 7: the annotated pyramid has the board's full height.
static constexpr int annotatedRowCount = 7;

void PascalTriangle::Awake() {
    const PreferenceStore& prefs = *world().services.prefs;
    pascalCount = MultiplyClamped(prefs.GetInt(PrefKeys::ballCountLevel),
                                  prefs.GetInt(PrefKeys::ballDamageLevel));
    lockAfterThat = 2;
    carpan = 3;
    CalculatePascalNumbers();
}

// The board's own arithmetic, so that both always agree.
int PascalTriangle::nCr(int n, int r) { return PascalArithmetic::nCr(n, r); }
int PascalTriangle::nPr(int n, int r) { return PascalArithmetic::nPr(n, r); }

void PascalTriangle::CalculatePascalNumbers() {
    for (int i = 0; i < annotatedRowCount; ++i) {
        const Transform* row = transform().GetChild(i);
        // A missing row ends the walk, while a missing cube is merely skipped.
        if (!row) return;
        for (int j = 0; j <= i; ++j) {
            const Transform* cubeTransform = row->GetChild(j);
            auto* cube = cubeTransform ? cubeTransform->gameObject().GetComponent<CubeController>()
                                       : nullptr;
            if (!cube) continue;
            cube->pascalNumber = nCr(i, j);
            if (i >= lockAfterThat) cube->pascalCount = pascalCount;
        }
        // Raised after the row is written, so row index 2 still gets the starting count: from 6,
        // rows 2 to 6 get 6, 18, 54, 162 and 486, and 1458 stays in the field.
        if (i >= lockAfterThat) pascalCount = MultiplyClamped(pascalCount, carpan);
    }
}
