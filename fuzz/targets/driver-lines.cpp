// Driver lines: a sequence of commands against a running headless game, each input a fresh game
// on a fresh data folder. Any line gets one reply and the run goes on; nothing crashes. An input
// is bounded so that every one finishes in moments: at most maxLines lines and maxSeconds of
// simulated time in all. A time-advancing line that asks for more is cut to what is left (its
// numbers still reach the driver's parser when they are not numbers at all), and a screenshot
// goes to the scratch folder, never to a path of the input's choosing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/driver/GameDriver.h"
#include "app/driver/TestDriver.h"
#include "app/host/Game.h"
#include "app/host/HeadlessFrontEnd.h"
#include "platform/files/TemporaryFolder.h"
#include "progress/ButtonHandler.h"
#include "services/RemoteVariables.h"
#include "support/FuzzInput.h"

namespace {

constexpr int maxLines = 40;
constexpr double maxSeconds = 12.0;

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(line)};
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

std::optional<double> Seconds(std::string_view text) {
    try {
        return TestDriver::ParseSeconds(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string Seconds(double seconds) { return std::to_string(seconds); }

// The line as the budget allows it; the budget is what is left of maxSeconds.
std::string Bounded(const std::string& line, double& budget, const std::filesystem::path& folder) {
    const std::vector<std::string> words = Words(line);
    if (words.empty()) return line;
    const std::string& name = words[0];
    if (name == "screenshot") return "screenshot " + (folder / "shot.png").string();
    if (name == "advance" && words.size() >= 2) {
        const std::optional<double> asked = Seconds(words[1]);
        if (!asked) return line;
        const double granted = std::min(*asked, budget);
        budget -= granted;
        return "advance " + Seconds(granted);
    }
    if (name == "frames" && words.size() >= 2) {
        try {
            const int asked = TestDriver::ParseInt(words[1], "N");
            const int granted = std::min(asked, TestDriver::FramesIn(budget));
            budget -= granted * Game::fixedStep;
            return "frames " + std::to_string(granted);
        } catch (const TestDriver::Error&) {
            return line;
        }
    }
    if (name == "until") {
        std::string condition = line;
        double asked = 60;  // the driver's own default
        if (const auto at = line.rfind(" within "); at != std::string::npos) {
            const std::optional<double> within = Seconds(line.substr(at + 8));
            if (!within) return line;
            asked = *within;
            condition = line.substr(0, at);
        }
        const double granted = std::min(asked, budget);
        budget -= granted;
        return condition + " within " + Seconds(granted);
    }
    return line;
}

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream stream{std::string(text)};
    for (std::string line; lines.size() < maxLines && std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::SilenceLog();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TemporaryFolder folder("pyramid-fuzz-driver");
    if (!folder.made()) FuzzInput::Broken("no scratch folder");
    Options options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = folder.path() / "data";
    std::filesystem::create_directories(options.dataDir);
    {
        Game game(options);
        HeadlessFrontEnd frontEnd(game.world);
        TestDriver driver(game);
        frontEnd.AddToDriver(driver);
        AddGameToDriver(driver, game);
        double budget = maxSeconds;
        for (const std::string& line : Lines(FuzzInput::Text(data, size))) {
            const std::optional<TestDriver::Reply> reply =
                driver.Handle(Bounded(line, budget, folder.path()));
            if (reply) (void)reply->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            if (driver.quitRequested()) break;
        }
    }
    // What a process runs once; this one runs many games.
    RemoteVariables::ResetValues();
    ButtonHandler::firstStart = true;
    return 0;
}
