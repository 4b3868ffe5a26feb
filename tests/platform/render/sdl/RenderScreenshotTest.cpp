/*
 * Renders a fixed scene to PNG files and reads them back to check what can be seen: repeatable
 * bytes, cube looks, face shading, labels and the canvas. The fixture builds the scene anew for
 * each test, which adds its own cubes before taking a Shot, because a picture shows the world as
 * it is at that moment. PixelOf projects a point on a cube through the scene's camera at the
 * output size, and Picture gives the colour found there.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <iterator>
#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/sdl/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr glm::ivec2 outputSize{540, 960};

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// Row r holds r + 1 cubes centred on x = 0: row 2 gives x = -1.372792, 0 and 1.372792, row 1 gives
// ±0.686396, which needs the float division. The step is the cube's side times the square root of
// 2, 0.970711 × 1.41421, so cubes turned by 45 degrees meet corner to corner.
glm::vec3 CubePosition(int r, int c) {
    return {1.372792f * (c - r / 2.f), 6.61f - 0.970711f * (r + 1), 11.09f - 0.686396f * (r + 1)};
}

enum class Look { Untouched, HalfDamaged, Opened, Locked };

// Twenty saturated columns, one a row as the cube offsets step (0.05 a row), red to pink.
std::vector<Color> RowColours() {
    // Green and blue climb by 0.02 a column. Row 7, which the tests add, has offset 0.35, where
    // column 7 of 20 begins: (0.9, 0.29, 0.44).
    std::vector<Color> columns;
    for (int k = 0; k < 20; ++k)
        columns.push_back({0.9f, 0.15f + 0.02f * k, 0.3f + 0.02f * k, 1.f});
    return columns;
}

// The seven-row pyramid in its row colours, seen from the front and a little above, with a row
// that shows every look side by side and a green button on a canvas.
class RenderScreenshot : public testing::Test {
protected:
    RenderScreenshot() {
        world.boardTexture.SetPalette(RowColours());
        GameObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.tag = "MainCamera";
        camera = &cameraObject.AddComponent<Camera>();
        // The rotation must be set before the position, which uses forward(). Backing off 16.2
        // units along forward keeps the point (0, 1.2, 8.3) in the middle of the view.
        cameraObject.transform().localRotation =
            glm::angleAxis(glm::radians(24.f), glm::vec3(1, 0, 0));
        cameraObject.transform().localPosition =
            glm::vec3(0.f, 1.2f, 8.3f) - cameraObject.transform().forward() * 16.2f;
        // Rows 0 to 2 are opened, 3 to 5 untouched and 6 locked, 28 cubes in all.
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c <= r; ++c)
                AddCube(r, c, r < 3 ? Look::Opened : r == 6 ? Look::Locked : Look::Untouched);
        AddCanvasButton();
    }

    GameObject& AddCube(int r, int c, Look look) {
        GameObject& cube = world.CreateObject("Cube");
        cube.transform().localPosition = CubePosition(r, c);
        cube.transform().localRotation = Yaw(45.f);
        cube.transform().localScale = glm::vec3(0.970711f);
        auto& mesh = cube.AddComponent<MeshRenderer>();
        mesh.material.useBoardTexture = true;
        // Damage picks the vertical texture offset and the row the horizontal one. A locked cube
        // keeps the offsets of an untouched one and only loses its saturation.
        const float damage = look == Look::Opened ? 0.5f : look == Look::HalfDamaged ? 0.25f : 0.f;
        mesh.material.textureOffset = {0.05f * r, damage};
        if (look == Look::Locked) mesh.material.saturation = 0.f;
        return cube;
    }

    // The labels are children of the cube, so positions are in its own units: the faces lie at
    // 0.5, and 0.51 holds the text just in front of them. The label on the +x face is turned to
    // lie along it.
    static void AddLabels(World& world, GameObject& cube, const std::string& text) {
        for (const auto& [at, yaw] :
             {std::pair{glm::vec3(0, 0, -0.51f), 0.f}, std::pair{glm::vec3(0.51f, 0, 0), -90.f}}) {
            GameObject& label = world.CreateObject("Label", &cube.transform());
            label.transform().localPosition = at;
            label.transform().localRotation = Yaw(yaw);
            auto& mesh = label.AddComponent<TextMesh>();
            mesh.text = text;
            mesh.characterSize = 0.42f;
        }
    }

    void AddCanvasButton() {
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& play = world.CreateObject("Play", &canvas.transform());
        auto& rect = play.AddComponent<RectTransform>();
        // Anchored to the middle of the bottom edge, so the 300 below is measured upwards from
        // there.
        rect.SetAnchor({0.5f, 0.f});
        rect.anchoredPosition = {0.f, 300.f};
        rect.sizeDelta = {500.f, 160.f};
        auto& image = play.AddComponent<Image>();
        image.sprite = "Button";
        image.color = ColorFromHex(0x3BD16F);
        play.AddComponent<Button>();
    }

    // The output pixel showing a point given in a cube's own units.
    glm::ivec2 PixelOf(const GameObject& cube, glm::vec3 local) const {
        // This is a point in world space and hides the member of the same name.
        const glm::vec3 world = cube.transform().TransformPoint(local);
        return glm::ivec2(glm::vec2(camera->WorldToScreenPoint(world, glm::vec2(outputSize))));
    }

    // A failed save is reported, yet the path is still returned. Each caller passes its own file
    // name, as the temporary directory is shared and tests may run side by side.
    std::filesystem::path Shot(const std::string& name) {
        const auto path = std::filesystem::path(testing::TempDir()) / name;
        EXPECT_TRUE(render.SaveScreenshot(path));
        return path;
    }

    World world;
    Camera* camera = nullptr;
    // Declared after the world, so it is built later and destroyed earlier. The world is still
    // empty when it is built; the constructor body fills the scene afterwards.
    RenderSystem render{world, outputSize};
};

// A file that cannot be read gives an empty string, and two of those are equal, so a caller must
// also check that the bytes are not empty.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Pixels of a PNG as 0..255 colours.
class Picture {
public:
    // If loading or converting fails, converted stays null and ok() is false.
    explicit Picture(const std::filesystem::path& file) : surface(IMG_Load(file.string().c_str())) {
        if (surface) converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    }
    ~Picture() {
        // SDL_FreeSurface accepts null, so a picture that failed to load needs no special case.
        SDL_FreeSurface(converted);
        SDL_FreeSurface(surface);
    }
    bool ok() const { return converted != nullptr; }
    // Call it only when ok() holds, as converted is used unchecked. A point off the picture fails
    // the test and gives black instead of reading outside the pixels.
    glm::ivec3 At(glm::ivec2 p) const {
        if (p.x < 0 || p.y < 0 || p.x >= converted->w || p.y >= converted->h) {
            ADD_FAILURE() << "pixel " << p.x << ", " << p.y << " is off the picture";
            return glm::ivec3(0);
        }
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(converted->pixels) + p.y * converted->pitch);
        const Uint32 v = row[p.x];
        // ARGB8888 keeps alpha in the top byte: 0xFF3BD16F gives 0x3B, 0xD1 and 0x6F.
        return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>(v & 0xFF)};
    }
    glm::ivec2 size() const { return {converted->w, converted->h}; }

private:
    SDL_Surface* surface;
    SDL_Surface* converted = nullptr;
};

// Runs from 0 for black to 765 for white, so a difference of 60 is 20 a channel.
int Brightness(glm::ivec3 c) { return c.r + c.g + c.b; }

TEST_F(RenderScreenshot, TheSameFrameTwiceGivesTheSamePngBytes) {
    const std::string first = Bytes(Shot("same-1.png"));
    const std::string second = Bytes(Shot("same-2.png"));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    // A new renderer has kept nothing from earlier frames, so equal bytes show that the picture
    // depends on the world alone.
    RenderSystem fresh(world, outputSize);
    const auto path = std::filesystem::path(testing::TempDir()) / "same-3.png";
    ASSERT_TRUE(fresh.SaveScreenshot(path));
    EXPECT_EQ(Bytes(path), first);
}

TEST_F(RenderScreenshot, UntouchedDamagedOpenedAndLockedCubesLookApart) {
    // One more row in front of the pyramid, all in the same colour column.
    const int r = 7;
    // Columns 2 to 5 are the middle four of the row's eight places, at equal distances on either
    // side of x = 0.
    GameObject& untouched = AddCube(r, 2, Look::Untouched);
    GameObject& damaged = AddCube(r, 3, Look::HalfDamaged);
    GameObject& opened = AddCube(r, 4, Look::Opened);
    GameObject& locked = AddCube(r, 5, Look::Locked);
    const Picture picture(Shot("looks.png"));
    ASSERT_TRUE(picture.ok());
    const glm::vec3 leftFace{-0.25f, 0.3f, -0.5f};
    const glm::ivec3 u = picture.At(PixelOf(untouched, leftFace));
    const glm::ivec3 d = picture.At(PixelOf(damaged, leftFace));
    const glm::ivec3 o = picture.At(PixelOf(opened, leftFace));
    const glm::ivec3 l = picture.At(PixelOf(locked, leftFace));
    EXPECT_GT(Brightness(d), Brightness(u) + 60);
    EXPECT_GT(Brightness(o), Brightness(d) + 60);
    // Without saturation the three channels must agree; 2 allows for rounding.
    EXPECT_NEAR(l.r, l.g, 2);
    EXPECT_NEAR(l.g, l.b, 2);
    EXPECT_GT(u.r, u.g + 40);  // the row colour, saturated
}

TEST_F(RenderScreenshot, ACubeShowsADarkerLeftFaceAndALighterTop) {
    GameObject& cube = AddCube(7, 3, Look::Untouched);
    const Picture picture(Shot("faces.png"));
    ASSERT_TRUE(picture.ok());
    const glm::ivec3 left = picture.At(PixelOf(cube, {-0.2f, 0.f, -0.5f}));
    const glm::ivec3 right = picture.At(PixelOf(cube, {0.5f, 0.f, -0.2f}));
    const glm::ivec3 top = picture.At(PixelOf(cube, {-0.2f, 0.5f, -0.2f}));
    EXPECT_LT(Brightness(left), Brightness(right) - 40);
    EXPECT_GT(Brightness(top), Brightness(right) + 40);
}

TEST_F(RenderScreenshot, NumbersAreWhiteOnBothVisibleFaces) {
    GameObject& cube = AddCube(7, 3, Look::Untouched);
    // Taken before the labels exist, so that each pixel can be compared with itself.
    const Picture before(Shot("plain.png"));
    AddLabels(world, cube, "88");
    const Picture after(Shot("numbered.png"));
    ASSERT_TRUE(before.ok() && after.ok());
    // Somewhere on each face the number turns coloured pixels white.
    for (const glm::vec3 faceCentre : {glm::vec3(-0.1f, 0.f, -0.5f), glm::vec3(0.5f, 0.f, 0.1f)}) {
        const glm::ivec2 centre = PixelOf(cube, faceCentre);
        int whitened = 0;
        // Looks at 17 × 13 = 221 pixels around the centre. A pixel counts only if it ends above
        // 700 of 765 and was below 500, so one that was bright already does not.
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -8; dx <= 8; ++dx) {
                const glm::ivec3 was = before.At(centre + glm::ivec2(dx, dy));
                const glm::ivec3 now = after.At(centre + glm::ivec2(dx, dy));
                if (Brightness(now) > 700 && Brightness(was) < 500) ++whitened;
            }
        EXPECT_GT(whitened, 10);
    }
}

TEST_F(RenderScreenshot, TheCanvasIsDrawnOverTheWorldAtItsScale) {
    const Picture picture(Shot("ui.png"));
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(picture.size(), outputSize);
    // The button sits 300 reference pixels up from the bottom: 150 output pixels at 540 × 960.
    const glm::ivec3 face = picture.At({270, outputSize.y - 150 - 10});
    // An exact match: the image's colour must reach the file without shading or blending. The
    // pixel read is (270, 800).
    EXPECT_EQ(face, glm::ivec3(0x3B, 0xD1, 0x6F));
}

}  // namespace
