#pragma once

#include "platform/core/Component.h"

class GameObject;

// The two steps of the leaderboard tutorial, on the tutorial panel: the first points at the
// leaderboard, the second at the best player's replay. Closing the second ends the tutorial for
// good.
class TutorialController : public Component {
public:
    // The panel's child Steps holds the two steps, in this order.
    enum Child { Steps = 0 };
    enum Step { StepOne = 0, StepTwo = 1 };

    void OpenTutorialOne();
    void CloseTutorialOne();
    void OpenTutorialTwo() {}  // the second step opens as the first closes
    void CloseTutorialTwo();

    // The step on show, if any: its Step, or -1.
    int ShownStep() const;

private:
    GameObject& StepObject(Step step) const;
};
