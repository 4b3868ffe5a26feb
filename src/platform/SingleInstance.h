#pragma once

#include "platform/World.h"
#include "platform/core/GameObject.h"

// A component that lives once per run. Every scene may build it, so the first copy becomes the
// live instance and survives scene loads, and each later copy destroys its own object. True for
// the copy that stays.
template <class T>
bool BecomeSingleInstance(T*& instance, T& self) {
    if (instance) {
        self.world().Destroy(self.gameObject());
        return false;
    }
    instance = &self;
    self.world().DontDestroyOnLoad(self.gameObject());
    return true;
}

// From OnDestroy: only the live instance gives the place up.
template <class T>
void LeaveSingleInstance(T*& instance, const T& self) {
    if (instance == &self) instance = nullptr;
}
