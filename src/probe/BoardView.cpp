/*
 * Builds plain copies of the board's state for tools to read. The constructor takes the board from
 * the current ButtonHandler once, and the queries start from that pointer each time they are
 * called. Helpers turn one cube, row or lock into a value; Rows and LockRows gather them, while
 * Locks and LockAt build on LockRows and so share its grouping. Results are not cached, so two
 * calls may differ if the game moved on in between. Without a board, the queries give an empty
 * list, nothing or zero.
 */
#include "probe/BoardView.h"

#include "board/CubeController.h"
#include "board/LockController.h"
#include "board/RowController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/TextMesh.h"
#include "play/GameController.h"
#include "probe/Finger.h"
#include "probe/Widgets.h"
#include "progress/ButtonHandler.h"
#include "state/Tags.h"

namespace {

using Widgets::Shown;
using Widgets::WorldTextOf;

// A null object and one without a collider both give nothing, so callers can pass an optional
// child unchecked. Finger works out the point, so it is the same one that its Tap on that collider
// aims at.
std::optional<glm::vec3> MiddleOfTarget(const GameObject* object) {
    const auto* target = object ? object->GetComponent<Collider>() : nullptr;
    if (!target) return std::nullopt;
    return Finger::MiddleOf(*target);
}

// The view's enumerators stand in the game's order, so each reads as the other.
static_assert(static_cast<int>(CubeController::Status::Locked) ==
                  static_cast<int>(BoardView::CubeStatus::Locked) &&
              static_cast<int>(CubeController::Status::CanBeDamaged) ==
                  static_cast<int>(BoardView::CubeStatus::CanBeDamaged) &&
              static_cast<int>(CubeController::Status::Unlocked) ==
                  static_cast<int>(BoardView::CubeStatus::Unlocked));
static_assert(static_cast<int>(CubeController::GiftBoxStatus::NoGiftBox) ==
                  static_cast<int>(BoardView::GiftBox::NoGiftBox) &&
              static_cast<int>(CubeController::GiftBoxStatus::ClosedGiftBox) ==
                  static_cast<int>(BoardView::GiftBox::ClosedGiftBox) &&
              static_cast<int>(CubeController::GiftBoxStatus::OpenedGiftBox) ==
                  static_cast<int>(BoardView::GiftBox::OpenedGiftBox));
// CubeOf and LockOf cast between these enums by number alone. The checks compare just the
// enumerators named here, so a new one needs its own line as well as a twin in the view.
static_assert(static_cast<int>(LockController::UnlockType::Coin) ==
                  static_cast<int>(BoardView::UnlockType::Coin) &&
              static_cast<int>(LockController::UnlockType::Ad) ==
                  static_cast<int>(BoardView::UnlockType::Ad));

// The gift's label is read in every state, but its target is looked up only while the box is
// closed.
BoardView::Cube CubeOf(const CubeController& cube) {
    const auto gift = static_cast<BoardView::GiftBox>(cube.currentGiftStatus);
    return {.shown = cube.gameObject().activeInHierarchy(),
            .status = static_cast<BoardView::CubeStatus>(cube.currentStatus),
            .power = cube.cubePower,
            .startPower = cube.cubeStartPower,
            .maxEnteredBalls = cube.maxEnteredBalls,
            .gift = gift,
            .label = WorldTextOf(cube.leftText),
            .labelShown = Shown(cube.leftText),
            .giftLabel = WorldTextOf(cube.leftGiftboxText),
            .position = cube.transform().position(),
            .giftBoxTarget = gift == BoardView::GiftBox::ClosedGiftBox
                                 ? MiddleOfTarget(cube.giftBox)
                                 : std::nullopt};
}

// The number stays 0 for a row without a RowController. Children without a CubeController are
// skipped, so a place in cubes can differ from the child's place under the row.
BoardView::Row RowOf(const Transform& row) {
    BoardView::Row view;
    if (const auto* controller = row.gameObject().GetComponent<RowController>())
        view.realRowNumber = controller->realRowNumber;
    for (const Transform* cube : row.Children())
        if (const auto* controller = cube->gameObject().GetComponent<CubeController>())
            view.cubes.push_back(CubeOf(*controller));
    return view;
}

// The lock's tap target: its child tagged "Lock".
const GameObject* ButtonOf(const LockController& lock) {
    for (const Transform* child : lock.transform().Children())
        if (child->gameObject().tag == Tags::lock) return &child->gameObject();
    return nullptr;
}

// The button may be null: hasButton is then false and target empty. The price comes from the lock
// and the text from its label, so each can be checked against the other.
BoardView::Lock LockOf(const LockController& lock) {
    const GameObject* button = ButtonOf(lock);
    return {.row = lock.row,
            .index = lock.index,
            .shown = lock.gameObject().activeInHierarchy(),
            .buyable = lock.buyable(),
            .price = lock.price(),
            .priceText = lock.costText ? lock.costText->text : "",
            .unlockType = static_cast<BoardView::UnlockType>(lock.unlockType),
            .hasButton = button != nullptr,
            .buttonShown = Shown(button),
            .target = MiddleOfTarget(button)};
}

}  // namespace

