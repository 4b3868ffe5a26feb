#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// The publisher's remote values as values: which ones the game would take as given, and every
// value, by its remote key, that the game runs with.
class RemoteValues {
public:
    // Why a value would not be taken as given.
    struct Problem {
        std::string key;
        std::string
            wanted;  // what the key takes ("a whole number from 1 to 60"); empty: no such key
    };

    // The first key of values (a JSON object, in key order) that the game would not play as
    // given: one it does not know, a value of another type or outside the range it plays with, or
    // a fraction where it plays whole numbers. None when it plays every value as given.
    static std::optional<Problem> FindProblem(const nlohmann::json& values);

    // Every value the game of this process runs with now.
    static nlohmann::json InForce();

    // Every value a player would meet under these: them over the built-in ones. Only in a process
    // that runs no game: it borrows the class-wide values for a moment and leaves them as before
    // any game started.
    static nlohmann::json InForceUnder(const nlohmann::json& values);
};
