#include "Game/Server/Core/svrMessageBuilders.h"

namespace {

void WriteFlag(kaNetPacket& packet, bool flag) {
    packet.WriteU8(flag ? 1 : 0);
}
void WriteId(kaNetPacket& packet, int32_t id) {
    packet.WriteU32(static_cast<uint32_t>(id));
}
void WriteByte(kaNetPacket& packet, uint32_t value) {
    packet.WriteU8(static_cast<uint8_t>(value & 0xFF));
}

kaNetPacket& BuildAbilityEffect(kaNetPacket& packet, PacketType type, int32_t unitId, std::string_view effect,
                                int32_t targetId, NetPoint cell) {
    packet.Begin(type);
    WriteId(packet, unitId);
    packet.WriteString(effect);
    WriteId(packet, targetId);
    packet.WritePoint(cell);
    return packet;
}

} // namespace

kaNetPacket& BuildPackDisconnect(kaNetPacket& packet, DisconnectReason reason, const char* text) {
    packet.Begin(PackDisconnect);
    packet.WriteU8(static_cast<uint8_t>(reason));
    if (text)
        packet.WriteString(text);
    return packet;
}

kaNetPacket& BuildPackLobbyPlayer(kaNetPacket& packet, uint32_t playerId, uint32_t side, uint32_t flags,
                                  std::string_view name) {
    packet.Begin(PackLobbyPlayer);
    WriteByte(packet, playerId);
    WriteByte(packet, side);
    WriteByte(packet, flags);
    packet.WriteString(name);
    return packet;
}

kaNetPacket& BuildPackUnitAttack(kaNetPacket& packet, int32_t attackerId, int32_t targetId, NetPoint cell) {
    packet.Begin(PackUnitAttack);
    WriteId(packet, attackerId);
    WriteId(packet, targetId);
    packet.WritePoint(cell);
    return packet;
}

kaNetPacket& BuildPackUnitBurst(kaNetPacket& packet, int32_t unitId) {
    packet.Begin(PackUnitBurst);
    WriteId(packet, unitId);
    return packet;
}

kaNetPacket& BuildPackUnitAttribute(kaNetPacket& packet, int32_t unitId, UnitAttribute kind, double value) {
    packet.Begin(PackUnitAttribute);
    WriteId(packet, unitId);
    packet.WriteU8(static_cast<uint8_t>(kind));
    packet.WriteFloat(static_cast<float>(value));
    return packet;
}

kaNetPacket& BuildPackUnitRemove(kaNetPacket& packet, bool removed, int32_t unitId, bool flag,
                                 uint32_t owner) {
    packet.Begin(PackUnitRemove);
    WriteFlag(packet, removed);
    WriteId(packet, unitId);
    WriteFlag(packet, flag);
    WriteByte(packet, owner);
    return packet;
}

kaNetPacket& BuildPackPlaySound(kaNetPacket& packet, uint32_t unit, float x, float y, float z,
                                std::string_view sound, int32_t sourceUnitId, uint32_t value) {
    packet.Begin(PackPlaySound);
    packet.WriteU32(unit);
    packet.WriteFloat(x);
    packet.WriteFloat(y);
    packet.WriteFloat(z);
    packet.WriteString(sound);
    WriteId(packet, sourceUnitId);
    packet.WriteU32(value);
    return packet;
}

kaNetPacket& BuildPackUnitEnterBuilding(kaNetPacket& packet, int32_t unitId, int32_t buildingId) {
    packet.Begin(PackUnitEnterBuilding);
    WriteId(packet, unitId);
    WriteId(packet, buildingId);
    return packet;
}

kaNetPacket& BuildPackUnitExit(kaNetPacket& packet, int32_t unitId, NetPoint cell, int32_t buildingId) {
    packet.Begin(PackUnitExit);
    WriteId(packet, unitId);
    packet.WritePoint(cell);
    WriteId(packet, buildingId);
    return packet;
}

kaNetPacket& BuildPackUnitItemTimer(kaNetPacket& packet, int32_t unitId, uint32_t slot, double value) {
    packet.Begin(PackUnitItemTimer);
    WriteId(packet, unitId);
    packet.WriteU32(slot);
    packet.WriteFloat(static_cast<float>(value));
    return packet;
}

