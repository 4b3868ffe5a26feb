#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Color.h"

class ButtonHandler;

// What a player sees of the leaderboard of the scene loaded now: its six lines as they are laid
// out, the rank badge, the replay on show and both height meters. Read-only, and taken afresh
// each time it is read: a scene load brings a new hub.
class LeaderboardView {
public:
    struct Line {
        int slot = 0;  // the line's place among the six, top to bottom
        std::string rank;
        std::string name;
        std::string height;
        bool you = false;
        // As it stands this frame: a flash in progress shows between white and its colour.
        Color nameColor{1.f};

        bool operator==(const Line&) const = default;
    };

    struct Badge {
        std::string text;
        bool up = false;    // the arrow of a climb is out
        bool down = false;  // the arrow of a push-down is out

        bool operator==(const Badge&) const = default;
    };

    struct Meter {
        bool shown = false;
        std::string top;
        std::string bottom;
        float markerY = 0;  // the marker's anchored height on the ruler
        std::string label;  // the marker's exact height

        bool operator==(const Meter&) const = default;
    };

    struct Replay {
        std::optional<int> selection;  // the replay board on show, by its order; none: the board
        std::string info;              // the watched opponent's rank and name
        int balls = 0;                 // replay balls still in play this frame
        std::string camera;            // the camera that drives the view

        bool operator==(const Replay&) const = default;
    };

    LeaderboardView();

    bool loaded() const { return hub != nullptr; }
    // Top to bottom; empty before the view's first layout and while no hub is loaded.
    std::vector<Line> Lines() const;
    // None while the scene has no badge.
    std::optional<Badge> badge() const;
    Replay replay() const;
    // The player's own meter on the start panel, and the replay's; none where the scene has none.
    std::optional<Meter> boardMeter() const;
    std::optional<Meter> replayMeter() const;

private:
    const ButtonHandler* hub;
};
