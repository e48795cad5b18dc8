// One player slot of the game session: who plays there, the resources the server last reported, the
// player's units and the areas of the map the player has seen. The session owns the record; the units
// map only points at units that the session owns.
#pragma once

#include "Game/Common/Units/FOWVisitedAreas.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class kaRenderableUnit;

struct clPlayerInfo {
    // Lobby flag bit of a player who is ready to start.
    static constexpr uint8_t kReadyFlag = 1u << 3;
    // The colour value that stands for the slot's default colour.
    static constexpr uint32_t kDefaultColour = 0xFFFFFFFF;
    static constexpr uint32_t kItemSlots = 6;

    clPlayerInfo(uint8_t slotId, uint8_t side, uint8_t lobbyFlags, std::string name)
        : slotId(slotId), side(side), lobbyFlags(lobbyFlags), name(std::move(name)) {}

    bool IsReady() const { return (lobbyFlags & kReadyFlag) != 0; }

    uint8_t slotId;
    // UnitSide: 1 good, 2 evil.
    uint8_t side;
    uint8_t lobbyFlags;
    std::string name;
    float money = 0;
    float spirit = 0;
    float food = 0;
    uint32_t unitCap = 0;
    uint32_t unitCount = 0;
    // ARGB, or kDefaultColour.
    uint32_t colour = kDefaultColour;
    std::map<uint32_t, kaRenderableUnit*> units;
    // The message announced for each item slot; 0 = empty.
    std::array<uint32_t, kItemSlots> itemSlotMessages{};
    std::unique_ptr<FOWVisitedAreas> visitedAreas = std::make_unique<FOWVisitedAreas>();
    // Score difference as the local player's side sees it.
    int32_t score = 0;
    uint32_t secondScore = 0;
    // How often the local player paused a multiplayer game.
    uint32_t pauseCount = 0;
};
