#pragma once

class ButtonHandler;
class World;

// The hub of a level scene: the screen canvas with every panel the hub shows, the play button,
// the flying coin and the not-enough-money image. The hub object is the canvas itself, so the
// flying coins it parents to itself are drawn on screen.
class HubCanvas {
public:
    // Children of the hub object, in drawing order.
    enum Child {
        StartPanel = 0,
        GamePlayPanel = 1,
        PlayButton = 2,
        PausePanel = 3,
        SettingsPanel = 4,
        LevelCompletedPanel = 5,
        GameOverPanel = 6,
        NotEnoughMoney = 7
    };
    // Children of the start panel, and of its upgrade panel.
    enum StartPanelChild { StartTopBar = 0, UpgradePanel = 1 };
    enum UpgradeButton { BallCountButton = 0, BallDamageButton = 1, IncomeButton = 2 };
    // Children of an upgrade button: the first three are the panel's contract.
    enum UpgradeButtonChild {
        Price = 0,
        LevelLabel = 1,
        Icon = 2,
        MoneyIcon = 3,
        RewardedIcon = 4
    };
    // Children of the in-turn panel. The coin icon is child 1 of its coin counter, the counter
    // child 0 of the top bar: the flying coins land there.
    enum GamePlayChild { GamePlayTopBar = 0, Combo = 1, LevelSlider = 2, RetryButton = 3 };
    enum TopBarChild { CoinCounter = 0, CornerButton = 1 };
    enum CoinCounterChild { CoinLabel = 0, CoinIcon = 1 };

    static ButtonHandler& Build(World& world);
};
