/*
 * Checks two read-only questions put to the game controller: how many rows the board has now and
 * next, and which opened gift box it finds. Both depend on the saved "TotalRowNumber" and the
 * level mode flag, so each test writes those or the cube state first and then asks.
 */
#include <climits>
#include <optional>

#include "support/PyramidFixture.h"

struct RowNumberCase {
    bool levelMode;
    std::optional<int> totalRowNumber;
    int current;
    int next;
};

TEST_F(PyramidFixture, RowNumbersFoldTheSavedRowCountIntoTheSevenRowWindow) {
    // Past seven, the endless count alternates by parity: 8 gives 6 rows, 9 gives 7, and INT_MAX,
    // being odd, gives 7. The next count is what one more row would give, so 7 leads to 6.
    const RowNumberCase cases[] = {
        {true, std::nullopt, 7, 1},  // the next row count reads an absent key as 0, not 7
        {true, 6, 7, 7},
        {true, 8, 7, 7},
        {true, 9, 7, 6},
        {false, std::nullopt, 7, 1},
        {false, 0, 0, 1},
        {false, 6, 6, 7},
        {false, 7, 7, 6},
        {false, 8, 6, 7},
        {false, 9, 7, 6},
        {false, INT_MAX, 7, 6},
    };
    for (const auto& c : cases) {
        RemoteVariables::use_level_based_gameplay = c.levelMode;
        if (c.totalRowNumber)
            store->SetInt("TotalRowNumber", *c.totalRowNumber);
        else
            store->DeleteKey("TotalRowNumber");

        const int shown = c.totalRowNumber.value_or(-1);
        EXPECT_EQ(gameController->GetCurrentRowNumber(), c.current)
            << (c.levelMode ? "level" : "endless") << ", TotalRowNumber " << shown;
        EXPECT_EQ(gameController->GetNextRowNumber(), c.next)
            << (c.levelMode ? "level" : "endless") << ", TotalRowNumber " << shown;
    }
}

TEST_F(PyramidFixture, TheOpenedGiftBoxIsTheLastOneMetFromTheApexDown) {
    EXPECT_EQ(gameController->GetCurrentOpenedGiftbox(), nullptr);

    Cube(3, 1).currentGiftStatus = GiftBoxStatus::ClosedGiftBox;
    EXPECT_EQ(gameController->GetCurrentOpenedGiftbox(), nullptr);

    // The deeper box is opened first, so the result cannot come from opening order.
    OpenGift(4, 3, "X2");
    OpenGift(2, 0, "X3");
    EXPECT_EQ(gameController->GetCurrentOpenedGiftbox(), &Cube(4, 3).gameObject());
}

TEST_F(PyramidFixture, AGiftBoxBelowTheCurrentRowsIsNotSeen) {
    RemoteVariables::use_level_based_gameplay = false;
    OpenGift(6, 2, "X2");

    store->SetInt("TotalRowNumber", 8);  // six rows
    EXPECT_EQ(gameController->GetCurrentOpenedGiftbox(), nullptr);
    store->SetInt("TotalRowNumber", 0);
    EXPECT_EQ(gameController->GetCurrentOpenedGiftbox(), nullptr);
    // Nine folds to seven rows, which brings row index 6 back into the search.
    store->SetInt("TotalRowNumber", 9);
    EXPECT_EQ(gameController->GetCurrentOpenedGiftbox(), &Cube(6, 2).gameObject());
}
