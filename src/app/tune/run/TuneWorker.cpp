/*
 * Turns a tuning job into JSON text and back, and plays it as one headless game that streams a row
 * of figures per turn. Parse admits a job only after checking its five fields, and Run builds the
 * game from it, then the front end on the game's world, then the bot on both. The bot's turnEnded
 * callback does the sampling while bot.Run plays, so it must be set before that call.
 */
#include "app/tune/run/TuneWorker.h"

#include <ostream>
#include <sstream>

#include "app/bot/Autoplay.h"
#include "app/host/Game.h"
#include "app/host/HeadlessFrontEnd.h"
#include "app/tune/report/TuneCsv.h"
#include "app/tune/report/TuneOptions.h"
#include "platform/files/OutsideText.h"
#include "probe/PlayerStanding.h"
#include "probe/RemoteValues.h"

namespace {

// A missing key leaves at() as out_of_range, which Parse turns into its general message. A number
// written 1.0 is a float to the JSON library and is refused.
int IntField(const nlohmann::json& job, const char* key, int min, int max) {
    const nlohmann::json& value = job.at(key);
    // The range is tested as long long, before the narrowing to int: 4294967297 would otherwise
    // pass as 1.
    if (!value.is_number_integer() || value.get<long long>() < min || value.get<long long>() > max)
        throw TuneWorker::Error(std::string(key) + " must be a whole number from " +
                                std::to_string(min) + " to " + std::to_string(max));
    return value.get<int>();
}

}  // namespace

std::string TuneWorker::Text(const Job& job) {
    return nlohmann::json{{"config", job.config},
                          {"remoteValues", job.remoteValues},
                          {"seed", job.seed},
                          {"turns", job.turns},
                          {"style", job.style.Name()}}
        .dump();
}

TuneWorker::Job TuneWorker::Parse(const std::string& text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    // Text that is not JSON arrives here as a discarded value, which is no object. Exactly five
    // keys, together with the five lookups below, rule out unknown ones, so a new Job field needs
    // this count, Text and both messages changed.
    if (!json.is_object() || json.size() != 5)
        throw Error("the job must be an object of config, remoteValues, seed, turns and style");
    try {
        Job job;
        const nlohmann::json& config = json.at("config");
        const nlohmann::json& style = json.at("style");
        if (!config.is_string()) throw Error("config must be a string");
        job.config = config.get<std::string>();
        job.remoteValues = json.at("remoteValues");
        if (!job.remoteValues.is_object() || RemoteValues::FindProblem(job.remoteValues))
            throw Error("remoteValues must be an object of remote values the game takes");
        job.seed = IntField(json, "seed", 1, TuneOptions::maxPlayers);
        job.turns = IntField(json, "turns", 1, TuneOptions::maxTurns);
        const auto parsed =
            style.is_string() ? AutoplayStyle::Parse(style.get<std::string>()) : std::nullopt;
        if (!parsed) throw Error("style must name a style, not " + OutsideText::Describe(style));
        job.style = *parsed;
        return job;
    } catch (const nlohmann::json::out_of_range&) {
        throw Error("the job must be an object of config, remoteValues, seed, turns and style");
    }
}

int TuneWorker::Run(const Job& job, std::ostream& out, std::ostream& err) {
    GameOptions options;
    options.headless = true;
    options.seed = static_cast<std::uint64_t>(job.seed);
    options.inMemory = true;
    options.remoteValues = job.remoteValues;
    Game game(options);
    HeadlessFrontEnd frontEnd(game.world);
    Autoplay bot(game, frontEnd.input(), job.style);

    const std::string style = job.style.Name();
    long long firstFrame = -1;
    out << TuneCsv::Header() << '\n';
    bot.turnEnded = [&] {
        // The first call sets the zero point. If it comes at frame 120, a turn ending at frame 420
        // is stamped 300 fixed steps.
        if (firstFrame < 0) firstFrame = bot.FramesStepped();
        TuneSample sample;
        sample.turn = bot.TurnsPlayed();
        sample.seconds = static_cast<double>(bot.FramesStepped() - firstFrame) * Game::fixedStep;
        sample.metrics = MetricsOf(game, bot);
        // Flushed row by row, so the turns already played reach the reader even if a later one
        // gets stuck.
        out << TuneCsv::Row(job.config, job.seed, style, sample) << std::flush;
    };
    std::ostringstream summary;
    const int code = bot.Run(job.turns, summary);
    if (code != 0) {
        // The bot's summary is read only after a failure. contains() must come first, because []
        // on a const object requires the key to exist.
        const nlohmann::json reply = nlohmann::json::parse(summary.str(), nullptr, false);
        const std::string why = reply.is_object() && reply.contains("error")
                                    ? reply["error"].get<std::string>()
                                    : "the game stopped answering";
        err << "pyramid: player " << job.seed << " (" << style << ") under " << job.config
            << " got stuck at turn " << bot.TurnsPlayed() << ": " << why << std::endl;
    }
    return code;
}

// The completed levels come from the bot's own count, the other figures from the world.
TuneMetrics TuneWorker::MetricsOf(const Game& game, const Autoplay& bot) {
    const PlayerStanding standing = PlayerStanding::Of(game.world);
    TuneMetrics metrics;
    metrics.coins = standing.coins;
    metrics.ballCountLevel = standing.ballCountLevel;
    metrics.ballDamageLevel = standing.ballDamageLevel;
    metrics.incomeLevel = standing.incomeLevel;
    metrics.rows = standing.rows;
    metrics.levelsCompleted = bot.LevelsCompleted();
    metrics.leaderboardRank = standing.leaderboardRank;
    metrics.advertsWatched = standing.advertsWatched;
    metrics.interstitialsShown = standing.interstitialsShown;
    metrics.giftBoxesOpened = standing.giftBoxesOpened;
    return metrics;
}
