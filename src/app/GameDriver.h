#pragma once

class TestDriver;

// The driver commands, conditions and state fields that belong to the game's content.
void AddGameToDriver(TestDriver& driver);
