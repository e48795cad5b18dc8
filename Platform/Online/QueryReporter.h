// A hosted game's side of the listing: it answers the queries of browsers on its UDP query port, with the
// keys that its callbacks give, whether the game is public or not. Browsers on the local network reach it
// by broadcast, browsers elsewhere by its address. A datagram that is not a well-formed query for this
// game is ignored.
//
// Several games on one machine share the query port (SO_REUSEADDR): each of them hears a broadcast and
// answers it with an instance number of its own, so a browser tells them apart.
//
// The callbacks run inside Think, on the thread that calls it.
#pragma once

#include "Platform/Online/QueryMessage.h"
#include "Platform/Online/UdpSocket.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Platform::Online {

enum class KeyKind { Server, Player, Team };

struct ReporterCallbacks {
    std::function<std::string(int key)> serverKey;
    std::function<std::string(int key, int index)> playerKey;
    std::function<std::string(int key, int index)> teamKey;
    // The keys an answer carries, in their order.
    std::function<std::vector<int>(KeyKind kind)> keyList;
    // Players or teams.
    std::function<int(KeyKind kind)> count;
    // The listing failed after it had started: the query socket broke.
    std::function<void(int code, const std::string& text)> addError;
};

struct ReporterSettings {
    uint32_t localAddress = 0; // network byte order; 0: every interface
    uint16_t queryPort = 0;    // host byte order
    std::string gameName;
    // Held for a listing service; this kit never writes it anywhere.
    std::string secretKey;
    bool isPublic = false;
};

enum class ReporterError : int {
    None = 0,
    NoGameName = 1,
    PortTaken = 2,
    SocketBroken = 3,
};

class QueryReporter {
public:
    QueryReporter() = default;
    ~QueryReporter() { Shutdown(); }
    QueryReporter(const QueryReporter&) = delete;
    QueryReporter& operator=(const QueryReporter&) = delete;

    // Opens the query port; None on success.
    ReporterError Start(ReporterSettings settings, ReporterCallbacks callbacks);
    bool IsRunning() const { return socket.IsOpen(); }

    // Answers every query that waits. After StateChanged, it also sends a fresh answer to the browsers
    // that asked in the last kWatchSeconds, so an open list follows the game's changes.
    void Think();
    void StateChanged() { changed = true; }
    // Closes the query port; the game is no longer listed.
    void Shutdown();

    bool IsPublic() const { return settings.isPublic; }
    uint32_t GetInstance() const { return instance; }

    static constexpr int kWatchSeconds = 30;
    // Browsers beyond this many push out the one that asked longest ago.
    static constexpr size_t kMaxWatchers = 64;

private:
    struct Watcher {
        Endpoint where;
        uint32_t token = 0;
        int64_t lastAskedMs = 0;
    };

    void Answer(const Endpoint& to, uint32_t token);
    QueryAnswer BuildAnswer(uint32_t token) const;
    void Remember(const Endpoint& from, uint32_t token, int64_t nowMs);
    void TellWatchers(int64_t nowMs);

    ReporterSettings settings;
    ReporterCallbacks callbacks;
    UdpSocket socket;
    uint32_t instance = 0;
    bool changed = false;
    std::vector<Watcher> watchers;
};

} // namespace Platform::Online
