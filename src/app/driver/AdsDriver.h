#pragma once

class SimulatedAdvertising;
class TestDriver;

// The driver's side of the advertising service: `ad` answers the advert on screen, `ads` sets
// the service's readiness or makes a banner load now, and `state.ad` shows what the policy and
// the service stand at.
void AddAdsToDriver(TestDriver& driver, SimulatedAdvertising& ads);
