/*
 * Runs what happens to a server unit over time and reports the changes to the clients. Update is
 * the centre: it works through commands and influences, then the timed rounds and production of
 * units that no scripted side owns, then abilities and death, and ends with the base update and
 * the Think of the derived class. The server's fields are the ones that count; packets to all
 * players follow their changes, and slowly drifting values are sent only when they pass a whole
 * number. SendFullState repeats the current state in one go.
 */
#include "Game/Server/Units/kaServerUnit.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Abilities/svrUnitBaseAbility.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrScheduledEventKinds.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Influences/kaInfluenceItem.h"
#include "Game/Server/Influences/kaInfluenceTemplateManager.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Script/svrScriptManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The spirit that units drift towards.
constexpr float kCalmSpirit = 50.0f;
// Spirit bounds of CheckSpiritConversion.
constexpr float kGoodSpirit = 60.0f;
constexpr float kEvilSpirit = 40.0f;
// From 40 to 41 and from 59 to 60 there is a gap in which no unit changes its side, so a spirit
// that wavers around a bound does not flip it to and fro.
constexpr float kUpperNeutral = 59.0f;
constexpr float kLowerNeutral = 41.0f;
// Hungry rounds after which a unit may fall ill, the illness and its chance in percent.
constexpr uint32_t kHungryRoundsPerDraw = 10;
constexpr const char* kDisease = "Disease";
constexpr int32_t kPercent = 100;
constexpr int32_t kIllnessChance = 2;

// The states in which a unit learns only at the passive rate.
constexpr uint32_t kPassiveStates[] = {StateIdle, StateWalking, StateRunning, StateBeingRecruited,
                                       StateBeingHealed};

// A state that is not in the list, such as StateWorking, earns the active rate.
bool IsPassive(uint32_t state) {
    return std::find(std::begin(kPassiveStates), std::end(kPassiveStates), state) != std::end(kPassiveStates);
}

int32_t IdOf(const kaBaseUnit& unit) {
    return static_cast<int32_t>(unit.GetId());
}

} // namespace

kaServerUnit::kaServerUnit(svrServer& server, wkICore* core, const kaUnitTemplate* unitTemplate, uint32_t id,
                           wkIEntity* entity, wkIMap* map)
    : kaBaseUnit(core, unitTemplate, id, entity, map), server(server) {
    // The limits come from the server's map, not from the map parameter, and are the last valid
    // cell: a width of 256 gives 255. Without a server map mapMax keeps its initial value.
    if (const wkIMap* on = server.GetMap()) {
        const wkMapSize size = on->GetSize();
        mapMax = {static_cast<int16_t>(size.width - 1), static_cast<int16_t>(size.height - 1)};
    }
    CreateAbilities();
}

// The containers are emptied by hand while all members still exist, commands first, since a
// command such as svrUnitShootCommand is built with a reference to its unit.
kaServerUnit::~kaServerUnit() {
    commands.clear();
    retired.clear();
    abilities.clear();
    influences.clear();
}

svrPlayer* kaServerUnit::FindOwner() const {
    return server.FindPlayer(owner);
}

void kaServerUnit::Update(float dt) {
    ProcessCommands();
    UpdateInfluences();
    if (!scriptedOwner) {
        fadeTimer += dt;
        if (fadeTimer > kRoundSeconds) {
            RunRound();
            fadeTimer = 0;
        }
        if (isStatic)
            UpdateProduction(dt);
    }
    TickAbilities(dt);
    // Health of exactly 0 does not kill here. The kill is scheduled rather than carried out,
    // because the base update and Think below still use this object.
    if (health < 0) {
        g_scriptManager.OnUnitKilled(IdOf(*this), IdOf(*this), dying);
        server.ScheduleEvent(std::make_unique<svrScheduledEvent_KillUnit>(IdOf(*this), -1, false));
    }
    kaBaseUnit::Update(dt);
    Think(dt);
}

// One spirit and experience round; a unit without spirit, or without an owner, has none.
void kaServerUnit::RunRound() {
    svrPlayer* player = FindOwner();
    if (unitTemplate->spirit <= 0 || !player)
        return;
    FadeSpirit(*player);
    GainExperience();
}

