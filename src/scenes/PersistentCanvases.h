#pragma once

class World;

// The two canvases that outlive their scene: the persistent canvas and the banner's backdrop,
// whose child 0 the hub shows at each scene start. Every scene adds them; the first ones made
// stay and the copies of later scenes destroy themselves.
class PersistentCanvases {
public:
    static void Add(World& world);
};
