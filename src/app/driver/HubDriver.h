#pragma once

#include <functional>

class TestDriver;

// The driver's view of the hub: the `idle` and `panel` conditions and the panels, play button,
// combo, coins, locks and upgrades in `state`. `idle` and `playButton` say that a tap on PLAY
// would start a turn: not while a card or an advert covers it, nor while screenCovered says a
// screen of an outside service lies over the game.
void AddHubToDriver(TestDriver& driver, std::function<bool()> screenCovered);
