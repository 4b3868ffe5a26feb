/*
 * Adds the command that overrides reachability on the game. The handler checks the word count,
 * then the word, then whether the game has started, so a refused line changes nothing.
 */
#include "app/driver/NetworkDriver.h"

#include <string>

#include "app/driver/TestDriver.h"
#include "app/host/Game.h"
#include "platform/files/OutsideText.h"

namespace {

const char* const networkUsage = "network on|off";

}  // namespace

void AddNetworkToDriver(TestDriver& driver, Game& game) {
    driver.AddCommand("network", networkUsage, [&game](const TestDriver::Arguments& a) {
        if (a.words.size() != 1) throw TestDriver::Error(std::string("usage: ") + networkUsage);
        const std::string& word = a.words[0];
        if (word != "on" && word != "off")
            throw TestDriver::Error("the network is on or off, not " + OutsideText::Quoted(word));
        // The registration looks once, as the run starts: a later change would reach nothing.
        if (game.started())
            throw TestDriver::Error(
                "the network is looked at once at start: set it before the first frame");
        // Only the exact word on gives true; the check above leaves off as the one other case.
        game.reachability.Override(word == "on");
        return TestDriver::Reply{{"ok", true}};
    });
}
