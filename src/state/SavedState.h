#pragma once

#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.h"

// The layout of the saved state: the keys each version of it added, with their first values,
// and the range of every stored number the game counts on. Applied at each launch before anything
// reads it (the loading scene, then the hub), so the rest of the game can trust what it reads.
class SavedState {
public:
    // A lower top for one of the stored numbers than the floor itself knows: an upgrade's highest
    // reachable level follows from its price, which the upgrades own.
    struct Ceiling {
        const char* key;
        int most;
    };

    explicit SavedState(PreferenceStore& prefs);

    // Creates or upgrades the layout, then mends the numbers: what a launch runs first.
    void Prepare(const std::vector<Ceiling>& ceilings = {});

    // Runs the creation steps the stored version lacks: all of them on a fresh install, none on
    // a current store. Each step writes its keys and its version, and saves.
    void CreateOrUpgrade();
    // A stored number outside its range (lowered to its ceiling where one is given), missing or
    // not a number reads as the nearest sound value from now on: one warning per key, the sound
    // value written back and saved.
    void RepairNumbers(const std::vector<Ceiling>& ceilings = {});

private:
    struct VersionStep {
        float version;
        std::vector<PrefEntry> firstValues;
    };
    struct NumberRange {
        std::string key;
        int least;  // also the key's first value, and what a missing key reads as
        int most;
    };

    std::vector<VersionStep> Steps() const;
    std::vector<NumberRange> Ranges() const;
    float StoredVersion();
    float RecoverVersion(const std::vector<VersionStep>& steps);
    PreferenceStore& prefs;
};
