// Everything the program tells the server: one packet per request, built on the stack and sent at once.
#include "clClientNet.h"

#include "Stockpile/CfgVar.h"

extern Cfg::Var<std::string> cl_player_nickname;

namespace {

// PackClientEvent codes that the mission scripts can wait for.
enum ClientEvent : uint8_t {
    CameraEdgeScroll = 1, // +1 camera rotation, +2 camera movement
    UnitSelected = 4,
    UnitClicked = 5,
    NumpadDigit0 = 6, // up to 15 for digit 9
};

constexpr int kCameraEventKinds = 3;
constexpr int kDigits = 10;
constexpr uint32_t kNoValue = 0xFFFFFFFF;

// PackUseAbilityRequest: what follows the ability name.
enum AbilityTarget : uint8_t { NoTarget = 0, TargetUnit = 1, TargetCell = 2 };

} // namespace

bool clClientNet::Send(const kaNetPacket& packet) {
    return connection && connection->SendPacket(packet);
}

bool clClientNet::SendHello() {
    kaNetPacket packet;
    packet.Begin(PackHello);
    packet.WriteU32(kProtocolVersion);
    return Send(packet);
}

bool clClientNet::SendClockSync(uint32_t nowMs) {
    kaNetPacket packet;
    packet.Begin(PackClockSync);
    packet.WriteU32(nowMs);
    return Send(packet);
}

bool clClientNet::SendJoinRequest() {
    kaNetPacket packet;
    packet.Begin(PackJoinRequest);
    packet.WriteString(cl_player_nickname.Value());
    packet.WriteString(joinPassword);
    return Send(packet);
}

bool clClientNet::SendPingReply() {
    kaNetPacket packet;
    packet.Begin(PackPingReply);
    packet.WriteU32(NowMs());
    return Send(packet);
}

bool clClientNet::SendLevelLoaded() {
    kaNetPacket packet;
    packet.Begin(PackLevelLoaded);
    return Send(packet);
}

bool clClientNet::SendLobbyPlayer(uint8_t playerId, uint8_t side, uint8_t flags, const std::string& name) {
    if (state != ClientNetState::InLobby)
        return false;
    kaNetPacket packet;
    packet.Begin(PackLobbyPlayer);
    packet.WriteU8(playerId);
    packet.WriteU8(side);
    packet.WriteU8(flags);
    packet.WriteString(name);
    return Send(packet);
}

bool clClientNet::SendStartGameRequest() {
    kaNetPacket packet;
    packet.Begin(PackStartGameRequest);
    return Send(packet);
}

bool clClientNet::SendUnitMoveRequest(uint32_t id, uint8_t replace, uint8_t flag, NetPoint cell,
                                      uint8_t attackMove, uint16_t group) {
    kaNetPacket packet;
    packet.Begin(PackUnitMoveRequest);
    packet.WriteU32(id);
    packet.WriteU8(replace);
    packet.WriteU8(flag);
    packet.WritePoint(cell);
    packet.WriteU8(attackMove);
    packet.WriteU16(group);
    return Send(packet);
}

bool clClientNet::SendUnitPatrolRequest(uint32_t id, NetPoint cell, uint16_t group) {
    kaNetPacket packet;
    packet.Begin(PackUnitPatrolRequest);
    packet.WriteU32(id);
    packet.WritePoint(cell);
    packet.WriteU16(group);
    return Send(packet);
}

bool clClientNet::SendUnitStopRequest(uint32_t id) {
    kaNetPacket packet;
    packet.Begin(PackUnitStopRequest);
    packet.WriteU32(id);
    return Send(packet);
}

bool clClientNet::SendUnitAttackRequest(uint32_t id, uint32_t targetId, uint8_t replace) {
    kaNetPacket packet;
    packet.Begin(PackUnitAttackRequest);
    packet.WriteU32(id);
    packet.WriteU32(targetId);
    packet.WriteU8(replace);
    return Send(packet);
}

bool clClientNet::SendUnitEnterRequest(uint32_t id, uint8_t playerId, uint32_t targetId, uint8_t replace,
                                       uint8_t value) {
    kaNetPacket packet;
    packet.Begin(PackUnitEnterRequest);
    packet.WriteU32(id);
    packet.WriteU8(playerId);
    packet.WriteU32(targetId);
    packet.WriteU8(replace);
    packet.WriteU8(value);
    return Send(packet);
}

bool clClientNet::SendUnitLeaveRequest(uint32_t id, uint8_t playerId, uint32_t leaveValue) {
    kaNetPacket packet;
    packet.Begin(PackUnitLeaveRequest);
    packet.WriteU32(id);
    packet.WriteU8(playerId);
    packet.WriteU32(leaveValue);
    return Send(packet);
}

bool clClientNet::SendUseItemRequest(uint32_t id, uint32_t target) {
    kaNetPacket packet;
    packet.Begin(PackUseItemRequest);
    packet.WriteU32(id);
    packet.WriteU32(target);
    return Send(packet);
}

