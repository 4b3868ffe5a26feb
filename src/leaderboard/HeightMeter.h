#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/core/Component.h"

class GameObject;
class Text;

// A ruler of one hundred metres with a marker at a pyramid's height, one metre a row. The ruler
// is labelled with the hundred the height is in and the next one; the marker moves down the
// ruler as the height grows and jumps back to the top at every full hundred. The player's meter
// and the replay's are this ruler with what drives it (MeterController,
// MeterControllerLeaderboard).
class HeightMeter : public Component {
public:
    // The marker's child: the exact height.
    enum MarkerChild { MarkerLabel = 0 };

    // What the ruler shows for a height, worked out in single precision as the ruler always has.
    struct Reading {
        std::string topText;     // the lower hundred: "0M"
        std::string bottomText;  // the upper hundred: "100M"
        glm::vec2 markerPosition{0.f};
        std::string markerText;  // "7"
    };
    static Reading For(int height);

    // Set in the scene.
    GameObject* meterBody = nullptr;  // the ruler itself: never changed
    GameObject* meterTop = nullptr;   // the marker, placed by its anchored position
    Text* topText = nullptr;
    Text* bottomText = nullptr;

protected:
    void Show(int height);

private:
    static constexpr float markerX = 75.f;
    static constexpr float unitsPerMetre = 5.3f;
    static constexpr float metresPerRuler = 100.f;
};
