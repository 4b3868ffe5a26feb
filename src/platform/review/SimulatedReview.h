#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/review/ReviewService.h"

// The store review flow of a machine without a store: a launch shows a small rating dialog, which
// the player rates or dismisses. Everything runs on the clock the frame loop hands to Update (the
// world's real time), so a headless run is as repeatable as the rest of the game. What the dialog
// looks like is ReviewScreen's.
class SimulatedReview : public ReviewService {
public:
    // Who answers the dialog.
    enum class Viewer {
        Player,  // a player at the window: the dialog waits for a star or "not now"
        Script,  // a script: nobody looks, so it goes by itself after scriptDialogSeconds
    };

    struct Settings {
        bool fails = false;  // the store refuses every request, as one without an account does
        Viewer viewer = Viewer::Script;
    };

    static constexpr double scriptDialogSeconds = 2;
    static constexpr int maxStars = 5;

    explicit SimulatedReview(const Settings& settings) : settings(settings) {}

    std::shared_ptr<const Operation> RequestReviewFlow() override;
    std::shared_ptr<const Operation> LaunchReviewFlow(const Ticket& ticket) override;

    // The frame loop's turn: the clock moves on to realSeconds, requests asked since the last
    // turn are answered, and a script's dialog that has been up long enough goes.
    void Update(double realSeconds);

    // Told each time the dialog appears or goes, at once: what draws it follows without a frame's
    // lag. One listener; an empty one unsubscribes, which a listener must do before it goes away.
    void SetDialogListener(std::function<void()> listener) { dialogChanged = std::move(listener); }

    // The player's answers: false, with nothing changed, when no dialog shows.
    bool Rate(int stars);
    bool Dismiss();

    bool dialogShown() const { return launch != nullptr; }
    int requestCount() const { return requests; }
    // The stars of the last rating given; none before.
    std::optional<int> lastRating() const { return rating; }
    Viewer viewer() const { return settings.viewer; }

private:
    bool Close();

    Settings settings;
    std::vector<std::shared_ptr<Operation>> pendingRequests;
    std::shared_ptr<Operation> launch;  // the launch whose dialog shows
    double now = 0;
    double shownAt = 0;
    int requests = 0;
    int nextTicket = 1;
    int unusedTicket = 0;  // the one ticket a launch may use; 0 when there is none
    std::optional<int> rating;
    std::function<void()> dialogChanged;
};
