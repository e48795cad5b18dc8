// The base unit's saved record. One function serves both directions; the server unit's record begins
// with it.
#include "Game/Common/Units/kaBaseUnit.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Units/kaStreamSerialize.h"

#include <algorithm>

void kaBaseUnit::Serialize(wkIStream& stream) {
    // The record brings the unit's id. A unit that its map already files (one built on a placed
    // object) leaves it first, so that the map never keeps it under an id it no longer has.
    if (stream.IsReading() && map)
        map->RemoveUnit(*this);
    SerializeMovement(stream);
    SerializeStats(stream);
    SerializeContents(stream);
    SerializeFlags(stream);
    if (!stream.IsReading())
        return;
    CheckReadRecord(stream);
    if (map && !map->AddUnit(*this)) {
        stream.ReportError(
            "Cannot add unit to map, maybe map file, savegame file or other game data is invalid");
        throw wkStreamExceptionReport();
    }
}

void kaBaseUnit::SerializeMovement(wkIStream& stream) {
    kaStream::SerializeEach(stream, id, owner, side, state);
    SerializeU32Array(stream, path);
    kaStream::SerializeEach(stream, pathIndex, speed, targetSpeed, walkSpeed, pathDistanceLeft, idAssigned,
                            cell, angle, stepDistanceLeft, direction, slowMove, slowMoveMarked,
                            footprintKnown, footprint, onMap, isStatic);
}

void kaBaseUnit::SerializeStats(wkIStream& stream) {
    kaStream::SerializeEach(stream, health, damage, attackTime, experience, spirit, armor, trainPrice,
                            trainTime, spiritBonus, ppm, spm, expNeed, spiritNeed, viewRange, shootRange,
                            rotateAngle, maxItems, lastReportedCell);
}

void kaBaseUnit::SerializeContents(wkIStream& stream) {
    using kaStream::Serialize;
    Serialize(stream, containerCanMove);
    SerializeTextArray(stream, containerTypes);
    SerializeU32Array(stream, insideUnits);
    // The reserved list is always written empty; what a record holds there is read and kept.
    if (stream.IsWriting()) {
        kaArray<std::string> none;
        SerializeTextArray(stream, none);
    } else {
        SerializeTextArray(stream, reservedTexts);
    }
    Serialize(stream, containerId);
    SerializeFloatArray(stream, produceCooldowns);
    kaStream::SerializeEach(stream, training, upgrading, working, speedFactor, idleTimer);
}

void kaBaseUnit::SerializeFlags(wkIStream& stream) {
    kaStream::SerializeEach(stream, camouflaged, vehicle, angel, airborne, turret, rallyCell, rallyUnit,
                            autoAbilities, aggressive, historyIndex);
}

// A damaged record must not steer later look-ups past the end of a table: the direction codes index the
// step table, and the cooldowns are indexed by the template's production list.
void kaBaseUnit::CheckReadRecord(wkIStream& stream) const {
    bool pathValid = direction < kDirections;
    for (uint32_t i = 0; i < path.GetCount(); ++i)
        pathValid = pathValid && path[i] < kDirections;
    if (!pathValid) {
        stream.ReportError("Invalid data was read from stream: a direction code above 7");
        throw wkStreamExceptionReadInvalidData();
    }
    const uint32_t products = unitTemplate ? unitTemplate->canProd.GetCount() : 0;
    if (produceCooldowns.GetCount() < products) {
        stream.ReportError("Invalid data was read from stream: fewer production cooldowns than products");
        throw wkStreamExceptionReadInvalidData();
    }
}
