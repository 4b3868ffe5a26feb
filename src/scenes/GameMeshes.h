#pragma once

class MeshRegistry;

// The game's meshes beyond cubes and balls, drawn by code part by part: the gift box (wrap, ribbons
// and bow), the padlock of a locked row, the launcher, the price pill under a lock's price and the
// badge under a gift's multiplier.
class GameMeshes {
public:
    static constexpr const char* giftBox = "GiftBox";
    static constexpr const char* lock = "Lock";
    static constexpr const char* launcher = "Launcher";
    // Flat, in the plane of the text they carry: the text is centred on the pill's right part.
    static constexpr const char* pricePill = "PricePill";
    static constexpr const char* badge = "Badge";

    static void AddTo(MeshRegistry& meshes);
};
