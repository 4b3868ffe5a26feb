#pragma once

#include <functional>

class TestDriver;

// The driver's view of the hub: the `idle` and `panel` conditions and the panels, play button,
// combo, coins, locks and upgrades in `state`. `idle` waits while screenCovered says a screen of
// an outside service lies over the game.
void AddHubToDriver(TestDriver& driver, std::function<bool()> screenCovered);
