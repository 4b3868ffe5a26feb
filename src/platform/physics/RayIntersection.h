#pragma once

#include <optional>

#include "platform/physics/OrientedBox.h"
#include "platform/physics/Ray.h"
#include "platform/physics/Sphere.h"

// Distance along the ray to where it enters the shape. A ray that starts inside a shape does not
// hit it: there is no surface ahead of it to enter through.
std::optional<float> RayDistance(const Ray& ray, const Sphere& sphere);
std::optional<float> RayDistance(const Ray& ray, const OrientedBox& box);
