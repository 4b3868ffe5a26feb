#include "platform/net/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spdlog/spdlog.h>

#include <cerrno>
#include <system_error>

namespace {

// Every interface that is up gets an IPv6 link-local address by itself, and a failed DHCP can
// leave an IPv4 one (169.254/16): neither means that anything beyond the cable answers.
bool IsLinkLocal(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
        return (ntohl(ipv4->sin_addr.s_addr) & 0xFFFF0000u) == 0xA9FE0000u;
    }
    const auto* ipv6 = reinterpret_cast<const sockaddr_in6*>(address);
    return IN6_IS_ADDR_LINKLOCAL(&ipv6->sin6_addr);
}

bool Connects(const ifaddrs& entry) {
    const sockaddr* address = entry.ifa_addr;
    if (!address || (address->sa_family != AF_INET && address->sa_family != AF_INET6)) return false;
    // Up is what the administrator chose; running is whether the link itself is there.
    const unsigned required = IFF_UP | IFF_RUNNING;
    if ((entry.ifa_flags & required) != required || (entry.ifa_flags & IFF_LOOPBACK)) return false;
    return !IsLinkLocal(address);
}

}  // namespace

bool NetworkReachability::IsReachable() const { return forced ? *forced : MachineIsConnected(); }

bool NetworkReachability::MachineIsConnected() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        spdlog::warn("Could not list the network interfaces: {}",
                     std::system_category().message(errno));
        return false;
    }
    const bool connected = AnyInterfaceConnects(interfaces);
    freeifaddrs(interfaces);
    return connected;
}

bool NetworkReachability::AnyInterfaceConnects(const ifaddrs* interfaces) {
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next)
        if (Connects(*entry)) return true;
    return false;
}
