/*
 * Checks what a row lock costs, when it can be bought and what buying it does to coins, cubes,
 * saved state and events. The price table calls the static price function by itself, while the
 * other tests act on the locks of an endless board that has been loaded, built and settled.
 * LockEconomy does this in its set-up, so its expected prices and flags refer to real rows 6 and
 * 7. FreeRowLocks sets up its own board because it switches free rows on before loading.
 */
#include <gmock/gmock.h>

#include <climits>
#include <ostream>
#include <string>

#include "board/LockController.h"
#include "support/CaseName.h"
#include "support/EconomyFixture.h"

struct LockPriceCase {
    int realRow, index, price;
};

static std::string NameOf(const LockPriceCase& c) {
    return "RealRow" + NumberName(c.realRow) + "Lock" + NumberName(c.index);
}
static void PrintTo(const LockPriceCase& c, std::ostream* out) { *out << NameOf(c); }

class LockPrices : public testing::TestWithParam<LockPriceCase> {};

// Halves round to even, so real row 2 is free; from real row 31 the price holds at the int limit
// instead of wrapping negative.
TEST_P(LockPrices, DoubleWithEveryRealRow) {
    const LockPriceCase c = GetParam();
    EXPECT_EQ(LockController::PriceFor(c.realRow, c.index), c.price);
}

// These prices fit (10 + index) × 2^(realRow − 3): real row 9, index 2 gives 12 × 64 = 768. Real
// row 2 shows that the power of two is rounded before it multiplies, as 12 × 0.5 would give 6 and
// not 0.
INSTANTIATE_TEST_SUITE_P(Locks, LockPrices,
                         testing::Values(LockPriceCase{2, 2, 0}, LockPriceCase{3, 1, 11},
                                         LockPriceCase{6, 1, 88}, LockPriceCase{7, 2, 192},
                                         LockPriceCase{9, 2, 768}, LockPriceCase{30, 2, 1610612736},
                                         LockPriceCase{31, 0, INT_MAX},
                                         LockPriceCase{200, 2, INT_MAX}),
                         [](const auto& info) { return NameOf(info.param); });

class LockEconomy : public EconomyFixture {
protected:
    void SetUp() override {
        UseEndlessMode();
        LoadBoard();
        BuildAndSettle();
    }
    // The order is row 6 locks 0 and 1, then row 7 locks 0 to 2; the expected vectors below rely
    // on it.
    std::vector<bool> Buyable() {
        return {Lock(5, 0).buyable(), Lock(5, 1).buyable(), Lock(6, 0).buyable(),
                Lock(6, 1).buyable(), Lock(6, 2).buyable()};
    }
    GameObject& NotEnoughMoney() { return *Hub().notEnoughMoneyObject; }
};

TEST_F(LockEconomy, AFreshBoardShowsRowSixBuyableAndRowSevenWaiting) {
    const int prices[] = {Lock(5, 0).price(), Lock(5, 1).price(), Lock(6, 0).price(),
                          Lock(6, 1).price(), Lock(6, 2).price()};
    EXPECT_THAT(prices, testing::ElementsAre(80, 88, 160, 176, 192));
    EXPECT_EQ(Buyable(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(Lock(6, 0).button->layer(), 2) << "taps pass through a waiting lock";
    EXPECT_EQ(Lock(6, 2).costText->text, "192");
}

// Row 6 lock 0 stands above row 7 locks 0 and 1; lock 2 waits for row 6 lock 1.
TEST_F(LockEconomy, BuyingWithExactlyEnoughCoinsOpensTheCubesAndTheLocksBelow) {
    SetCoins(80);
    Lock(5, 0).Buy();

    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(Lock(5, 0).gameObject().activeSelf());
    // Lock 0 covers columns 0 to 2; column 3 belongs to lock 1 and must stay locked.
    for (int col = 0; col < 3; ++col) EXPECT_EQ(Cube(5, col).currentStatus, Status::CanBeDamaged);
    EXPECT_EQ(Cube(5, 3).currentStatus, Status::Locked);
    EXPECT_EQ(Buyable(), (std::vector<bool>{false, true, true, true, false}));
    EXPECT_EQ(Lock(6, 1).button->layer(), 0);
    const auto opened = Events("New_Zone_Unlocked");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["params"], (nlohmann::json{{"Index", 0}, {"Real_Row", 6}, {"Row", 6}}));

    Relaunch();
    BuildAndSettle();
    EXPECT_FALSE(Lock(5, 0).gameObject().activeSelf()) << "the opened lock stays open";
    EXPECT_EQ(Coins(), 0);
}

// One fade for all locks: a second refusal starts it again from full.
TEST_F(LockEconomy, ARefusedPurchaseFlashesTheNotEnoughMoneyImage) {
    // One coin short of the 88 that this lock costs.
    SetCoins(87);
    Lock(5, 1).Buy();
    EXPECT_EQ(Coins(), 87);
    EXPECT_TRUE(Lock(5, 1).gameObject().activeSelf());
    ASSERT_TRUE(NotEnoughMoney().activeSelf());
    Image& image = *NotEnoughMoney().GetComponent<Image>();
    EXPECT_FLOAT_EQ(image.color.a, 240.f / 255.f);

    Step(FramesFor(0.5));
    EXPECT_LT(image.color.a, 0.5f);
    // This lock costs 192, so 87 coins are refused here too. The alpha was below 0.5 just before,
    // so a jump back to full can only come from a restarted fade.
    Lock(6, 2).Buy();
    EXPECT_FLOAT_EQ(image.color.a, 240.f / 255.f);
    Step(FramesFor(1.0));
    EXPECT_FALSE(NotEnoughMoney().activeSelf());
}

TEST_F(LockEconomy, ALockOpensOnlyOnce) {
    SetCoins(1000);
    Lock(5, 0).Buy();
    Lock(5, 0).Unlock();
    EXPECT_EQ(Events("New_Zone_Unlocked").size(), 1u);
}

class FreeRowLocks : public EconomyFixture {};

TEST_F(FreeRowLocks, OpenThemselvesAndStillReportTheZone) {
    UseEndlessMode();
    remote.Set("use_free_rows", true);
    LoadBoard();
    BuildAndSettle();

    for (int row = 5; row < 7; ++row)
        for (int col = 0; col <= row; ++col)
            EXPECT_EQ(Cube(row, col).currentStatus, Status::CanBeDamaged) << row << col;
    // Two locks over row 6 and three over row 7 each report once.
    EXPECT_EQ(Events("New_Zone_Unlocked").size(), 5u);
    EXPECT_FALSE(Board().willCreateLock);
}
