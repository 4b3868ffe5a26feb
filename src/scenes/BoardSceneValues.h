#pragma once

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "scenes/GamePalette.h"
#include "scenes/GameSounds.h"

// The values of the board scene that the designers set: placements, sizes, colours, clips.
struct BoardSceneValues {
    // In front of the pyramid and well above it, looking down at 35°: square to the pyramid's
    // stepped face (each row lower and nearer than the one above), so a ball's hop reads as
    // a hop down the face from one cube's top to the next, rather than a rise above the board.
    // Far enough back that the widest row fits a portrait screen and the launcher stays clear
    // of the play button below it.
    static inline const glm::vec3 cameraPosition{0.f, 12.7f, -7.8f};
    static inline const glm::vec3 cameraAngles{35.f, 0.f, 0.f};
    static constexpr float cameraFieldOfView = 60.f;
    // The replays are watched from a little further back and to the side, so the replay reads as
    // a broadcast of someone else's board, with room for the opponent's name above it.
    static inline const glm::vec3 replayCameraPosition{2.6f, 4.4f, -9.4f};
    static inline const glm::vec3 replayCameraAngles{5.f, -9.f, 0.f};
    // The sky behind the board, deep navy at the top to dusky violet at the bottom, calm enough
    // that the row colours carry the screen.
    static inline const Color skyTop = ColorFromHex(0x141832);
    static inline const Color skyBottom = ColorFromHex(0x2B1E47);

    // A little less than the row spacing, so that neighbouring cubes show a seam.
    static constexpr float cubeSize = 0.9f;
    // Just off the face, so the number is drawn over it.
    static constexpr float labelDistance = 0.505f;
    // Line height, in cube units: a two-digit power's capitals stand about 13 px tall on a
    // 540 × 960 screen. A longer number is drawn smaller rather than run onto the other face.
    static constexpr float labelSize = 0.6f;
    static constexpr float labelMaxWidth = 0.88f;
    // A five-character number ("21.8K") is condensed this far before it shrinks, so that its
    // capitals still stand about 12 px tall.
    static constexpr float labelNarrowest = 0.55f;
    static constexpr float giftLabelSize = 0.55f;
    static inline const Color giftBoxColor = ColorFromHex(0xFF4F8B);
    static inline const Color hitFlashColor{1.f, 1.f, 1.f, 1.f};
    static constexpr int hitFlashCount = 10;
    static inline const Color giftSparkColor = GamePalette::coinGold;
    static constexpr int giftSparkCount = 24;
    // A rising cube draws a soft streak of at most a cube and a half behind it.
    static constexpr float cubeTrailTime = 0.2f;
    static constexpr float cubeTrailLength = 1.4f;
    static constexpr float cubeTrailWidth = 0.6f;

    // Collision layers. Balls only ever meet cubes: with thousands in flight, balls meeting balls
    // would dominate the frame. Balls are on the layer that taps pass through, so a tap during a
    // volley reaches the lock behind the balls. Gift boxes only catch taps.
    static constexpr int ballLayer = 2;
    static constexpr int cubeLayer = 8;
    static constexpr int giftBoxLayer = 9;

    // A cube's trigger covers its own footprint from its bottom face up to this far above its
    // centre, in world units. Every jump onto a cube ends one row step (0.97) above the cube's
    // centre, and the launcher's arc ends as high above the apex, so the trigger reaches past
    // that point. An emitted ball starts 1 above its cube's centre, inside that cube's trigger:
    // it takes its one contact with its own cube there, while it cannot touch yet, and its arc
    // carries it straight up and out. Neighbouring triggers keep the gaps the cubes keep.
    static constexpr float cubeTriggerTop = 1.1f;
    // The gift box's tap target encloses the cube's trigger, so a tap finds the gift box first.
    static constexpr float giftBoxTargetMargin = 0.05f;

    static constexpr float ballSize = 0.32f;  // the trigger is the visible sphere
    static constexpr float ballGlow = 0.6f;
    // A short soft streak, about three balls long and a little narrower than the ball, cut by
    // length so that the fast rise of a hop does not draw a spike.
    static constexpr float ballTrailTime = 0.12f;
    static constexpr float ballTrailLength = 1.f;
    static constexpr float ballTrailWidth = 0.28f;
    static inline const Color ballTrailColor{1.f, 1.f, 1.f, 0.75f};
    // A ball that leaves the bottom row bursts into a gold sparkle: twinkling stars thrown up
    // and out, settling a little as they fade.
    static inline const Color coinColor = GamePalette::coinGold;
    static constexpr int coinBurstCount = 12;
    static constexpr float coinBurstDuration = 0.6f;
    static constexpr float coinBurstSpeed = 2.2f;
    static constexpr float coinBurstSize = 0.4f;
    static constexpr float coinBurstGravity = 3.f;
    static constexpr float coinBurstSpread = 0.7f;
    static constexpr float coinBurstTwinkle = 0.8f;

    // The launcher stands in front of the pyramid's foot, low enough that its arc to the apex
    // clears every row; the piston sits in its tube and kicks up to the mouth with each shot.
    static inline const glm::vec3 launcherPosition{0.f, -0.6f, 4.6f};
    static inline const glm::vec3 pistonRest{0.f, 0.3f, 0.f};
    static inline const glm::vec3 pistonSize{0.4f, 0.1f, 0.4f};
    static inline const glm::vec3 launchPointPlace{0.f, 0.95f, 0.1f};
    static inline const glm::vec3 spawnPointPlace{0.f, 0.45f, 0.f};
    static inline const Color launcherColor = ColorFromHex(0x3D8BFF);
    static inline const Color pistonColor = ColorFromHex(0x262B52);

    // The aim line: a throw that would reach the point above the apex in this time, drawn faint
    // and narrowing, until it comes within two units of the small target there.
    static constexpr float aimFlightTime = 1.2f;
    static constexpr int aimTargetLayer = 10;
    static constexpr float aimTargetRadius = 0.3f;
    static constexpr float aimLineStartWidth = 0.09f;
    static constexpr float aimLineEndWidth = 0.03f;
    static inline const Color aimLineColor = ColorFromHex(0xFFFFFF, 0.45f);

    // Synthesised clips of the sound bank.
    static constexpr const char* emissionClip = GameSounds::emission;
    static constexpr const char* cubeCollisionClip = GameSounds::lockedHit;
    static constexpr const char* damageClip = GameSounds::damage;
    static constexpr const char* moneySpentClip = GameSounds::moneySpent;
    static constexpr const char* coinBurstClip = GameSounds::coinBurst;
    static constexpr const char* lockDropClip = GameSounds::lockDrop;
    static constexpr const char* levelCompletedClip = GameSounds::levelCompleted;
    static constexpr const char* hopClip = GameSounds::hop;
    static constexpr const char* launchClip = GameSounds::launch;
};
