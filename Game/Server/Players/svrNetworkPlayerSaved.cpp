// What a network player keeps of its client's state: the camera, selection and control groups handed
// over with a save request, the hints on screen, the client timers, the objectives and the fog of war;
// their packets, the saved record, and what a resumed game sends again.
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaItemTemplate.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Common/Util/kaFloatToInt.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Game/Server/Script/svrScriptOperatorPackets.h"

#include <new>

namespace {

// The camera of a player built for loading, until its record is read.
constexpr std::array<float, 5> kUnreadCamera = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};

// Reads u32 ids into the list, emptied first; the packet throws past its end.
void ReadIds(kaNetPacket& packet, kaArray<uint32_t>& ids) {
    // Clearing first means a packet that runs out part way leaves the ids read so far, not the old
    // list.
    ids.Clear();
    const uint32_t count = packet.ReadU32();
    for (uint32_t i = 0; i < count; ++i)
        ids.PushBack(packet.ReadU32());
}

// The count goes first and the ids follow, the layout that ReadIds takes apart, so the two must
// change together. SendControlGroups uses it for the selection and for the units of each group.
void WriteIds(kaNetPacket& packet, const kaArray<uint32_t>& ids) {
    packet.WriteU32(ids.GetCount());
    for (uint32_t id : ids)
        packet.WriteU32(id);
}

} // namespace

// Builds the player that Serialize fills afterwards. The link is moved in, so the player owns its
// connection from here on. The camera holds placeholder values only until the record is read.
svrNetworkPlayer::svrNetworkPlayer(svrServer& owner, ForLoading loading, wkOwned<svrIClientConnection> link)
    : svrPlayer(owner, loading), connection(std::move(link)),
      pingTimer(*owner.GetCore()->GetTimer(), kaScaledTimer::Reading::Time2, 1.0), camera(kUnreadCamera) {
    // The rules come from the file system because Serialize below does not carry them.
    rules.Load(*owner.GetCore()->GetFileSystem());
}

// Requests.

// Only a game on this host's own program may write into its save folder: a peer of a network game
// could otherwise create or overwrite any saved game there.
bool svrNetworkPlayer::OnPackSaveGameRequest(kaNetPacket& packet) {
    // Either condition is enough to go on. A refused request ends before anything is read, so the
    // camera, selection and groups keep their earlier values.
    if (!server.IsLocalGame() && !server.IsLoadedFromSave())
        return true;
    const std::string name = packet.ReadString();
    // From here the reads follow the packet's layout: five camera floats, the selected ids, the
    // number of groups, then an id and a unit list for each group. A changed order would shift
    // every later value.
    for (float& value : camera)
        value = packet.ReadFloat();
    ReadIds(packet, selection);
    controlGroups.Clear();
    const uint32_t groups = packet.ReadU32();
    for (uint32_t i = 0; i < groups; ++i) {
        ControlGroup group;
        group.id = packet.ReadU32();
        ReadIds(packet, group.units);
        controlGroups.PushBack(std::move(group));
    }
    // This comes last because the saved record takes the camera, selection and groups from the
    // members filled above.
    server.SaveGame(name);
    return true;
}

bool svrNetworkPlayer::OnPackLoadGameRequest(kaNetPacket& packet) {
    // Only the name is noted here; this handler loads nothing itself.
    server.SetSavegameToLoad(packet.ReadString());
    return true;
}

// The ids read before the payload ends stay.
bool svrNetworkPlayer::OnPackActiveHints(kaNetPacket& packet) {
    activeHints.clear();
    const uint32_t count = packet.ReadU32();
    for (uint32_t i = 0; i < count; ++i)
        activeHints.push_back(packet.ReadU32());
    return true;
}

// Timers, objectives, hints.

