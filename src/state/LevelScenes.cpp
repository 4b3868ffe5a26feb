/*
 * Wraps a level number onto the build's level scenes by remainder.
 */
#include "state/LevelScenes.h"

#include <cassert>

std::string LevelScenes::NameFor(int level, int sceneCountInBuild) {
    const int levelScenes = Count(sceneCountInBuild);
    assert(levelScenes > 0 && "the build holds level scenes");
    int number = level % levelScenes;
    // With 3 level scenes, level 6 leaves 0 and becomes 3; level -1 becomes 2.
    if (number <= 0) number += levelScenes;
    return "Level " + std::to_string(number);
}
