#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdlib>

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "pyramid";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "pyramid";
    return std::filesystem::current_path() / "pyramid-data";
}

std::variant<Options, CommandLineExit> ParseCommandLine(int argc, const char* const* argv) {
    Options options;
    CLI::App app{"Pyramid: a one-finger arcade game of numbered cubes and cascading balls.",
                 "pyramid"};
    app.set_version_flag("--version", std::string("pyramid ") + PYRAMID_VERSION);

    std::string script, dataDir, remoteConfig, settings, screenshot;
    std::uint64_t seed = 0;
    int autoplay = 0;
    app.add_flag("--headless", options.headless, "No window; fixed 1/60 s steps");
    app.add_option("--script", script, "Run the test-driver protocol from FILE, or - for stdin");
    auto* autoplayOption =
        app.add_option("--autoplay", autoplay, "A bot plays TURNS turns and prints a summary")
            ->check(CLI::PositiveNumber);
    auto* seedOption = app.add_option("--seed", seed, "Seed of the random generator");
    app.add_option("--data-dir", dataDir, "Folder of the saved game (default: the user data folder)");
    app.add_option("--remote-config", remoteConfig,
                   "JSON file of remote tuning values (default: remote_config.json in the data "
                   "folder)");
    app.add_option("--settings", settings, "JSON file of build settings")->check(CLI::ExistingFile);
    app.add_option("--screenshot", screenshot, "Write a PNG of the frame at --after seconds");
    app.add_option("--after", options.screenshotAfter, "Seconds of play before the screenshot")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--fullscreen", options.fullscreen, "Start the window full screen");
    app.add_option("--quit-after", options.quitAfter,
                   "Close the window after SECONDS and log the frames per second it held")
        ->check(CLI::PositiveNumber);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return CommandLineExit{app.help(), 0};
    } catch (const CLI::CallForVersion&) {
        return CommandLineExit{std::string("pyramid ") + PYRAMID_VERSION + "\n", 0};
    } catch (const CLI::ParseError& e) {
        return CommandLineExit{std::string("pyramid: ") + e.what() + " (see --help)\n", 2};
    }

    if (!script.empty()) options.script = script;
    if (!remoteConfig.empty()) options.remoteConfig = remoteConfig;
    if (!settings.empty()) options.settings = settings;
    if (!screenshot.empty()) options.screenshot = screenshot;
    if (seedOption->count() > 0) options.seed = seed;
    if (autoplayOption->count() > 0) options.autoplayTurns = autoplay;
    options.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);

    if (options.headless && !options.script && !options.screenshot && !options.autoplayTurns)
        return CommandLineExit{
            "pyramid: --headless needs --script, --screenshot or --autoplay (see --help)\n", 2};
    if (options.script && *options.script != "-" && !std::filesystem::is_regular_file(*options.script))
        return CommandLineExit{"pyramid: cannot read script " + options.script->string() + "\n", 2};
    return options;
}