void svrNetworkPlayer::SetClientTimerOf(uint32_t key, int32_t seconds) {
    // Stores the start value twice: seconds keeps the sign that gives the direction, remaining is
    // the running value. 30 counts down from 30 and -30 counts up towards 0. A key already in use
    // is simply started again.
    clientTimers[key] = {seconds, static_cast<float>(seconds)};
    kaNetPacket packet;
    packet.Begin(PackPlayerTimer);
    packet.WriteU8(GetId());
    // A negative value travels as its 32-bit pattern, so -5 is written as 4294967291 and the
    // reader has to take it as signed.
    packet.WriteU32(static_cast<uint32_t>(seconds));
    packet.WriteU32(0);
    packet.WriteU32(key);
    Send(packet);
}

// Moves each timer towards zero by dt, without sending anything. With seconds 2 and steps of 0.75,
// remaining goes 1.25, 0.5, -0.25, and the last step stops the timer. Stopped entries stay in the
// map and are still saved.
void svrNetworkPlayer::UpdateClientTimers(float dt) {
    for (auto& [key, timer] : clientTimers) {
        // The sign of seconds selects the direction. Zero means stopped: neither branch touches
        // such a timer again.
        if (timer.seconds > 0) {
            timer.remaining -= dt;
            if (timer.remaining <= 0)
                timer.seconds = 0;
        } else if (timer.seconds < 0) {
            timer.remaining += dt;
            if (timer.remaining >= 0)
                timer.seconds = 0;
        }
    }
}

// Works in two modes. With resendAll the stored list is sent as it is and the other arguments are
// ignored, which is why OnGameLoaded can pass zeros. Otherwise one objective is appended and sent;
// ids are not compared, so adding an id twice stores two entries.
void svrNetworkPlayer::AddObjective(bool resendAll, bool primary, uint32_t id, uint32_t infoId,
                                    uint8_t done) {
    auto send = [this](const PlayerObjective& objective) {
        kaNetPacket packet;
        packet.Begin(PackObjectiveAdd);
        packet.WriteU8(objective.primary ? 1 : 0);
        packet.WriteU8(objective.state);
        packet.WriteU32(objective.messageId);
        packet.WriteU32(objective.infoId);
        Send(packet);
    };
    if (resendAll) {
        for (const PlayerObjective& objective : objectives)
            send(objective);
        return;
    }
    const PlayerObjective objective{done, primary, id, infoId};
    objectives.PushBack(objective);
    send(objective);
}

// Changes the first objective with this message id and tells the client. An unknown id changes and
// sends nothing.
void svrNetworkPlayer::SetObjectiveState(uint32_t id, uint8_t newState, uint32_t info) {
    for (PlayerObjective& objective : objectives) {
        if (objective.messageId != id)
            continue;
        objective.state = newState;
        // An info of 0 keeps the stored infoId, although the packet below still carries the 0.
        if (info != 0)
            objective.infoId = info;
        kaNetPacket packet;
        packet.Begin(PackObjectiveSet);
        packet.WriteU32(id);
        packet.WriteU8(newState);
        packet.WriteU32(info);
        Send(packet);
        return;
    }
}

// Only the low byte counts: 0x100 switches the events off, 0x101 switches them on.
void svrNetworkPlayer::SetRequestedClientEvents(int32_t mask) {
    clientEventsRequested = (mask & 0xFF) != 0;
}

void svrNetworkPlayer::OnGameStarted() {
    // The hints come from the client's last report or from the saved record; both fill the same
    // list.
    for (uint32_t hint : activeHints) {
        kaNetPacket packet;
        Send(BuildPackMessage(packet, hint, true, NetPoint::None()));
    }
    kaNetPacket packet;
    Send(BuildPackRequestClientEvents(packet, clientEventsRequested ? 1 : 0));
}

// Resuming.

void svrNetworkPlayer::SendSavedView() {
    kaNetPacket packet;
    Send(BuildPackCameraPosition(packet, camera[0], camera[1], camera[2], camera[3], camera[4]));
    SendFogOfWar();
}

