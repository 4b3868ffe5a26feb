/*
 * Checks how network interfaces are judged to give a connection, and how a forced answer overrides
 * the machine's own. The rule is tested without touching real interfaces: each case lists plain
 * entries, InterfaceList links them into the chain that getifaddrs would return, and
 * AnyInterfaceConnects walks it from First(). The override test does ask the real machine, so it
 * compares answers with each other and expects no fixed value for the machine itself.
 */
#include "platform/net/NetworkReachability.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct InterfaceEntry {
    unsigned flags;
    int family;  // AF_INET, AF_INET6, or AF_PACKET for an entry without an address
    // Null for AF_PACKET; the two IP families need text that inet_pton can parse.
    const char* address;
};

// An interface list as getifaddrs hands it out, built from plain entries.
class InterfaceList {
public:
    // Both vectors get their full size here and must keep it, because the nodes hold pointers into
    // both. Their elements start zeroed, so an AF_PACKET entry ends up with a non-null address
    // that carries just its family.
    explicit InterfaceList(const std::vector<InterfaceEntry>& entries)
        : nodes(entries.size()), addresses(entries.size()) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            sockaddr_storage& storage = addresses[i];
            storage.ss_family = static_cast<sa_family_t>(entries[i].family);
            if (entries[i].family == AF_INET)
                inet_pton(AF_INET, entries[i].address,
                          &reinterpret_cast<sockaddr_in&>(storage).sin_addr);
            if (entries[i].family == AF_INET6)
                inet_pton(AF_INET6, entries[i].address,
                          &reinterpret_cast<sockaddr_in6&>(storage).sin6_addr);
            nodes[i].ifa_flags = entries[i].flags;
            nodes[i].ifa_addr = reinterpret_cast<sockaddr*>(&storage);
            nodes[i].ifa_next = i + 1 < entries.size() ? &nodes[i + 1] : nullptr;
        }
    }
    const ifaddrs* First() const { return nodes.empty() ? nullptr : nodes.data(); }

private:
    std::vector<ifaddrs> nodes;
    std::vector<sockaddr_storage> addresses;
};

constexpr unsigned upAndRunning = IFF_UP | IFF_RUNNING;
constexpr unsigned loopback = IFF_UP | IFF_RUNNING | IFF_LOOPBACK;

struct ReachabilityCase {
    const char* name;
    std::vector<InterfaceEntry> interfaces;
    bool connects;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const ReachabilityCase& c, std::ostream* out) { *out << c.name; }

class InterfaceRuleTest : public testing::TestWithParam<ReachabilityCase> {};

TEST_P(InterfaceRuleTest, OnlyAnInterfaceThatIsUpRunningAndAddressedBeyondItsLinkConnects) {
    const InterfaceList list(GetParam().interfaces);
    EXPECT_EQ(NetworkReachability::AnyInterfaceConnects(list.First()), GetParam().connects);
}

INSTANTIATE_TEST_SUITE_P(
    Interfaces, InterfaceRuleTest,
    testing::Values(
        ReachabilityCase{"NoInterfaces", {}, false},
        ReachabilityCase{
            "LoopbackOnly", {{loopback, AF_INET, "127.0.0.1"}, {loopback, AF_INET6, "::1"}}, false},
        ReachabilityCase{"Ipv4UpAndRunning",
                         {{loopback, AF_INET, "127.0.0.1"}, {upAndRunning, AF_INET, "192.0.2.7"}},
                         true},
        ReachabilityCase{"Ipv6GlobalAddress", {{upAndRunning, AF_INET6, "2001:db8::7"}}, true},
        ReachabilityCase{"AdministrativelyDown", {{IFF_RUNNING, AF_INET, "192.0.2.7"}}, false},
        ReachabilityCase{"UpWithoutLink", {{IFF_UP, AF_INET, "192.0.2.7"}}, false},
        ReachabilityCase{"UpWithoutAddress", {{upAndRunning, AF_PACKET, nullptr}}, false},
        ReachabilityCase{"Ipv6LinkLocalOnly", {{upAndRunning, AF_INET6, "fe80::1"}}, false},
        ReachabilityCase{"Ipv4LinkLocalOnly", {{upAndRunning, AF_INET, "169.254.3.4"}}, false},
        ReachabilityCase{"LinkLocalBesideARealAddress",
                         {{upAndRunning, AF_INET6, "fe80::1"}, {upAndRunning, AF_INET, "10.1.2.3"}},
                         true}),
    [](const testing::TestParamInfo<ReachabilityCase>& info) {
        // GoogleTest builds test names from this, so case names must be unique and free of spaces.
        return std::string(info.param.name);
    });

TEST(NetworkReachabilityTest, AnOverrideWinsOverTheMachineUntilCleared) {
    NetworkReachability reachability;
    const bool machine = reachability.IsReachable();
    EXPECT_EQ(machine, NetworkReachability::MachineIsConnected());

    // Forcing both values means one of them contradicts the machine's real state, whichever that
    // is.
    for (const bool forced : {false, true}) {
        reachability.Override(forced);
        EXPECT_EQ(reachability.IsReachable(), forced);
    }
    reachability.Override(std::nullopt);
    EXPECT_EQ(reachability.IsReachable(), machine);
}

}  // namespace
