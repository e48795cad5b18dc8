// The player's saved record; one code path reads and writes it. The kinds append their own parts.
#include "Engine/Api/wkIStream.h"
#include "Game/Common/Catalogues/kaItemTemplate.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

namespace {

constexpr const char* kUnknownUnitText =
    "Cannot find unit, maybe savegame file or other game data is invalid";
constexpr const char* kUnknownItemText =
    "Cannot find item data, maybe savegame file or other game data is invalid";

} // namespace

void PlayerStatistics::Serialize(wkIStream& stream) {
    // The saved order puts gameTime after gameUnits, and apmAvg before gameScores.
    uint32_t* const counters[] = {
        &numRecruited,  &numTrained, &numBattleTrained, &numUpgraded, &maxUnitsNum,       &producedNum,
        &killed,        &lostUnits,  &scrollsPicked,    &scrollsUsed, &buildingsAcquired, &buildingsRemodeled,
        &buildingsLost, &spiritAvg,  &spiritMax,        &foodAvg,     &foodMax,           &moneyAvg,
        &moneyMax,      &capAvg,     &capMax,           &gameUnits};
    for (uint32_t* counter : counters)
        kaStream::Serialize(stream, *counter);
    kaStream::Serialize(stream, gameTime);
    uint32_t* const scores[] = {&apmAvg, &gameScores, &unitScores, &economyScores, &battleScores};
    for (uint32_t* counter : scores)
        kaStream::Serialize(stream, *counter);
}

void ScrollZone::Serialize(wkIStream& stream) {
    kaStream::Serialize(stream, armed);
    kaStream::Serialize(stream, armedTime);
    kaStream::Serialize(stream, cell);
    SerializeTextArray(stream, templateNames);
    kaStream::Serialize(stream, delay);
}

void svrPlayer::Serialize(wkIStream& stream) {
    kaStream::Serialize(stream, id);
    kaStream::Serialize(stream, side);
    kaStream::Serialize(stream, name);
    kaStream::Serialize(stream, spirit);
    kaStream::Serialize(stream, maxCap);
    kaStream::Serialize(stream, money);
    kaStream::Serialize(stream, food);
    kaStream::Serialize(stream, cap);
    kaStream::Serialize(stream, scoreAbs);
    SerializeScrollZones(stream);
    kaStream::Serialize(stream, scrollZoneTimer);
    kaStream::Serialize(stream, colour);
    statistics.Serialize(stream);
    kaStream::Serialize(stream, statsTimer);
    kaStream::Serialize(stream, spiritMul);
    kaStream::Serialize(stream, foodMul);
    SerializeUnits(stream);
    SerializeItems(stream);
}

// A zone that cannot be had in memory drops the zones read so far.
void svrPlayer::SerializeScrollZones(wkIStream& stream) {
    uint32_t count = scrollZones.GetCount();
    kaStream::Serialize(stream, count);
    if (stream.IsWriting()) {
        for (ScrollZone& zone : scrollZones)
            zone.Serialize(stream);
        return;
    }
    scrollZones.Clear();
    try {
        for (uint32_t i = 0; i < count; ++i) {
            ScrollZone zone;
            zone.Serialize(stream);
            if (scrollZones.PushBack(std::move(zone)) < 0)
                kaStream::FailMalloc(stream);
        }
    } catch (const wkStreamExceptionMallocError&) {
        scrollZones.Clear();
        throw;
    }
}

// The units themselves come from the saved game's unit table, which the registry owns; the player only
// lists them, so a failed read empties the list and deletes nothing.
void svrPlayer::SerializeUnits(wkIStream& stream) {
    uint32_t count = static_cast<uint32_t>(units.size());
    kaStream::Serialize(stream, count);
    if (stream.IsWriting()) {
        for (const auto& [unitId, unit] : units) {
            uint32_t savedId = unit->GetId();
            kaStream::Serialize(stream, savedId);
            unit->Serialize(stream);
        }
        return;
    }
    units.clear();
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t unitId = 0;
        kaStream::Serialize(stream, unitId);
        kaServerUnit* unit = server.GetUnit(static_cast<int32_t>(unitId));
        if (!unit) {
            units.clear();
            stream.ReportError(kUnknownUnitText);
            throw wkStreamExceptionReport();
        }
        unit->Serialize(stream);
        units[static_cast<int32_t>(unitId)] = unit;
    }
}

// Each stored slot is filled anew with the item of its angel type, and the item's record is read into
// it; a slot that cannot be filled leaves that record unread, so the load fails there.
void svrPlayer::SerializeItems(wkIStream& stream) {
    uint32_t count = GetItemCount();
    kaStream::Serialize(stream, count);
    if (stream.IsWriting()) {
        for (uint32_t slot = 0; slot < kItemSlots; ++slot) {
            if (!itemSlots[slot])
                continue;
            uint32_t angelType = itemSlots[slot]->GetTemplate().angelType;
            kaStream::Serialize(stream, angelType);
            itemSlots[slot]->Serialize(stream);
        }
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t slot = 0;
        kaStream::Serialize(stream, slot);
        if (slot >= kItemSlots || !AddItem(static_cast<int32_t>(slot))) {
            stream.ReportError(kUnknownItemText);
            throw wkStreamExceptionReport();
        }
        itemSlots[slot]->Serialize(stream);
    }
}
