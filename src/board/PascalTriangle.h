#pragma once

#include "platform/core/Component.h"

// A stand-alone pyramid annotator: on a pyramid object of 7 rows of cubes it writes each cube's
// Pascal number and, from row lockAfterThat down, a count that starts at the upgrade levels and
// triples per row, the same growth as level mode.
class PascalTriangle : public Component {
public:
    int pascalCount = 0;
    int lockAfterThat = 0;

    void Awake() override;

    static int nCr(int n, int r);
    static int nPr(int n, int r);

private:
    void CalculatePascalNumbers();

    int carpan = 0;  // the row multiplier
};
