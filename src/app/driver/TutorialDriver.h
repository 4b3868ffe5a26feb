#pragma once

class TestDriver;

// The leaderboard tutorial in the driver's state: `tutorial` is the step on show, 1 or 2, or null.
// Its buttons are pressed like any other (`press TutorialFirstPartCompleted`).
void AddTutorialToDriver(TestDriver& driver);
