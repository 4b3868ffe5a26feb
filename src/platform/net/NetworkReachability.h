#pragma once

#include <optional>

struct ifaddrs;

// Whether the machine could reach a network, as far as it can tell without sending anything: some
// interface other than loopback is up, running and holds an address that is more than link-local.
// A test or the driver can force the answer either way, to play the game with or without network
// on any machine.
class NetworkReachability {
public:
    bool IsReachable() const;
    // Forces IsReachable to `reachable`; nullopt goes back to asking the machine.
    void Override(std::optional<bool> reachable) { forced = reachable; }

    // Lists the machine's interfaces afresh on every call; false when they cannot be listed.
    static bool MachineIsConnected();
    // The rule above, over an interface list as getifaddrs gives it.
    static bool AnyInterfaceConnects(const ifaddrs* interfaces);

private:
    std::optional<bool> forced;
};
