// The body of a saved game, one code path for both directions:
//
//     text map file name, text password (always empty), u32 player count,
//     game timer, statistics timer (f64 total, f64 speed each),
//     the map's own state,
//     u32 n, then n unit entries in ascending id order: u32 id, class, map object id (-1 none), template id
//     33 player slots: bool present; when present u32 player type and the player's record, which holds
//         the full records of the player's units,
//     the mission scripts' state, the scheduled events.
//
// Reading loads the map and its scripts afresh, builds every unit of the table empty, then lets each
// player read the records of its own units into them.
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIMap.h"
#include "Engine/Api/wkIStream.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrAIPlayer.h"
#include "Game/Server/Players/svrDummyPlayer.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Units/kaServerBuildingUnit.h"
#include "Game/Server/Units/kaServerCivilianUnit.h"
#include "Game/Server/Units/kaServerControllableUnit.h"
#include "Stockpile/Log.h"

#include <boost/format.hpp>

#include <new>

namespace {

constexpr uint32_t kNoMapObject = 0xFFFFFFFFu;

[[noreturn]] void RefuseRead(wkIStream& stream, const std::string& text) {
    stream.ReportError(text);
    throw wkStreamExceptionReport();
}

} // namespace

void svrServer::Serialize(wkIStream& stream) {
    try {
        SerializeHeader(stream);
        if (stream.IsReading())
            PrepareForLoading(stream);
        map->Serialize(stream);
        SerializeUnitTable(stream);
        SerializePlayers(stream);
        g_scriptManager.Serialize(stream);
        scheduledEvents.Serialize(stream);
    } catch (const std::bad_alloc&) {
        kaStream::FailMalloc(stream);
    }
}

// The password is never stored: a resumed game has none.
void svrServer::SerializeHeader(wkIStream& stream) {
    std::string mapFile = GetMapFileName();
    std::string noPassword;
    kaStream::Serialize(stream, mapFile);
    kaStream::Serialize(stream, noPassword);
    uint32_t count = playerCount;
    kaStream::Serialize(stream, count);
    gameTimer.Serialize(stream);
    statsTimer.Serialize(stream);
    if (!stream.IsReading())
        return;
    if (count > kPlayerSlots)
        kaStream::FailInvalidData(stream);
    playerCount = count;
    std::lock_guard guard(settingsLock);
    mapFileName = mapFile;
    password.clear();
}

void svrServer::PrepareForLoading(wkIStream& stream) {
    const std::string mapFile = GetMapFileName();
    map.reset();
    if (IsSafeMapFileName(mapFile))
        map = core->LoadMap(mapFile);
    if (!map) {
        const std::string text = (boost::format("Failed to load map file '%1%'") % mapFile).str();
        SC_LOG(srv, Error) << text;
        RefuseRead(stream, text);
    }
    for (uint32_t slot = kPlayerSlots; slot-- > 0;)
        players[slot].reset();
    if (!LoadBuildings()) {
        SC_LOG(srv, Error) << "Savegame loading: server initialization failed.";
        RefuseRead(stream, "Server initialization failed");
    }
}

void svrServer::SerializeUnitTable(wkIStream& stream) {
    uint32_t count = static_cast<uint32_t>(units.size());
    kaStream::Serialize(stream, count);
    if (stream.IsWriting()) {
        for (const auto& [id, unit] : units) {
            uint32_t entry[4] = {unit->GetId(), static_cast<uint32_t>(unit->GetUnitClass()),
                                 unit->GetEntity() ? unit->GetEntity()->GetId() : kNoMapObject,
                                 unit->GetTemplate()->id};
            for (uint32_t& field : entry)
                kaStream::Serialize(stream, field);
        }
        return;
    }
    scheduledEvents.Clear();
    DeleteUnits();
    try {
        for (uint32_t i = 0; i < count; ++i)
            ReadUnitEntry(stream);
    } catch (const std::bad_alloc&) {
        DeleteUnits();
        kaStream::FailMalloc(stream);
    } catch (...) {
        DeleteUnits();
        throw;
    }
}

void svrServer::ReadUnitEntry(wkIStream& stream) {
    uint32_t id = 0, unitClass = 0, objectId = 0, templateId = 0;
    for (uint32_t* field : {&id, &unitClass, &objectId, &templateId})
        kaStream::Serialize(stream, *field);
    wkIEntity* entity = nullptr;
    if (objectId != kNoMapObject) {
        entity = map->GetObjectById(objectId);
        if (!entity)
            RefuseRead(
                stream,
                "Building with specified ID not found in map, maybe savegame and map file inconsistent.");
    }
    const kaUnitTemplate* unitTemplate = unitTemplates->FindById(templateId);
    if (!unitTemplate)
        RefuseRead(stream, "Cannot find unit template, maybe savegame file or other game data is invalid");
    std::unique_ptr<kaServerUnit> unit;
    switch (static_cast<ServerUnitClass>(unitClass)) {
    case ServerUnitClass::Controllable:
        unit = std::make_unique<kaServerControllableUnit>(*this, core, unitTemplate, kaBaseUnit::kNoId,
                                                          entity, map.get());
        break;
    case ServerUnitClass::Civilian:
        unit = std::make_unique<kaServerCivilianUnit>(*this, core, unitTemplate, kaBaseUnit::kNoId, entity,
                                                      map.get());
        break;
    case ServerUnitClass::Building:
        unit = std::make_unique<kaServerBuildingUnit>(*this, core, unitTemplate, kaBaseUnit::kNoId, entity,
                                                      map.get());
        break;
    default:
        RefuseRead(stream,
                   "Unknown unit type was read, maybe savegame file invalid or from previous game version");
    }
    // Two entries of one id would leave one unit without its place in the registry.
    if (id == kaBaseUnit::kNoId || units.count(static_cast<int32_t>(id)))
        kaStream::FailInvalidData(stream);
    units[static_cast<int32_t>(id)] = unit.release();
}

void svrServer::SerializePlayers(wkIStream& stream) {
    for (uint32_t slot = 0; slot < kPlayerSlots; ++slot) {
        bool present = players[slot] != nullptr;
        kaStream::Serialize(stream, present);
        if (!present)
            continue;
        uint32_t type = stream.IsReading() ? 0 : players[slot]->GetPlayerType();
        kaStream::Serialize(stream, type);
        if (stream.IsReading()) {
            players[slot] = MakeLoadingPlayer(stream, type);
        }
        players[slot]->Serialize(stream);
    }
}

// Only the first network player of a file resumes on the loading client's connection; any other one
// has none and leaves the game as it starts.
std::unique_ptr<svrPlayer> svrServer::MakeLoadingPlayer(wkIStream& stream, uint32_t type) {
    switch (static_cast<PlayerType>(type)) {
    case PlayerType::Plain:
        return std::make_unique<svrPlayer>(*this, svrPlayer::ForLoading{});
    case PlayerType::Network:
        return std::make_unique<svrNetworkPlayer>(*this, svrPlayer::ForLoading{},
                                                  std::move(loaderConnection));
    case PlayerType::Spawner:
        return std::make_unique<svrAIPlayer>(*this, svrPlayer::ForLoading{});
    case PlayerType::Scripted:
        return std::make_unique<svrDummyPlayer>(*this, svrPlayer::ForLoading{});
    }
    RefuseRead(stream,
               "Unknown player type was read, maybe savegame file invalid or from previous game version");
}