void kaServerUnit::FadeSpirit(svrPlayer& player) {
    float rate = unitTemplate->spiritFade * player.GetSpiritMul();
    // A unit at exactly 50 leaves here, before the food check, so it counts no hungry round.
    if (rate == 0 || spirit == kCalmSpirit)
        return;
    if (player.GetFood() <= 0) {
        // Hunger doubles the drift in either direction.
        rate *= 2;
        ++starvedRounds;
        // The count of hungry rounds restarts after every eleventh; fed rounds in between keep it.
        if (starvedRounds > kHungryRoundsPerDraw) {
            starvedRounds = 0;
            MaybeFallIll();
        }
    }
    const float old = spirit;
    const bool rising = spirit < kCalmSpirit;
    const float now = rising ? std::min(old + rate, kMaxSpirit) : std::max(old - rate, 0.0f);
    // A rising spirit of 41.8 that gains 0.4 passes 42 and sends 42; a falling one of 60.2 that
    // loses 0.4 ends at 59.8 and sends 60. Both send the whole number just passed, while the
    // server keeps the exact value.
    if (std::floor(now) != std::floor(old)) {
        kaNetPacket packet;
        server.SendToAll(BuildPackUnitAttribute(packet, IdOf(*this), UnitAttribute::Spirit,
                                                rising ? std::floor(now) : std::ceil(now)));
    }
    spirit = now;
    // A round that moved the spirit also clears the recruiter.
    recruiter = 0;
}

// A hungry unit that is not ill already falls ill with a small chance.
void kaServerUnit::MaybeFallIll() {
    // The influence is tested first, so a unit that is already ill makes no draw.
    if (HasInfluence(kDisease) || svrRandom::Next() % kPercent > kIllnessChance)
        return;
    if (const kaInfluenceTemplateManager* influences = server.GetInfluenceTemplates())
        AddInfluence(influences->CloneInfluence(kDisease), false);
}

void kaServerUnit::GainExperience() {
    // The need is tested before the gain, not after it, so the last gain may pass it: with a need
    // of 100, 99.5 plus 1 stays at 100.5.
    if (experience >= unitTemplate->expNeed)
        return;
    const float old = experience;
    experience += IsPassive(state) ? unitTemplate->expGainPassive : unitTemplate->expGainActive;
    // From 3.2 a gain of 0.5 gives 3.7 and sends nothing; the next gives 4.2 and sends 4.2, the
    // exact value and not the whole number.
    if (std::floor(experience) != std::floor(old)) {
        kaNetPacket packet;
        server.SendToAll(BuildPackUnitAttribute(packet, IdOf(*this), UnitAttribute::Experience, experience));
    }
}

void kaServerUnit::SetCell(int16_t x, int16_t y) {
    // Has to come before the base call, while cell still holds the old position to compare with.
    NotifyNewlySeen(cell, {x, y});
    kaBaseUnit::SetCell(x, y);
}

// Units in the sectors that come within the 3 x 3 block around the unit are seen by it.
void kaServerUnit::NotifyNewlySeen(UnitCell from, UnitCell to) {
    if (!map)
        return;
    const int32_t oldX = from.x / kSectorCells, oldY = from.y / kSectorCells;
    const int32_t newX = to.x / kSectorCells, newY = to.y / kSectorCells;
    // A step within one sector brings no new sector into the block, so most of the work is skipped
    // here.
    if (oldX == newX && oldY == newY)
        return;
    const wkMapSize size = map->GetSize();
    const auto columns = static_cast<int32_t>(size.width >> 6), rows = static_cast<int32_t>(size.height >> 6);
    std::vector<wkIMapUnit*> seen;
    for (int32_t sy = newY - 1; sy <= newY + 1; ++sy) {
        for (int32_t sx = newX - 1; sx <= newX + 1; ++sx) {
            const bool inGrid = sx >= 0 && sy >= 0 && sx < columns && sy < rows;
            // Sectors that the old block covered are left out: a move from sector column 4 to 5
            // reports only column 6, as 4 and 5 were in view before.
            const bool seenBefore = std::abs(sx - oldX) <= 1 && std::abs(sy - oldY) <= 1;
            if (!inGrid || seenBefore)
                continue;
            map->GetSectorUnits(seen, sx, sy);
            // The unit seen comes first, the one that sees it second. Only what the moving unit
            // sees is reported, not who sees it.
            for (wkIMapUnit* other : seen)
                g_scriptManager.OnUnitSeen(static_cast<int32_t>(other->GetId()), IdOf(*this));
        }
    }
}

