#include "scenes/LockObjects.h"

#include <string>
#include <vector>

#include "board/LockController.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "scenes/BoardSceneValues.h"
#include "scenes/GameMeshes.h"
#include "scenes/GameSounds.h"
#include "scenes/SceneTree.h"
#include "state/BoardGeometry.h"

namespace {

constexpr float inFront = 0.75f;   // before the cube faces, so the lock hides them
constexpr float lockScale = 1.1f;  // about a cube and a bit: the lock reads over its group
// The price stands on its own dark pill across the lower part of the body, below the keyhole, so
// it reads on a lit lock and a grey one alike.
constexpr float priceSize = 0.3f;
constexpr float priceWidth = 0.8f;     // "1.5K" and the like fit; a longer price shrinks
constexpr float priceDistance = 0.2f;  // off the lock body's face
constexpr float priceHeight = -0.42f;  // the keyhole ends above it
constexpr float priceShift = 0.1f;     // the pill's coin sits left of the text
const glm::vec3 tapBox{1.6f, 1.2f, 0.6f};

struct LockPlace {
    int rowIndex;
    std::vector<int> columns;
    LockController::UnlockType unlockType;
};

// Every lock is a coin lock: the price on each one is what the player plans a turn around. The
// kind is a scene value per lock, so an advert lock is one word away.
const std::vector<LockPlace> lockPlaces{
    {5, {0, 1, 2}, LockController::UnlockType::Coin},
    {5, {3, 4, 5}, LockController::UnlockType::Coin},
    {6, {0, 1}, LockController::UnlockType::Coin},
    {6, {2, 3}, LockController::UnlockType::Coin},
    {6, {4, 5, 6}, LockController::UnlockType::Coin},
};

glm::vec3 CentreOf(const LockPlace& place) {
    const int rowNumber = place.rowIndex + 1;
    float x = 0.f;
    for (int column : place.columns) x += column - (rowNumber - 1) / 2.f;
    x = x * BoardGeometry::xDistance / static_cast<float>(place.columns.size());
    // In front of the cubes it covers, where the pyramid puts them.
    const glm::vec3 cubes = BoardGeometry::CubePlace(rowNumber, 0.f);
    return {x, cubes.y, cubes.z - inFront};
}

GameObject& AddButton(World& world, GameObject& lock, LockController& controller) {
    GameObject& button = SceneTree::AddChild(world, lock, LockController::Button, "Button");
    button.tag = "Lock";
    // Tilted back by the camera's pitch, so that its face and its price look at the player.
    button.transform().SetLocalEulerAngles({BoardSceneValues::cameraAngles.x, 0.f, 0.f});
    button.AddComponent<MeshRenderer>().mesh = GameMeshes::lock;
    button.AddComponent<BoxCollider>().size = tapBox;
    if (controller.unlockType != LockController::UnlockType::Coin) return button;
    GameObject& price = SceneTree::AddChild(world, button, LockController::Price, "Price");
    price.transform().localPosition = {priceShift, priceHeight, -priceDistance};
    price.AddComponent<MeshRenderer>().mesh = GameMeshes::pricePill;
    auto& text = price.AddComponent<TextMesh>();
    text.characterSize = priceSize;
    text.maxWidth = priceWidth;
    controller.costText = &text;
    return button;
}

void AddLock(World& world, GameObject& group, int index, const LockPlace& place) {
    GameObject& lock = SceneTree::AddChild(world, group, index, "Lock " + std::to_string(index));
    lock.transform().localPosition = CentreOf(place);
    lock.transform().localScale = glm::vec3(lockScale);
    auto& controller = lock.AddComponent<LockController>();
    controller.unlockType = place.unlockType;
    controller.button = &AddButton(world, lock, controller);
    lock.AddComponent<AudioSource>().clip = GameSounds::lockDrop;  // it lands with a clunk
    lock.SetActive(false);
}

}  // namespace

void LockObjects::Build(World& world, Transform& lockRoot) {
    std::vector<int> placed(BoardGeometry::rowCount, 0);
    for (const LockPlace& place : lockPlaces) {
        Transform* group = lockRoot.GetChild(place.rowIndex);
        if (!group) continue;
        AddLock(world, group->gameObject(), placed[place.rowIndex]++, place);
    }
}
