/*
 * Turns what the leaderboard view reports into JSON for the driver's state reply.
 * AddLeaderboardState is registered once and runs for each state reply; it makes a view, stops if
 * that is not loaded, and otherwise has one small helper shape each part. The helpers only read,
 * and a part that is absent becomes null.
 */
#include "app/driver/LeaderboardDriver.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/driver/TestDriver.h"
#include "probe/LeaderboardView.h"

namespace {

// "#RRGGBB", as the colour stands this frame: a flash in progress shows between white and its
// colour.
std::string Hex(const Color& color) {
    // Clamping first keeps a channel within two hex digits. For example 0.5 becomes 127.5, which
    // lround takes to 128, printed as 80.
    const auto channel = [](float value) {
        return static_cast<int>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f));
    };
    return fmt::format("#{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b));
}

TestDriver::Reply Lines(const LeaderboardView& view) {
    // Started as an array so that a view without lines gives [] and not null.
    TestDriver::Reply reply = TestDriver::Reply::array();
    for (const LeaderboardView::Line& line : view.Lines())
        reply.push_back({{"slot", line.slot},
                         {"rank", line.rank},
                         {"name", line.name},
                         {"height", line.height},
                         {"you", line.you},
                         {"nameColor", Hex(line.nameColor)}});
    return reply;
}

TestDriver::Reply Badge(const std::optional<LeaderboardView::Badge>& badge) {
    if (!badge) return nullptr;
    return {{"text", badge->text}, {"up", badge->up}, {"down", badge->down}};
}

TestDriver::Reply Meter(const std::optional<LeaderboardView::Meter>& meter) {
    if (!meter) return nullptr;
    return {{"shown", meter->shown},
            {"top", meter->top},
            {"bottom", meter->bottom},
            {"markerY", meter->markerY},
            {"label", meter->label}};
}

TestDriver::Reply Replay(const LeaderboardView::Replay& replay) {
    return {{"selection", replay.selection ? TestDriver::Reply(*replay.selection) : nullptr},
            {"info", replay.info},
            {"balls", replay.balls},
            {"camera", replay.camera}};
}

void AddLeaderboardState(TestDriver::Reply& state) {
    const LeaderboardView view;
    // An unloaded leaderboard adds no key at all, while a loaded one without a badge or meter has
    // the key with null.
    if (!view.loaded()) return;
    state["leaderboard"] = {
        {"lines", Lines(view)},
        {"badge", Badge(view.badge())},
        {"replay", Replay(view.replay())},
        {"meter", {{"board", Meter(view.boardMeter())}, {"replay", Meter(view.replayMeter())}}}};
}

}  // namespace

void AddLeaderboardToDriver(TestDriver& driver) { driver.AddStateField(AddLeaderboardState); }
