#include "platform/prefs/PreferenceCache.h"

#include <gtest/gtest.h>

#include <string>

// A store that could not use its file at start plays on in memory; once the file opens, what it
// holds is taken back under the keys the run never touched. The run's own writes, deletes and a
// wipe of everything must win over the file, or the next save would write the player's old
// values back under the new ones.
TEST(PreferenceCache, AFileTakenBackLateFillsOnlyTheKeysTheRunNeverTouched) {
    PreferenceCache cache;
    cache.Load({{"kept", 1}, {"written", 1}, {"deleted", 1}});
    EXPECT_FALSE(cache.HasPendingWrites()) << "what the file held at start is not pending";
    cache.Put("written", 2);
    cache.DeleteKey("deleted");

    cache.TakeUntouched({{"kept", 5}, {"written", 5}, {"deleted", 5}, {"onlyInFile", 5}});

    EXPECT_EQ(cache.GetInt("kept", -1), 1);
    EXPECT_EQ(cache.GetInt("written", -1), 2);
    EXPECT_FALSE(cache.HasKey("deleted"));
    EXPECT_EQ(cache.GetInt("onlyInFile", -1), 5);
    EXPECT_EQ(cache.PendingKeys(), (PrefKeySet{"deleted", "written"}))
        << "taken from the file, so nothing more to write";
}

TEST(PreferenceCache, AfterDeleteAllNothingOfAFileTakenBackLateReturns) {
    PreferenceCache cache;
    cache.Put("level", 3);
    cache.DeleteAll();
    cache.Put("fresh", 1);
    const auto revision = cache.Revision();

    cache.TakeUntouched({{"level", 3}, {"coins", 900}});

    EXPECT_FALSE(cache.HasKey("level"));
    EXPECT_FALSE(cache.HasKey("coins"));
    EXPECT_EQ(cache.GetInt("fresh", -1), 1);
    EXPECT_TRUE(cache.ErasesAll());
    EXPECT_EQ(cache.Revision(), revision) << "nothing in memory changed";
}
