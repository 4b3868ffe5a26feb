#pragma once

class TestDriver;

// The driver's view of the hub: the `idle` and `panel` conditions and the panels, play button,
// combo, coins, locks and upgrades in `state`.
void AddHubToDriver(TestDriver& driver);
