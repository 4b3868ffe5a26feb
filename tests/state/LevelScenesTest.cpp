#include <gtest/gtest.h>

#include "state/LevelScenes.h"

TEST(LevelScenes, LevelsCycleThroughTheBuildsLevelScenes) {
    const struct {
        int level;
        int sceneCount;  // the whole build: the level scenes and the two others
        const char* scene;
    } cases[] = {
        {1, 12, "Level 1"},
        {3, 12, "Level 3"},
        {10, 12, "Level 10"},
        {11, 12, "Level 1"},
        {20, 12, "Level 10"},
        {3, 5, "Level 3"},
        {4, 5, "Level 1"},
        // A damaged store: the cycle goes on below 1.
        {0, 12, "Level 10"},
        {-1, 12, "Level 9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelScenes::NameFor(c.level, c.sceneCount), c.scene)
            << "level " << c.level << " of " << c.sceneCount << " scenes";
}
