/*
 * Forwards to RemoteVariables, so that callers deal only in JSON and this class's own Problem
 * type.
 */
#include "probe/RemoteValues.h"

#include <cassert>

#include "platform/analytics/RemoteConfig.h"
#include "services/RemoteVariables.h"

std::optional<RemoteValues::Problem> RemoteValues::FindProblem(const nlohmann::json& values) {
    const std::optional<RemoteVariables::Problem> problem = RemoteVariables::FindProblem(values);
    if (!problem) return std::nullopt;
    return Problem{problem->key, problem->wanted};
}

nlohmann::json RemoteValues::InForce() { return RemoteVariables::ToJson(); }

nlohmann::json RemoteValues::InForceUnder(const nlohmann::json& values) {
    assert(!RemoteVariables::instance && "a game runs in this process: its values are in use");
    RemoteVariables::SetRemoteVariables(RemoteConfig::FromObject(values));
    nlohmann::json inForce = RemoteVariables::ToJson();
    // The values are class-wide, so the copy has to be taken before this reset; afterwards only
    // the built-in ones are left.
    RemoteVariables::ResetValues();
    return inForce;
}
