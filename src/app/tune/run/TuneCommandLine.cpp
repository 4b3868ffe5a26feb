/*
 * Registers the tuning flags with the CLI11 parser and turns what it matched into a checked
 * TuneOptions, or throws an Error with a one-line message. The constructor must run before the
 * parser does, and Given and Read after it. Read picks one of three modes: a worker job is passed
 * on as it stands, while ReadRun and ReadMerge check their flags, files and folders with the
 * helpers above them. Values arrive as text, and the option pointers tell whether a flag was given
 * at all. Folders are only inspected here, never created or written.
 */
#include "app/tune/run/TuneCommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>
#include <thread>

#include "app/tune/report/CsvText.h"
#include "platform/analytics/RemoteConfig.h"
#include "platform/files/OutsideText.h"
#include "probe/RemoteValues.h"

namespace {

// Twenty remote values fit in a few hundred bytes; a bigger file is the wrong file.
constexpr std::size_t maxConfigBytes = 1 << 20;

using Error = TuneCommandLine::Error;

// Both ends of the range are allowed. Text that does not parse and a number out of range end in
// the same message, which quotes what was typed.
int NumberFlag(std::string_view flag, const std::string& text, int min, int max) {
    if (const std::optional<int> number = CsvText::ParseInt(text);
        number && *number >= min && *number <= max)
        return *number;
    throw Error{std::string(flag) + " must be a whole number from " + std::to_string(min) + " to " +
                std::to_string(max) + ", not " + OutsideText::Quoted(text)};
}

// Splits at the first slash: "2/4" gives index 2 and count 4. Without a slash both stay empty and
// the first check refuses the text. Slices count from 1, so "0/4" and "5/4" are refused as well.
TuneShard ShardFlag(const std::string& text, int players) {
    const std::size_t slash = text.find('/');
    const std::optional<int> index =
        slash == std::string::npos ? std::nullopt : CsvText::ParseInt(text.substr(0, slash));
    const std::optional<int> count =
        slash == std::string::npos ? std::nullopt : CsvText::ParseInt(text.substr(slash + 1));
    if (!index || !count || *count < 1 || *index < 1 || *index > *count)
        throw Error{
            "--shard must be I/M, the I-th of M slices of the players from 1/M to M/M, "
            "not " +
            OutsideText::Quoted(text)};
    // Needs the player count already checked, which is why ReadRun reads --players first. With 3
    // players, "1/4" is refused, since four slices cannot each have a player.
    if (*count > players)
        throw Error{"--shard " + text + " cuts " + std::to_string(players) + " players into " +
                    std::to_string(*count) + " slices: some would be empty"};
    return {*index, *count};
}

std::string Named(const std::filesystem::path& file) {
    return OutsideText::Printable(file.string());
}

std::string ReadConfigText(const std::filesystem::path& file) {
    std::error_code error;
    // Tested before opening because on some platforms a folder opens like a file and fails only
    // when read, which would give a less helpful message.
    if (std::filesystem::is_directory(file, error))
        throw Error{"cannot read " + Named(file) + ": it is a folder", false};
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error{"cannot read " + Named(file) + ": " + std::strerror(errno), false};
    std::string text;
    char chunk[4096];
    // The last read usually comes up short and fails, yet gcount still holds the bytes it got;
    // without the second condition the file's tail would be lost. A 5000-byte file takes one full
    // chunk of 4096 and one of 904.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        // Checked after each chunk, so an oversized file is given up soon after the limit instead
        // of being loaded whole.
        if (text.size() > maxConfigBytes) throw Error{Named(file) + " is larger than 1 MB", false};
    }
    // Reaching the end also sets the stream's fail bit, so only bad() tells a real read error from
    // a normal end.
    if (in.bad()) throw Error{"cannot read " + Named(file), false};
    return text;
}

// The file's remote values, each one the game takes as given: a value it would read as its
// built-in one would make the report show a configuration that never ran.
nlohmann::json ReadConfigValues(const std::filesystem::path& file) {
    nlohmann::json values;
    try {
        values = RemoteConfig::ParseJson(ReadConfigText(file));
    } catch (const nlohmann::json::parse_error& error) {
        throw Error{Named(file) + " is not JSON (at byte " + std::to_string(error.byte) + ")",
                    false};
    } catch (const RemoteConfig::NestedTooDeep& error) {
        throw Error{Named(file) + " is " + error.what(), false};
    }
    // Valid JSON can still be an array or a bare number, which has no keys to look up.
    if (!values.is_object())
        throw Error{Named(file) + " must hold a JSON object of remote values, not " +
                        OutsideText::Describe(values),
                    false};
    if (const auto problem = RemoteValues::FindProblem(values)) {
        // An empty wanted stands for a key that is not known; otherwise it says what kind of value
        // the key must have.
        if (problem->wanted.empty())
            throw Error{Named(file) + ": unknown remote key " + OutsideText::Quoted(problem->key),
                        false};
        // A key the game knows is its own name, short and printable: quoted whole.
        throw Error{Named(file) + ": \"" + problem->key + "\" must be " + problem->wanted +
                        ", not " + OutsideText::Describe(values[problem->key]),
                    false};
    }
    return values;
}