bool clClientNet::SendUnitChangeRequest(uint32_t id, uint32_t code) {
    kaNetPacket packet;
    packet.Begin(PackUnitChangeRequest);
    packet.WriteU32(id);
    packet.WriteU32(code);
    packet.WriteU8(localPlayerId);
    return Send(packet);
}

bool clClientNet::SendUnitUpgradeRequest(uint32_t id, uint32_t upgradeIndex) {
    kaNetPacket packet;
    packet.Begin(PackUnitUpgradeRequest);
    packet.WriteU32(id);
    packet.WriteU32(upgradeIndex);
    packet.WriteU8(localPlayerId);
    return Send(packet);
}

bool clClientNet::SendUnitCancelRequest(uint32_t id, uint32_t entry, uint8_t flag) {
    kaNetPacket packet;
    packet.Begin(PackUnitCancelRequest);
    packet.WriteU32(id);
    packet.WriteU32(entry);
    packet.WriteU8(flag);
    return Send(packet);
}

bool clClientNet::SendAbandonRequest(uint32_t buildingId) {
    kaNetPacket packet;
    packet.Begin(PackAbandonRequest);
    packet.WriteU32(buildingId);
    packet.WriteU8(localPlayerId);
    return Send(packet);
}

namespace {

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
    packet.Begin(PackRepairRequest);
    packet.WriteU32(buildingId);
    return Send(packet);
}

bool clClientNet::SendTrainUnitRequest(uint32_t buildingId, uint32_t listIndex) {
    kaNetPacket packet;
    packet.Begin(PackTrainUnitRequest);
    packet.WriteU32(buildingId);
    packet.WriteU32(listIndex);
    return Send(packet);
}

bool clClientNet::SendBuyItemRequest(uint32_t buildingId, uint32_t listIndex) {
    kaNetPacket packet;
    packet.Begin(PackBuyItemRequest);
    packet.WriteU32(buildingId);
    packet.WriteU32(listIndex);
    return Send(packet);
}

bool clClientNet::SendChat(uint8_t senderId, uint8_t channel, const std::string& text) {
    kaNetPacket packet;
    packet.Begin(PackChat);
    packet.WriteU8(senderId);
    packet.WriteU8(channel);
    packet.WriteString(text);
    return Send(packet);
}

bool clClientNet::SendUnitFollowRequest(uint32_t id, uint32_t targetId, uint8_t replace) {
    kaNetPacket packet;
    packet.Begin(PackUnitFollowRequest);
    packet.WriteU32(id);
    packet.WriteU32(targetId);
    packet.WriteU8(replace);
    return Send(packet);
}

bool clClientNet::SendUseItemAtPointRequest(uint32_t itemSlot, NetPoint cell) {
    kaNetPacket packet;
    packet.Begin(PackUseItemAtPointRequest);
    packet.WriteU32(itemSlot);
    packet.WritePoint(cell);
    return Send(packet);
}

bool clClientNet::SendClientEvent(uint8_t code, uint32_t value) {
    if (!clientEventsRequested)
        return false;
    kaNetPacket packet;
    packet.Begin(PackClientEvent);
    packet.WriteU8(code);
    packet.WriteU32(value);
    return Send(packet);
}

bool clClientNet::SendCameraEvent(int kind) {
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
    if (digit < 0 || digit >= kDigits)
        return false;
    return SendClientEvent(static_cast<uint8_t>(NumpadDigit0 + digit), 0);
}

bool clClientNet::SendCheatResources(uint32_t kind, uint8_t increase) {
    kaNetPacket packet;
    packet.Begin(PackCheatResources);
    packet.WriteU32(kind);
    packet.WriteU8(increase);
    return Send(packet);
}

bool clClientNet::SendGameSpeedRequest(float speed) {
    kaNetPacket packet;
    packet.Begin(PackGameSpeedRequest);
    packet.WriteFloat(speed);
    return Send(packet);
}

bool clClientNet::SendUnitAutoAbilities(uint32_t id, uint8_t flag) {
    kaNetPacket packet;
    packet.Begin(PackUnitAutoAbilities);
    packet.WriteU32(id);
    packet.WriteU8(flag);
    return Send(packet);
}

bool clClientNet::SendUnitRallyRequest(uint32_t buildingId, uint32_t targetId, NetPoint cell) {
    kaNetPacket packet;
    packet.Begin(PackUnitRallyRequest);
    packet.WriteU32(buildingId);
    packet.WriteU32(targetId);
    packet.WritePoint(cell);
    return Send(packet);
}

bool clClientNet::SendUnitAggressive(uint32_t id, uint8_t flag) {
    kaNetPacket packet;
    packet.Begin(PackUnitAggressive);
    packet.WriteU32(id);
    packet.WriteU8(flag);
    return Send(packet);
}

bool clClientNet::SendActiveHints(const std::vector<uint32_t>& hintIds) {
    kaNetPacket packet;
    packet.Begin(PackActiveHints);
    packet.WriteU32(static_cast<uint32_t>(hintIds.size()));
    for (const uint32_t id : hintIds)
        packet.WriteU32(id);
    return Send(packet);
}