kaNetPacket& BuildPackUnitUpgrade(kaNetPacket& packet, uint32_t kind, int32_t id, uint32_t owner,
                                  uint32_t templateId, NetPoint cell, float a, float b, float c, uint32_t d) {
    packet.Begin(PackUnitUpgrade);
    packet.WriteU32(kind);
    WriteId(packet, id);
    WriteByte(packet, owner);
    packet.WriteU32(templateId);
    packet.WritePoint(cell);
    packet.WriteFloat(a);
    packet.WriteFloat(b);
    packet.WriteFloat(c);
    packet.WriteU32(d);
    return packet;
}

kaNetPacket& BuildPackUnitCancel(kaNetPacket& packet, int32_t unitId, uint32_t entryId, bool flag) {
    packet.Begin(PackUnitCancel);
    WriteId(packet, unitId);
    packet.WriteU32(entryId);
    WriteFlag(packet, flag);
    return packet;
}

kaNetPacket& BuildPackAbilityEffectStart(kaNetPacket& packet, int32_t unitId, std::string_view effect,
                                         int32_t targetId, NetPoint cell) {
    return BuildAbilityEffect(packet, PackAbilityEffectStart, unitId, effect, targetId, cell);
}

kaNetPacket& BuildPackAbilityEffectStop(kaNetPacket& packet, int32_t unitId, std::string_view effect,
                                        int32_t targetId, NetPoint cell) {
    return BuildAbilityEffect(packet, PackAbilityEffectStop, unitId, effect, targetId, cell);
}

kaNetPacket& BuildPackAbilityState(kaNetPacket& packet, int32_t unitId, std::string_view ability,
                                   int32_t targetId, NetPoint cell, float activeLeft, float cooldownLeft,
                                   uint32_t value, bool over) {
    packet.Begin(PackAbilityState);
    WriteId(packet, unitId);
    packet.WriteString(ability);
    WriteId(packet, targetId);
    packet.WritePoint(cell);
    packet.WriteFloat(activeLeft);
    packet.WriteFloat(cooldownLeft);
    packet.WriteU32(value);
    WriteFlag(packet, over);
    return packet;
}

kaNetPacket& BuildPackSaveFinished(kaNetPacket& packet, uint32_t code, std::string_view message) {
    packet.Begin(PackSaveFinished);
    WriteByte(packet, code);
    packet.WriteString(message);
    return packet;
}

kaNetPacket& BuildPackGameSpeed(kaNetPacket& packet, double speed, uint32_t playerId, bool start) {
    packet.Begin(PackGameSpeed);
    packet.WriteFloat(static_cast<float>(speed));
    WriteByte(packet, playerId);
    WriteFlag(packet, start);
    return packet;
}

kaNetPacket& BuildPackProductionQueue(kaNetPacket& packet, uint32_t kind, int32_t buildingId,
                                      uint32_t templateId, uint32_t entryId, int32_t newUnitId,
                                      double timeLeft) {
    packet.Begin(PackProductionQueue);
    packet.WriteU32(kind);
    WriteId(packet, buildingId);
    packet.WriteU32(templateId);
    packet.WriteU32(entryId);
    WriteId(packet, newUnitId);
    packet.WriteFloat(static_cast<float>(timeLeft));
    return packet;
}

kaNetPacket& BuildPackUnitItemAdd(kaNetPacket& packet, int32_t unitId, uint32_t itemId, uint32_t slot,
                                  uint32_t value) {
    packet.Begin(PackUnitItemAdd);
    WriteId(packet, unitId);
    packet.WriteU32(itemId);
    packet.WriteU32(slot);
    packet.WriteU32(value);
    return packet;
}

kaNetPacket& BuildPackInfluenceState(kaNetPacket& packet, int32_t unitId, uint32_t kind, bool active) {
    packet.Begin(PackInfluenceState);
    WriteId(packet, unitId);
    WriteByte(packet, kind);
    WriteFlag(packet, active);
    return packet;
}

kaNetPacket& BuildPackMessage(kaNetPacket& packet, uint32_t messageId, bool messageBox, NetPoint cell) {
    packet.Begin(PackMessage);
    packet.WriteU32(messageId);
    WriteFlag(packet, messageBox);
    packet.WritePoint(cell);
    return packet;
}

