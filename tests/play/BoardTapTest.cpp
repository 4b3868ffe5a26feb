/*
 * Drives taps on gift boxes and advert locks from an injected pointer to the state they change.
 * The base fixture wires an Input into the world's frame loop and supplies the hub's panels, and
 * TapAt turns a world point into a press and a release. The gift box cases then look at the picked
 * cube, the bonus wheel and the time scale. The lock test follows one tap through an unpaid and a
 * paid reward, with the remembered lock and the static reward type carrying the state between
 * steps.
 */
#include <memory>
#include <string>

#include "board/LockController.h"
#include "platform/input/Input.h"
#include "services/AdController.h"
#include "support/LogCapture.h"
#include "support/ShootingFixture.h"

// Taps go through the real input: a press on one frame, the release on the next, a ray from the
// board's camera. The hub's panels are stand-ins whose shown state each test chooses.
class BoardTap : public ShootingFixture {
protected:
    void SetUp() override {
        LoadBoard();
        BuildAndSettle();
        input = std::make_unique<Input>(*world, ScreenMetrics::Full({540.f, 960.f}));
        world->inputPhase = [this] { input->BeginFrame(); };
        Hub().startPanel = &world->CreateObject("StartPanel");
        Hub().gamePlayPanel = &world->CreateObject("GamePlayPanel");
        Hub().popupPanel = &world->CreateObject("PopupPanel");
    }
    // The hook captures this fixture, whose Input is destroyed before the inherited world, so it
    // must be gone before destruction begins.
    void TearDown() override { world->inputPhase = nullptr; }

    void ShowPanels(bool start, bool gamePlay, bool popup) {
        Hub().startPanel->SetActive(start);
        Hub().gamePlayPanel->SetActive(gamePlay);
        Hub().popupPanel->SetActive(popup);
    }
    // A failed ASSERT_TRUE returns from this helper alone; the calling test runs on without a tap.
    void TapAt(const glm::vec3& worldPoint) {
        const std::optional<glm::vec2> pixel = input->WorldToScreenPoint(worldPoint);
        ASSERT_TRUE(pixel);
        input->InjectPointer(true, *pixel);
        input->InjectPointer(false, *pixel);
        // One frame for the press and one for the release.
        Step(2);
    }

    std::unique_ptr<Input> input;
};

struct GiftTapCase {
    const char* name;
    bool startPanel;
    bool gamePlayPanel;
    bool popupPanel;
    bool giftBox;
    bool picked;
};

static void PrintTo(const GiftTapCase& c, std::ostream* out) { *out << c.name; }

class GiftBoxTap : public BoardTap, public ::testing::WithParamInterface<GiftTapCase> {};

TEST_P(GiftBoxTap, PicksTheCubeOnlyBetweenTurns) {
    const GiftTapCase& c = GetParam();
    CubeController& cube = Cube(4, 2);
    if (c.giftBox) cube.MakeGiftbox();
    ShowPanels(c.startPanel, c.gamePlayPanel, c.popupPanel);

    TapAt(cube.transform().position());

    EXPECT_EQ(Board().lastClickedCube.Get(), c.picked ? &cube.gameObject() : nullptr);
    EXPECT_EQ(Hub().spinPanel->activeSelf(), c.picked) << "the bonus wheel";
    // A pick also freezes the game: the time scale drops to 0 while the wheel is up.
    EXPECT_EQ(world->time.timeScale, c.picked ? 0.f : 1.f);
}

// StartPanel is the one combination that picks. The popup and plain cube cases each change a
// single flag from it, so each shows that its condition alone blocks the tap.
INSTANTIATE_TEST_SUITE_P(
    Panels, GiftBoxTap,
    ::testing::Values(GiftTapCase{"StartPanel", true, false, false, true, true},
                      GiftTapCase{"DuringATurn", false, true, false, true, false},
                      GiftTapCase{"UnderTheOfferPopup", true, false, true, true, false},
                      GiftTapCase{"APlainCube", true, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTap, AnAdvertRewardWithNoLockTappedOnlyWarns) {
    LogCapture log;
    Launcher().UnlockLastClickedLock();
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Possible error while opening lock"});
}

// An advert lock: the tap only remembers it and claims the row for an advert, whatever the coins;
// the lock opens when a watched advert pays, and reports the level being played.
class AdvertLockTap : public BoardTap {
protected:
    void SetUp() override {
        // The mode has to be chosen before the base SetUp loads the board.
        UseEndlessMode();
        BoardTap::SetUp();
        ShowPanels(true, false, false);
        // The reward type is static and outlives a test, so it is cleared on the way in and again
        // in the destructor.
        AdController::rewardType.clear();
    }
    ~AdvertLockTap() override { AdController::rewardType.clear(); }

};

TEST_F(AdvertLockTap, OpensTheLockOnlyWhenTheAdvertPays) {
    LockController& lock = Lock(5, 0);
    lock.unlockType = LockController::UnlockType::Ad;
    // Plenty of coins, so an unchanged balance at the end shows that the advert lock did not
    // charge for the row.
    prefs->SetInt("Collectable", 1000);
    prefs->SetInt("Level", 4);

    TapAt(lock.button->GetComponent<Collider>()->WorldShape().box().center);
    EXPECT_EQ(AdController::rewardType, "Open_Row_RW");
    EXPECT_EQ(Launcher().lastClickedLock.Get(), &lock.gameObject());
    // An unpaid reward must leave the lock remembered, because the paid call below opens it
    // without a second tap.
    Hub().GiveReward(false);
    EXPECT_TRUE(lock.gameObject().activeSelf()) << "not bought, not opened";
    EXPECT_EQ(Cube(5, 0).currentStatus, Status::Locked);

    Hub().GiveReward(true);
    EXPECT_FALSE(lock.gameObject().activeSelf());
    for (int col = 0; col < 3; ++col) EXPECT_EQ(Cube(5, col).currentStatus, Status::CanBeDamaged);
    EXPECT_EQ(prefs->GetInt("Collectable"), 1000);
    EXPECT_EQ(Launcher().lastClickedLock.Get(), nullptr);
    // Counting matters: the level check inside the loop would pass unnoticed if no event were
    // sent, and a duplicate would also go unseen.
    int reported = 0;
    for (const auto& event : analytics.Events())
        if (event["name"] == "RW_Cubes_Opened") {
            ++reported;
            EXPECT_EQ(event["level"], 4);
        }
    EXPECT_EQ(reported, 1);
}
