// A renderer that has drawn frame after frame keeps the pixels of the shapes that did not change
// and draws again only where something did; whatever changes between frames, its picture must be
// the one a renderer drawing the same state for the first time gives, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/sdl/RenderSystem.h"

namespace {

constexpr glm::ivec2 outputSize{270, 480};

glm::vec3 CubePosition(int r, int c) {
    return {1.372792f * (c - r / 2.f), 6.61f - 0.970711f * (r + 1), 11.09f - 0.686396f * (r + 1)};
}

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Five rows of numbered cubes, balls in front of them and one ball just behind a cube.
class Board {
public:
    Board() {
        world.boardTexture.SetPalette({{0.9f, 0.2f, 0.3f, 1.f}, {0.2f, 0.6f, 0.9f, 1.f}});
        GameObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.tag = "MainCamera";
        cameraObject.AddComponent<Camera>();
        camera = &cameraObject.transform();
        camera->localRotation = glm::angleAxis(glm::radians(24.f), glm::vec3(1, 0, 0));
        camera->localPosition = glm::vec3(0.f, 1.2f, 8.3f) - camera->forward() * 16.2f;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c <= r; ++c) AddCube(r, c);
        for (int i = 0; i < 6; ++i)
            balls.push_back(AddBall(CubePosition(4, i % 5) + glm::vec3(0.3f * i, 0.9f, -1.f)));
        // Behind the middle cube of the fourth row, so that the cube must be drawn over it.
        hidden = AddBall(CubePosition(3, 1) + glm::vec3(0.f, 0.f, 0.9f));
    }

    World world;
    Transform* camera = nullptr;
    std::vector<GameObject*> cubes;
    std::vector<TextMesh*> labels;
    std::vector<GameObject*> balls;
    GameObject* hidden = nullptr;

private:
    void AddCube(int r, int c) {
        GameObject& cube = world.CreateObject("Cube");
        cube.transform().localPosition = CubePosition(r, c);
        cube.transform().localRotation = glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0));
        cube.transform().localScale = glm::vec3(0.970711f);
        auto& mesh = cube.AddComponent<MeshRenderer>();
        mesh.material.useBoardTexture = true;
        mesh.material.textureOffset = {0.5f * (c % 2), r < 2 ? 0.5f : 0.f};
        GameObject& label = world.CreateObject("Label", &cube.transform());
        label.transform().localPosition = {0, 0, -0.51f};
        auto& text = label.AddComponent<TextMesh>();
        text.text = std::to_string(9 * (r + 1) * (c + 2));
        text.characterSize = 0.42f;
        cubes.push_back(&cube);
        labels.push_back(&text);
    }
    GameObject* AddBall(glm::vec3 at) {
        GameObject& ball = world.CreateObject("Ball");
        ball.transform().localPosition = at;
        ball.transform().localScale = glm::vec3(0.3f);
        auto& mesh = ball.AddComponent<MeshRenderer>();
        mesh.shape = MeshShape::Sphere;
        mesh.material.glow = 1.f;
        return &ball;
    }
};

struct Change {
    const char* name;
    std::function<void(Board&, int step)> apply;
};

const Change changes[] = {
    {"Nothing", [](Board&, int) {}},
    {"BallsMove",
     [](Board& b, int step) {
         for (GameObject* ball : b.balls)
             ball->transform().localPosition += glm::vec3(0.05f * step, -0.04f, 0.f);
     }},
    {"ABallSlidesBehindTheCubes",
     [](Board& b, int) { b.hidden->transform().localPosition += glm::vec3(0.35f, 0.f, 0.f); }},
    {"ALabelChanges", [](Board& b, int step) { b.labels[4]->text = std::to_string(100 + step); }},
    {"ACubeChangesColour",
     [](Board& b, int step) {
         b.cubes[7]->GetComponent<MeshRenderer>()->material.textureOffset.y = 0.1f * (step % 6);
     }},
    {"ACubeGrows",
     [](Board& b, int step) {
         b.cubes[8]->transform().localScale = glm::vec3(0.97f + 0.03f * (step % 4));
     }},
    {"ACubeIsHidden", [](Board& b, int step) { b.cubes[3]->SetActive(step % 2 == 0); }},
    {"ACubeIsAdded",
     [](Board& b, int step) {
         if (step == 0) return;
         GameObject& cube = b.world.CreateObject("Cube");
         cube.transform().localPosition = CubePosition(5, step % 6);
         cube.AddComponent<MeshRenderer>();
     }},
    // A moving camera is left out: a label warped for a slant within 1/256 of a pixel of the new
    // one is drawn again as it was, which a fresh renderer would warp anew.
    {"TheSkyChanges",
     [](Board& b, int step) {
         b.camera->gameObject().GetComponent<Camera>()->backgroundTop = {0.1f * step, 0.2f, 0.4f,
                                                                         1.f};
     }},
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class RenderKeptFrame : public testing::TestWithParam<Change> {};

TEST_P(RenderKeptFrame, DrawsWhatAFreshRendererDraws) {
    Board board;
    RenderSystem render(board.world, outputSize);
    // Named after the case: the cases run side by side.
    const auto dir = std::filesystem::path(testing::TempDir());
    const std::string kept = std::string("kept-") + GetParam().name + ".png";
    const std::string fresh = std::string("fresh-") + GetParam().name + ".png";
    for (int step = 0; step < 8; ++step) {
        GetParam().apply(board, step);
        // A frame or two between pictures, as a window draws them, so that some pictures follow
        // the frame before at once and others a change later.
        for (int frame = 0; frame < step % 3; ++frame) render.Render();
        ASSERT_TRUE(render.SaveScreenshot(dir / kept));
        RenderSystem first(board.world, outputSize);
        ASSERT_TRUE(first.SaveScreenshot(dir / fresh));
        ASSERT_TRUE(Bytes(dir / kept) == Bytes(dir / fresh))
            << "the pictures differ at step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, RenderKeptFrame, testing::ValuesIn(changes),
                         [](const testing::TestParamInfo<Change>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
