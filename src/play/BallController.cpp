#include "play/BallController.h"

void BallController::JumpRight() {
    jump = Jump::Right;
}

void BallController::JumpLeft() {
    jump = Jump::Left;
}

void BallController::JumpRightInfinite() {
    jump = Jump::RightInfinite;
}

void BallController::JumpLeftInfinite() {
    jump = Jump::LeftInfinite;
}
