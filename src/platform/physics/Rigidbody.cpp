/*
 * Puts a body on its world's physics list while enabled.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/World.h"

void Rigidbody::OnEnable() { world().physics.Register(*this); }

void Rigidbody::OnDisable() { world().physics.Unregister(*this); }
