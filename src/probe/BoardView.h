#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

class GameController;

// What a player sees of the board of the scene loaded now: its rows of numbered cubes, the locks
// with their prices, the gift boxes, the balls in play and the turn's flags. Read-only: the tools
// act through a Finger, at the points this view gives. A scene load brings a new board, so a view
// is taken afresh each time it is read.
class BoardView {
public:
    enum class CubeStatus { Locked, CanBeDamaged, Unlocked };
    enum class GiftBox { NoGiftBox, ClosedGiftBox, OpenedGiftBox };
    enum class UnlockType { Coin, Ad };

    struct Cube {
        bool shown = false;
        CubeStatus status = CubeStatus::Locked;
        int power = 0;
        int startPower = 0;
        int maxEnteredBalls = 0;
        GiftBox gift = GiftBox::NoGiftBox;
        std::string label;  // the power as the cube shows it ("1.6K")
        bool labelShown = false;
        std::string giftLabel;  // the multiplier an opened gift box shows ("X2")
        glm::vec3 position{0.f};
        // The middle of the gift box's tap target; nothing while the cube holds none to tap.
        std::optional<glm::vec3> giftBoxTarget;

        bool operator==(const Cube&) const = default;
    };

    struct Row {
        int realRowNumber = 0;    // the row of the taller endless pyramid this one shows
        std::vector<Cube> cubes;  // from the left

        bool operator==(const Row&) const = default;
    };

    struct Lock {
        int row = 0;  // 1-based, as the lock placed itself
        int index = 0;
        bool shown = false;
        bool buyable = false;
        int price = 0;          // the lock's own price
        std::string priceText;  // as its label shows it
        UnlockType unlockType = UnlockType::Coin;
        bool hasButton = false;  // a tap target tagged "Lock"
        bool buttonShown = false;
        // The middle of the button's tap target; nothing without one.
        std::optional<glm::vec3> target;
    };

    // The turn's flags.
    struct Turn {
        bool waitingForTurnEnd = false;
        bool pyramidCompleted = false;
        bool willChangePyramidShape = false;
        bool willCreateLock = false;
    };

    BoardView();

    bool loaded() const { return board != nullptr; }
    // From the apex down; empty while no board is loaded.
    std::vector<Row> Rows() const;
    // The locks by the group they sit in under the lock root (group i covers row i + 1), each in
    // its place: empty while no board is loaded.
    std::vector<std::vector<Lock>> LockRows() const;
    // Every lock, group by group.
    std::vector<Lock> Locks() const;
    // The lock at that place (row number, place in its group): nothing for no such lock.
    std::optional<Lock> LockAt(int row, int index) const;
    // Nothing while no board is loaded.
    std::optional<Turn> turn() const;
    // Every ball on the board, the one waiting on the launcher included.
    int balls() const;

    // The enumerators' own names, as the driver's state gives them.
    static const char* NameOf(CubeStatus status);
    static const char* NameOf(GiftBox gift);
    static const char* NameOf(UnlockType type);

private:
    const GameController* board;
};
