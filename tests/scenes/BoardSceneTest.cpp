/*
 * Loads the board scene and checks that its object tree has the shape the controllers rely on:
 * scenes in the build, children at fixed indices, the components they carry, the layers that may
 * collide, and the sprites of the reward screens. Each test calls LoadBoard before it touches the
 * world, the board or a cube. Wiring is compared by address, so a controller must point at the
 * very object found at that child index, not just at one that looks like it. Where a pointer or
 * child count is needed by later lines, an ASSERT stops the test before they use it.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/BrokenCubeController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/BallController.h"
#include "play/LauncherFPS.h"
#include "progress/OfferTable.h"
#include "progress/SidePopupController.h"
#include "progress/SpinPanelController.h"
#include "progress/WheelZones.h"
#include "scenes/BallPrefab.h"
#include "scenes/BoardScene.h"
#include "scenes/GameSprites.h"
#include "scenes/HubSceneValues.h"
#include "state/Tags.h"
#include "support/BoardSceneFixture.h"

class BoardSceneContent : public BoardSceneFixture {};

TEST_F(BoardSceneContent, TheBuildHoldsTheLoadingSceneOneMoreAndThenTenLevels) {
    LoadBoard();
    const SceneManager& scenes = world->scenes;
    // One loading scene, one more and ten levels make 1 + 1 + 10 = 12. It is an ASSERT because the
    // names below are read up to index 11.
    ASSERT_EQ(scenes.sceneCountInBuildSettings(), 12);
    EXPECT_EQ(scenes.NameAt(0), "Controller Level");
    EXPECT_EQ(scenes.NameAt(1), "Sandbox");
    // Level n sits at build index n + 1: Level 1 at 2, Level 10 at 11.
    for (int number = 1; number <= 10; ++number)
        EXPECT_EQ(scenes.NameAt(number + 1), "Level " + std::to_string(number));
}

TEST_F(BoardSceneContent, TheBoardIsWiredByItsChildIndices) {
    LoadBoard();
    GameController& board = Board();
    const Transform& controllerObject = board.transform();
    // Gives null for a child that carries no AudioSource, so a source moved to another child shows
    // up as a mismatch with the controller's pointer.
    auto sound = [&controllerObject](int child) {
        return controllerObject.GetChild(child)->gameObject().GetComponent<AudioSource>();
    };
    EXPECT_EQ(board.audioSource, sound(BoardScene::EmissionSound));
    EXPECT_EQ(board.cubeCollisionSound, sound(BoardScene::CubeCollisionSound));
    EXPECT_EQ(board.damageSound, sound(BoardScene::DamageSound));
    EXPECT_EQ(board.moneySpentSound, sound(BoardScene::MoneySpentSound));
    EXPECT_EQ(board.levelCompletedSound, sound(BoardScene::LevelCompletedSound));
    EXPECT_EQ(board.audioSource->clip, "pop");
    // The balls' parent is a root of the scene, so balls under it do not inherit the transform of
    // the board object.
    EXPECT_EQ(board.ballParent->parent(), nullptr);
    // Both counts are asserted first, since the loop reads one child per row from each parent.
    ASSERT_EQ(board.pyramid->transform().childCount(), PyramidRows);
    ASSERT_EQ(board.locks->childCount(), PyramidRows);
    for (int row = 0; row < PyramidRows; ++row) {
        // Indices count from 0 but names from 1, so child 0 is "Row 1".
        EXPECT_EQ(RowTransform(row).gameObject().name, "Row " + std::to_string(row + 1));
        EXPECT_NE(RowTransform(row).gameObject().GetComponent<RowController>(), nullptr);
        EXPECT_FALSE(board.locks->GetChild(row)->gameObject().activeSelf()) << row;
    }
    EXPECT_EQ(board.pyramidController, board.pyramid->GetComponent<PyramidController>());
    EXPECT_NE(world->FindWithTag("MainCamera")->GetComponent<Camera>(), nullptr);
    EXPECT_EQ(ButtonHandler::instance->gameController, &board);
}

TEST_F(BoardSceneContent, ACubeIsWiredByItsChildIndices) {
    LoadBoard();
    // One cube of the first row stands for the others; nothing has been built or settled yet, so
    // these are the values at load.
    const CubeController& cube = Cube(0, 0);
    const Transform& t = cube.transform();
    auto child = [&t](int index) { return &t.GetChild(index)->gameObject(); };

    EXPECT_EQ(cube.gameObject().tag, "Cube");
    EXPECT_EQ(cube.leftText, child(CubeController::LeftText));
    EXPECT_EQ(cube.rightText, child(CubeController::RightText));
    EXPECT_NE(t.GetChild(2)->gameObject().GetComponent<ParticleEffect>(), nullptr)
        << "the cube plays the hit effect of child 2";
    EXPECT_EQ(cube.giftBox, child(CubeController::GiftBox));
    EXPECT_EQ(cube.giftBox->tag, Tags::giftBox);
    EXPECT_EQ(cube.leftGiftboxText, child(CubeController::LeftGiftboxText))
        << "the cube's own, so it shows once the gift-box model is hidden";
    EXPECT_EQ(cube.rightGiftboxText, child(CubeController::RightGiftboxText));
    EXPECT_EQ(cube.brokenCube, child(CubeController::BrokenCube));
    EXPECT_NE(cube.brokenCube->GetComponent<BrokenCubeController>(), nullptr);
    EXPECT_FALSE(cube.brokenCube->activeSelf());
    EXPECT_FALSE(cube.giftBox->activeSelf());
    EXPECT_EQ(cube.trail, child(CubeController::Trail)->GetComponent<TrailRenderer>());
    EXPECT_EQ(cube.currentStatus, CubeController::Status::Locked);
    EXPECT_EQ(cube.ballParent, Board().ballParent);
}

TEST_F(BoardSceneContent, ABallIsWiredByItsChildIndices) {
    LoadBoard();
    // The ball comes straight from its prefab, so the launcher plays no part in what is checked
    // here.
    GameObject& ball = world->Instantiate(BallPrefab::Create());
    const auto* controller = ball.GetComponent<BallController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(ball.GetComponent<Animation>(), nullptr);
    ASSERT_NE(ball.GetComponent<SphereCollider>(), nullptr);
    EXPECT_TRUE(ball.GetComponent<SphereCollider>()->isTrigger);
    EXPECT_NE(
        ball.transform().GetChild(BallController::Mesh)->gameObject().GetComponent<MeshRenderer>(),
        nullptr)
        << "a coin hides the renderer of child 1";
    GameObject& blast = ball.transform().GetChild(BallController::BlastEffect)->gameObject();
    EXPECT_EQ(controller->blastEffect, &blast);
    EXPECT_NE(blast.GetComponent<ParticleEffect>(), nullptr);
    EXPECT_FALSE(blast.activeSelf());
}

TEST_F(BoardSceneContent, TheLauncherThrowsIntoTheBoardsBallParent) {
    LoadBoard();
    GameController& board = Board();
    const auto& launcher = *board.launcher->GetComponent<LauncherFPS>();
    const Transform& t = launcher.transform();
    EXPECT_EQ(launcher.launchObjParent, board.ballParent);
    EXPECT_EQ(launcher.launchPoint, t.GetChild(LauncherFPS::LaunchPoint));
    EXPECT_EQ(launcher.spawnPoint, t.GetChild(LauncherFPS::SpawnPoint));
    EXPECT_NE(t.GetChild(LauncherFPS::MovablePart)->gameObject().GetComponent<MeshRenderer>(),
              nullptr);
    EXPECT_EQ(launcher.pyramid, board.pyramid);
    // Asserted before the two checks below follow the pointer.
    ASSERT_TRUE(launcher.firstBall) << "a ball waits from the first frame";
    EXPECT_EQ(launcher.firstBall->transform().parent(), board.ballParent);
    // The ball hangs under the board's ball parent, not under the launcher, so its place at the
    // spawn point has to be set and does not come from its parent.
    EXPECT_EQ(launcher.firstBall->transform().position(), launcher.spawnPoint->position());
}

// Balls only ever meet cubes; a gift box is there to be tapped.
TEST_F(BoardSceneContent, OnlyBallsAndCubesMeet) {
    LoadBoard();
    const PhysicsWorld& physics = world->physics;
    // The layer is read from a real ball: the one that already waits under the ball parent after
    // the load.
    const int ballLayer = Board().ballParent->GetChild(0)->gameObject().layer();
    const int cubeLayer = Cube(0, 0).gameObject().layer();
    const int giftLayer = Cube(0, 0).giftBox->layer();
    EXPECT_TRUE(physics.LayersMeet(ballLayer, cubeLayer));
    EXPECT_FALSE(physics.LayersMeet(ballLayer, ballLayer));
    EXPECT_FALSE(physics.LayersMeet(cubeLayer, cubeLayer));
    // The gift layer is tried against balls, cubes and itself, so gift boxes do not meet each
    // other either.
    for (int layer : {ballLayer, cubeLayer, giftLayer})
        EXPECT_FALSE(physics.LayersMeet(giftLayer, layer)) << layer;
    EXPECT_NE(Cube(0, 0).GetComponent<BoxCollider>(), nullptr);
    // The gift box does have a collider; it is the layers that keep balls from meeting it, so
    // removing the collider is no substitute for the layer rule.
    EXPECT_NE(Cube(0, 0).giftBox->GetComponent<BoxCollider>(), nullptr);
}

// World text reads from the side its forward points away from.
TEST_F(BoardSceneContent, BothPowerLabelsFaceTheCamera) {
    LoadBoard();
    // The labels are measured on a built board that has come to rest, not at the positions of the
    // load.
    BuildAndSettle();
    const glm::vec3 eye = world->FindWithTag("MainCamera")->transform().position();
    // Row index 6 is checked across its 7 columns with two labels each, 14 labels in all.
    for (int col = 0; col < 7; ++col) {
        for (const GameObject* label : {Cube(6, col).leftText, Cube(6, col).rightText}) {
            const Transform& t = label->transform();
            // The dot product is positive when forward points away from the eye. With the eye at z
            // = 0, a label at z = 10 and forward (0, 0, 1) it is 10; the same label turned round
            // gives -10 and fails.
            EXPECT_GT(glm::dot(t.forward(), t.position() - eye), 0.f) << label->name << " " << col;
            // Reading direction: left to right across the screen, not mirrored.
            EXPECT_GT(t.right().x, 0.f) << label->name << " " << col;
        }
    }
}

// The reward screens are read by child index: the wheel's zone highlights, the side offer
// button's icons and the result label of the wheel.
TEST_F(BoardSceneContent, TheRewardCardsAreWiredByTheirChildIndices) {
    LoadBoard();
    const ButtonHandler& hub = *ButtonHandler::instance;
    const auto& wheel = *hub.spinPanel->GetComponent<SpinPanelController>();
    // The wheel is the first child of the parent object that the panel holds, and its own children
    // are the zone highlights.
    const Transform& wheelObject = *wheel.spinObjectParent->transform().GetChild(0);
    ASSERT_EQ(wheelObject.childCount(), WheelZones::zoneCount);
    // Child number and zone number must agree, as the zone serves as the index: child 4 has to
    // show the sprite of zone 4, which covers 210 up to 270 degrees.
    for (int zone = 0; zone < WheelZones::zoneCount; ++zone)
        EXPECT_EQ(wheelObject.GetChild(zone)->gameObject().GetComponent<Image>()->sprite,
                  GameSprites::WheelZoneSprite(zone));

    // The button is found by name, but its icons by offer code: child n must show the icon of
    // entry n in the offer table, so the order of the children and of the table have to change
    // together.
    const Transform& side = *hub.startPanel->transform().Find("SideOfferButton");
    EXPECT_NE(side.gameObject().GetComponent<SidePopupController>(), nullptr);
    ASSERT_EQ(side.childCount(), offerKindCount);
    for (int code = 0; code < offerKindCount; ++code)
        EXPECT_EQ(side.GetChild(code)->gameObject().GetComponent<Image>()->sprite,
                  offerTable[code].icon);

    // Not being null would hold for other labels too; the name and the font size pin down that the
    // hub picked the wheel's result.
    const Text* result = hub.SpinResultText();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->gameObject().name, "Result");
    EXPECT_EQ(result->fontSize, HubSceneValues::resultFont);
}
