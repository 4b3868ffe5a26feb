#pragma once

#include "platform/core/Component.h"

class GameObject;
class Image;

// The level bar of the in-turn panel, value / maxValue full.
class LevelSliderController : public Component {
public:
    enum SliderChild { Fill = 0 };

    // Set in the scene.
    GameObject* currentLevelText = nullptr;
    GameObject* nextLevelText = nullptr;

    static inline float maxValue = 0.f;
    static inline float value = 0.f;

    Image* slideFiller = nullptr;  // the image of the Fill child, taken at creation

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    static void ShowNumber(GameObject* label, int number);
};