// The grid in index order, cut into runs of equal cells of at most 255. A grid of more runs than a
// frame holds is not sent at all.
void svrNetworkPlayer::SendFogOfWar() {
    // An empty grid has no runs, and without a map there is no size to put in the header, so
    // nothing is sent in either case.
    const uint32_t cells = visited.GetRowLength() * visited.GetRowCount();
    if (cells == 0 || !server.GetMap())
        return;
    kaNetPacket packet;
    packet.Begin(PackFogOfWar);
    packet.WriteU8(GetId());
    const wkMapSize size = server.GetMap()->GetSize();
    packet.WriteU32(size.width);
    packet.WriteU32(size.height);
    kaArray<uint8_t> runs;
    // Each run becomes two bytes, value then length. Cells 1 1 1 0 0 give 1 3 0 2, and 300 equal
    // cells of value v give v 255 v 45. The length fits its byte only because kMaxRun bounds it.
    for (uint32_t index = 0; index < cells;) {
        const uint8_t value = visited.GetByIndex(index);
        uint32_t length = 1;
        while (index + length < cells && length < FOWVisitedAreas::kMaxRun &&
               visited.GetByIndex(index + length) == value)
            ++length;
        runs.PushBack(value);
        runs.PushBack(static_cast<uint8_t>(length));
        index += length;
    }
    // This counts bytes, not runs, so it is twice the number of runs.
    packet.WriteU32(runs.GetCount());
    for (uint8_t byte : runs)
        packet.WriteU8(byte);
    Send(packet);
}

void svrNetworkPlayer::SendControlGroups() {
    kaNetPacket packet;
    // The layout matches the end of the save request: the selection, the number of groups, then id
    // and units for each. OnPackSaveGameRequest reads the same order.
    packet.Begin(PackControlGroups);
    WriteIds(packet, selection);
    packet.WriteU32(controlGroups.GetCount());
    for (const ControlGroup& group : controlGroups) {
        packet.WriteU32(group.id);
        WriteIds(packet, group.units);
    }
    Send(packet);
}

void svrNetworkPlayer::OnGameLoaded() {
    for (uint32_t slot = 0; slot < kItemSlots; ++slot) {
        if (!itemSlots[slot])
            continue;
        kaNetPacket packet;
        Send(BuildPackItemSlotFilled(packet, itemSlots[slot]->GetTemplate().angelType));
    }
    for (const auto& [key, timer] : clientTimers) {
        kaNetPacket packet;
        packet.Begin(PackPlayerTimer);
        packet.WriteU8(GetId());
        // The running value is sent, not the start value, so a timer set to 30 that ran for 12
        // seconds resumes at 18.
        packet.WriteU32(static_cast<uint32_t>(kaFloatToInt<int32_t>(timer.remaining)));
        packet.WriteU32(0);
        packet.WriteU32(key);
        Send(packet);
    }
    if (!selection.IsEmpty())
        SendControlGroups();
    AddScore(0);
    AddObjective(true, false, 0, 0, 0);
    svrPlayer::OnGameLoaded();
}

// The saved record.

void svrNetworkPlayer::Serialize(wkIStream& stream) {
    // One method serves both directions, so the order of these calls is the record's format.
    // Moving, adding or dropping one makes records already written unreadable. The base class's
    // part comes first.
    svrPlayer::Serialize(stream);
    for (float& value : camera)
        kaStream::Serialize(stream, value);
    SerializeObjectives(stream);
    kaStream::Serialize(stream, clientEventsRequested);
    SerializeClientTimers(stream);
    SerializeU32Array(stream, selection);
    SerializeControlGroups(stream);
    SerializeActiveHints(stream);
    visited.Serialize(stream);
    kaStream::Serialize(stream, allies);
    // A resumed player goes through the handshake again on its connection.
    if (stream.IsReading())
        SetNetworkState(NetworkPlayerState::Connected);
}

