#pragma once

#include <string>

class AnalyticsLog;

// The attribution partner: milestones tracked by their token. Here they go to the analytics log,
// as attribution events; without a log they are dropped, which costs the player nothing.
class Attribution {
public:
    explicit Attribution(AnalyticsLog* log) : log(log) {}

    void TrackEvent(std::string token);

private:
    AnalyticsLog* log;
};
