/*
 * Keeps scenes in the order they were added, so a scene's place in the list is its build index,
 * and turns a load request into a pending index. Both LoadScene overloads check the request first,
 * so the index stored for TakePendingLoad is in range.
 */
#include "platform/core/SceneManager.h"

#include <spdlog/spdlog.h>

SceneManager::SceneManager()
    : active(std::make_unique<Scene>("", -1)),
      persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

void SceneManager::AddToBuild(std::string name, Builder builder) {
    buildList.push_back({std::move(name), std::move(builder)});
}

std::optional<int> SceneManager::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < buildList.size(); ++i)
        if (buildList[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

std::string_view SceneManager::NameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return {};
    return buildList[buildIndex].name;
}

bool SceneManager::LoadScene(std::string_view name) {
    auto index = BuildIndexOf(name);
    if (!index) {
        spdlog::error("Scene \"{}\" is not in the build; the load is ignored", name);
        return false;
    }
    // A later request overwrites one not yet taken, so the last valid one wins.
    pendingLoad = *index;
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        spdlog::error("Scene index {} is not in the build (it has {}); the load is ignored",
                      buildIndex, sceneCountInBuildSettings());
        return false;
    }
    pendingLoad = buildIndex;
    return true;
}

Scene& SceneManager::BeginScene(int buildIndex) {
    // Frees the previous Scene, so references to it end here; buildIndex must be in range.
    active = std::make_unique<Scene>(buildList[buildIndex].name, buildIndex);
    return *active;
}
