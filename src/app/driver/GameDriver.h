#pragma once

class Game;
class TestDriver;

// The driver commands, conditions and state fields that belong to the game's content and its
// services.
void AddGameToDriver(TestDriver& driver, Game& game);
