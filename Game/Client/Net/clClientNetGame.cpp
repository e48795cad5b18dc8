// The running game: the world packets of one server step wait in the queue and run together, in the
// order they came, when the step's PackTick arrives.
#include "clClientNet.h"

#include "Game/Client/Net/clSafeName.h"
#include "Game/Client/Session/clIGameSession.h"
#include "Stockpile/Log.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

using Net = clClientNet;

// The server's own limit on the game speed.
constexpr float kHighestGameSpeed = 1000.0f;

// The world packets of a server step: units, players, objectives and the view, which the session
// applies.
constexpr PacketType kWorldPackets[] = {
    PackUnitAttach,         PackUnitCreate,        PackUnitMove,       PackUnitStop,
    PackHighlightPoint,     PackHighlightUnit,     PackUnitAttack,     PackUnitShot,
    PackUnitBurst,          PackUnitResetPath,     PackUnitAttribute,  PackUnitRemove,
    PackUnitEnterBuilding,  PackUnitExit,          PackUnitItemTimer,  PackUnitReplace,
    PackUnitUpgrade,        PackUnitCancel,        PackPlayerStats,    PackUnitAttachReplace,
    PackAbilityEffectStart, PackAbilityEffectStop, PackCameraPosition, PackUnitRepair,
    PackProductionQueue,    PackUnitItemAdd,       PackInfluenceState, PackMessage,
    PackUnitChanged,        PackPingMap,           PackUnitOccupants,  PackObjectiveAdd,
    PackObjectiveSet,       PackCameraRpgMode,     PackItemSlotFilled, PackItemSlotCleared,
    PackRallyPoint,         PackRallyTarget,       PackShowHelp,       PackPlayerColor,
    PackAbilityState,       PackUnitItemRemove,    PackPlayerTimer,    PackObjectiveInfo,
    PackUnitLand,           PackUnitAutoAbilities, PackSelectUnit,     PackGameStatistics,
    PackUnitRecruit,        PackUnitAggressive,    PackControlGroups,  PackSideScores,
    PackGameClock,
};

bool IsWorldPacket(PacketType type) {
    return std::find(std::begin(kWorldPackets), std::end(kWorldPackets), type) != std::end(kWorldPackets);
}

} // namespace

bool clClientNet::ProcessPackTick(kaNetPacket&) {
    try {
        // A packet may end the game and empty the queue, so the length is read after every packet.
        for (uint32_t i = 0; i < GameQueue.GetCount(); ++i) {
            if (!ProcessGamePacket(GameQueue[i])) {
                SC_LOG(app, Error) << "Failed to process packets queue on tick (packet "
                                   << GameQueue[i].GetType() << ").";
                CloseTransport();
                return false;
            }
        }
    } catch (const kaNetPacket_ReadBeyondPacketException&) {
        GameQueue.Reallocate(GameQueue.GetCapacity(), 0);
        SC_LOG(app, Error) << "Invalid network packet received, tried to read beyond packet bounds.";
        CloseTransport();
        return false;
    }
    GameQueue.Reallocate(GameQueue.GetCapacity(), 0);
    return true;
}

bool clClientNet::ProcessGamePacket(kaNetPacket& packet) {
    static constexpr struct {
        PacketType type;
        PacketHandler handler;
    } kOwnPackets[] = {
        {PackLevelLoaded, &Net::ProcessPackLevelLoaded},
        {PackGameSpeed, &Net::ProcessPackGameSpeed},
        {PackGameOverText, &Net::ProcessPackGameOverText},
        {PackPlayerLeft, &Net::Ignore},
        {PackRequestClientEvents, &Net::ProcessPackRequestClientEvents},
    };
    for (const auto& own : kOwnPackets)
        if (own.type == packet.GetType())
            return (this->*own.handler)(packet);
    return IsWorldPacket(packet.GetType()) && ApplyWorldPacket(packet);
}

bool clClientNet::ApplyWorldPacket(kaNetPacket& packet) {
    return session.ApplyWorldPacket(packet);
}

bool clClientNet::ProcessPackLevelLoaded(kaNetPacket&) {
    return SendLevelLoaded();
}

bool clClientNet::ProcessPackRequestClientEvents(kaNetPacket& packet) {
    ClientEventsRequested = packet.ReadU8() != 0;
    return true;
}

bool clClientNet::ProcessPackGameSpeed(kaNetPacket& packet) {
    const float speed = packet.ReadFloat();
    const uint8_t playerId = packet.ReadU8();
    const bool quiet = packet.ReadU8() != 0;
    SC_LOG(app, Debug) << "Client: Changing client's timer speed to " << speed << " (was "
                       << session.GetGameSpeed() << ")";
    // The speed scales the frame timer of the whole program: a wild one would ruin it for good.
    if (!std::isfinite(speed) || speed > kHighestGameSpeed)
        return false;
    session.OnGameSpeed(speed, playerId, quiet);
    return true;
}

bool clClientNet::ProcessPackGameOverText(kaNetPacket& packet) {
    const std::string missionId = packet.ReadString();
    const bool won = packet.ReadU8() != 0;
    // "Play again" loads the mission id as a map.
    if (!IsSafeDataName(missionId))
        return false;
    session.OnGameOver(missionId, won);
    State = ClientNetState::InLobby;
    GameQueue.Reallocate(GameQueue.GetCapacity(), 0);
    ReceiveBuffer.Clear();
    Disconnect(clDisconnectReason::GameOver);
    return true;
}
