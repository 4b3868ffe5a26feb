#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"

class PreferenceStore;
class Text;

// The level title in the middle of a top bar: "Level N", N the saved level being played. It
// follows the saved level while shown, because the level moves on while a panel stays up (an
// endless-mode turn completes its level just after the start panel has come back).
class LevelTitleController : public Component {
public:
    // The title carries its label as child 0.
    enum TitleChild { Label = 0 };

    static std::string TitleFor(int level) { return "Level " + std::to_string(level); }

    void Awake() override;
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

    // A level that rises under the player's eyes swells and flashes green a moment: in endless
    // mode every turn completes a level.
    static constexpr float risePunch = 0.35f;
    static constexpr float riseSeconds = 0.6f;

private:
    void Refresh();
    void ShowRise();

    Text* label = nullptr;
    int shownLevel = 0;
    bool shown = false;
    // The store as last read: while nothing in it changed, neither did the level.
    const PreferenceStore* readStore = nullptr;
    std::uint64_t readRevision = 0;
};
