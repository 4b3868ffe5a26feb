#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/ColliderShape.h"

class LineRenderer;
class Transform;

// The aim preview: every frame, the ballistic path a ball would follow from the shot point,
// drawn as a line that ends where the path first comes near something collidable.
class DrawTrajectory : public Component {
public:
    // Set in the scene.
    Transform* ShotPoint = nullptr;        // the path starts here and leaves along its up direction
    float power = 0.f;                     // launch speed along that direction, units a second
    LineRenderer* lineRenderer = nullptr;  // the line on this object, taken when it starts
    int numPoints = 50;                    // the most points the line has
    float timeBetweenPoints = 0.1f;        // seconds of flight between two points
    int CollidableLayers = 0;              // layer mask of what ends the line

    // Within this distance of a collidable object the path counts as having met it.
    static constexpr float touchRadius = 2.f;

    void Start() override;
    // Looked at every frame, as the shot point and the board may move; worked out again only
    // when the throw or the targets differ from the last frame's.
    void Update() override;

private:
    // What the line was worked out from.
    struct Throw {
        glm::vec3 start{0.f};
        glm::vec3 velocity{0.f};
        float gravity = 0.f;
        int numPoints = 0;
        float timeBetweenPoints = 0.f;
        std::vector<ColliderShape> targets;

        bool operator==(const Throw& other) const;
    };
    void Draw(const Throw& aim);

    Throw drawn;
    bool hasDrawn = false;
};