// The report tells configurations apart by name: the file's name, or its whole path when both
// files have the same name.
void NameConfigs(std::vector<TuneConfigFile>& configs) {
    // Compares names only, so it can run before the files are read. "a/x.json" and "b/x.json" both
    // start as "x.json" and end up with their paths as names.
    for (TuneConfigFile& config : configs) config.name = config.file.filename().string();
    if (configs.size() < 2 || configs[0].name != configs[1].name) return;
    std::error_code error;
    // Equal paths are caught even if the file does not exist, where equivalent can only report an
    // error. equivalent adds different spellings of one file, such as "x.json" and "./x.json".
    if (configs[0].file == configs[1].file ||
        std::filesystem::equivalent(configs[0].file, configs[1].file, error))
        throw Error{"--against names the same file as --tune: compare two configurations"};
    for (TuneConfigFile& config : configs) config.name = config.file.string();
}

std::filesystem::path PathFlag(std::string_view flag, const std::string& text) {
    if (text.empty()) throw Error{std::string(flag) + " needs a name, not \"\""};
    return text;
}

// The folder the run writes: new, or empty, or --force.
void CheckOutFolder(const std::filesystem::path& out, bool force) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(out, error);
    // A folder that does not exist yet is fine and needs no --force.
    if (status.type() == std::filesystem::file_type::not_found) return;
    if (status.type() != std::filesystem::file_type::directory)
        throw Error{"--out " + Named(out) + " is not a folder", false};
    // On failure is_empty returns false, so the error must be looked at first, or an unreadable
    // folder would be reported as not empty.
    const bool empty = std::filesystem::is_empty(out, error);
    if (error) throw Error{"cannot read --out " + Named(out) + ": " + error.message(), false};
    if (!empty && !force)
        throw Error{"--out " + Named(out) +
                        " is not empty: name a new folder, or add --force to "
                        "write into it",
                    false};
}

TuneGrouping ByFlag(const std::string& text) {
    if (text == "none") return TuneGrouping::none;
    if (text == "style") return TuneGrouping::style;
    if (text == "adverts") return TuneGrouping::adverts;
    throw Error{"--by must be style, adverts or none, not " + OutsideText::Quoted(text)};
}

// KEY=V1,V2,...: a key the game knows and numbers it takes, each once.
TuneSweep SweepFlag(const std::string& text) {
    const std::size_t equals = text.find('=');
    // Throws on every call, so the code after a call can rely on the condition it tested, such as
    // value being set before it is dereferenced.
    const auto bad = [&](const std::string& why) {
        throw Error{"--sweep must be KEY=V1,V2,... (" + why + "), not " +
                    OutsideText::Quoted(text)};
    };
    if (equals == std::string::npos || equals == 0) bad("a remote key, '=' and its values");
    TuneSweep sweep{text.substr(0, equals), {}};
    std::string rest = text.substr(equals + 1);
    // For "5,10" start goes 0, 2, 5 and the loop ends past the size of 4. The <= matters for a
    // trailing comma: "5," leaves start equal to the size, and the empty last piece goes through
    // the number check too instead of being dropped silently.
    for (std::size_t start = 0; start <= rest.size();) {
        const std::size_t comma = std::min(rest.find(',', start), rest.size());
        const std::optional<double> value = CsvText::ParseNumber(rest.substr(start, comma - start));
        if (!value) bad("each value a number");
        const double number = *value;
        // Whole numbers become JSON integers, so 5.0 is stored and named as 5. Below 1e15 a double
        // holds every whole number exactly and the cast cannot overflow.
        const nlohmann::json json = number == std::floor(number) && std::fabs(number) < 1e15
                                        ? nlohmann::json(static_cast<long long>(number))
                                        : nlohmann::json(number);
        // Compares the stored numbers and not the text, so 5 and 5.0 count as the same value. This
        // also keeps the names made in SweptConfigs distinct.
        if (std::find(sweep.values.begin(), sweep.values.end(), json) != sweep.values.end())
            bad("each value once");
        sweep.values.push_back(json);
        start = comma + 1;
    }
    // A single value leaves nothing to compare, so a sweep starts at two.
    if (sweep.values.size() < 2 || sweep.values.size() > TuneSweep::maxValues)
        bad("2 to " + std::to_string(TuneSweep::maxValues) + " values");
    return sweep;
}

