// The statistics of a hosted game that reports them: the players and their sides are snapshotted at
// most once a second of its own clock, each player's results are set at the end of the game, and the
// final report is appended to "Statistics.txt" in the user folder when the server goes.
#pragma once

#include "Game/Common/Util/kaScaledTimer.h"
#include "Platform/Online/Statistics.h"

#include <array>
#include <cstdint>
#include <filesystem>

class svrServer;
class svrPlayer;
class svrNetworkPlayer;
struct PlayerStatistics;
class wkITimer;

class svrOnlineStats {
public:
    static constexpr const char* kFileName = "Statistics.txt";
    static constexpr int kPlayerIds = 33;
    static constexpr double kSnapshotSeconds = 1.0;

    svrOnlineStats(svrServer& server, const wkITimer& timeSource);

    bool Init();
    void PlayerJoined(const svrNetworkPlayer& player);
    void PlayerLeft(const svrPlayer& player);
    void SetPlayerResults(const svrNetworkPlayer& player, const PlayerStatistics& results);
    void Snapshot();
    void Upload();

    bool IsEnabled() const { return enabled; }
    bool HasJoined(int id) const { return slots[id].joined; }
    bool HasResults(int id) const { return slots[id].hasResults; }
    // Where the report goes; the user folder unless a test names another file.
    void SetFile(std::filesystem::path path) { file = std::move(path); }
    const Platform::Online::StatsConnection& GetKit() const { return kit; }

private:
    struct Slot {
        bool joined = false;
        bool hasResults = false;
    };

    svrServer& server;
    kaScaledTimer clock;
    double lastSnapshot = 0;
    bool enabled = false;
    std::array<Slot, kPlayerIds> slots{};
    std::filesystem::path file;
    Platform::Online::StatsConnection kit;
};
