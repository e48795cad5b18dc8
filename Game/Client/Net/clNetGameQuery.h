// The list of joinable games for the join dialog, over the Internet (the hosts named by the setting
// cl_net_query_hosts) or on the local network. Only games of this build's version tag are listed.
//
//     clNetGameQuery& query = connections.GetNetGameQuery();
//     if (query.Start()) query.Refresh();
//     query.Think();                       // every frame
//     std::vector<clNetGameServerInfo> rows;
//     query.GetServers(rows);
//
// Main thread only; the browser's events arrive inside Think.
#pragma once

#include "Platform/Online/ServerBrowser.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One listed game, as the join dialog shows it.
struct clNetGameServerInfo {
    // "a.b.c.d:port"
    std::string address;
    std::string hostName;
    std::string mapName;
    uint32_t players = 0;
    uint32_t maxPlayers = 0;
    uint32_t ping = 0;
    Platform::Online::ServerHandle handle = 0;
};

class clNetGameQuery {
public:
    // The online game name that the listing is made under.
    static constexpr const char* kGameName = "sablecrest";

    clNetGameQuery();
    virtual ~clNetGameQuery();
    clNetGameQuery(const clNetGameQuery&) = delete;
    clNetGameQuery& operator=(const clNetGameQuery&) = delete;

    // The online services' availability check, polled every 5 ms until it answers; false unless they
    // are available. The first success creates the browser.
    bool Start();
    // A new query, unless one still runs: the list is emptied first.
    void Refresh();
    // Out becomes a copy of the list, in the list's order.
    void GetServers(std::vector<clNetGameServerInfo>& out) const;
    void Clear();
    // The browser's step, while it has a query to finish; once a frame.
    void Think();

    bool IsInternet() const { return internet; }
    void SetInternet(bool on) { internet = on; }
    bool HasBrowser() const { return browser != nullptr; }
    // A query was sent and its answers are still being taken.
    bool IsUpdating() const { return browser && browser->IsUpdating(); }
    // Frees the browser and makes a new one; a running query ends.
    void RecreateBrowser();
    const std::string& GetVersionTag() const { return versionTag; }

    // The browser's events.
    void OnBrowserCallback(Platform::Online::BrowserEvent type, const Platform::Online::ServerRecord& server);
    void OnServerUpdated(const Platform::Online::ServerRecord& server);
    void OnServerRemoved(const Platform::Online::ServerRecord& server);

private:
    void MakeBrowser();

    bool internet = false;
    std::string versionTag;
    std::map<Platform::Online::ServerHandle, std::unique_ptr<clNetGameServerInfo>> servers;
    std::unique_ptr<Platform::Online::ServerBrowser> browser;
};
