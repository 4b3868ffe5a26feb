#pragma once

#include "platform/core/Component.h"

class GameObject;
class PreferenceStore;

// The board's controller on the object tagged "GameController", through which every other
// component finds the board.
class GameController : public Component {
  public:
    GameObject* pyramid = nullptr;  // set in the scene

    // The number of rows of the current pyramid: always 7 in level mode; in endless mode the saved
    // real row count, folded into the visible window once it is taller.
    int GetCurrentRowNumber() const;
    // The row count that the next growth step builds.
    int GetNextRowNumber() const;
    // The cube holding an opened gift box (the last one met from the apex down), or null.
    GameObject* GetCurrentOpenedGiftbox() const;

  private:
    PreferenceStore& Prefs() const;
};
