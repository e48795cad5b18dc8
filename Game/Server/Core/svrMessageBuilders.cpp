/*
 * Turns server events into packets for the clients: each builder hands the caller's frame to
 * Compose with a packet type and the fields, then gives the same frame back so that the call can
 * sit inside a send. The order of the arguments to Compose is the layout of the payload, so
 * reordering them here changes what the receiver reads. Values are also narrowed here, player ids
 * and small codes by LowByte and doubles by a cast to float. Two builders keep writing after
 * Compose, one for an optional text and one for a list of ids. No state is kept between calls.
 */
#include "Game/Server/Core/svrMessageBuilders.h"

namespace {

// A player id, side, flag set or code travels as its low byte.
uint8_t LowByte(uint32_t value) {
    // The mask drops everything above bit 7: 255 stays 255, 256 becomes 0, and the unsigned form
    // of -1 becomes 255. Only values from 0 to 255 arrive unchanged.
    return static_cast<uint8_t>(value & 0xFF);
}

} // namespace

kaNetPacket& BuildPackDisconnect(kaNetPacket& packet, DisconnectReason reason, const char* text) {
    // Compose starts the frame with the type, so it must run before the text is appended.
    packet.Compose(PackDisconnect, static_cast<uint8_t>(reason));
    // Only null leaves the text out; an empty string still reaches WriteString.
    if (text)
        packet.WriteString(text);
    return packet;
}

kaNetPacket& BuildPackLobbyPlayer(kaNetPacket& packet, uint32_t playerId, uint32_t side, uint32_t flags,
                                  std::string_view name) {
    // The three numbers shrink to one byte each, so flags above bit 7 do not reach the client.
    return packet.Compose(PackLobbyPlayer, LowByte(playerId), LowByte(side), LowByte(flags), name);
}

kaNetPacket& BuildPackUnitAttack(kaNetPacket& packet, int32_t attackerId, int32_t targetId, NetPoint cell) {
    return packet.Compose(PackUnitAttack, attackerId, targetId, cell);
}

kaNetPacket& BuildPackUnitBurst(kaNetPacket& packet, int32_t unitId) {
    return packet.Compose(PackUnitBurst, unitId);
}

kaNetPacket& BuildPackUnitAttribute(kaNetPacket& packet, int32_t unitId, UnitAttribute kind, double value) {
    // The kind goes out as its enum number, so renumbering UnitAttribute changes the protocol. The
    // value loses double precision: a float holds whole numbers exactly only up to 16777216.
    return packet.Compose(PackUnitAttribute, unitId, static_cast<uint8_t>(kind), static_cast<float>(value));
}

kaNetPacket& BuildPackUnitRemove(kaNetPacket& packet, bool removed, int32_t unitId, bool flag,
                                 uint32_t owner) {
    // An owner of 255 passes LowByte unchanged, which keeps the mark for an unregistered unit
    // intact.
    return packet.Compose(PackUnitRemove, removed, unitId, flag, LowByte(owner));
}

kaNetPacket& BuildPackPlaySound(kaNetPacket& packet, uint32_t unit, float x, float y, float z,
                                std::string_view sound, int32_t sourceUnitId, uint32_t value) {
    return packet.Compose(PackPlaySound, unit, x, y, z, sound, sourceUnitId, value);
}

kaNetPacket& BuildPackUnitEnterBuilding(kaNetPacket& packet, int32_t unitId, int32_t buildingId) {
    return packet.Compose(PackUnitEnterBuilding, unitId, buildingId);
}

kaNetPacket& BuildPackUnitExit(kaNetPacket& packet, int32_t unitId, NetPoint cell, int32_t buildingId) {
    // The cell stands between the two ids on the wire, unlike in the attack packet, where it comes
    // last.
    return packet.Compose(PackUnitExit, unitId, cell, buildingId);
}

kaNetPacket& BuildPackUnitItemTimer(kaNetPacket& packet, int32_t unitId, uint32_t slot, double value) {
    // The slot keeps its full 32 bits; only the time is narrowed, from double to float.
    return packet.Compose(PackUnitItemTimer, unitId, slot, static_cast<float>(value));
}

kaNetPacket& BuildPackUnitUpgrade(kaNetPacket& packet, uint32_t kind, int32_t id, uint32_t owner,
                                  uint32_t templateId, NetPoint cell, float a, float b, float c, uint32_t d) {
    // Only the owner is cut to a byte. The kind and the template id go out whole, so template ids
    // above 255 survive.
    return packet.Compose(PackUnitUpgrade, kind, id, LowByte(owner), templateId, cell, a, b, c, d);
}

kaNetPacket& BuildPackUnitCancel(kaNetPacket& packet, int32_t unitId, uint32_t entryId, bool flag) {
    return packet.Compose(PackUnitCancel, unitId, entryId, flag);
}

kaNetPacket& BuildPackAbilityEffectStart(kaNetPacket& packet, int32_t unitId, std::string_view effect,
                                         int32_t targetId, NetPoint cell) {
    // Start and stop carry the same four fields in the same order and differ only in the packet
    // type, so a change to one layout normally concerns the other too.
    return packet.Compose(PackAbilityEffectStart, unitId, effect, targetId, cell);
}

kaNetPacket& BuildPackAbilityEffectStop(kaNetPacket& packet, int32_t unitId, std::string_view effect,
                                        int32_t targetId, NetPoint cell) {
    return packet.Compose(PackAbilityEffectStop, unitId, effect, targetId, cell);
}

kaNetPacket& BuildPackAbilityState(kaNetPacket& packet, int32_t unitId, std::string_view ability,
                                   int32_t targetId, NetPoint cell, float activeLeft, float cooldownLeft,
                                   uint32_t value, bool over) {
    // Both times are already floats, so the caller does any narrowing.
    return packet.Compose(PackAbilityState, unitId, ability, targetId, cell, activeLeft, cooldownLeft, value,
                          over);
}

