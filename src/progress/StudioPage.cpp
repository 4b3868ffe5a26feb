/*
 * Turns the build's studio account into a deep link and passes it to the platform's opener, or
 * logs why it cannot.
 */
#include "progress/StudioPage.h"

#include <spdlog/spdlog.h>

#include "platform/World.h"
#include "platform/os/LinkOpener.h"

void StudioPage::Open(World& world) {
    const Services& services = world.services;
    if (services.studioAccount.empty()) {
        spdlog::warn("No studio account is set: the studio page has no link to open");
        return;
    }
    // Built before the opener is checked, so the warning can show the link.
    const std::string link = LinkFor(services.studioAccount);
    if (!services.links) {
        spdlog::warn("Nothing here opens links: {}", link);
        return;
    }
    services.links->Open(link);
}
