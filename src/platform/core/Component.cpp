/*
 * Switches a component on and off and ties its routines to its lifetime: the world runs them,
 * while the list here lets the destructor finish those still going.
 */
#include "platform/core/Component.h"

#include <spdlog/spdlog.h>

#include "platform/World.h"
#include "platform/core/GameObject.h"

Component::~Component() { StopAllCoroutines(); }

Transform& Component::transform() const { return owner->transform(); }
World& Component::world() const { return owner->world(); }

void Component::SetEnabled(bool value) {
    if (enabledFlag == value) return;
    enabledFlag = value;
    // A disabled component keeps its routines running: only hiding its object stops them.
    if (value) {
        world().Activate(*this);
    } else if (enableCalled) {
        // Cleared before the hook, so code called from OnDisable already sees the component as
        // disabled.
        enableCalled = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!owner->activeInHierarchy()) {
        spdlog::warn("A routine cannot start on \"{}\": the object is inactive", owner->Path());
        return {};
    }
    // Finished routines are swept out only once 16 have gathered, which spares shorter lists the
    // walk.
    if (ownRoutines.size() >= 16)
        std::erase_if(ownRoutines, [](const auto& r) { return r->finished; });
    auto state = world().routines.Adopt(std::move(routine), this);
    ownRoutines.push_back(state);
    // Runs after the routine is listed, so a StopAllCoroutines within its first step reaches it
    // too.
    world().routines.RunFirstStep(*state);
    return RoutineHandle(state);
}

void Component::StopAllCoroutines() {
    for (auto& r : ownRoutines) r->Finish();
    ownRoutines.clear();
}
