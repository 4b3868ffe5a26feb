/*
 * Builds a triangular board in code, without loading a scene, and gives tests short ways to reach
 * its cubes, rows, labels and counts. The constructor makes the controller object, then the
 * pyramid, then each row with its cubes. The accessors find objects by child index, so the order
 * of creation is what gives a row or column number its meaning. The remote values are shared
 * beyond one test, so they are set before the board is built and reset when the fixture goes.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/CubeController.h"
#include "board/PyramidController.h"
#include "board/RowController.h"
#include "platform/World.h"
#include "platform/analytics/RemoteConfig.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "play/GameController.h"
#include "services/RemoteVariables.h"
#include "state/Tags.h"
#include "support/ScratchStore.h"

// The smallest board scene the model works on: the object tagged "GameController" with its ball
// parent and silent sounds, pointing at a pyramid of 7 rows of cubes, each cube with its hidden
// power labels, its gift label and stand-ins for the ball and the sparkle it would make, real row
// numbers 1 to 7, the built-in remote values and a fresh preference store.
class PyramidFixture : public ::testing::Test {
protected:
    using Status = CubeController::Status;
    using GiftBoxStatus = CubeController::GiftBoxStatus;
    using Rows = std::vector<std::vector<int>>;

    PyramidFixture() {
        RemoteVariables::SetRemoteVariables(RemoteConfig{});
        world.services.prefs = store.get();
        // Stays open until the constructor returns, so every object and pointer below is in place
        // before the scope closes.
        World::BuildScope build(world);
        GameObject& controllerObject = world.CreateObject("GameController");
        controllerObject.tag = Tags::gameController;
        gameController = &controllerObject.AddComponent<GameController>();
        gameController->ballParent = &world.CreateObject("BallParent").transform();
        // The list holds the addresses of the controller's pointer fields, so the assignment in
        // the body fills the fields themselves. Each gets a source of its own, on a separate child
        // object.
        for (AudioSource** sound :
             {&gameController->audioSource, &gameController->cubeCollisionSound,
              &gameController->damageSound, &gameController->moneySpentSound,
              &gameController->levelCompletedSound})
            *sound = &world.CreateObject("Sound", &controllerObject.transform())
                          .AddComponent<AudioSource>();
        GameObject& pyramidObject = world.CreateObject("Pyramid");
        gameController->pyramid = &pyramidObject;
        pyramid = &pyramidObject.AddComponent<PyramidController>();
        gameController->pyramidController = pyramid;
        // Apex first: row 0 gets one cube and row 6 gets seven, 28 in all.
        for (int row = 0; row < PyramidController::PyramidMaxRowCount; ++row)
            AddRow(pyramidObject, row);
    }

    ~PyramidFixture() override { RemoteVariables::ResetValues(); }

    // Both indices count from zero and col may not exceed row: row 2 has columns 0 to 2. Nothing
    // here checks them.
    CubeController& Cube(int row, int col) {
        return *pyramid->transform()
                    .GetChild(row)
                    ->GetChild(col)
                    ->gameObject()
                    .GetComponent<CubeController>();
    }
    // Takes the child index, not the real row number: Row(0) starts with realRowNumber 1.
    RowController& Row(int row) {
        return *pyramid->transform().GetChild(row)->gameObject().GetComponent<RowController>();
    }
    static std::string LeftLabel(const CubeController& cube) {
        return cube.leftText->GetComponent<TextMesh>()->text;
    }
    static std::string RightLabel(const CubeController& cube) {
        return cube.rightText->GetComponent<TextMesh>()->text;
    }
    static float DamageLook(const CubeController& cube) {
        return cube.GetComponent<MeshRenderer>()->material.textureOffset.y;
    }

    // Writes the opened state straight into the cube. Only the left gift label gets the text; the
    // right label and the gift box object stay as they were.
    void OpenGift(int row, int col, const std::string& text) {
        CubeController& cube = Cube(row, col);
        cube.currentGiftStatus = GiftBoxStatus::OpenedGiftBox;
        cube.leftGiftboxText->GetComponent<TextMesh>()->text = text;
    }

    // maxEnteredBalls, row by row from the apex.
    Rows BallCounts() {
        Rows rows;
        for (int row = 0; row < PyramidController::PyramidMaxRowCount; ++row) {
            rows.emplace_back();
            // The bounds come from the triangle's shape, not from a child count, so every cube
            // must still be in its place.
            for (int col = 0; col <= row; ++col)
                rows.back().push_back(Cube(row, col).maxEnteredBalls);
        }
        return rows;
    }
    std::vector<int> Powers(int row) {
        std::vector<int> powers;
        for (int col = 0; col <= row; ++col) powers.push_back(Cube(row, col).cubePower);
        return powers;
    }

    ScratchStore store;  // outlives the world, whose teardown may still reach it
    World world;
    // Both point at components that live in the world; the fixture does not own them.
    GameController* gameController = nullptr;
    PyramidController* pyramid = nullptr;

private:
    void AddRow(GameObject& pyramidObject, int row) {
        GameObject& rowObject =
            world.CreateObject("Row " + std::to_string(row), &pyramidObject.transform());
        rowObject.AddComponent<RowController>().realRowNumber = row + 1;
        for (int col = 0; col <= row; ++col) AddCube(rowObject, col);
    }

    // The four labels become children 0 to 3 of the cube and the gift box child 4, so a new child
    // belongs after them if code looks them up by index.
    void AddCube(GameObject& rowObject, int col) {
        GameObject& cubeObject =
            world.CreateObject("Cube " + std::to_string(col), &rowObject.transform());
        cubeObject.AddComponent<MeshRenderer>().material.useBoardTexture = true;
        auto& cube = cubeObject.AddComponent<CubeController>();
        cube.ball = StandIn("Ball");
        cube.giftboxEffect = StandIn("GiftboxEffect");
        cube.leftText = &AddLabel(cubeObject, "LeftText", false);
        cube.rightText = &AddLabel(cubeObject, "RightText", false);
        // The gift labels are active while the gift box is not: they hang from the cube, so the
        // box's state does not hide them.
        cube.leftGiftboxText = &AddLabel(cubeObject, "LeftGiftboxText", true);
        cube.rightGiftboxText = &AddLabel(cubeObject, "RightGiftboxText", true);
        cube.giftBox = &world.CreateObject("GiftBox", &cubeObject.transform());
        cube.giftBox->SetActive(false);
        // Comes last, when the cube already sits under its row and the row under the pyramid.
        cube.SetIndexInPyramid();
    }

    // The lambda keeps its own copy of the name, as the prefab may call it long after this
    // function has returned. What it makes is a bare named object.
    static Prefab StandIn(std::string name) {
        return Prefab([name](World& w) -> GameObject& { return w.CreateObject(name); });
    }

    GameObject& AddLabel(GameObject& cubeObject, const std::string& name, bool shown) {
        GameObject& label = world.CreateObject(name, &cubeObject.transform());
        label.AddComponent<TextMesh>();
        label.SetActive(shown);
        return label;
    }
};
