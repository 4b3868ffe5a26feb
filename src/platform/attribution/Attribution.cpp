/*
 * Forwards attribution tokens to the analytics log when one is set.
 */
#include "platform/attribution/Attribution.h"

#include "platform/analytics/AnalyticsLog.h"

void Attribution::TrackEvent(std::string token) {
    if (log) log->TrackAttribution(std::move(token));
}
