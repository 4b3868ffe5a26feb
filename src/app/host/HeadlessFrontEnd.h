#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/render/sdl/RenderSystem.h"

class TestDriver;
class World;

// What stands in for the phone's screen, finger and speaker in a headless run: the pointer of a
// portrait screen, a silent mixer, and an offscreen renderer made only when a frame is asked for.
class HeadlessFrontEnd {
public:
    static constexpr glm::ivec2 screenSize{540, 960};

    explicit HeadlessFrontEnd(World& world, glm::ivec2 screen = screenSize);
    HeadlessFrontEnd(const HeadlessFrontEnd&) = delete;
    HeadlessFrontEnd& operator=(const HeadlessFrontEnd&) = delete;
    ~HeadlessFrontEnd();

    Input& input() { return pointerInput; }
    // Another screen size from now on (a replayed window that was resized).
    void SetScreen(glm::ivec2 size);
    FileWriteResult SaveScreenshot(const std::filesystem::path& file);
    // The driver commands that go through the screen: screenshot, pointer and press.
    void AddToDriver(TestDriver& driver);
    // Where each pressable button sits on screen, so a tool can aim the pointer at it (the
    // state's "buttons").
    static nlohmann::ordered_json PressableButtons(const World& world, const ScreenMetrics& screen);

private:
    World& world;
    glm::ivec2 screen;
    Input pointerInput;
    AudioSystem audio{false};
    std::unique_ptr<RenderSystem> render;
};
