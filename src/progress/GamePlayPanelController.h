#pragma once

#include "platform/core/Component.h"

class ButtonHandler;
class GameObject;
class Text;

// The in-turn panel: the combo of the running turn, the coin counter, the level slider and title.
class GamePlayPanelController : public Component {
public:
    // The combo's child 0 is a decoration shown while the combo runs; the turn's coins fly from
    // it. The level title carries its label as child 0.
    enum ComboChild { ComboDecoration = 0 };
    enum LevelTextChild { LevelLabel = 0 };

    // Set in the scene, every one but levelText, a title the scene may leave out.
    ButtonHandler* buttonHandler = nullptr;
    GameObject* retryButton = nullptr;
    GameObject* levelSlider = nullptr;
    GameObject* levelText = nullptr;
    GameObject* collectable = nullptr;
    Text* collectableText = nullptr;
    GameObject* comboText = nullptr;
    Text* comboTextLabel = nullptr;

    // Coins of the level, added to the balance when an endless level completes. Only ever reset.
    static inline int collectedCollectableInLevel = 0;
    int comboCount = 0;  // scoring balls of the current turn

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    void SetCollectableText();
    void AdjustLevelSlider(bool open);
    void AdjustLevelText(bool open);

private:
    void SetComboText();
};
