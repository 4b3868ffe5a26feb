#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>

#include "platform/files/AtomicFile.h"

class Window;
class World;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int worldItems = 0;
    int uiElements = 0;
};

// Draws a world: the camera's view of every mesh renderer, world text, trail, particle burst and
// line, back to front, then the screen canvases on top, laid out for the world's screen (its safe
// area scaled to the output). It draws into a software surface of its
// own (headless runs, screenshots, benchmarks) or into a window.
//
// The same state always gives the same pixels: nothing here reads a clock or a random number.
class RenderSystem {
public:
    // Offscreen, into a software surface of that many pixels.
    RenderSystem(World& world, glm::ivec2 outputSize);
    // Into the window, at its size in pixels (following it when it changes).
    RenderSystem(World& world, Window& window);
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;
    ~RenderSystem();

    glm::ivec2 outputSize() const;
    // Offscreen only: a fresh surface of the new size. A window's size follows the window.
    void SetOutputSize(glm::ivec2 size);

    // Draws the current state of the world.
    void Render();
    // Shows what Render drew (a window only; offscreen there is nothing to show).
    void Present();
    // Renders the current state and writes it as a PNG, whole or not at all (see AtomicFile).
    FileWriteResult SaveScreenshot(const std::filesystem::path& file);
    // Renders the current state and writes it as an icon (see RoundedIcon): the output's sides,
    // whole multiples of samples, shrunk samples times, outside the rounded corners transparent.
    // For pictures drawn once, such as the game's icon at build time.
    FileWriteResult SaveIcon(const std::filesystem::path& file, int samples, float cornerRadius);

    const RenderStats& stats() const;

private:
    struct Backend;
    static std::unique_ptr<Backend> SoftwareBackend(World& world, glm::ivec2 size, Window* window);
    void ReleaseBackend();
    // The software path's surface takes the window's new size (a GPU's renderer follows it).
    void FollowWindowSize();
    std::unique_ptr<Backend> backend;
};
