#pragma once

#include <array>
#include <string>
#include <vector>

#include "leaderboard/Standings.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"

class GameObject;
class PreferenceStore;
class Text;
class Transform;

// The leaderboard view: the player's line and the five opponents' lines, each with its rank, name
// and height. It places the lines in their slots for the player's rank, names the opponents by
// their ranks, and flashes the names when the rank has changed since the view last showed it: the
// one who moved up green, the one who moved down red.
class LeaderboardController : public Component {
public:
    static inline LeaderboardController* instance = nullptr;

    // The children of every line, the player's and the opponents'.
    enum LineChild { RankText = 0, NameText = 1, HeightText = 2 };

    static constexpr std::array<const char*, 25> names{
        "Liam",   "Noah",  "Oliver", "James", "Lucas", "Henry", "Jacob", "Logan", "Levi",
        "Jack",   "Owen",  "Aiden",  "John",  "David", "Luke",  "Leo",   "Mateo", "Mason",
        "Thomas", "Caleb", "Adrian", "Nolan", "Aaron", "Luca",  "Hunter"};
    static inline const Color moveUpColor{0.f, 1.f, 0.f, 1.f};
    static inline const Color moveDownColor{1.f, 0.f, 0.f, 1.f};
    static inline const Color nameColor{1.f, 1.f, 1.f, 1.f};
    static constexpr float flashTime = 1.f;

    // Set in the scene. The people area's children are the line slots; its lines stand in them.
    Transform* playerArea = nullptr;
    Transform* peopleArea = nullptr;
    std::array<GameObject*, Standings::entryCount> opponentAreas{};
    int playerRank = 0;  // read at the last layout

    // The name entry `entry` shows while the player has playerRank: the same on every run.
    static std::string OpponentName(int playerRank, int entry);

    // Shown once while the hub starts, so that it is registered before the first growth of the
    // pyramid; it hides itself again at once.
    void Awake() override;
    // Writes the rank it lays out first, so opening the view never flashes a name.
    void OnEnable() override;
    void OnDestroy() override;

    // After a growth and after a push-down: the lines for the saved rank and heights.
    void UpdateLeaderboard();
    void SetMeterTexts();

private:
    void SetLeaderboard();
    void SetOpponentStartPositions();
    void PlaceLine(Transform& line, int slot);
    void FlashName(Transform& line, const Color& color);
    static Text& LineText(Transform& line, LineChild child);
    Transform& OpponentLine(int entry) const;
    PreferenceStore& Prefs() const;

    std::vector<float> slotPositions;
};
