/*
 * Enabling enters the collider into its world's physics, disabling takes it out.
 */
#include "platform/physics/Collider.h"

#include "platform/World.h"

void Collider::OnEnable() { world().physics.Register(*this); }

void Collider::OnDisable() { world().physics.Unregister(*this); }
