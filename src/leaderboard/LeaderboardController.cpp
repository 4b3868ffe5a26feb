/*
 * Lays the lines out from the saved rank and heights, with Standings deciding slots, ranks and
 * neighbours. Awake works out the slot positions that every later layout needs, then hides the
 * view. OnEnable and UpdateLeaderboard both run SetLeaderboard and then SetMeterTexts. The rank
 * label doubles as the memory of what was last shown, so the order in which it is read and written
 * decides whether names flash.
 */
#include "leaderboard/LeaderboardController.h"

#include <cassert>

#include "leaderboard/LeaderboardTexts.h"
#include "leaderboard/SeededRandom.h"
#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/BoardGeometry.h"
#include "state/PrefKeys.h"

// The seed depends only on the player's rank and the entry, so names need no saving, and a change
// of rank draws them anew.
std::string LeaderboardController::OpponentName(int playerRank, int entry) {
    const int seed = Standings::NameSeed(playerRank, entry);
    return names[SeededRandom::Range(static_cast<std::uint64_t>(seed), 0, names.size())];
}

void LeaderboardController::Awake() {
    assert(playerArea && peopleArea && "the scene wires the player's line and the slots");
    for ([[maybe_unused]] GameObject* line : opponentAreas)
        assert(line && "the scene wires the five opponents' lines");
    if (!instance) instance = this;
    // Must come before any layout, as PlaceLine ignores a slot that has no position yet.
    SetOpponentStartPositions();
    gameObject().SetActive(false);
}

void LeaderboardController::OnEnable() {
    // A flash returns its name to white only on completing, so one that was cut short would leave
    // its tint behind without this reset.
    LineText(*playerArea, NameText).color = nameColor;
    for (int entry = 0; entry < Standings::entryCount; ++entry)
        LineText(OpponentLine(entry), NameText).color = nameColor;
    LineText(*playerArea, RankText).text = LeaderboardTexts::Rank(Standings::SavedRank(Prefs()));
    SetLeaderboard();
    SetMeterTexts();
}

void LeaderboardController::OnDestroy() {
    // Only the registered view clears the pointer, so destroying a second one leaves the first
    // reachable.
    if (instance == this) instance = nullptr;
}

void LeaderboardController::UpdateLeaderboard() {
    SetLeaderboard();
    SetMeterTexts();
}

void LeaderboardController::SetMeterTexts() {
    const int height = Standings::PlayerHeight(Prefs(), BoardGeometry::startRowCount);
    LineText(*playerArea, HeightText).text = LeaderboardTexts::Height(height);
    const std::vector<int> meters = Prefs().GetIntArray(PrefKeys::opponentsMeters);
    for (int entry = 0; entry < Standings::entryCount; ++entry) {
        // A saved array with too few entries gives the remaining opponents a height of 0 instead
        // of being read past its end.
        const int metres = entry < static_cast<int>(meters.size()) ? meters[entry] : 0;
        LineText(OpponentLine(entry), HeightText).text = LeaderboardTexts::Height(metres);
    }
}

// The rank shown so far is read back from the player's line, so a view that was hidden while the
// rank changed flashes the change when it is laid out again.
void LeaderboardController::SetLeaderboard() {
    // Must be read before the new rank is written into the same label below, or the two would
    // always be equal and nothing would flash.
    const int shownRank = LeaderboardTexts::ParseRank(LineText(*playerArea, RankText).text);
    const int rank = Standings::SavedRank(Prefs());
    playerRank = rank;
    PlaceLine(*playerArea, Standings::PlayerSlot(rank));
    LineText(*playerArea, RankText).text = LeaderboardTexts::Rank(rank);
    LineText(*playerArea, NameText).text = "You";
    const std::vector<int> slots = Standings::EntrySlots(rank);
    // An entry is a fixed line object, not a fixed opponent: each layout gives it the slot, rank
    // and name that belong to the player's current rank.
    for (int entry = 0; entry < Standings::entryCount; ++entry) {
        Transform& line = OpponentLine(entry);
        PlaceLine(line, slots[entry]);
        LineText(line, RankText).text = LeaderboardTexts::Rank(Standings::EntryRank(rank, entry));
        LineText(line, NameText).text = OpponentName(rank, entry);
    }
    // With 12 shown and 11 saved the player has climbed: their name flashes green and the entry
    // now below, the one just passed, flashes red. Equal ranks flash nothing.
    if (rank < shownRank) {
        FlashName(*playerArea, moveUpColor);
        FlashName(OpponentLine(Standings::EntryBelow(rank)), moveDownColor);
    } else if (rank > shownRank) {
        FlashName(*playerArea, moveDownColor);
        // There may be no entry above the player; then the player's name flashes alone.
        if (const std::optional<int> above = Standings::EntryAbove(rank))
            FlashName(OpponentLine(*above), moveUpColor);
    }
}

void LeaderboardController::SetOpponentStartPositions() {
    slotPositions = Standings::SlotPositions(peopleArea->childCount());
}

void LeaderboardController::PlaceLine(Transform& line, int slot) {
    // A slot beyond the people area's children leaves the line where it stands.
    if (slot >= static_cast<int>(slotPositions.size())) return;
    line.gameObject().GetComponent<RectTransform>()->anchoredPosition = {0.f, slotPositions[slot]};
}

// Overlapping flashes run side by side, each back to white at its end.
void LeaderboardController::FlashName(Transform& line, const Color& color) {
    Text& name = LineText(line, NameText);
    world().tweens.ChangeColor(name, color, flashTime).SetEase(Ease::Linear).OnComplete([&name] {
        name.color = nameColor;
    });
}

// Relies on each line having its children in LineChild order, each with a Text; the returned
// reference is to the live label.
Text& LeaderboardController::LineText(Transform& line, LineChild child) {
    Transform* label = line.GetChild(child);
    Text* text = label ? label->gameObject().GetComponent<Text>() : nullptr;
    assert(text && "every line has its rank, name and height texts");
    return *text;
}

Transform& LeaderboardController::OpponentLine(int entry) const {
    return opponentAreas[entry]->transform();
}

PreferenceStore& LeaderboardController::Prefs() const { return *world().services.prefs; }
