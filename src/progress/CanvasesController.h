#pragma once

#include "platform/core/Component.h"

// The canvas that lives from the first scene to the end of the program, for what the screen
// shows across scene loads. Every scene brings one; the copy of a later scene destroys itself.
// It holds nothing of a level scene, so it never points into a scene that was unloaded.
class CanvasesController : public Component {
public:
    static inline CanvasesController* canvasesController = nullptr;

    void Awake() override;
    void OnDestroy() override;
};
