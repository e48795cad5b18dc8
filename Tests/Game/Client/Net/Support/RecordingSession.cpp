/*
 * Keeps what the network client reports to its session, so that tests can compare it afterwards.
 * World packets are stored as type and payload in order of arrival; Of filters them, and Packet
 * turns a stored one back into a packet that can be read. Fields such as players, colours,
 * levelLoads and refused let a test choose the session's answers.
 */
#include "RecordingSession.h"

#include <algorithm>

namespace Tests {

kaNetPacket RecordingSession::WorldPacket::Packet() const {
    kaNetPacket packet;
    packet.Begin(type);
    for (const uint8_t byte : payload)
        packet.WriteU8(byte);
    // The frame is copied out first, because Parse writes into the same packet that owns these
    // bytes. Parsing turns the written packet into one that reads from its first payload byte.
    std::vector<uint8_t> frame(packet.GetFrame(), packet.GetFrame() + packet.GetTotalLength());
    kaNetPacket::Parse(frame.data(), static_cast<uint32_t>(frame.size()), packet);
    return packet;
}

void RecordingSession::AddPlayer(uint8_t slot, uint8_t side, const std::string& name, uint8_t lobbyFlags) {
    players[slot] = {side, name, lobbyFlags};
}

std::string RecordingSession::GetPlayerName(unsigned slot) const {
    const auto found = players.find(static_cast<uint8_t>(slot));
    // The lookup uses only the low 8 bits, so slot 257 would find player 1; the test for 256 rules
    // that out.
    return slot < 256 && found != players.end() ? found->second.name : std::string();
}

std::optional<uint32_t> RecordingSession::GetPlayerColour(uint8_t slot) const {
    if (!players.count(slot))
        return std::nullopt;
    const auto colour = colours.find(slot);
    // A player without a colour of their own gets 0xFFFFFFFF, while an unknown slot has no value
    // at all.
    return colour == colours.end() ? 0xFFFFFFFF : colour->second;
}

bool RecordingSession::StartLevel(bool fromSave) {
    levelStarts.push_back(fromSave);
    return levelLoads;
}

bool RecordingSession::EnterGame() {
    ++gamesEntered;
    return true;
}

void RecordingSession::AddScreenMessage(const std::string& text, uint32_t colour) {
    screenMessages.emplace_back(text, colour);
}

void RecordingSession::OnSaveGameFinished(uint8_t code, const std::string& message) {
    savesFinished.emplace_back(code, message);
}

void RecordingSession::OnGameSpeed(float speed, uint8_t, bool) {
    gameSpeed = speed;
}

void RecordingSession::OnGameOver(const std::string& missionId, bool) {
    gameOvers.push_back(missionId);
}

bool RecordingSession::ApplyWorldPacket(kaNetPacket& packet) {
    // A refused type is turned down before it is recorded, so it does not show up in `world`.
    if (refused && packet.GetType() == *refused)
        return false;
    // Copies the payload, so the record does not depend on the client's packet afterwards.
    world.push_back({packet.GetType(), {packet.GetPayload(), packet.GetPayload() + packet.GetSize()}});
    return true;
}

std::vector<PacketType> RecordingSession::WorldTypes() const {
    std::vector<PacketType> types;
    for (const WorldPacket& packet : world)
        types.push_back(packet.type);
    return types;
}

std::vector<RecordingSession::WorldPacket> RecordingSession::Of(PacketType type) const {
    std::vector<WorldPacket> found;
    std::copy_if(world.begin(), world.end(), std::back_inserter(found),
                 [type](const WorldPacket& packet) { return packet.type == type; });
    return found;
}

std::vector<uint32_t> RecordingSession::UnitsCreatedFor(uint8_t owner) const {
    std::vector<uint32_t> ids;
    for (const WorldPacket& create : Of(PackUnitCreate)) {
        kaNetPacket packet = create.Packet();
        // The owner is the first byte and the unit's id follows it, so the id is read only after
        // the owner matched.
        if (packet.ReadU8() == owner)
            ids.push_back(packet.ReadU32());
    }
    return ids;
}

} // namespace Tests
