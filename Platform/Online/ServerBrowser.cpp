/*
 * Sends one query per update to a set of endpoints and turns the answers into records that a
 * callback hears of. Begin resets the per-update state and picks a token; UpdateLan then sends at
 * once, while UpdateInternet leaves its endpoints queued for the next Think. Think sends, drains
 * the socket through Take and ends the update kUpdateMs after the last send. Records and handles
 * outlive an update, so a game that answers again is reported as updated, not added.
 */
#include "Platform/Online/ServerBrowser.h"

#include "Platform/Online/Keys.h"
#include "Platform/Socket.h"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <random>

namespace Platform::Online {
namespace {

// The steady clock keeps pings and the update's end unaffected when the system time is set.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

uint64_t EndpointKey(const Endpoint& where) {
    // The port fills the low 16 bits and the address the bits above, so two endpoints never share
    // a key: address 0x0100007f with port 31321 (0x7a59) gives 0x0100007f7a59.
    return (static_cast<uint64_t>(where.address) << 16) | where.port;
}

uint32_t NewToken() {
    static std::random_device device;
    static std::mt19937 generator(device());
    return generator();
}

// "name" or "name:port"; nothing when the name does not resolve or the port is no port.
std::optional<Endpoint> ParseHost(const std::string& host, uint16_t defaultPort) {
    std::string name = host;
    uint16_t port = defaultPort;
    if (const size_t colon = host.rfind(':'); colon != std::string::npos) {
        name = host.substr(0, colon);
        const char* first = host.data() + colon + 1;
        const char* last = host.data() + host.size();
        unsigned value = 0;
        const auto [end, error] = std::from_chars(first, last, value);
        // The number must fill the whole tail: "host:" and "host:80x" are refused. Parsing into an
        // unsigned lets 70000 be seen and refused, where a 16-bit cast would make it 4464.
        if (error != std::errc() || end != last || value == 0 || value > 65535)
            return std::nullopt;
        port = static_cast<uint16_t>(value);
    }
    if (name.empty())
        return std::nullopt;
    const std::optional<uint32_t> address = ResolveIPv4(name.c_str());
    if (!address)
        return std::nullopt;
    return Endpoint{*address, port};
}

} // namespace

std::optional<std::string> ServerRecord::Value(std::string_view name) const {
    const int key = KeyNumber(name);
    for (const auto& [number, value] : answer.server)
        if (key != 0 && number == key)
            return value;
    return std::nullopt;
}

int ServerRecord::IntValue(std::string_view name, int fallback) const {
    const std::optional<std::string> text = Value(name);
    if (!text)
        return fallback;
    int value = 0;
    const char* last = text->data() + text->size();
    const auto [end, error] = std::from_chars(text->data(), last, value);
    // Text left after the number, as in "12ms", an empty value or one too large for int gives the
    // fallback.
    return error == std::errc() && end == last ? value : fallback;
}

std::string ServerRecord::AddressText() const {
    char text[INET_ADDRSTRLEN] = {};
    in_addr address{};
    address.s_addr = where.address;
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

ServerBrowser::ServerBrowser(std::string gameName, uint16_t queryPort, Callback callback)
    : gameName(std::move(gameName)), queryPort(queryPort), callback(std::move(callback)) {}

bool ServerBrowser::Begin(ListState browsing) {
    // Drops endpoints that an earlier update queued but never sent, so they do not go out with the
    // new token.
    Halt();
    if (!socket.IsOpen() && !socket.Open(kAnyAddress, 0))
        return false;
    // Answers to an earlier query wait in the socket: a new token leaves them out.
    token = NewToken();
    askedAtMs = lastSentMs = NowMs();
    sentAt.clear();
    state = browsing;
    return true;
}

bool ServerBrowser::UpdateLan() {
    if (!Begin(ListState::LanBrowsing))
        return false;
    // An empty list keeps every key; without this, a filter from an earlier UpdateInternet would
    // thin out these answers.
    askedKeys.clear();
    for (uint32_t broadcast : BroadcastAddresses())
        queued.push_back({broadcast, queryPort});
    SendQueued(askedAtMs);
    return true;
}

bool ServerBrowser::UpdateInternet(const std::vector<std::string>& hosts, const std::vector<int>& keys) {
    if (!Begin(ListState::HostBrowsing))
        return false;
    askedKeys = keys;
    for (const std::string& host : hosts)
        if (std::optional<Endpoint> where = ParseHost(host, queryPort))
            queued.push_back(*where);
    return true;
}

void ServerBrowser::SendQueued(int64_t nowMs) {
    if (queued.empty())
        return;
    const std::vector<uint8_t> query = EncodeQuery({token, gameName});
    for (const Endpoint& where : queued) {
        socket.SendTo(where, query);
        sentAt[EndpointKey(where)] = nowMs;
    }
    queued.clear();
    // The time limit runs from the sending, so hosts that waited in the queue for a late Think
    // still get the full kUpdateMs.
    lastSentMs = nowMs;
}

void ServerBrowser::Think() {
    if (!socket.IsOpen())
        return;
    const int64_t now = NowMs();
    SendQueued(now);
    // Draining comes before the time check, so answers already waiting are reported ahead of
    // UpdateComplete.
    while (std::optional<Datagram> datagram = socket.Receive())
        Take(*datagram, now);
    if (state != ListState::Idle && now - lastSentMs >= kUpdateMs) {
        // Set before the callback runs: an update started from inside the callback would otherwise
        // be put back to idle.
        state = ListState::Idle;
        if (callback)
            callback(BrowserEvent::UpdateComplete, ServerRecord{});
    }
}

// Also runs while idle: a late answer that carries the current token still refreshes its record.
void ServerBrowser::Take(const Datagram& datagram, int64_t nowMs) {
    std::optional<QueryAnswer> answer = DecodeAnswer(datagram.bytes);
    if (!answer || answer->token != token || answer->gameName != gameName)
        return;
    KeepOnlyAskedKeys(*answer);
    const ServerHandle handle = HandleOf(datagram.from, answer->instance);
    auto known = servers.find(handle);
    // Must be settled before `servers[handle]` below, which creates the missing record.
    const bool added = known == servers.end();
    ServerRecord& record = servers[handle];
    record.handle = handle;
    record.where = datagram.from;
    record.instance = answer->instance;
    record.answer = std::move(*answer);
    // A broadcast was sent to no one address, so every answer counts from the query's moment.
    const auto sent = sentAt.find(EndpointKey(datagram.from));
    const int64_t askedMs = sent != sentAt.end() ? sent->second : askedAtMs;
    // A known game's ping stays as it was once the update is over: an answer 20 seconds after the
    // query would otherwise show 20000.
    if (state != ListState::Idle || added)
        record.pingMs = static_cast<uint32_t>(std::clamp<int64_t>(nowMs - askedMs, 0, UINT32_MAX));
    if (callback)
        callback(added ? BrowserEvent::ServerAdded : BrowserEvent::ServerUpdated, record);
}

ServerHandle ServerBrowser::HandleOf(const Endpoint& where, uint32_t instance) {
    // A known pair keeps its number, and `handles` survives Clear, so a forgotten game returns
    // under its old handle but as ServerAdded. Numbers start at 1, which leaves 0 to the blank
    // record sent with UpdateComplete.
    const auto [entry, made] = handles.try_emplace({EndpointKey(where), instance}, nextHandle);
    if (made)
        ++nextHandle;
    return entry->second;
}

void ServerBrowser::KeepOnlyAskedKeys(QueryAnswer& answer) const {
    if (askedKeys.empty())
        return;
    std::erase_if(answer.server, [&](const auto& entry) {
        return std::find(askedKeys.begin(), askedKeys.end(), entry.first) == askedKeys.end();
    });
}

// Ends the update without an UpdateComplete event; token, socket and records stay.
void ServerBrowser::Halt() {
    queued.clear();
    state = ListState::Idle;
}

void ServerBrowser::Clear() {
    servers.clear();
}

} // namespace Platform::Online
