// Everything the program tells the server: one packet per request, built on the stack and sent at once.
#include "clClientNet.h"

#include "Game/Client/Net/clRequestBuilders.h"

#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEffectManager.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Game/Client/Session/clIGameSession.h"
#include "Stockpile/CfgVar.h"

// The login code names the local player's record from this same variable, so the join request and
// the local lobby record agree as long as the setting does not change between the two.
extern Cfg::Var<std::string> cl_player_nickname;

namespace {

// PackClientEvent codes that the mission scripts can wait for.
enum ClientEvent : uint8_t {
    // A base value: SendCameraEvent adds the kind to it, so codes 1 to 3 are taken and the next
    // event starts at 4.
    CameraEdgeScroll = 1, // +1 camera rotation, +2 camera movement
    UnitSelected = 4,
    UnitClicked = 5,
    NumpadDigit0 = 6, // up to 15 for digit 9
};

constexpr int kCameraEventKinds = 3;
constexpr int kDigits = 10;
// Fills the value field of camera events, which have no unit to name. Numpad events send 0 there
// instead.
constexpr uint32_t kNoValue = 0xFFFFFFFF;

// PackUseAbilityRequest: what follows the ability name.
enum AbilityTarget : uint8_t { NoTarget = 0, TargetUnit = 1, TargetCell = 2 };

} // namespace

// The requests below go out through here. A missing connection gives false, so callers need no
// check of their own, and true means only that SendPacket returned true, not that the server
// granted the request.
bool clClientNet::Send(const kaNetPacket& packet) {
    return Connection && Connection->SendPacket(packet);
}

bool clClientNet::SendHello() {
    kaNetPacket packet;
    return Send(BuildPackHello(packet));
}

// The caller passes the time in because it stores the same reading in SyncSentMs, and the round
// trip in ClockSyncReply is measured from that value.
bool clClientNet::SendClockSync(uint32_t nowMs) {
    kaNetPacket packet;
    return Send(BuildPackClockSync(packet, nowMs));
}

// ClockSyncReply sends this after its last round, so JoinPassword has to be set by then;
// clConnectionManager::ConnectRemote hands it over before it connects.
bool clClientNet::SendJoinRequest() {
    kaNetPacket packet;
    return Send(BuildPackJoinRequest(packet, cl_player_nickname.Value(), JoinPassword));
}

// Answers with this client's own clock at the time of sending; the number that came with the ping
// is not echoed. ProcessPackPing returns this result as its own, so a failed send counts there as
// a failed packet.
bool clClientNet::SendPingReply() {
    kaNetPacket packet;
    return Send(BuildPackPingReply(packet, NowMs()));
}

bool clClientNet::SendLevelLoaded() {
    kaNetPacket packet;
    return Send(BuildPackLevelLoaded(packet));
}

bool clClientNet::SendLobbyPlayer(uint8_t playerId, uint8_t side, uint8_t flags, const std::string& name) {
    // State is InLobby only between an accepted join and the level start; at other times nothing
    // is sent.
    if (State != ClientNetState::InLobby)
        return false;
    kaNetPacket packet;
    return Send(BuildPackLobbyPlayer(packet, playerId, side, flags, name));
}

// The end of the last game paused the effects; the host's start resumes them before the level loads.
bool clClientNet::SendStartGameRequest() {
    // Checked before the effects are touched: without a connection no level start can follow, and
    // the effects stay paused. Clients that did not host resume theirs in ProcessPackStartLevel.
    if (!Connection)
        return false;
    if (wkIGraphicsDevice* device = core.GetGraphicsDevice())
        if (wkIEffectManager* effects = device->GetEffectManager())
            effects->SetPaused(false);
    kaNetPacket packet;
    return Send(BuildPackStartGameRequest(packet));
}

bool clClientNet::SendUnitMoveRequest(uint32_t id, uint8_t replace, uint8_t flag, NetPoint cell,
                                      uint8_t attackMove, uint16_t group) {
    kaNetPacket packet;
    return Send(BuildPackUnitMoveRequest(packet, id, replace, flag, cell, attackMove, group));
}

bool clClientNet::SendUnitPatrolRequest(uint32_t id, NetPoint cell, uint16_t group) {
    kaNetPacket packet;
    return Send(BuildPackUnitPatrolRequest(packet, id, cell, group));
}

bool clClientNet::SendUnitStopRequest(uint32_t id) {
    kaNetPacket packet;
    return Send(BuildPackUnitStopRequest(packet, id));
}

bool clClientNet::SendUnitAttackRequest(uint32_t id, uint32_t targetId, uint8_t replace) {
    kaNetPacket packet;
    return Send(BuildPackUnitAttackRequest(packet, id, targetId, replace));
}

bool clClientNet::SendUnitEnterRequest(uint32_t id, uint8_t playerId, uint32_t targetId, uint8_t replace,
                                       uint8_t value) {
    kaNetPacket packet;
    return Send(BuildPackUnitEnterRequest(packet, id, playerId, targetId, replace, value));
}

