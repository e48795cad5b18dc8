// The hosted game's entry in the online list. A new game that is not local answers the browsers'
// queries on the query port with its name, map, version tag, players and whether its lobby is open;
// the public flag is the host's choice to report statistics. The answers are read on the server thread,
// inside Think, from the server that owns the reporter.
#pragma once

#include "Platform/Online/QueryReporter.h"

#include <cstdint>
#include <string>
#include <vector>

class svrServer;

class svrOnlineReporter {
public:
    static constexpr const char* kGameName = "sablecrest";
    static constexpr uint16_t kQueryPort = 31321;

    explicit svrOnlineReporter(svrServer& server);

    // The setting sv_online_secret_key: empty unless the host set one.
    static const std::string& SecretKey();

    bool Init();
    void Think();
    void StateChanged();
    // The level started: the list shows the game as playing.
    void MarkStarted();
    void Shutdown();

    void SetPublic(bool on) { isPublic = on; }
    bool IsPublic() const { return isPublic; }
    bool IsStarted() const { return started; }
    bool IsClosed() const { return closed; }
    const std::string& GetVersionText() const { return versionText; }
    // The query port's local address; every interface unless a test narrows it.
    void SetLocalAddress(uint32_t address) { localAddress = address; }

    // The answers to the kit's questions.
    std::vector<int> AddKeys(Platform::Online::KeyKind kind) const;
    std::string ServerKey(int key) const;
    std::string PlayerKey(int key, int index) const;
    int PlayerCount(Platform::Online::KeyKind kind) const;
    void OnAddError(int code, const std::string& text);

private:
    svrServer& server;
    bool started = false;
    bool isPublic = false;
    bool closed = false;
    std::string versionText;
    uint32_t localAddress = 0;
    Platform::Online::QueryReporter kit;
};
