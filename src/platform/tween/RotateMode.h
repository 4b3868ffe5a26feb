#pragma once

// How a rotation tween gets from its start angles to its end angles.
enum class RotateMode {
    Shortest,   // each axis turns the short way round, never more than 180 degrees
    Beyond360,  // each axis turns through the whole difference: 0 to 900 is two and a half turns
};