bool clClientNet::SendUnitLeaveRequest(uint32_t id, uint8_t playerId, uint32_t leaveValue) {
    kaNetPacket packet;
    return Send(BuildPackUnitLeaveRequest(packet, id, playerId, leaveValue));
}

bool clClientNet::SendUseItemRequest(uint32_t id, uint32_t target) {
    kaNetPacket packet;
    return Send(BuildPackUseItemRequest(packet, id, target));
}

// The player number is the one the join reply assigned, so this makes sense only after
// ProcessPackJoinReply has stored it. The upgrade and abandon requests rely on it too, while enter
// and leave take the number from their caller.
bool clClientNet::SendUnitChangeRequest(uint32_t id, uint32_t code) {
    kaNetPacket packet;
    return Send(BuildPackUnitChangeRequest(packet, id, code, LocalPlayerId));
}

bool clClientNet::SendUnitUpgradeRequest(uint32_t id, uint32_t upgradeIndex) {
    kaNetPacket packet;
    return Send(BuildPackUnitUpgradeRequest(packet, id, upgradeIndex, LocalPlayerId));
}

bool clClientNet::SendUnitCancelRequest(uint32_t id, uint32_t entry, uint8_t flag) {
    kaNetPacket packet;
    return Send(BuildPackUnitCancelRequest(packet, id, entry, flag));
}

bool clClientNet::SendAbandonRequest(uint32_t buildingId) {
    kaNetPacket packet;
    return Send(BuildPackAbandonRequest(packet, buildingId, LocalPlayerId));
}

namespace {

// Writes the part shared by the three ability requests, with the flag ahead of the name although
// the parameters come the other way round. The last byte announces what the caller must append:
// nothing for 0, a 32-bit unit id for 1, a point for 2. Ability "a" of unit 7 with flag 0 on unit
// 9 goes out as 7, 0, "a", 1, 9.
void BeginAbilityRequest(kaNetPacket& packet, uint32_t id, const std::string& name, uint8_t flag,
                         AbilityTarget target) {
    packet.Begin(PackUseAbilityRequest);
    packet.WriteU32(id);
    packet.WriteU8(flag);
    packet.WriteString(name);
    packet.WriteU8(target);
}

} // namespace

bool clClientNet::SendUseAbility(uint32_t id, const std::string& name, uint8_t flag) {
    kaNetPacket packet;
    BeginAbilityRequest(packet, id, name, flag, NoTarget);
    return Send(packet);
}

bool clClientNet::SendUseAbilityOnUnit(uint32_t id, const std::string& name, uint8_t flag,
                                       uint32_t targetId) {
    kaNetPacket packet;
    BeginAbilityRequest(packet, id, name, flag, TargetUnit);
    // Has to match TargetUnit above: a reader that goes by the target byte expects exactly this
    // field next.
    packet.WriteU32(targetId);
    return Send(packet);
}

bool clClientNet::SendUseAbilityAtPoint(uint32_t id, const std::string& name, uint8_t flag, NetPoint cell) {
    kaNetPacket packet;
    BeginAbilityRequest(packet, id, name, flag, TargetCell);
    packet.WritePoint(cell);
    return Send(packet);
}

bool clClientNet::SendRepairRequest(uint32_t buildingId) {
    kaNetPacket packet;
    return Send(BuildPackRepairRequest(packet, buildingId));
}

bool clClientNet::SendTrainUnitRequest(uint32_t buildingId, uint32_t listIndex) {
    kaNetPacket packet;
    return Send(BuildPackTrainUnitRequest(packet, buildingId, listIndex));
}

bool clClientNet::SendBuyItemRequest(uint32_t buildingId, uint32_t listIndex) {
    kaNetPacket packet;
    return Send(BuildPackBuyItemRequest(packet, buildingId, listIndex));
}

// The sender is the caller's choice and is not filled in from LocalPlayerId. The channel travels
// only in this direction; ProcessPackChat reads just a sender and a text.
bool clClientNet::SendChat(uint8_t senderId, uint8_t channel, const std::string& text) {
    kaNetPacket packet;
    return Send(BuildPackChat(packet, senderId, channel, text));
}

bool clClientNet::SendUnitFollowRequest(uint32_t id, uint32_t targetId, uint8_t replace) {
    kaNetPacket packet;
    return Send(BuildPackUnitFollowRequest(packet, id, targetId, replace));
}

bool clClientNet::SendUseItemAtPointRequest(uint32_t itemSlot, NetPoint cell) {
    kaNetPacket packet;
    return Send(BuildPackUseItemAtPointRequest(packet, itemSlot, cell));
}

// The gate for the four event helpers below: until ClientEventsRequested is set they send nothing
// and return false, so false does not have to mean a broken connection.
bool clClientNet::SendClientEvent(uint8_t code, uint32_t value) {
    if (!ClientEventsRequested)
        return false;
    kaNetPacket packet;
    return Send(BuildPackClientEvent(packet, code, value));
}

