// The server-to-client packets that more than one part of the server sends. Each builder starts the
// caller's frame with its type, appends the fields in wire order and returns the same frame, ready for
// svrPlayer::Send or svrServer::SendToAll:
//
//     kaNetPacket packet;
//     server.SendToAll(BuildPackMessage(packet, MessageId::NoPath, false, cell));
//
// Flags travel as one byte 0 or 1, player ids as their low byte, "i32" ids as the u32 of their two's
// complement (-1 = none). A frame that does not fit keeps its ok byte clear and no connection sends it.
#pragma once

#include "Game/Common/Net/kaNetPacket.h"

#include <cstdint>
#include <span>
#include <string_view>

// Why the server ends a connection; the client shows message 60000 + reason.
enum class DisconnectReason : uint8_t {
    UnexpectedPacket = 1, // during the handshake or the clock synchronisation
    Refused = 2,          // level starting, game running, or no free slot
    WrongVersion = 3,     // unexpected first packet or wrong protocol version
    Rejected = 5,         // a handler refused a packet or read past its payload
    WrongPassword = 8,
    OnlineService = 10, // the only reason that carries a text
    SaveGameFailed = 11,
};

// The attribute kinds of PackUnitAttribute.
enum class UnitAttribute : uint8_t {
    HitPoints = 0,
    Damage = 1,
    AttackTime = 2,
    Experience = 3,
    Spirit = 4,
    Armour = 5,
    Speed = 6,
    SpeedFactor = 7,
    ViewRange = 8,
};

// `text` is sent only when given; null sends the reason alone.
kaNetPacket& BuildPackDisconnect(kaNetPacket& packet, DisconnectReason reason, const char* text = nullptr);
kaNetPacket& BuildPackLobbyPlayer(kaNetPacket& packet, uint32_t playerId, uint32_t side, uint32_t flags,
                                  std::string_view name);
kaNetPacket& BuildPackUnitAttack(kaNetPacket& packet, int32_t attackerId, int32_t targetId, NetPoint cell);
kaNetPacket& BuildPackUnitBurst(kaNetPacket& packet, int32_t unitId);
kaNetPacket& BuildPackUnitAttribute(kaNetPacket& packet, int32_t unitId, UnitAttribute kind, double value);
// `removed`: the unit has left the game; otherwise it dies now and goes later. `owner` is 255 for a unit
// that is no longer registered.
kaNetPacket& BuildPackUnitRemove(kaNetPacket& packet, bool removed, int32_t unitId, bool flag,
                                 uint32_t owner);
// `position` in world units.
kaNetPacket& BuildPackPlaySound(kaNetPacket& packet, uint32_t unit, float x, float y, float z,
                                std::string_view sound, int32_t sourceUnitId, uint32_t value);
kaNetPacket& BuildPackUnitEnterBuilding(kaNetPacket& packet, int32_t unitId, int32_t buildingId);
kaNetPacket& BuildPackUnitExit(kaNetPacket& packet, int32_t unitId, NetPoint cell, int32_t buildingId);
kaNetPacket& BuildPackUnitItemTimer(kaNetPacket& packet, int32_t unitId, uint32_t slot, double value);
kaNetPacket& BuildPackUnitUpgrade(kaNetPacket& packet, uint32_t kind, int32_t id, uint32_t owner,
                                  uint32_t templateId, NetPoint cell, float a, float b, float c, uint32_t d);
kaNetPacket& BuildPackUnitCancel(kaNetPacket& packet, int32_t unitId, uint32_t entryId, bool flag);
kaNetPacket& BuildPackAbilityEffectStart(kaNetPacket& packet, int32_t unitId, std::string_view effect,
                                         int32_t targetId, NetPoint cell);
kaNetPacket& BuildPackAbilityEffectStop(kaNetPacket& packet, int32_t unitId, std::string_view effect,
                                        int32_t targetId, NetPoint cell);
// Times in seconds; `over` once the active time has run out.
kaNetPacket& BuildPackAbilityState(kaNetPacket& packet, int32_t unitId, std::string_view ability,
                                   int32_t targetId, NetPoint cell, float activeLeft, float cooldownLeft,
                                   uint32_t value, bool over);
kaNetPacket& BuildPackSaveFinished(kaNetPacket& packet, uint32_t code, std::string_view message);
// `playerId`: the player who paused or resumed, 0 otherwise; `start` only when the game starts.
kaNetPacket& BuildPackGameSpeed(kaNetPacket& packet, double speed, uint32_t playerId, bool start);
// `timeLeft` in seconds.
kaNetPacket& BuildPackProductionQueue(kaNetPacket& packet, uint32_t kind, int32_t buildingId,
                                      uint32_t templateId, uint32_t entryId, int32_t newUnitId,
                                      double timeLeft);
kaNetPacket& BuildPackUnitItemAdd(kaNetPacket& packet, int32_t unitId, uint32_t itemId, uint32_t slot,
                                  uint32_t value);
kaNetPacket& BuildPackInfluenceState(kaNetPacket& packet, int32_t unitId, uint32_t kind, bool active);
// `messageId` names a text of the client's message catalogue; `cell` (-1, -1) for none.
kaNetPacket& BuildPackMessage(kaNetPacket& packet, uint32_t messageId, bool messageBox, NetPoint cell);
kaNetPacket& BuildPackUnitChanged(kaNetPacket& packet, int32_t unitId, uint32_t newOwner);
// As many ids as fit; the count says how many the container holds.
kaNetPacket& BuildPackUnitOccupants(kaNetPacket& packet, int32_t containerId,
                                    std::span<const uint32_t> inside);
kaNetPacket& BuildPackItemSlotFilled(kaNetPacket& packet, uint32_t slot);
kaNetPacket& BuildPackUnitItemRemove(kaNetPacket& packet, int32_t unitId, uint32_t slot);
kaNetPacket& BuildPackUnitLand(kaNetPacket& packet, int32_t unitId, bool flag1, bool flag2, bool flag3);
kaNetPacket& BuildPackUnitAutoAbilities(kaNetPacket& packet, int32_t unitId, bool on);
kaNetPacket& BuildPackUnitRecruit(kaNetPacket& packet, int32_t unitId, std::string_view ability,
                                  uint32_t value);
kaNetPacket& BuildPackUnitAggressive(kaNetPacket& packet, int32_t unitId, bool on);

// The short packets that carry nothing or one field.
kaNetPacket& BuildPackTick(kaNetPacket& packet);
kaNetPacket& BuildPackGameStart(kaNetPacket& packet);
kaNetPacket& BuildPackPlayerLeft(kaNetPacket& packet, uint32_t playerId);
kaNetPacket& BuildPackPing(kaNetPacket& packet, uint32_t clockDrift);
kaNetPacket& BuildPackRequestClientEvents(kaNetPacket& packet, int32_t mask);

// The answers to a player's requests about its buildings and item slots.
kaNetPacket& BuildPackUnitRepair(kaNetPacket& packet, int32_t buildingId);
kaNetPacket& BuildPackRallyPoint(kaNetPacket& packet, int32_t buildingId, NetPoint cell);
// `targetId` -1: the building has no rally unit.
kaNetPacket& BuildPackRallyTarget(kaNetPacket& packet, int32_t buildingId, int32_t targetId);
kaNetPacket& BuildPackItemSlotCleared(kaNetPacket& packet, uint32_t slot);