void svrNetworkPlayer::SerializeObjectives(wkIStream& stream) {
    // When writing, this is the list's own size; when reading, the stored number replaces it. The
    // list is therefore cleared only after the count has passed through.
    uint32_t count = objectives.GetCount();
    kaStream::Serialize(stream, count);
    if (stream.IsReading())
        objectives.Clear();
    for (uint32_t i = 0; i < count; ++i) {
        PlayerObjective read;
        // Reading fills the local and appends it below, since the cleared list has no element to
        // refer to yet. Writing goes straight to the stored element.
        PlayerObjective& objective = stream.IsReading() ? read : objectives[i];
        kaStream::Serialize(stream, objective.state);
        kaStream::Serialize(stream, objective.primary);
        kaStream::Serialize(stream, objective.messageId);
        kaStream::Serialize(stream, objective.infoId);
        // A negative index from PushBack means that the element could not be added. The list is
        // emptied before the failure is reported, so no partial list stays behind.
        if (stream.IsReading() && objectives.PushBack(read) < 0) {
            objectives.Clear();
            kaStream::FailMalloc(stream);
        }
    }
}

void svrNetworkPlayer::SerializeClientTimers(wkIStream& stream) {
    uint32_t count = static_cast<uint32_t>(clientTimers.size());
    kaStream::Serialize(stream, count);
    if (stream.IsWriting()) {
        for (auto& [key, timer] : clientTimers) {
            // A map's key is const, while Serialize takes a reference that it may write to, hence
            // the copy.
            uint32_t storedKey = key;
            kaStream::Serialize(stream, storedKey);
            kaStream::Serialize(stream, timer.seconds);
            kaStream::Serialize(stream, timer.remaining);
        }
        return;
    }
    clientTimers.clear();
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t key = 0;
        ClientTimer timer;
        kaStream::Serialize(stream, key);
        kaStream::Serialize(stream, timer.seconds);
        kaStream::Serialize(stream, timer.remaining);
        // The map being written holds each key once, so a repeated key can only come from a
        // damaged record.
        if (!clientTimers.emplace(key, timer).second)
            kaStream::FailInvalidData(stream);
    }
}

void svrNetworkPlayer::SerializeControlGroups(wkIStream& stream) {
    uint32_t count = controlGroups.GetCount();
    kaStream::Serialize(stream, count);
    if (stream.IsWriting()) {
        for (ControlGroup& group : controlGroups) {
            kaStream::Serialize(stream, group.id);
            SerializeU32Array(stream, group.units);
        }
        return;
    }
    controlGroups.Clear();
    // Running out of memory, in a group's unit list or in the list of groups, empties the groups
    // and passes the same exception on. Other stream errors are not caught here.
    try {
        for (uint32_t i = 0; i < count; ++i) {
            ControlGroup group;
            kaStream::Serialize(stream, group.id);
            SerializeU32Array(stream, group.units);
            if (controlGroups.PushBack(std::move(group)) < 0)
                kaStream::FailMalloc(stream);
        }
    } catch (const wkStreamExceptionMallocError&) {
        controlGroups.Clear();
        throw;
    }
}

// The vector reports lack of memory by throwing bad_alloc, unlike kaArray with its negative index.
// It is turned into the stream's own failure, after the partly read hints are dropped.
void svrNetworkPlayer::SerializeActiveHints(wkIStream& stream) {
    uint32_t count = static_cast<uint32_t>(activeHints.size());
    kaStream::Serialize(stream, count);
    if (stream.IsWriting()) {
        for (uint32_t& hint : activeHints)
            kaStream::Serialize(stream, hint);
        return;
    }
    activeHints.clear();
    try {
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t hint = 0;
            kaStream::Serialize(stream, hint);
            activeHints.push_back(hint);
        }
    } catch (const std::bad_alloc&) {
        activeHints.clear();
        kaStream::FailMalloc(stream);
    }
}
