#pragma once

class TestDriver;

// The driver's view of the leaderboard: `state.leaderboard` with the view's six lines as they
// are laid out, the rank badge, the replay on show and both height meters.
void AddLeaderboardToDriver(TestDriver& driver);