// One configuration per value: the file's values with the swept key set, named by it.
std::vector<TuneConfigFile> SweptConfigs(const TuneConfigFile& base, const TuneSweep& sweep) {
    std::vector<TuneConfigFile> configs;
    for (const nlohmann::json& value : sweep.values) {
        // A fresh copy for each value, so the configurations differ in the swept key alone.
        nlohmann::json values = base.values;
        values[sweep.key] = value;
        // The file's own values passed this check in ReadConfigValues; it runs again because the
        // swept value comes from the command line.
        if (const auto problem = RemoteValues::FindProblem(values)) {
            if (problem->wanted.empty())
                throw Error{"--sweep: unknown remote key " + OutsideText::Quoted(problem->key),
                            false};
            throw Error{"--sweep: \"" + problem->key + "\" must be " + problem->wanted + ", not " +
                            OutsideText::Describe(values[problem->key]),
                        false};
        }
        configs.push_back({sweep.key + "=" + value.dump(), base.file, values});
    }
    return configs;
}

// hardware_concurrency may return 0 when the count is unknown; a run needs at least one job.
int AllCores() { return std::max(1u, std::thread::hardware_concurrency()); }

}  // namespace

// The parser keeps references to the members it fills, so this object must stay alive and in place
// until parsing is done. Numbers are bound as strings so that NumberFlag and ShardFlag can word
// their own errors. The needs and excludes rules are enforced by the parser itself, before Read is
// called.
TuneCommandLine::TuneCommandLine(CLI::App& app) {
    const std::string group = "Tuning (simulated players under remote configurations)";
    tuneOption =
        app.add_option("--tune", tune, "Simulate players under the remote values of this JSON file")
            ->type_name("FILE")
            ->group(group);
    againstOption = app.add_option("--against", against, "...side by side with those of this file")
                        ->type_name("FILE")
                        ->needs(tuneOption)
                        ->group(group);
    sweepOption = app.add_option("--sweep", sweep,
                                 "...under each value of one remote key instead (KEY=V1,V2,...)")
                      ->type_name("KEY=V1,V2,...")
                      ->needs(tuneOption)
                      ->excludes(againstOption)
                      ->group(group);
    playersOption = app.add_option("--players", players, "Players, seeds 1 to K (1 to 10000)")
                        ->type_name("K")
                        ->needs(tuneOption)
                        ->group(group);
    turnsOption = app.add_option("--turns", turns, "Turns each player plays (1 to 100000)")
                      ->type_name("N")
                      ->needs(tuneOption)
                      ->group(group);
    jobsOption = app.add_option("--jobs", jobs, "Players played at once (default: every core)")
                     ->type_name("N")
                     ->needs(tuneOption)
                     ->group(group);
    shardOption = app.add_option("--shard", shard,
                                 "Play only the I-th of M slices of the players (I/M) and write "
                                 "the shard's folder for --tune-merge")
                      ->type_name("I/M")
                      ->needs(tuneOption)
                      ->group(group);
    // Accepts one folder or more, with no upper limit.
    mergeOption =
        app.add_option("--tune-merge", merge, "Build the report from the folders of a run's shards")
            ->type_name("DIR")
            ->expected(1, -1)
            ->excludes(tuneOption)
            ->group(group);
    // Has no needs rule because both a run and a merge use it; Read refuses it when neither is
    // given.
    outOption = app.add_option("--out", out, "The folder the run or merge writes")
                    ->type_name("DIR")
                    ->group(group);
    byOption = app.add_option("--by", by,
                              "Also draw the players in groups: style, adverts or none (default)")
                   ->type_name("GROUPS")
                   ->needs(outOption)
                   ->group(group);
    forceOption = app.add_flag("--force", force, "Write into an --out folder that is not empty")
                      ->needs(outOption)
                      ->group(group);
    // How a run hands one player to a worker process of its own: not for people.
    workerOption = app.add_option("--tune-worker", worker)->group("");
}

// --out counts as well, although it starts nothing alone: this way a lone --out reaches Read and
// gets its error there.
bool TuneCommandLine::Given() const {
    return tuneOption->count() > 0 || mergeOption->count() > 0 || workerOption->count() > 0 ||
           outOption->count() > 0;
}

TuneOptions TuneCommandLine::Read(const CLI::App& app) const {
    if (tuneOption->count() == 0 && mergeOption->count() == 0 && workerOption->count() == 0)
        throw Error{"--out is for --tune or --tune-merge"};
    CheckNoGameFlags(app);
    // The job text is passed on unread. --force is missing from the list below because the parser
    // accepts it only together with --out, which is in the list.
    if (workerOption->count() > 0) {
        for (const CLI::Option* other :
             {tuneOption, againstOption, sweepOption, byOption, playersOption, turnsOption,
              jobsOption, shardOption, outOption, mergeOption})
            if (other->count() > 0)
                throw Error{"--tune-worker takes its job alone, not " + other->get_name()};
        TuneOptions options;
        options.mode = TuneOptions::Mode::worker;
        options.workerJob = worker;
        return options;
    }
    return tuneOption->count() > 0 ? ReadRun() : ReadMerge();
}