BoardView::BoardView()
    : board(ButtonHandler::instance ? ButtonHandler::instance->gameController : nullptr) {}

std::vector<BoardView::Row> BoardView::Rows() const {
    std::vector<Row> rows;
    if (!board || !board->pyramid) return rows;
    for (const Transform* row : board->pyramid->transform().Children()) rows.push_back(RowOf(*row));
    return rows;
}

std::vector<std::vector<BoardView::Lock>> BoardView::LockRows() const {
    std::vector<std::vector<Lock>> groups;
    if (!board || !board->locks) return groups;
    for (const Transform* group : board->locks->Children()) {
        // The entry is added before the group's children are looked at, so a group without locks
        // still holds its place and later groups keep their row numbers.
        std::vector<Lock>& locks = groups.emplace_back();
        for (const Transform* lock : group->Children())
            if (const auto* controller = lock->gameObject().GetComponent<LockController>())
                locks.push_back(LockOf(*controller));
    }
    return groups;
}

std::vector<BoardView::Lock> BoardView::Locks() const {
    std::vector<Lock> locks;
    for (const std::vector<Lock>& group : LockRows())
        locks.insert(locks.end(), group.begin(), group.end());
    return locks;
}

std::optional<BoardView::Lock> BoardView::LockAt(int row, int index) const {
    const std::vector<std::vector<Lock>> groups = LockRows();
    // Rows count from 1 and places from 0: LockAt(2, 0) reads groups[1][0], and row 0 gives
    // nothing. The lookup goes by position and does not consult the lock's own row and index.
    if (row < 1 || row > static_cast<int>(groups.size())) return std::nullopt;
    const std::vector<Lock>& group = groups[row - 1];
    if (index < 0 || index >= static_cast<int>(group.size())) return std::nullopt;
    return group[index];
}

std::optional<BoardView::Turn> BoardView::turn() const {
    if (!board) return std::nullopt;
    return Turn{.waitingForTurnEnd = board->waitingForTurnEnd,
                .pyramidCompleted = board->pyramidCompleted,
                .willChangePyramidShape = board->willChangePyramidShape,
                .willCreateLock = board->willCreateLock};
}

// Counts direct children of the ball parent. Zero may also mean that there is no parent or no
// board; loaded() tells the last case apart.
int BoardView::balls() const {
    return board && board->ballParent ? board->ballParent->childCount() : 0;
}

const char* BoardView::NameOf(CubeStatus status) {
    switch (status) {
        case CubeStatus::Locked:
            return "Locked";
        case CubeStatus::CanBeDamaged:
            return "CanBeDamaged";
        case CubeStatus::Unlocked:
            return "Unlocked";
    }
    // Reached only by a value that matches no enumerator.
    return "";
}

const char* BoardView::NameOf(GiftBox gift) {
    switch (gift) {
        case GiftBox::NoGiftBox:
            return "NoGiftBox";
        case GiftBox::ClosedGiftBox:
            return "ClosedGiftBox";
        case GiftBox::OpenedGiftBox:
            return "OpenedGiftBox";
    }
    return "";
}

const char* BoardView::NameOf(UnlockType type) { return type == UnlockType::Ad ? "Ad" : "Coin"; }