bool kaServerUnit::CanMove() const {
    // The order decides: an airborne unit may move even if it is a turret, a turret on the ground
    // may not even for a scripted side, and other scripted units skip the base class's conditions.
    if (airborne)
        return true;
    if (turret)
        return false;
    return scriptedOwner || kaBaseUnit::CanMove();
}

bool kaServerUnit::HasLineOfFire(kaServerUnit& target, float range) {
    return server.IsPathClear(*this, target, range);
}

// Returns the side that the unit should change to, or -1 for no change; the side itself is left to
// the caller. It moves one step at a time: an evil unit with a spirit of 70 gets neutral first and
// good only on a later call.
int32_t kaServerUnit::CheckSpiritConversion() {
    if (state == StateWorking || unitTemplate->spirit == 0)
        return -1;
    if (spirit >= kGoodSpirit) {
        if (side == SideEvil) {
            recruiter = 0;
            return SideNeutral;
        }
        // A neutral unit that joins a side keeps its recruiter, unlike one that falls back to
        // neutral.
        return side == SideNeutral ? SideGood : -1;
    }
    if (spirit <= kEvilSpirit) {
        if (side == SideGood) {
            recruiter = 0;
            return SideNeutral;
        }
        return side == SideNeutral ? SideEvil : -1;
    }
    if (spirit >= kLowerNeutral && spirit <= kUpperNeutral && side != SideNeutral) {
        recruiter = 0;
        return SideNeutral;
    }
    return -1;
}

void kaServerUnit::ChangeSpirit(float value, uint8_t playerId) {
    // Noted before SetSpirit, so that whatever the change sets off already finds the player behind
    // it.
    spiritChanger = playerId;
    SetSpirit(value);
}

void kaServerUnit::ChangeAutoAbilities(bool on) {
    kaNetPacket packet;
    server.SendToAll(BuildPackUnitAutoAbilities(packet, IdOf(*this), on));
    SetAutoAbilities(on);
}

void kaServerUnit::ChangeAggressive(bool on) {
    kaNetPacket packet;
    server.SendToAll(BuildPackUnitAggressive(packet, IdOf(*this), on));
    SetAggressive(on);
}

namespace {

// What each kind of soldier in the crew adds to a vehicle's fire rate.
struct CrewBonus {
    const char* templateName;
    float fire;
};

constexpr CrewBonus kCrewBonuses[] = {
    {"Soldier", 0.2f}, {"SpecialForces", 0.3f}, {"EliteForces", 0.4f}, {"Spy", 0.2f}, {"Sniper", 0.2f},
};

// A vehicle without soldiers crawls and hardly shoots; one soldier fires at half the rate; two or more
// drive it faster than its own speed.
constexpr float kUncrewedSpeed = 0.5f;
constexpr float kUncrewedFire = 0.1f;
constexpr float kLoneGunnerFire = 0.5f;
constexpr float kFullCrewSpeed = 1.2f;

// A soldier whose template is not in the table adds nothing to the fire rate, but still counts as
// crew.
float FireBonus(const std::string& templateName) {
    for (const CrewBonus& bonus : kCrewBonuses)
        if (templateName == bonus.templateName)
            return bonus.fire;
    return 0;
}

} // namespace

