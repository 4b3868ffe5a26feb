#pragma once

#include <gtest/gtest.h>

#include "platform/World.h"
#include "platform/haptics/Haptics.h"
#include "progress/ButtonHandler.h"
#include "support/ScratchStore.h"

// A world with a preference store and, on request, the hub, created as a scene would create it.
class HubFixture : public ::testing::Test {
protected:
    HubFixture() {
        world.services.prefs = store.get();
        world.audioListener.volume = 0.5f;  // neither value a setting can give
    }

    ButtonHandler& CreateHub(Haptics* haptics = nullptr) {
        World::BuildScope build(world);
        auto& hub = world.CreateObject("ButtonHandler").AddComponent<ButtonHandler>();
        world.services.haptics = haptics;
        return hub;
    }

    ScratchStore store;  // outlives the world
    World world;
};
