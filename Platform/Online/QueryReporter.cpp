/*
 * Answers listing queries with values drawn from callbacks, and sends recent askers a fresh answer
 * after a change. Start opens the socket and picks the instance number; each Think drains the
 * waiting datagrams, answers the queries for this game and records their senders as watchers. When
 * `changed` is set, Think then answers the watchers again, using the token of each one's latest
 * query.
 */
#include "Platform/Online/QueryReporter.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace Platform::Online {
namespace {

int64_t NowMs() {
    using namespace std::chrono;
    // The steady clock keeps a change of the system time from ageing or reviving watchers.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Different for every reporter, also for two started in one process at one moment.
uint32_t NewInstance() {
    static std::random_device device;
    static std::mt19937 generator(device());
    static uint32_t made = 0;
    return generator() ^ ++made;
}

} // namespace

ReporterError QueryReporter::Start(ReporterSettings newSettings, ReporterCallbacks newCallbacks) {
    // A restart drops the old socket and watchers first, even when the new settings are then
    // refused.
    Shutdown();
    if (newSettings.gameName.empty())
        return ReporterError::NoGameName;
    settings = std::move(newSettings);
    callbacks = std::move(newCallbacks);
    if (!socket.Open(settings.localAddress, settings.queryPort))
        return ReporterError::PortTaken;
    instance = NewInstance();
    changed = false;
    return ReporterError::None;
}

void QueryReporter::Think() {
    if (!socket.IsOpen())
        return;
    const int64_t now = NowMs();
    while (std::optional<Datagram> datagram = socket.Receive()) {
        const std::optional<QueryRequest> query = DecodeQuery(datagram->bytes);
        // Malformed datagrams and queries for other games get no reply.
        if (!query || query->gameName != settings.gameName)
            continue;
        Answer(datagram->from, query->token);
        Remember(datagram->from, query->token, now);
    }
    if (socket.HasFailed()) {
        // Closing before the callback makes this a single report, since later calls return at the
        // top.
        socket.Close();
        if (callbacks.addError)
            callbacks.addError(static_cast<int>(ReporterError::SocketBroken),
                               "The query port stopped working.");
        return;
    }
    // This follows the receive loop, so someone who asked just now may get a second answer in the
    // same call.
    if (changed)
        TellWatchers(now);
}

void QueryReporter::Shutdown() {
    socket.Close();
    watchers.clear();
}

void QueryReporter::Answer(const Endpoint& to, uint32_t token) {
    socket.SendTo(to, EncodeAnswer(BuildAnswer(token)));
}

QueryAnswer QueryReporter::BuildAnswer(uint32_t token) const {
    QueryAnswer answer;
    answer.token = token;
    answer.instance = instance;
    answer.gameName = settings.gameName;
    auto keysOf = [&](KeyKind kind) {
        return callbacks.keyList ? callbacks.keyList(kind) : std::vector<int>{};
    };
    auto countOf = [&](KeyKind kind) {
        // A count of -1 becomes 0 and 300 becomes 255, the most rows the encoder would write.
        return std::clamp(callbacks.count ? callbacks.count(kind) : 0, 0, static_cast<int>(kMaxEntries));
    };
    for (int key : keysOf(KeyKind::Server))
        answer.server.emplace_back(key, callbacks.serverKey ? callbacks.serverKey(key) : std::string());
    auto fillTable = [&](KeyKind kind, const std::function<std::string(int, int)>& value,
                         std::vector<int>& keys, std::vector<std::vector<std::string>>& rows) {
        // The key list is fetched once per table, so the columns of every row match it.
        keys = keysOf(kind);
        const int count = countOf(kind);
        for (int index = 0; index < count; ++index) {
            std::vector<std::string>& row = rows.emplace_back();
            for (int key : keys)
                row.push_back(value ? value(key, index) : std::string());
        }
    };
    fillTable(KeyKind::Player, callbacks.playerKey, answer.playerKeys, answer.players);
    fillTable(KeyKind::Team, callbacks.teamKey, answer.teamKeys, answer.teams);
    return answer;
}

void QueryReporter::Remember(const Endpoint& from, uint32_t token, int64_t nowMs) {
    // Each endpoint has one entry; asking again replaces its token and renews its time.
    auto same =
        std::find_if(watchers.begin(), watchers.end(), [&](const Watcher& w) { return w.where == from; });
    if (same != watchers.end()) {
        *same = {from, token, nowMs};
        return;
    }
    // When the list is full, the watcher that has been silent longest makes room.
    if (watchers.size() >= kMaxWatchers)
        watchers.erase(
            std::min_element(watchers.begin(), watchers.end(), [](const Watcher& a, const Watcher& b) {
                return a.lastAskedMs < b.lastAskedMs;
            }));
    watchers.push_back({from, token, nowMs});
}

void QueryReporter::TellWatchers(int64_t nowMs) {
    // Cleared before the answers are built, so a change flagged by a callback meanwhile is kept
    // for the next Think.
    changed = false;
    constexpr int64_t kWatchMs = kWatchSeconds * 1000;
    // Expired watchers are dropped here, before sending; one exactly at the limit still gets its
    // answer.
    std::erase_if(watchers, [&](const Watcher& w) { return nowMs - w.lastAskedMs > kWatchMs; });
    for (const Watcher& watcher : watchers)
        Answer(watcher.where, watcher.token);
}

} // namespace Platform::Online
