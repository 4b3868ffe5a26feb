#pragma once

#include "platform/core/Component.h"

class GameObject;
class SimulatedReview;
class Text;
class World;

// The simulated store's rating dialog in a world: a small card over a dimmed screen with five
// stars and "not now", drawn over every canvas of the game and under the adverts. It is the
// store's UI, not the game's: while it shows it takes the taps, so nothing of the game behind can
// be pressed. It is also the store's turn in the frame loop (Update), so the store's answers reach
// the game from there, on the main thread.
class ReviewScreen : public Component {
public:
    // Over every canvas a game makes, under the advertising service's screen.
    static constexpr int sortingOrder = 29000;

    // The screen object, made for the store and kept across scene loads. The store must outlive
    // the world.
    static ReviewScreen& Attach(World& world, SimulatedReview& store);

    void Update() override;
    void OnDestroy() override;

    // The dialog's buttons: a star rates (1 to 5) and closes, and a small "thank you" with the
    // stars given shows a moment where the card was (it takes no tap); "not now" closes.
    void RateStars(int stars);
    void NotNow();

    static constexpr float thanksSeconds = 1.2f;  // real time

private:
    void Build();
    void BuildThanks();
    void Refresh();
    Routine HideThanks();

    SimulatedReview* store = nullptr;
    GameObject* dialog = nullptr;
    GameObject* thanks = nullptr;
    Text* thanksLabel = nullptr;
};