// A tuning run plays fresh players with seeds 1..K in memory: a seed, a data folder or another
// mode would mean nothing to it.
void TuneCommandLine::CheckNoGameFlags(const CLI::App& app) const {
    // Must name every option the constructor adds: one left out would be refused as if it were a
    // game flag. Options are matched by pointer, not by name.
    const CLI::Option* ours[] = {tuneOption,    againstOption, sweepOption, byOption,
                                 playersOption, turnsOption,   jobsOption,  shardOption,
                                 outOption,     forceOption,   mergeOption, workerOption};
    // Only words the message. The order matters: without --tune-worker or --tune-merge, Read has
    // already made sure that --tune was given.
    const std::string mode = workerOption->count() > 0  ? "--tune-worker"
                             : mergeOption->count() > 0 ? "--tune-merge"
                                                        : "--tune";
    for (const CLI::Option* option : app.get_options()) {
        if (option->count() == 0 ||
            std::find(std::begin(ours), std::end(ours), option) != std::end(ours))
            continue;
        throw Error{mode + " takes only the tuning flags, not " + option->get_name()};
    }
}

TuneOptions TuneCommandLine::ReadRun() const {
    TuneOptions options;
    options.mode = TuneOptions::Mode::run;
    if (playersOption->count() == 0) throw Error{"--tune needs --players K"};
    if (turnsOption->count() == 0) throw Error{"--tune needs --turns N"};
    if (outOption->count() == 0) throw Error{"--tune needs --out DIR"};
    options.players = NumberFlag("--players", players, 1, TuneOptions::maxPlayers);
    options.turns = NumberFlag("--turns", turns, 1, TuneOptions::maxTurns);
    // The default is capped too, as a machine may have more cores than maxJobs allows.
    options.jobs = jobsOption->count() > 0 ? NumberFlag("--jobs", jobs, 1, TuneOptions::maxJobs)
                                           : std::min(AllCores(), TuneOptions::maxJobs);
    if (shardOption->count() > 0) options.shard = ShardFlag(shard, options.players);
    options.configs.push_back({"", PathFlag("--tune", tune), {}});
    if (againstOption->count() > 0)
        options.configs.push_back({"", PathFlag("--against", against), {}});
    // Runs before the files are read, so naming one file twice is refused without opening it.
    NameConfigs(options.configs);
    for (TuneConfigFile& config : options.configs) config.values = ReadConfigValues(config.file);
    // Replaces the single configuration of --tune by one per swept value. The parser excludes
    // --against with --sweep, so configs[0] is the only entry here. It serves as the base and is
    // not itself played unless a swept value equals its own.
    if (sweepOption->count() > 0) {
        options.sweep = SweepFlag(sweep);
        options.configs = SweptConfigs(options.configs[0], *options.sweep);
    }
    if (byOption->count() > 0) options.by = ByFlag(by);
    options.out = PathFlag("--out", out);
    options.force = force;
    // Comes last, so mistakes in the flags and configuration files are reported before the state
    // of the folder.
    CheckOutFolder(options.out, force);
    return options;
}

TuneOptions TuneCommandLine::ReadMerge() const {
    TuneOptions options;
    options.mode = TuneOptions::Mode::merge;
    if (outOption->count() == 0) throw Error{"--tune-merge needs --out DIR"};
    for (const std::string& folder : merge) {
        const std::filesystem::path path = PathFlag("--tune-merge", folder);
        std::error_code error;
        // A path that does not exist gives false as well, so a mistyped folder is refused here.
        if (!std::filesystem::is_directory(path, error))
            throw Error{"--tune-merge " + Named(path) + " is not a folder", false};
        options.shardFolders.push_back(path);
    }
    if (byOption->count() > 0) options.by = ByFlag(by);
    options.out = PathFlag("--out", out);
    options.force = force;
    // Writing the report into a shard would overwrite the shard's own files with --force.
    for (const std::filesystem::path& shard : options.shardFolders) {
        // If --out does not exist yet, equivalent returns false and the error is ignored: a new
        // folder cannot be one of the shards. The loop runs before CheckOutFolder, which would
        // otherwise call a shard's folder not empty and suggest --force.
        std::error_code error;
        if (std::filesystem::equivalent(options.out, shard, error))
            throw Error{"--out " + Named(options.out) + " is " + Named(shard) +
                            ", one of the folders merged: name another folder",
                        false};
    }
    CheckOutFolder(options.out, force);
    return options;
}
