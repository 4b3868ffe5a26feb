#pragma once

#include "platform/time/Routine.h"

class Component;
class PreferenceStore;
class World;

// The player's climb, for the hub: passing the opponent right above moves the player up a rank,
// and a while later a new opponent may pass the player back, so a rank costs more than one growth.
// The push-down waits on the component given (the hub), so it outlives the leaderboard's screens;
// it is stopped by the next move up and is not saved: an app closed during the wait keeps the rank
// it climbed to.
class LeaderboardClimb {
public:
    // pushDown: the handle of the waiting push-down, if one is; kept by the host.
    LeaderboardClimb(Component& host, RoutineHandle& pushDown) : host(host), pushDown(pushDown) {}

    // One rank up, and the push-down started again.
    void IncreaseOpponentHeights();

private:
    // No push-down once the player is back at the rank the last one started from: the player
    // gains a rank every two passes.
    static Routine PushDown(World& world);
    static PreferenceStore& Prefs(World& world);

    Component& host;
    RoutineHandle& pushDown;
};
