#pragma once

class MeshRegistry;

// The game's meshes beyond cubes and balls, drawn by code part by part: the gift box (wrap, ribbons
// and bow), the padlock of a locked row and the launcher.
class GameMeshes {
public:
    static constexpr const char* giftBox = "GiftBox";
    static constexpr const char* lock = "Lock";
    static constexpr const char* launcher = "Launcher";

    static void AddTo(MeshRegistry& meshes);
};
