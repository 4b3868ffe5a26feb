#pragma once

#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.h"

// The layout of the saved state: the keys each version of it added, with their first values,
// and the range of every stored number the game counts on. Applied once per launch, when the hub
// is created, so the rest of the game can trust what it reads.
class SavedState {
public:
    explicit SavedState(PreferenceStore& prefs);

    // Runs the creation steps the stored version lacks: all of them on a fresh install, none on
    // a current store. Each step writes its keys and its version, and saves.
    void CreateOrUpgrade();
    // A stored number outside its range, missing or not a number reads as the nearest sound
    // value from now on: one warning per key, the sound value written back and saved.
    void RepairNumbers();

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
