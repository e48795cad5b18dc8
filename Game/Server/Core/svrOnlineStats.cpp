/*
 * Collects the statistics of a hosted game in the kit and sends them once at the end. Init opens
 * the connection and creates the game with its two teams, joining players claim a slot, and
 * Snapshot and SetPlayerResults fill in values for claimed slots only. Upload sends the report if
 * some slot has results, then frees the game. The enabled flag spans the time from a successful
 * Init to Upload, and outside it the recording calls return at once.
 */
#include "Game/Server/Core/svrOnlineStats.h"

#include "Engine/Api/wkITimer.h"
#include "Game/Common/Net/PacketType.h"
#include "Game/Server/Core/svrOnlineReporter.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Platform/Online/Availability.h"
#include "Platform/Sleep.h"
#include "Stockpile/Folders.h"
#include "Stockpile/Log.h"

#include <boost/format.hpp>

namespace {

constexpr uint32_t kAvailabilityPollMs = 5;

enum Team : int { TeamGood = 1, TeamEvil = 2 };

} // namespace

svrOnlineStats::svrOnlineStats(svrServer& server, const wkITimer& timeSource)
    : server(server), clock(timeSource, kaScaledTimer::Reading::Time2, 1.0) {}

// Blocks the calling thread, sleeping between polls, until the availability check stops waiting.
bool svrOnlineStats::Init() {
    Platform::Online::AvailabilityCheck availability;
    availability.Start(svrOnlineReporter::kGameName);
    while (availability.Poll() == Platform::Online::Availability::Waiting)
        Platform::Sleep(kAvailabilityPollMs);
    // A path given through SetFile before this point wins over the user folder.
    if (file.empty()) {
        const std::filesystem::path folder = Folders::UserFolder();
        if (!folder.empty())
            file = folder / kFileName;
    }
    if (!kit.Open(file, svrOnlineReporter::kGameName, svrOnlineReporter::SecretKey())) {
        SC_LOG(srv, Error) << "OnlineStats: InitStatsConnection failed.";
        return false;
    }
    kit.NewGame();
    kit.AddTeam(TeamGood, "Good");
    kit.AddTeam(TeamEvil, "Evil");
    clock.Tick();
    // The baseline is the time of Init, so the first snapshot is due more than a second later.
    lastSnapshot = clock.GetTotal();
    // Set last, so a failed Open leaves every recording call inactive.
    enabled = true;
    return true;
}

void svrOnlineStats::PlayerJoined(const svrNetworkPlayer& player) {
    if (!enabled)
        return;
    slots[player.GetId() % kPlayerIds].joined = true;
    kit.AddPlayer(player.GetId(), player.GetName());
}

void svrOnlineStats::PlayerLeft(const svrPlayer& player) {
    const int id = player.GetId() % kPlayerIds;
    if (!enabled || !slots[id].joined)
        return;
    // Clears the results mark together with the joined mark, so a player who left no longer gives
    // Upload a reason to send.
    slots[id] = {};
    kit.RemovePlayer(player.GetId());
}

void svrOnlineStats::SetPlayerResults(const svrNetworkPlayer& player, const PlayerStatistics& r) {
    const int id = player.GetId() % kPlayerIds;
    // A player who never joined, or has already left, is ignored.
    if (!enabled || !slots[id].joined)
        return;
    const std::pair<const char*, uint32_t> counts[] = {
        {"numrecruited", r.numRecruited},
        {"numtrained", r.numTrained},
        {"numbattletrained", r.numBattleTrained},
        {"numupgraded", r.numUpgraded},
        {"maxunitsnum", r.maxUnitsNum},
        {"producednum", r.producedNum},
        {"killed", r.killed},
        {"lostunits", r.lostUnits},
        {"scrollspicked", r.scrollsPicked},
        {"scrollsused", r.scrollsUsed},
        {"buildingsacquired", r.buildingsAcquired},
        {"buildingsremodeled", r.buildingsRemodeled},
        {"buildingslost", r.buildingsLost},
        {"spiritavg", r.spiritAvg},
        {"spiritmax", r.spiritMax},
        {"foodavg", r.foodAvg},
        {"foodmax", r.foodMax},
        {"moneyavg", r.moneyAvg},
        {"moneymax", r.moneyMax},
        {"capavg", r.capAvg},
        {"capmax", r.capMax},
    };
    for (const auto& [key, value] : counts)
        kit.SetPlayerValue(id, key, static_cast<int>(value));
    // Passed as a double, unlike the counts around it, which go in as int.
    kit.SetPlayerValue(id, "gametime", static_cast<double>(r.gameTime));
    const std::pair<const char*, uint32_t> scores[] = {
        {"gameunits", r.gameUnits},         {"gamescores", r.gameScores},     {"unitscores", r.unitScores},
        {"economyscores", r.economyScores}, {"battlescores", r.battleScores}, {"apmavg", r.apmAvg},
    };
    for (const auto& [key, value] : scores)
        kit.SetPlayerValue(id, key, static_cast<int>(value));
    slots[id].hasResults = true;
}

void svrOnlineStats::Snapshot() {
    if (!enabled)
        return;
    clock.Tick();
    // Exactly one second is not enough: after a snapshot at 5.0, a call at 6.0 returns and one at
    // 6.1 goes on.
    if (!(clock.GetTotal() - lastSnapshot > kSnapshotSeconds))
        return;
    kit.SetServerValue("hostname", server.GetGameName());
    kit.SetServerValue("gamever", (boost::format("%1%") % kProtocolVersion).str());
    kit.SetServerValue("mapname", server.GetMapFileName());
    for (int id = 0; id < kPlayerIds; ++id) {
        const svrPlayer* player = server.FindPlayer(static_cast<uint8_t>(id));
        // Empty slots, players that are not network players and those not announced through
        // PlayerJoined are skipped.
        if (!player || player->GetPlayerType() != static_cast<uint32_t>(PlayerType::Network) ||
            !slots[id].joined)
            continue;
        kit.SetPlayerValue(id, "player", player->GetName());
        kit.SetPlayerValue(id, "team", static_cast<int>(player->GetSide()));
        // A snapshot alone marks the slot, so Upload sends a report even if SetPlayerResults was
        // never called for the player.
        slots[id].hasResults = true;
    }
    // Counts from now and not from the time the snapshot was due, so a long gap leads to one
    // snapshot and no burst to catch up.
    lastSnapshot = clock.GetTotal();
}

void svrOnlineStats::Upload() {
    if (!enabled)
        return;
    bool anyResults = false;
    for (const Slot& slot : slots)
        anyResults = anyResults || slot.hasResults;
    bool sent = false;
    if (anyResults) {
        // Must come before FreeGame, which gives up the game that the report describes.
        sent = kit.SendFinal();
        if (!sent) {
            SC_LOG(srv, Error) << "OnlineStats: Failed to upload stats.";
        }
    }
    kit.FreeGame();
    // The game is gone: nothing more is counted or sent.
    enabled = false;
    // HasJoined and HasResults answer false from here on.
    slots = {};
    if (sent) {
        SC_LOG(srv, Debug) << "OnlineStats: Stats was uploaded to Online server.";
    }
}
