#include "app/driver/TutorialDriver.h"

#include "app/driver/TestDriver.h"
#include "platform/core/GameObject.h"
#include "progress/ButtonHandler.h"
#include "progress/TutorialController.h"

void AddTutorialToDriver(TestDriver& driver) {
    driver.AddStateField([](TestDriver::Reply& state) {
        const ButtonHandler* hub = ButtonHandler::instance;
        const auto* tutorial = hub && hub->tutorialPanel
                                   ? hub->tutorialPanel->GetComponent<TutorialController>()
                                   : nullptr;
        const int step = tutorial ? tutorial->ShownStep() : -1;
        state["tutorial"] = step < 0 ? TestDriver::Reply(nullptr) : TestDriver::Reply(step + 1);
    });
}
