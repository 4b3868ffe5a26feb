#include "app/GameDriver.h"

#include "app/TestDriver.h"
#include "services/RemoteVariables.h"

void AddGameToDriver(TestDriver& driver) {
    driver.AddStateField([](TestDriver::Reply& state) { state["remote"] = RemoteVariables::ToJson(); });
}
