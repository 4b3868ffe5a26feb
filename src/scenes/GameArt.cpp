#include "scenes/GameArt.h"

#include "platform/World.h"
#include "scenes/GameMeshes.h"
#include "scenes/GameSprites.h"

void GameArt::Register(World& world) {
    GameSprites::AddTo(world.sprites);
    GameMeshes::AddTo(world.meshes);
}