void kaServerUnit::UpdateCrewBonus() {
    if (insideUnits.GetCount() > 0 || !airborne) {
        crewFireFactor = 1.0f;
        uint32_t soldiers = 0;
        for (const uint32_t insideId : insideUnits) {
            const kaServerUnit* crew = server.GetUnit(static_cast<int32_t>(insideId));
            // Passengers of another category, such as medics, and ids that no longer lead to a
            // unit do not count as crew.
            if (!crew || crew->GetTemplate()->baseCat != "Soldier")
                continue;
            ++soldiers;
            crewFireFactor += FireBonus(crew->GetTemplate()->name);
        }
        if (soldiers == 0) {
            crewSpeedFactor = kUncrewedSpeed;
            crewFireFactor *= kUncrewedFire;
        } else if (soldiers == 1) {
            crewSpeedFactor = 1.0f;
            crewFireFactor *= kLoneGunnerFire;
        } else {
            crewSpeedFactor = kFullCrewSpeed;
        }
    } else {
        // An empty aircraft can neither fly at speed nor shoot.
        crewSpeedFactor = kUncrewedSpeed;
        crewFireFactor = 0;
        // With a fire factor of 0 an attack under way could achieve nothing, so it is dropped.
        if (GetCurrentCommandType() == UnitCommandType::Shoot)
            ClearCommands();
    }
    // Only the speed factor is sent from here; the fire factor is not.
    kaNetPacket packet;
    server.SendToAll(
        BuildPackUnitAttribute(packet, IdOf(*this), UnitAttribute::SpeedFactor, GetSpeedFactor()));
}

uint32_t kaServerUnit::RandomizeDirection() {
    // The cast comes before the remainder, so a negative draw would still give a direction from 0
    // to kDirections - 1.
    if (!vehicle && !turret)
        SetDirection(static_cast<uint32_t>(svrRandom::Next()) % kDirections);
    return GetDirection();
}

std::string kaServerUnit::GetVar(const std::string& name) const {
    // An unknown name gives an empty string and is not added, so callers cannot tell it from a
    // variable set to empty.
    const auto found = variables.find(name);
    return found == variables.end() ? std::string() : found->second;
}

void kaServerUnit::ImportVars(const UnitVariables& from) {
    // Insert keeps entries that exist: a variable the unit already has wins over the imported one,
    // and in ExportVars the target's own value wins in the same way.
    variables.insert(from.begin(), from.end());
}

void kaServerUnit::ExportVars(UnitVariables& to) const {
    to.insert(variables.begin(), variables.end());
}

void kaServerUnit::SendFullState() {
    BroadcastPath(state == StateRunning);
    const kaUnitTemplate& from = *unitTemplate;
    // Only values that differ from the template are sent, so the receiver must already hold the
    // template's values. Speed and its factor go out in any case.
    const std::pair<UnitAttribute, std::pair<float, float>> changed[] = {
        {UnitAttribute::HitPoints, {health, from.hitPoints}},
        {UnitAttribute::Damage, {damage, from.damage}},
        {UnitAttribute::AttackTime, {attackTime, from.attackTime}},
        {UnitAttribute::Experience, {experience, from.experience}},
        {UnitAttribute::Spirit, {spirit, from.spirit}},
        {UnitAttribute::Armour, {armor, from.armor}},
    };
    kaNetPacket packet;
    for (const auto& [kind, values] : changed)
        if (values.first != values.second)
            server.SendToAll(BuildPackUnitAttribute(packet, IdOf(*this), kind, values.first));
    server.SendToAll(BuildPackUnitAttribute(packet, IdOf(*this), UnitAttribute::Speed, speed));
    server.SendToAll(
        BuildPackUnitAttribute(packet, IdOf(*this), UnitAttribute::SpeedFactor, GetSpeedFactor()));
    if (viewRange != from.viewRange)
        server.SendToAll(BuildPackUnitAttribute(packet, IdOf(*this), UnitAttribute::ViewRange, viewRange));
    if ((isStatic || vehicle) && insideUnits.GetCount() > 0) {
        const std::vector<uint32_t> inside(insideUnits.begin(), insideUnits.end());
        server.SendToAll(BuildPackUnitOccupants(packet, IdOf(*this), inside));
    }
    for (const auto& [name, ability] : abilities)
        ability->SendState();
    // The flag is already on, so this call serves to send the packet; a flag that is off is not
    // reported.
    if (autoAbilities)
        ChangeAutoAbilities(true);
    if (aggressive)
        ChangeAggressive(true);
    for (const auto& influence : influences)
        server.SendToAll(
            BuildPackInfluenceState(packet, IdOf(*this), static_cast<uint32_t>(influence->GetKind()), true));
    SendProductionState();
    SendItems(false);
}