kaNetPacket& BuildPackUnitChanged(kaNetPacket& packet, int32_t unitId, uint32_t newOwner) {
    packet.Begin(PackUnitChanged);
    WriteId(packet, unitId);
    WriteByte(packet, newOwner);
    return packet;
}

kaNetPacket& BuildPackUnitOccupants(kaNetPacket& packet, int32_t containerId,
                                    std::span<const uint32_t> inside) {
    packet.Begin(PackUnitOccupants);
    WriteId(packet, containerId);
    packet.WriteU32(static_cast<uint32_t>(inside.size()));
    for (const uint32_t id : inside)
        packet.WriteU32(id);
    return packet;
}

kaNetPacket& BuildPackItemSlotFilled(kaNetPacket& packet, uint32_t slot) {
    packet.Begin(PackItemSlotFilled);
    packet.WriteU32(slot);
    return packet;
}

kaNetPacket& BuildPackUnitItemRemove(kaNetPacket& packet, int32_t unitId, uint32_t slot) {
    packet.Begin(PackUnitItemRemove);
    WriteId(packet, unitId);
    packet.WriteU32(slot);
    return packet;
}

kaNetPacket& BuildPackUnitLand(kaNetPacket& packet, int32_t unitId, bool flag1, bool flag2, bool flag3) {
    packet.Begin(PackUnitLand);
    WriteId(packet, unitId);
    WriteFlag(packet, flag1);
    WriteFlag(packet, flag2);
    WriteFlag(packet, flag3);
    return packet;
}

kaNetPacket& BuildPackUnitAutoAbilities(kaNetPacket& packet, int32_t unitId, bool on) {
    packet.Begin(PackUnitAutoAbilities);
    WriteId(packet, unitId);
    WriteFlag(packet, on);
    return packet;
}

kaNetPacket& BuildPackUnitRecruit(kaNetPacket& packet, int32_t unitId, std::string_view ability,
                                  uint32_t value) {
    packet.Begin(PackUnitRecruit);
    WriteId(packet, unitId);
    packet.WriteString(ability);
    packet.WriteU32(value);
    return packet;
}

kaNetPacket& BuildPackUnitAggressive(kaNetPacket& packet, int32_t unitId, bool on) {
    packet.Begin(PackUnitAggressive);
    WriteId(packet, unitId);
    WriteFlag(packet, on);
    return packet;
}

kaNetPacket& BuildPackTick(kaNetPacket& packet) {
    packet.Begin(PackTick);
    return packet;
}

kaNetPacket& BuildPackGameStart(kaNetPacket& packet) {
    packet.Begin(PackGameStart);
    return packet;
}

kaNetPacket& BuildPackPlayerLeft(kaNetPacket& packet, uint32_t playerId) {
    packet.Begin(PackPlayerLeft);
    WriteByte(packet, playerId);
    return packet;
}

kaNetPacket& BuildPackPing(kaNetPacket& packet, uint32_t clockDrift) {
    packet.Begin(PackPing);
    packet.WriteU32(clockDrift);
    return packet;
}

kaNetPacket& BuildPackRequestClientEvents(kaNetPacket& packet, int32_t mask) {
    packet.Begin(PackRequestClientEvents);
    WriteByte(packet, static_cast<uint32_t>(mask));
    return packet;
}

kaNetPacket& BuildPackUnitRepair(kaNetPacket& packet, int32_t buildingId) {
    packet.Begin(PackUnitRepair);
    WriteId(packet, buildingId);
    return packet;
}

kaNetPacket& BuildPackRallyPoint(kaNetPacket& packet, int32_t buildingId, NetPoint cell) {
    packet.Begin(PackRallyPoint);
    WriteId(packet, buildingId);
    packet.WritePoint(cell);
    return packet;
}

kaNetPacket& BuildPackRallyTarget(kaNetPacket& packet, int32_t buildingId, int32_t targetId) {
    packet.Begin(PackRallyTarget);
    WriteId(packet, buildingId);
    WriteId(packet, targetId);
    return packet;
}

kaNetPacket& BuildPackItemSlotCleared(kaNetPacket& packet, uint32_t slot) {
    packet.Begin(PackItemSlotCleared);
    packet.WriteU32(slot);
    return packet;
}