bool clClientNet::SendCameraEvent(int kind) {
    // Keeps the sum within the camera codes: kind 2 becomes 3, but kind 3 would become 4 and
    // arrive as UnitSelected.
    if (kind < 0 || kind >= kCameraEventKinds)
        return false;
    return SendClientEvent(static_cast<uint8_t>(CameraEdgeScroll + kind), kNoValue);
}

bool clClientNet::SendUnitSelectedEvent(uint32_t id) {
    return SendClientEvent(UnitSelected, id);
}

bool clClientNet::SendUnitClickedEvent(uint32_t id) {
    return SendClientEvent(UnitClicked, id);
}

bool clClientNet::SendNumpadEvent(int digit) {
    // Digit 9 becomes 15, the last numpad code; a larger digit would run past the listed codes,
    // and a negative one would fall into the unit events.
    if (digit < 0 || digit >= kDigits)
        return false;
    return SendClientEvent(static_cast<uint8_t>(NumpadDigit0 + digit), 0);
}

bool clClientNet::SendCheatResources(uint32_t kind, uint8_t increase) {
    kaNetPacket packet;
    return Send(BuildPackCheatResources(packet, kind, increase));
}

bool clClientNet::SendGameSpeedRequest(float speed) {
    kaNetPacket packet;
    return Send(BuildPackGameSpeedRequest(packet, speed));
}

bool clClientNet::SendPauseRequest(uint8_t flag) {
    // The limit holds only in a multiplayer game that is running. At speed zero the request goes
    // out whatever the count, so a player who has used up the pauses can still end one.
    if (session.IsMultiplayerGame() && session.GetGameSpeed() != 0.0f &&
        session.GetLocalPauseCount() >= kPausesPerPlayer) {
        session.ShowMessage(kNoMorePausesText);
        // True although no packet went out: the player has been told, and the caller cannot
        // distinguish this from a sent request.
        return true;
    }
    kaNetPacket packet;
    return Send(BuildPackPauseRequest(packet, flag));
}

namespace {

// The count goes first so that the reader knows where the list ends: units 5 and 9 are written as
// 2, 5, 9, and an empty list as a single 0.
void WriteIds(kaNetPacket& packet, const std::vector<uint32_t>& ids) {
    packet.WriteU32(static_cast<uint32_t>(ids.size()));
    for (const uint32_t id : ids)
        packet.WriteU32(id);
}

// Without a window there is no camera, and the view is saved at the origin.
void WriteCamera(kaNetPacket& packet, wkICore& core) {
    wkIGraphicsDevice* device = core.GetGraphicsDevice();
    const wkICamera* camera = device ? device->GetCamera() : nullptr;
    const wkPoint3 eye = camera ? camera->GetPosition() : wkPoint3{};
    const wkAngles angles = camera ? camera->GetAngles() : wkAngles{};
    // All five floats are written with or without a camera, so the fields that follow keep their
    // place in the packet.
    packet.WriteFloat(eye.x);
    packet.WriteFloat(eye.y);
    packet.WriteFloat(eye.z);
    packet.WriteFloat(angles.pitch);
    packet.WriteFloat(angles.yaw);
}

} // namespace

bool clClientNet::SendSaveGameRequest(const std::string& name) {
    // Send would refuse as well, but this spares collecting the selection and the groups for a
    // packet that cannot leave.
    if (!Connection)
        return false;
    const std::vector<uint32_t> selection = session.GetSelection();
    const std::vector<clIGameSession::ControlGroup> groups = session.GetControlGroups();
    kaNetPacket packet;
    packet.Begin(PackSaveGameRequest);
    packet.WriteString(name);
    WriteCamera(packet, core);
    WriteIds(packet, selection);
    // Each group is its number followed by its own counted list. A single group 3 with units 5 and
    // 9 gives 1, 3, 2, 5, 9; a group without units still writes its number and a 0.
    packet.WriteU32(static_cast<uint32_t>(groups.size()));
    for (const clIGameSession::ControlGroup& group : groups) {
        packet.WriteU32(group.number);
        WriteIds(packet, group.units);
    }
    return Send(packet);
}

bool clClientNet::SendUnitAutoAbilities(uint32_t id, uint8_t flag) {
    kaNetPacket packet;
    return Send(BuildPackUnitAutoAbilities(packet, id, flag));
}

bool clClientNet::SendUnitRallyRequest(uint32_t buildingId, uint32_t targetId, NetPoint cell) {
    kaNetPacket packet;
    return Send(BuildPackUnitRallyRequest(packet, buildingId, targetId, cell));
}

bool clClientNet::SendUnitAggressive(uint32_t id, uint8_t flag) {
    kaNetPacket packet;
    return Send(BuildPackUnitAggressive(packet, id, flag));
}

// An empty list is sent too, as a count of 0, so the server can learn that no hint is active.
bool clClientNet::SendActiveHints(const std::vector<uint32_t>& hintIds) {
    kaNetPacket packet;
    packet.Begin(PackActiveHints);
    WriteIds(packet, hintIds);
    return Send(packet);
}
