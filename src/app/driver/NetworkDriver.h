#pragma once

class Game;
class TestDriver;

// The driver's side of the network: `network on|off` overrides the machine's reachability, as the
// game sees it from its first frame on.
void AddNetworkToDriver(TestDriver& driver, Game& game);
