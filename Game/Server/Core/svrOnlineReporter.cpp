/*
 * Publishes the hosted game through the query kit, which asks its questions through callbacks that
 * Init installs. AddKeys tells the kit which keys exist, PlayerCount how many entries there are,
 * and ServerKey and PlayerKey read the answers from the server at the moment of asking. Until Init
 * has succeeded, the calls that drive the kit do nothing, so the server can make them without
 * checking. The closed flag, set when the level starts, changes the reported game mode.
 */
#include "Game/Server/Core/svrOnlineReporter.h"

#include "Game/Common/Net/PacketType.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Platform/Online/Keys.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Log.h"

#include <boost/format.hpp>

// The key that the online service issued for the game name. There is none built in: the host sets it in
// the user configuration when a service asks for one. Never written to a log.
Cfg::Var<std::string> sv_online_secret_key("sv_online_secret_key", std::string(),
                                           "Secret key of the game's online listing and statistics");

namespace {

using namespace Platform::Online;

// Ends with a label because OnAddError appends the service's own text directly to it.
constexpr const char* kAddErrorText = "Cannot create game - please check your network settings or go to "
                                      "readme.txt for more information.\nOnline Error: ";

} // namespace

// The version tag is built once from the protocol version; a version of 7 would give "qvh7".
svrOnlineReporter::svrOnlineReporter(svrServer& server)
    : server(server), versionText((boost::format("qvh%d") % kProtocolVersion).str()) {}

const std::string& svrOnlineReporter::SecretKey() {
    return sv_online_secret_key.Value();
}

// The address and the public flag are copied into the settings here, so the setters must be called
// before Init to affect the kit. The callbacks capture this, so the reporter must stay at its
// address while the kit can call them.
bool svrOnlineReporter::Init() {
    ReporterSettings settings;
    settings.localAddress = localAddress;
    settings.queryPort = kQueryPort;
    settings.gameName = kGameName;
    settings.secretKey = SecretKey();
    settings.isPublic = isPublic;
    ReporterCallbacks callbacks;
    callbacks.serverKey = [this](int key) { return ServerKey(key); };
    callbacks.playerKey = [this](int key, int index) { return PlayerKey(key, index); };
    // Teams have no keys and a count of 0, so every team question gets an empty answer.
    callbacks.teamKey = [](int, int) { return std::string(); };
    callbacks.keyList = [this](KeyKind kind) { return AddKeys(kind); };
    callbacks.count = [this](KeyKind kind) { return PlayerCount(kind); };
    callbacks.addError = [this](int code, const std::string& text) { OnAddError(code, text); };
    // On failure started stays false, which turns Think, StateChanged, MarkStarted and Shutdown
    // into no-ops.
    if (kit.Start(std::move(settings), std::move(callbacks)) != ReporterError::None) {
        SC_LOG(srv, Error) << "Failed to initialize Online frontend.";
        return false;
    }
    started = true;
    return true;
}

void svrOnlineReporter::Think() {
    if (started)
        kit.Think();
}

void svrOnlineReporter::StateChanged() {
    if (started)
        kit.StateChanged();
}

void svrOnlineReporter::MarkStarted() {
    if (!started)
        return;
    // Set before the kit is notified, so that a query answered during the notification already
    // says "closedplaying".
    closed = true;
    kit.StateChanged();
}

void svrOnlineReporter::Shutdown() {
    if (started)
        kit.Shutdown();
}

std::vector<int> svrOnlineReporter::AddKeys(KeyKind kind) const {
    switch (kind) {
    case KeyKind::Server:
        // Each key offered here has a case in ServerKey or PlayerKey; a key added only here would
        // be answered with an empty string.
        return {KeyGameMode, KeyHostName,   KeyGameVersion, KeyHostPort,
                KeyMapName,  KeyNumPlayers, KeyMaxPlayers,  KeyTimeLimit};
    case KeyKind::Player:
        return {KeyPlayer, KeyPing, KeyTeam};
    case KeyKind::Team:
        break;
    }
    return {};
}

std::string svrOnlineReporter::ServerKey(int key) const {
    switch (key) {
    case KeyHostName:
        return server.GetGameName();
    case KeyGameVersion:
        return versionText;
    case KeyHostPort:
        return std::to_string(kQueryPort);
    case KeyMapName:
        return server.GetMapName();
    case KeyNumPlayers:
        return std::to_string(server.CountNetworkPlayers());
    case KeyMaxPlayers:
        return std::to_string(server.GetMaxPlayers());
    case KeyGameMode:
        return closed ? "closedplaying" : "openwaiting";
    case KeyTimeLimit:
        return "0";
    default:
        return {};
    }
}

std::string svrOnlineReporter::PlayerKey(int key, int index) const {
    // Slot 0 is the population spawner's, so index i is the player of id i + 1.
    if (index < 0 || index + 1 >= static_cast<int>(svrServer::kPlayerSlots))
        return {};
    // Index 0 asks for player 1. The range check above comes first because the cast to a byte
    // would wrap a negative or large index onto another player's id.
    const svrPlayer* player = server.FindPlayer(static_cast<uint8_t>(index + 1));
    if (!player)
        return {};
    switch (key) {
    case KeyPlayer:
        return player->GetName();
    case KeyPing:
        return std::to_string(player->GetLatency());
    case KeyTeam:
        return std::to_string(player->GetSide());
    default:
        return {};
    }
}

int svrOnlineReporter::PlayerCount(KeyKind kind) const {
    return kind == KeyKind::Player ? server.CountNetworkPlayers() : 0;
}

void svrOnlineReporter::OnAddError(int code, const std::string& text) {
    SC_LOG(srv, Error) << "Error adding server " << code << ", " << text;
    const std::string message = kAddErrorText + text;
    kaNetPacket packet;
    // Every client gets the disconnect packet with the full text. The text is a named local, so
    // the pointer stays valid while the packet is built.
    server.SendToAll(BuildPackDisconnect(packet, DisconnectReason::OnlineService, message.c_str()));
}
