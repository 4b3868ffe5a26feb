#pragma once

class TestDriver;

// The driver's view of the rewards: the offer popup, the side offer button and the bonus wheel in
// `state` (`popup`, `sideOffer`, `spin`). Their buttons are pressed by their operations like any
// other.
void AddRewardsToDriver(TestDriver& driver);
