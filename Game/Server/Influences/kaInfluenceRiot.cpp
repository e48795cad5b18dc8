/*
 * Makes a unit attack others near it for a limited time. Apply takes the influence on when a first
 * search finds a victim; Update then runs down two clocks, one for the whole riot and one for the
 * next search, and searches again when the second runs out. FindTarget gathers candidates from the
 * rioter's sector, draws one at random and queues a shoot command on it. Both clocks and the
 * spared unit's id are saved with the influence.
 */
#include "Game/Server/Influences/kaInfluenceRiot.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Commands/svrUnitShootCommand.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Influences/kaInfluenceEffects.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <cmath>
#include <exception>
#include <vector>

namespace {

// The kind of unit that riots break out among.
constexpr const char* kRiotingType = "CivilianSoldier";
constexpr const char* kMissingUnitText =
    "Cannot find unit, maybe savegame file or other game data is invalid";

} // namespace

kaInfluenceRiot::kaInfluenceRiot(svrServer* server, const Xml::Element& element)
    : kaInfluenceItem(server, element), duration(kaInfluenceEffects::Number(element, "duration")),
      area(kaInfluenceEffects::Number(element, "area")),
      timeInterval(kaInfluenceEffects::Number(element, "timeinterval")) {
    intervalRemaining = timeInterval;
}

kaInfluenceRiot::kaInfluenceRiot(const kaInfluenceRiot& prototype)
    : kaInfluenceItem(prototype), duration(prototype.duration), area(prototype.area),
      intervalRemaining(prototype.timeInterval), timeInterval(prototype.timeInterval) {}

std::unique_ptr<kaInfluenceItem> kaInfluenceRiot::Clone() const {
    return CloneAs(*this);
}

bool kaInfluenceRiot::Apply(kaServerUnit* target, bool isPermanent) {
    if (!target)
        return false;
    // A clone starts with no time left, so the riot's full time is set here.
    remaining = duration;
    if (!FindTarget(*target))
        return false;
    intervalRemaining = timeInterval;
    return kaInfluenceItem::Apply(target, isPermanent);
}

bool kaInfluenceRiot::Update() {
    if (!applied)
        return true;
    using kaInfluenceEffects::Countdown;
    const Countdown countdown = kaInfluenceEffects::CountDown(remaining, intervalRemaining, timeInterval,
                                                              kaInfluenceEffects::GameStep(*server));
    if (countdown == Countdown::Over) {
        applied = false;
        unit->ClearCommands();
        return false;
    }
    // A search that fails only costs the rioter this round.
    if (countdown == Countdown::IntervalOver) {
        try {
            // The result is ignored: a rioter still attacking keeps its present fight, and an
            // empty sector leaves the riot running until the next interval.
            FindTarget(*unit);
        } catch (const std::exception&) {
        }
    }
    return kaInfluenceItem::Update();
}

bool kaInfluenceRiot::FindTarget(kaServerUnit& rioter) const {
    if (rioter.GetState() == StateAttacking)
        return false;
    const wkIMap* map = server->GetMap();
    if (!map)
        return false;
    const UnitCell cell = rioter.GetCell();
    std::vector<wkIMapUnit*> sector;
    // The integer division picks a fixed map square, not a circle around the rioter: with 64 cells
    // a sector, cell (130, 70) searches sector (2, 1), and a unit one cell away across the border
    // is not seen.
    map->GetSectorUnits(sector, cell.x / kSectorCells, cell.y / kSectorCells);
    std::vector<kaServerUnit*> candidates;
    for (const wkIMapUnit* mapUnit : sector) {
        kaServerUnit* other = server->GetUnit(static_cast<int32_t>(mapUnit->GetId()));
        if (other && IsCandidate(rioter, *other))
            candidates.push_back(other);
    }
    if (candidates.empty())
        return false;
    // Rounded, so the two end candidates are half as likely as the others.
    const float share = static_cast<float>(svrRandom::Next()) / static_cast<float>(svrRandom::kMax);
    // With 5 candidates the share is stretched over 0 to 4: below 0.125 gives index 0, 0.125 to
    // 0.375 gives 1, and a share of 1 gives 4, still inside the list.
    const auto index = static_cast<size_t>(std::round(share * static_cast<float>(candidates.size() - 1)));
    kaServerUnit& victim = *candidates[index];
    victim.ClearCommands();
    rioter.QueueCommand(std::make_unique<svrUnitShootCommand>(rioter, victim.GetId(), true));
    return true;
}

bool kaInfluenceRiot::IsCandidate(const kaServerUnit& rioter, const kaServerUnit& other) const {
    return &other != &rioter && static_cast<int32_t>(other.GetId()) != sparedUnitId && !other.IsStatic() &&
           !other.IsVehicle() && other.GetTemplate()->baseType == kRiotingType &&
           other.GetSide() != SideNeutral;
}

void kaInfluenceRiot::Serialize(wkIStream& stream) {
    kaInfluenceItem::Serialize(stream);
    kaStream::Serialize(stream, duration);
    kaStream::Serialize(stream, remaining);
    kaStream::Serialize(stream, area);
    kaStream::Serialize(stream, intervalRemaining);
    kaStream::Serialize(stream, timeInterval);
    SerializeSparedUnit(stream);
}

void kaInfluenceRiot::SerializeSparedUnit(wkIStream& stream) {
    int32_t id = sparedUnitId;
    // A spared unit that has left the game is written as -1, because loading treats an id without
    // a unit as an error.
    if (stream.IsWriting() && !server->GetUnit(id))
        id = -1;
    kaStream::Serialize(stream, id);
    if (!stream.IsReading())
        return;
    // The spared unit must already be known to the server when this influence is read. The member
    // is set after the check, so a throw leaves it unchanged.
    if (id != -1 && !server->GetUnit(id)) {
        stream.ReportError(kMissingUnitText);
        throw wkStreamExceptionReport();
    }
    sparedUnitId = id;
}
