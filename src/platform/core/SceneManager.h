#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Scene.h"

class World;

// The build list of scenes and which one is loaded. A load asked during a frame replaces the
// current scene at the end of that frame, so nothing is torn down under a running Update.
class SceneManager {
public:
    using Builder = std::function<void(World&)>;

    SceneManager();

    void AddToBuild(std::string name, Builder builder);
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList.size()); }
    std::optional<int> BuildIndexOf(std::string_view name) const;
    std::string_view NameAt(int buildIndex) const;

    // Returns false (and logs why) for a scene that is not in the build.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);

    Scene& activeScene() { return *active; }
    const Scene& activeScene() const { return *active; }
    Scene& persistentScene() { return *persistent; }

private:
    friend class World;
    struct Entry {
        std::string name;
        Builder builder;
    };
    std::optional<int> TakePendingLoad() { return std::exchange(pendingLoad, std::nullopt); }
    Scene& BeginScene(int buildIndex);
    const Builder& BuilderAt(int buildIndex) const { return buildList[buildIndex].builder; }

    std::vector<Entry> buildList;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::optional<int> pendingLoad;
};
