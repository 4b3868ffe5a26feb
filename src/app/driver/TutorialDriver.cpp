/*
 * Adds the tutorial step to the driver's state, setting the key each time so that no step reads as
 * null.
 */
#include "app/driver/TutorialDriver.h"

#include <optional>

#include "app/driver/TestDriver.h"
#include "probe/ServicesView.h"

void AddTutorialToDriver(TestDriver& driver) {
    driver.AddStateField([](TestDriver::Reply& state) {
        const std::optional<int> step = ServicesView::tutorialStep();
        state["tutorial"] = step ? TestDriver::Reply(*step) : TestDriver::Reply(nullptr);
    });
}
