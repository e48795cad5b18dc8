#include "MissionPlayer.h"

#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrAIPlayer.h"

#include <memory>
#include <set>

namespace Tests {
namespace {

// PackClientEvent's code of the keypad's 0; the digits follow.
constexpr uint8_t kNumpadDigit0 = 6;

} // namespace

void MissionPlayer::Begin() {
    TakePopulationSlot();
    player = &Join("Warden");
    StartGame();
    Tick(kTicksPerSecond);
}

void MissionPlayer::TakePopulationSlot() {
    ASSERT_TRUE(Server().PutPlayer(std::make_unique<svrAIPlayer>(Server(), 0, true)));
}

std::vector<MissionPlayer::Seen> MissionPlayer::UnitsOf(uint8_t owner, bool removedToo) const {
    std::set<uint32_t> removed;
    for (const auto& received : player->Of(PackUnitRemove)) {
        kaNetPacket packet = received.Packet();
        packet.ReadU8();
        removed.insert(packet.ReadU32());
    }
    std::vector<Seen> units;
    for (const auto& received : player->Of(PackUnitCreate)) {
        kaNetPacket packet = received.Packet();
        const bool owned = packet.ReadU8() == owner;
        const uint32_t id = packet.ReadU32();
        packet.ReadU32();
        const NetPoint cell = packet.ReadPoint();
        if (owned && (removedToo || !removed.count(id)))
            units.push_back({id, cell});
    }
    return units;
}

std::optional<uint8_t> MissionPlayer::Result() const {
    const auto results = player->Of(PackGameOverText);
    if (results.empty())
        return std::nullopt;
    kaNetPacket packet = results.back().Packet();
    packet.ReadString();
    return packet.ReadU8();
}

std::optional<uint8_t> MissionPlayer::PlayFor(int seconds) {
    for (int tick = 0; tick < seconds * kTicksPerSecond && !Result(); ++tick)
        Tick();
    return Result();
}

void MissionPlayer::SendAllTo(NetPoint cell) {
    for (const Seen& unit : OwnUnits())
        player->MoveRequest(unit.id, cell);
}

void MissionPlayer::PressNumpad(uint8_t digit) {
    kaNetPacket packet;
    packet.Begin(PackClientEvent);
    packet.WriteU8(static_cast<uint8_t>(kNumpadDigit0 + digit));
    packet.WriteU32(0);
    player->Send(packet);
}

std::vector<uint32_t> MissionPlayer::Texts() const {
    std::vector<uint32_t> ids;
    for (const auto& received : player->Of(PackMessage))
        ids.push_back(received.Packet().ReadU32());
    return ids;
}

std::vector<uint8_t> MissionPlayer::ObjectiveStates(uint32_t id) const {
    std::vector<uint8_t> states;
    for (const auto& received : player->Of(PackObjectiveSet)) {
        kaNetPacket packet = received.Packet();
        if (packet.ReadU32() == id)
            states.push_back(packet.ReadU8());
    }
    return states;
}

} // namespace Tests
