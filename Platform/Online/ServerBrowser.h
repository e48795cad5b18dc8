// A player's side of the listing: it asks for the games that answer on the query port, on the local
// network by broadcast (each interface that can broadcast, and the loopback interface) or at the hosts
// that it is given, and keeps a record of each game that answered, with the time its answer took.
// Answers to another game name, to another query and malformed datagrams are ignored.
//
//     Platform::Online::ServerBrowser browser("sablecrest", 31321, onEvent);
//     browser.UpdateLan();
//     while (browser.IsUpdating()) { browser.Think(); Platform::Sleep(5); }
//
// Events reach the callback inside Think, on the thread that calls it.
#pragma once

#include "Platform/Online/QueryMessage.h"
#include "Platform/Online/UdpSocket.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Online {

// Stays the same for one game at one address while the browser lives.
using ServerHandle = uint32_t;

struct ServerRecord {
    ServerHandle handle = 0;
    Endpoint where;
    uint32_t instance = 0;
    // Milliseconds from the query to its answer.
    uint32_t pingMs = 0;
    QueryAnswer answer;

    // A server key's value by name ("hostname"); nothing when the game did not answer it.
    std::optional<std::string> Value(std::string_view name) const;
    // The value as a decimal integer; `fallback` when missing or not a number.
    int IntValue(std::string_view name, int fallback = 0) const;
    // "a.b.c.d", the address alone.
    std::string AddressText() const;
};

enum class BrowserEvent : int { ServerAdded = 0, ServerUpdated = 1, UpdateComplete = 2, ServerRemoved = 3 };

enum class ListState : int { Idle = 0, Asking = 1, LanBrowsing = 2, HostBrowsing = 3 };

class ServerBrowser {
public:
    using Callback = std::function<void(BrowserEvent event, const ServerRecord& server)>;

    // `queryPort` in host byte order.
    ServerBrowser(std::string gameName, uint16_t queryPort, Callback callback);
    ServerBrowser(const ServerBrowser&) = delete;
    ServerBrowser& operator=(const ServerBrowser&) = delete;

    // Broadcasts one query; answers are taken for kUpdateMs. False when no socket could be opened.
    bool UpdateLan();
    // Queues one query for each host ("name" or "name:port"; the query port when none is given). A host
    // that does not resolve is skipped. `keys` are the server keys that the records keep; empty: all.
    bool UpdateInternet(const std::vector<std::string>& hosts, const std::vector<int>& keys);

    // Sends the queued queries and takes the answers that wait; ends an update whose time is up.
    void Think();
    void Halt();
    // Forgets every record, without events.
    void Clear();

    bool HasPendingQueries() const { return !queued.empty(); }
    ListState GetListState() const { return state; }
    bool IsUpdating() const { return HasPendingQueries() || state != ListState::Idle; }
    const std::map<ServerHandle, ServerRecord>& GetServers() const { return servers; }
    // The port that queries leave from, 0 before the first update.
    uint16_t GetLocalPort() const { return socket.GetLocalPort(); }

    static constexpr int kUpdateMs = 1500;

private:
    bool Begin(ListState browsing);
    void SendQueued(int64_t nowMs);
    void Take(const Datagram& datagram, int64_t nowMs);
    ServerHandle HandleOf(const Endpoint& where, uint32_t instance);
    void KeepOnlyAskedKeys(QueryAnswer& answer) const;

    std::string gameName;
    uint16_t queryPort;
    Callback callback;
    UdpSocket socket;
    ListState state = ListState::Idle;
    uint32_t token = 0;
    int64_t askedAtMs = 0;
    int64_t lastSentMs = 0;
    std::vector<Endpoint> queued;
    std::vector<int> askedKeys;
    // By EndpointKey.
    std::map<uint64_t, int64_t> sentAt;
    std::map<std::pair<uint64_t, uint32_t>, ServerHandle> handles;
    ServerHandle nextHandle = 1;
    std::map<ServerHandle, ServerRecord> servers;
};

} // namespace Platform::Online
