/*
 * Keeps the rows of the join dialog in step with what the server browser reports. Start waits for
 * the online services and makes the browser, Refresh empties the list and sends a query, and Think
 * lets the browser deliver its events. Those events go through OnBrowserCallback, which stores or
 * erases a row in the map keyed by server handle; GetServers copies the rows out. Without a
 * browser, Refresh and Think do nothing.
 */
#include "Game/Client/Net/clNetGameQuery.h"

#include "Game/Common/Net/PacketType.h"
#include "Platform/Online/Availability.h"
#include "Platform/Online/Keys.h"
#include "Platform/Sleep.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Log.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/format.hpp>

// The hosts that the Internet list asks, "name" or "name:port", separated by spaces or commas. There is
// no list service: players name the hosts they play at.
Cfg::Var<std::string> cl_net_query_hosts("cl_net_query_hosts", std::string(),
                                         "Hosts that the Internet game list asks, separated by spaces");

namespace {

using namespace Platform::Online;

constexpr uint16_t kQueryPort = 31321;
constexpr uint32_t kAvailabilityPollMs = 5;
// Host name, player count, maximum players, map name, version tag.
const std::vector<int> kInternetKeys = {KeyHostName, KeyNumPlayers, KeyMaxPlayers, KeyMapName,
                                        KeyGameVersion};

std::vector<std::string> NamedHosts() {
    std::vector<std::string> hosts;
    const std::string& text = cl_net_query_hosts.Value();
    boost::split(hosts, text, boost::is_any_of(" ,;\t"), boost::token_compress_on);
    // Compression joins neighbouring separators, but one at either end still yields an empty
    // token: " a, b" splits into "", "a" and "b", and the first is dropped here.
    std::erase_if(hosts, [](const std::string& host) { return host.empty(); });
    return hosts;
}

uint32_t Count(const ServerRecord& server, const char* key) {
    const int value = server.IntValue(key);
    // Without the test a value of -1 would become 4294967295 players.
    return value > 0 ? static_cast<uint32_t>(value) : 0;
}

} // namespace

clNetGameQuery::clNetGameQuery() : versionTag((boost::format("qvh%d") % kProtocolVersion).str()) {}

clNetGameQuery::~clNetGameQuery() {
    Clear();
}

bool clNetGameQuery::Start() {
    AvailabilityCheck availability;
    availability.Start(kGameName);
    while (availability.Poll() == Availability::Waiting)
        Platform::Sleep(kAvailabilityPollMs);
    if (availability.Poll() != Availability::Available)
        return false;
    if (!browser)
        MakeBrowser();
    return true;
}

void clNetGameQuery::MakeBrowser() {
    // The callback holds this object's address. It stays valid because the class can't be copied,
    // and browser, declared last, is destroyed before the list it writes to.
    browser = std::make_unique<ServerBrowser>(
        kGameName, kQueryPort,
        [this](BrowserEvent type, const ServerRecord& server) { OnBrowserCallback(type, server); });
}

void clNetGameQuery::RecreateBrowser() {
    // The old browser is destroyed before the new one is built, so the two don't overlap; the
    // listed rows aren't cleared here.
    browser.reset();
    MakeBrowser();
}

void clNetGameQuery::Refresh() {
    if (!browser || browser->IsUpdating())
        return;
    browser->Halt();
    browser->Clear();
    Clear();
    // SetInternet only sets the flag read here, so a change takes effect with the next query.
    if (internet)
        browser->UpdateInternet(NamedHosts(), kInternetKeys);
    else
        browser->UpdateLan();
}

void clNetGameQuery::Think() {
    // Also between queries: a listed game tells of its changes on its own.
    if (browser)
        browser->Think();
}

void clNetGameQuery::GetServers(std::vector<clNetGameServerInfo>& out) const {
    out.clear();
    for (const auto& [handle, server] : servers)
        out.push_back(*server);
}

void clNetGameQuery::Clear() {
    servers.clear();
}

void clNetGameQuery::OnBrowserCallback(BrowserEvent type, const ServerRecord& server) {
    switch (type) {
    case BrowserEvent::ServerAdded:
    case BrowserEvent::ServerUpdated:
        OnServerUpdated(server);
        break;
    case BrowserEvent::ServerRemoved:
        OnServerRemoved(server);
        break;
    case BrowserEvent::UpdateComplete:
        break;
    }
}

void clNetGameQuery::OnServerUpdated(const ServerRecord& server) {
    auto info = std::make_unique<clNetGameServerInfo>();
    info->address = (boost::format("%1%:%2%") % server.AddressText() % server.where.port).str();
    info->hostName = server.Value("hostname").value_or("(NO NAME)");
    info->players = Count(server, "numplayers");
    info->maxPlayers = Count(server, "maxplayers");
    info->mapName = server.Value("mapname").value_or("(NO MAP)");
    info->ping = server.pingMs;
    info->handle = server.handle;
    // A server without gamever gives an empty text, which can't equal a tag that starts with
    // "qvh", so it isn't listed either.
    if (server.Value("gamever").value_or("") != versionTag)
        return;
    SC_LOG(app, Info) << "OnlineServer: " << info->hostName << " (" << info->address
                      << ") Players: " << info->players << "/" << info->maxPlayers
                      << " Map: " << info->mapName;
    // Assigning by handle replaces an earlier row whole, so repeated updates make no duplicates.
    servers[server.handle] = std::move(info);
}

void clNetGameQuery::OnServerRemoved(const ServerRecord& server) {
    servers.erase(server.handle);
}