kaNetPacket& BuildPackSaveFinished(kaNetPacket& packet, uint32_t code, std::string_view message) {
    // The code is cut to its low byte, so 256 would arrive as 0.
    return packet.Compose(PackSaveFinished, LowByte(code), message);
}

kaNetPacket& BuildPackGameSpeed(kaNetPacket& packet, double speed, uint32_t playerId, bool start) {
    // The speed is narrowed to float, so a factor such as 0.1 arrives as the nearest float and not
    // as the server's exact double.
    return packet.Compose(PackGameSpeed, static_cast<float>(speed), LowByte(playerId), start);
}

kaNetPacket& BuildPackProductionQueue(kaNetPacket& packet, uint32_t kind, int32_t buildingId,
                                      uint32_t templateId, uint32_t entryId, int32_t newUnitId,
                                      double timeLeft) {
    // The kind travels whole here, while the influence packet sends its kind as one byte; the two
    // are not interchangeable on the wire.
    return packet.Compose(PackProductionQueue, kind, buildingId, templateId, entryId, newUnitId,
                          static_cast<float>(timeLeft));
}

kaNetPacket& BuildPackUnitItemAdd(kaNetPacket& packet, int32_t unitId, uint32_t itemId, uint32_t slot,
                                  uint32_t value) {
    return packet.Compose(PackUnitItemAdd, unitId, itemId, slot, value);
}

kaNetPacket& BuildPackInfluenceState(kaNetPacket& packet, int32_t unitId, uint32_t kind, bool active) {
    return packet.Compose(PackInfluenceState, unitId, LowByte(kind), active);
}

kaNetPacket& BuildPackMessage(kaNetPacket& packet, uint32_t messageId, bool messageBox, NetPoint cell) {
    return packet.Compose(PackMessage, messageId, messageBox, cell);
}

kaNetPacket& BuildPackUnitChanged(kaNetPacket& packet, int32_t unitId, uint32_t newOwner) {
    // The new owner is one byte, as in the remove and upgrade packets.
    return packet.Compose(PackUnitChanged, unitId, LowByte(newOwner));
}

kaNetPacket& BuildPackUnitOccupants(kaNetPacket& packet, int32_t containerId,
                                    std::span<const uint32_t> inside) {
    // The count goes before the ids, so the reader knows how many the container holds before it
    // meets the first. Three occupants give the container id, 3, then three ids; an empty span
    // gives a count of 0 and no ids.
    packet.Compose(PackUnitOccupants, containerId, static_cast<uint32_t>(inside.size()));
    for (const uint32_t id : inside)
        packet.WriteU32(id);
    return packet;
}

kaNetPacket& BuildPackItemSlotFilled(kaNetPacket& packet, uint32_t slot) {
    return packet.Compose(PackItemSlotFilled, slot);
}

kaNetPacket& BuildPackUnitItemRemove(kaNetPacket& packet, int32_t unitId, uint32_t slot) {
    return packet.Compose(PackUnitItemRemove, unitId, slot);
}

kaNetPacket& BuildPackUnitLand(kaNetPacket& packet, int32_t unitId, bool flag1, bool flag2, bool flag3) {
    return packet.Compose(PackUnitLand, unitId, flag1, flag2, flag3);
}

kaNetPacket& BuildPackUnitAutoAbilities(kaNetPacket& packet, int32_t unitId, bool on) {
    return packet.Compose(PackUnitAutoAbilities, unitId, on);
}

kaNetPacket& BuildPackUnitRecruit(kaNetPacket& packet, int32_t unitId, std::string_view ability,
                                  uint32_t value) {
    return packet.Compose(PackUnitRecruit, unitId, ability, value);
}

kaNetPacket& BuildPackUnitAggressive(kaNetPacket& packet, int32_t unitId, bool on) {
    return packet.Compose(PackUnitAggressive, unitId, on);
}

kaNetPacket& BuildPackTick(kaNetPacket& packet) {
    return packet.Compose(PackTick);
}

kaNetPacket& BuildPackGameStart(kaNetPacket& packet) {
    return packet.Compose(PackGameStart);
}

kaNetPacket& BuildPackPlayerLeft(kaNetPacket& packet, uint32_t playerId) {
    return packet.Compose(PackPlayerLeft, LowByte(playerId));
}

kaNetPacket& BuildPackPing(kaNetPacket& packet, uint32_t clockDrift) {
    return packet.Compose(PackPing, clockDrift);
}

kaNetPacket& BuildPackRequestClientEvents(kaNetPacket& packet, int32_t mask) {
    // The signed mask is made unsigned first, then cut to eight bits: -1 becomes 0xFFFFFFFF and
    // travels as 255. Event bits above bit 7 are lost.
    return packet.Compose(PackRequestClientEvents, LowByte(static_cast<uint32_t>(mask)));
}

kaNetPacket& BuildPackUnitRepair(kaNetPacket& packet, int32_t buildingId) {
    return packet.Compose(PackUnitRepair, buildingId);
}

kaNetPacket& BuildPackRallyPoint(kaNetPacket& packet, int32_t buildingId, NetPoint cell) {
    return packet.Compose(PackRallyPoint, buildingId, cell);
}

kaNetPacket& BuildPackRallyTarget(kaNetPacket& packet, int32_t buildingId, int32_t targetId) {
    return packet.Compose(PackRallyTarget, buildingId, targetId);
}

kaNetPacket& BuildPackItemSlotCleared(kaNetPacket& packet, uint32_t slot) {
    return packet.Compose(PackItemSlotCleared, slot);
}
