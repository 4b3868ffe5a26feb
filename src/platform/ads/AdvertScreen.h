#pragma once

#include "platform/core/Component.h"

class GameObject;
class Image;
class SimulatedAdvertising;
class Text;
class World;

// The simulated advertising service's own screen in a world: its banner strip along the bottom and
// the full-screen advert with a countdown and its buttons, drawn over every canvas of the game. It
// is the service's UI, not the game's: it takes the taps while an advert shows, so nothing of the
// game behind can be pressed. It is also the service's turn in the frame loop (Update), so the
// service's events reach the game from there, on the main thread.
class AdvertScreen : public Component {
public:
    // Above every canvas a game makes.
    static constexpr int sortingOrder = 30000;

    // The screen object, made for the service and kept across scene loads. The service must
    // outlive the world.
    static AdvertScreen& Attach(World& world, SimulatedAdvertising& service);

    void Update() override;

    // The advert's buttons.
    void CloseAdvert();
    void FinishAdvert();
    void SkipAdvert();

private:
    void Build();
    void BuildBanner();
    void BuildAdvert();
    void BuildCorners();
    // Brings the screen in line with what the service shows.
    void Refresh();

    SimulatedAdvertising* service = nullptr;
    GameObject* banner = nullptr;
    GameObject* advert = nullptr;
    Text* kind = nullptr;
    Text* hint = nullptr;
    GameObject* countdown = nullptr;
    Text* countdownText = nullptr;
    GameObject* closeButton = nullptr;
    Image* closeIcon = nullptr;
    GameObject* finishButton = nullptr;
    GameObject* skipButton = nullptr;
};
