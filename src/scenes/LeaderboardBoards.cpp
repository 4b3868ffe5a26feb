#include "scenes/LeaderboardBoards.h"

#include <array>
#include <string>

#include "board/CubeController.h"
#include "board/PascalArithmetic.h"
#include "leaderboard/LeaderboardLauncherFPS.h"
#include "leaderboard/LeaderboardPyramid.h"
#include "leaderboard/LeaderboardPyramidParent.h"
#include "platform/World.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "play/GameController.h"
#include "scenes/BallPrefab.h"
#include "scenes/BoardSceneValues.h"
#include "scenes/CubePrefab.h"
#include "scenes/GameMeshes.h"
#include "scenes/LauncherObject.h"
#include "scenes/SceneTree.h"
#include "state/BoardGeometry.h"
#include "state/RowColors.h"
#include "state/ShortNumber.h"

using Status = CubeController::Status;

namespace {

// One opponent's board as the replay shows it. Each row is written apex first, a letter a cube
// from left to right: O opened, D damageable, L locked. The opened cubes make the shape the
// balls pour through; the damageable ones swallow them (with the powers the opponent has left to
// break), the locked ones too.
struct ReplayBoard {
    const char* name;
    std::array<const char*, BoardGeometry::rowCount> rows;
    int shootCount;
    int firstColour;  // the row colour of the apex row; each row below wears the next
    int powerScale;   // a damageable cube starts with its Pascal number × its row number × this
    Color launcherColor;
};

// The leader's board is nearly all open and takes five balls a volley; down the ranks the boards
// open less. The rival's, the line above the player's, is a board like the player's a few turns
// on; the newcomer's, the line below, a fresh one with its last two rows locked.
const std::array<ReplayBoard, 5> replayBoards{{
    {.name = "Leader",
     .rows = {"O", "OO", "OOO", "OOOO", "OOOOO", "ODOODO", "LDOOODL"},
     .shootCount = 5,
     .firstColour = 15,
     .powerScale = 4000,
     .launcherColor = ColorFromHex(0xFFC83D)},
    {.name = "Runner-up",
     .rows = {"O", "OO", "ODO", "ODDO", "OODOO", "ODOODO", "OLDDDLO"},
     .shootCount = 4,
     .firstColour = 8,
     .powerScale = 2500,
     .launcherColor = ColorFromHex(0xFF4F8B)},
    {.name = "Third",
     .rows = {"O", "OD", "OOD", "DOOD", "LDOOD", "LDDOOD", "LLDDOOD"},
     .shootCount = 3,
     .firstColour = 11,
     .powerScale = 1500,
     .launcherColor = ColorFromHex(0x9B5CFF)},
    {.name = "Rival",
     .rows = {"O", "OO", "ODO", "DDDD", "DDDDD", "LDDDDL", "LLDDDLL"},
     .shootCount = 2,
     .firstColour = 4,
     .powerScale = 6,
     .launcherColor = ColorFromHex(0x3BD16F)},
    {.name = "Newcomer",
     .rows = {"O", "DD", "DDD", "DDDD", "DDDDD", "LLLLLL", "LLLLLLL"},
     .shootCount = 1,
     .firstColour = 0,
     .powerScale = 2,
     .launcherColor = ColorFromHex(0x3D8BFF)},
}};

constexpr float padlockScale = 0.55f;
constexpr float padlockInFront = 0.7f;  // before the cube's faces
constexpr float lockedSaturation = 0.15f;

// A damageable cube shows a little damage already, more towards the edges of its row.
float DamageShare(int row, int col) {
    const int fromEdge = col < row - col ? col : row - col;
    return fromEdge == 0 ? 0.4f : 0.15f * static_cast<float>(fromEdge % 3);
}

// Two significant figures, so every label fits its face ("140K", not "142.8K").
int TwoFigures(int power) {
    int scale = 1;
    while (power / scale >= 100) scale *= 10;
    return power / scale * scale;
}

void ShowPower(CubeController& cube, int power) {
    const std::string label = ShortNumber(power);
    cube.leftText->GetComponent<TextMesh>()->text = label;
    cube.rightText->GetComponent<TextMesh>()->text = label;
    cube.leftText->SetActive(true);
    cube.rightText->SetActive(true);
}

void LayOutCube(CubeController& cube, char status, const ReplayBoard& board, int row, int col) {
    Material& look = cube.GetComponent<MeshRenderer>()->material;
    const int colour = (board.firstColour + row) % RowColors::count;
    look.textureOffset = {static_cast<float>(colour) * 0.05f, 0.f};
    const int power = PascalArithmetic::nCr(row, col) * (row + 1) * board.powerScale;
    cube.cubeStartPower = power;
    switch (status) {
        case 'O':
            cube.currentStatus = Status::Unlocked;
            cube.cubePower = 0;
            look.textureOffset.y = 0.5f;
            break;
        case 'D':
            cube.currentStatus = Status::CanBeDamaged;
            cube.cubePower = TwoFigures(
                static_cast<int>(static_cast<float>(power) * (1.f - DamageShare(row, col))));
            look.textureOffset.y = CubeController::DamageLook(power, cube.cubePower);
            ShowPower(cube, cube.cubePower);
            break;
        default:
            cube.currentStatus = Status::Locked;
            cube.cubePower = power;
            look.saturation = lockedSaturation;
            break;
    }
}

void AddPadlock(World& world, GameObject& padlocks, const glm::vec3& cubePlace) {
    GameObject& padlock = world.CreateObject("Padlock", &padlocks.transform());
    padlock.transform().localPosition = cubePlace - glm::vec3(0.f, 0.f, padlockInFront);
    padlock.transform().localScale = glm::vec3(padlockScale);
    padlock.AddComponent<MeshRenderer>().mesh = GameMeshes::lock;
}

// The cubes stand where the board's do, turned as the board turns them.
void AddRows(World& world, GameObject& pyramid, GameObject& padlocks, const ReplayBoard& board) {
    const Prefab cubeTemplate = CubePrefab::CreateLeaderboard();
    const glm::quat turned = glm::angleAxis(glm::radians(45.f), glm::vec3(0.f, 1.f, 0.f));
    for (int row = 0; row < BoardGeometry::rowCount; ++row) {
        GameObject& rowObject =
            SceneTree::AddChild(world, pyramid, row, "Row " + std::to_string(row + 1));
        for (int col = 0; col <= row; ++col) {
            const glm::vec3 place =
                BoardGeometry::CubePlace(row + 1, static_cast<float>(col) - row / 2.f);
            GameObject& cube =
                world.Instantiate(cubeTemplate, place, turned, &rowObject.transform());
            const char status = board.rows[row][col];
            LayOutCube(*cube.GetComponent<CubeController>(), status, board, row, col);
            if (status == 'L') AddPadlock(world, padlocks, place);
        }
    }
}

void AddReplay(World& world, GameObject& replays, int order, Transform& ballParent) {
    const ReplayBoard& board = replayBoards[order];
    GameObject& replay =
        SceneTree::AddChild(world, replays, order, std::string("Replay ") + board.name);
    auto& holder = replay.AddComponent<LeaderboardPyramidParent>();
    GameObject& pyramid = SceneTree::AddChild(world, replay, LeaderboardBoards::Pyramid, "Pyramid");
    pyramid.AddComponent<LeaderboardPyramid>();
    GameObject& mount =
        SceneTree::AddChild(world, replay, LeaderboardBoards::LauncherMount, "LauncherMount");
    GameObject& padlocks =
        SceneTree::AddChild(world, replay, LeaderboardBoards::Padlocks, "Padlocks");
    AddRows(world, pyramid, padlocks, board);
    holder.leaderBoardPyramid = &pyramid;
    // The launcher stands two levels below its replay board.
    auto& launcher = LauncherObject::Build<LeaderboardLauncherFPS>(
        world, "Launcher", &mount.transform(), board.launcherColor, BallPrefab::CreateLeaderboard(),
        &ballParent);
    launcher.shootCount = board.shootCount;
    holder.leaderBoardLauncherFPS = &launcher.gameObject();
    holder.ballParent = &ballParent;
    replay.SetActive(false);
}

}  // namespace

void LeaderboardBoards::Build(World& world, GameController& controller) {
    Transform& ballParent = world.CreateObject("LeaderboardBallParent").transform();
    GameObject& replays = world.CreateObject("LeaderboardPyramids");
    for (int order = 0; order < static_cast<int>(replayBoards.size()); ++order)
        AddReplay(world, replays, order, ballParent);
    controller.leaderboardPyramids = &replays;
}
