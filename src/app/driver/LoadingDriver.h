#pragma once

class SimulatedReview;
class TestDriver;
class World;

// The driver's side of the loading scene and the store review: `state.loading` (null outside the
// loading scene), `state.review` and the `review` condition (the store's dialog shows). The
// dialog's buttons are pressed like any other.
void AddLoadingToDriver(TestDriver& driver, const World& world, const SimulatedReview& review);
