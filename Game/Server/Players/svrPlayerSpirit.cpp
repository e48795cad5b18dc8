// The player's spirit at work: units that change side by their own spirit, the special unit that a very
// high (good) or very low (evil) average calls, and the widow and orphan that a dead soldier may leave.
#include "Game/Server/Players/svrPlayerSpirit.h"
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrScheduledEventChanges.h"
#include "Game/Server/Core/svrScheduledEventKinds.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>
#include <charconv>

namespace {

// The averages at which a side is sent its special unit, and below (good) or above (evil) which it
// loses it again.
constexpr float kGoodSpecialSpirit = 90.0f;
constexpr float kEvilSpecialSpirit = 10.0f;
// The special unit lands within this many cells of its centre on each axis.
constexpr int16_t kSpecialReach = 10;
// Random cells tried for one unit.
constexpr uint32_t kPlaceAttempts = 10;
// Widow and orphan: a roll of 1..100 at most the template's chance makes the unit.
constexpr int32_t kChanceRoll = 100;
// A draw gives 0 to 9 while each list of names holds five, so 0 to 4 name a unit and 5 to 9 make
// nothing.
constexpr int32_t kSpecialRolls = 10;

// Legal cells run from 0 to size - 1: on a map 128 wide, x = -4 becomes 0 and x = 130 becomes 127.
// The map must be at least one cell wide and high, since std::clamp needs a low bound that does
// not exceed the high one.
UnitCell ClampInto(UnitCell cell, const wkMapSize& size) {
    return {static_cast<int16_t>(std::clamp<int32_t>(cell.x, 0, static_cast<int32_t>(size.width) - 1)),
            static_cast<int16_t>(std::clamp<int32_t>(cell.y, 0, static_cast<int32_t>(size.height) - 1))};
}

// Both ends can be drawn, hence the + 1: for 5 and 8 the modulus is 4 and the offsets are 0 to 3.
// low must not exceed high, or the modulus could reach zero.
int16_t DrawBetween(int16_t low, int16_t high) {
    return static_cast<int16_t>(low + svrRandom::Next() % (high - low + 1));
}

} // namespace

float svrPlayerSpirit::ReadBaseNumber(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // std::from_chars stops at the first character that does not fit, so the stop position has to
    // be compared with the end: "12.5" gives 12.5, while "12s" stops at the s and counts as 0.
    if (text.empty() || error != std::errc() || stop != end)
        return 0.0f;
    return static_cast<float>(value);
}

// Runs from UpdateResources, after the countdown has been lowered and the new average set, so it
// judges this tick's spirit. While the countdown is above zero a unit is neither sent nor taken
// away. A good side at 92 tries to get its unit, at 85 it loses one; a neutral side does nothing.
void svrPlayer::DecideSpecialUnit() {
    if (specStatus == 0 || specialCountdown > 0)
        return;
    const float average = GetSpirit();
    if (side == SideGood) {
        if (average >= kGoodSpecialSpirit)
            SpawnSpecialUnit(svrPlayerSpirit::kSpecialWord, {0, 0});
        else
            DismissSpecialUnit();
    } else if (side == SideEvil) {
        if (average <= kEvilSpecialSpirit)
            SpawnSpecialUnit(svrPlayerSpirit::kSpecialWord, {0, 0});
        else
            DismissSpecialUnit();
    }
}

bool svrPlayer::SpawnSpecialUnit(const std::string& classWord, UnitCell cell) {
    if (classWord == svrPlayerSpirit::kSoldierWord)
        return SpawnWidowAndOrphan();
    if (classWord == svrPlayerSpirit::kSpecialWord)
        return SpawnDivineUnit(cell);
    // Any other word makes nothing and still reports true.
    return true;
}

// False means only that there was no place to start from. True does not promise a unit: the roll
// may name none, the template may be absent, or no free cell may turn up.
bool svrPlayer::SpawnDivineUnit(UnitCell cell) {
    UnitCell centre = cell;
    for (const auto& [unitId, unit] : units)
        if (unit->IsStatic() && unit->GetTemplate()->baseType == "Religious") {
            // The first religious building in the walk wins over the cell passed in.
            // DecideSpecialUnit passes {0, 0}, so for it such a building is a precondition.
            centre = unit->GetCell();
            break;
        }
    if (centre == UnitCell{0, 0})
        return false;
    const int32_t roll = svrRandom::Next() % kSpecialRolls;
    // The length of the good list bounds the index into both lists, so the two must stay equally
    // long.
    if (roll >= static_cast<int32_t>(std::size(svrPlayerSpirit::kGoodSpecials)))
        return true;
    const char* name =
        side == SideEvil ? svrPlayerSpirit::kEvilSpecials[roll] : svrPlayerSpirit::kGoodSpecials[roll];
    const kaUnitTemplate* unitTemplate = server.GetUnitTemplates()->FindByName(name, false);
    if (!unitTemplate)
        return true;
    const float countdown = svrPlayerSpirit::ReadBaseNumber(unitTemplate->baseCat);
    const wkMapSize size = server.GetMap()->GetSize();
    // The box is cut at the map's edge instead of being shifted: a centre at x = 3 spans 0 to 13,
    // not 0 to 20.
    const UnitCell low = ClampInto(
        {static_cast<int16_t>(centre.x - kSpecialReach), static_cast<int16_t>(centre.y - kSpecialReach)},
        size);
    const UnitCell high = ClampInto(
        {static_cast<int16_t>(centre.x + kSpecialReach), static_cast<int16_t>(centre.y + kSpecialReach)},
        size);
    // The countdown starts only when a unit was really placed. After a failed roll or a full box
    // it stays run out, so a later tick can try again with a new roll.
    if (PlaceInBox(*unitTemplate, low, high))
        specialCountdown = countdown;
    return true;
}

// Draws cells at random instead of scanning the box, so it can fail although a free cell exists.
// The corners must already be on the map and in order, as DrawBetween relies on it.
bool svrPlayer::PlaceInBox(const kaUnitTemplate& unitTemplate, UnitCell low, UnitCell high) {
    const wkIMap& map = *server.GetMap();
    for (uint32_t attempt = 0; attempt < kPlaceAttempts; ++attempt) {
        const int16_t x = DrawBetween(low.x, high.x);
        const int16_t y = DrawBetween(low.y, high.y);
        if (map.IsCellBlocked(x, y) || map.IsAreaOccupied(unitTemplate.footprint, {x, y}, false))
            continue;
        // The unit id of -1 sends CreateUnit down its path for new units, where the health,
        // spirit, experience, worth, container and history arguments are not read.
        CreateUnit(unitTemplate.id, x, y, -1, 0.0f, -1.0f, 0.0f, 0.0f, -1, -1, kOwnSide, kOwnSide);
        return true;
    }
    return false;
}

// A zone set the wrong way round by a script is taken with its corners swapped.
bool svrPlayer::SpawnWidowAndOrphan() {
    UnitCell a;
    UnitCell b;
    GetWidowZone(a, b);
    if (a.x == 0 && b.x == 0)
        return false;
    const wkMapSize size = server.GetMap()->GetSize();
    a = ClampInto(a, size);
    b = ClampInto(b, size);
    // DrawBetween needs ordered bounds on each axis: corners (40, 10) and (20, 30) become low (20,
    // 10) and high (40, 30).
    const UnitCell low = {std::min(a.x, b.x), std::min(a.y, b.y)};
    const UnitCell high = {std::max(a.x, b.x), std::max(a.y, b.y)};
    const kaUnitTemplateManager& templates = *server.GetUnitTemplates();
    const bool evil = side == SideEvil;
    const kaUnitTemplate* unitTemplate = templates.FindByName(svrPlayerSpirit::kWidow, evil);
    for (int pass = 0; pass < 2; ++pass) {
        if (!unitTemplate) {
            unitTemplate = templates.FindByName(svrPlayerSpirit::kOrphan, evil);
            continue;
        }
        const float chance = svrPlayerSpirit::ReadBaseNumber(unitTemplate->baseCat);
        // The roll starts at 1 so that a chance of 0, which is also what a text that is no number
        // reads as, can never succeed. A chance of 25 accepts the rolls 1 to 25.
        const int32_t roll = svrRandom::Next() % kChanceRoll + 1;
        if (static_cast<float>(roll) > chance)
            continue;
        PlaceInBox(*unitTemplate, low, high);
        unitTemplate = templates.FindByName(svrPlayerSpirit::kOrphan, evil);
    }
    return true;
}

// Takes away at most one unit per call and restarts the countdown from that unit's own base
// number. Buildings are passed over even if their base type matches.
void svrPlayer::DismissSpecialUnit() {
    for (const auto& [unitId, unit] : units) {
        const kaUnitTemplate& unitTemplate = *unit->GetTemplate();
        if (unit->IsStatic() || (unitTemplate.baseType != "Special" && unitTemplate.baseType != "Divine"))
            continue;
        server.ScheduleEvent(std::make_unique<svrScheduledEvent_KillUnit>(unitId, -1, false));
        specialCountdown = svrPlayerSpirit::ReadBaseNumber(unitTemplate.baseCat);
        return;
    }
}

// False means that nothing was scheduled. The unit itself is not changed into its new kind here;
// that is left to the scheduled event.
bool svrPlayer::CheckUnitConversion(kaServerUnit* unit) {
    if (!unit)
        return false;
    const int32_t toSide = unit->CheckSpiritConversion();
    if (toSide == -1)
        return false;
    const uint8_t recruiter = unit->GetRecruiter();
    if (recruiter == unit->GetOwner())
        return false;
    const kaUnitTemplate& unitTemplate = *unit->GetTemplate();
    svrPlayer* target = nullptr;
    std::string newTemplate;
    if (toSide == SideNeutral) {
        target = server.FindPlayerBySide(SideNeutral);
        // Zero adds no digit, so a draw of 3 gives the base type followed by "3".
        const int32_t n = svrRandom::Next() %
                          (IsFemaleUnit(*unit) ? svrPlayerSpirit::kFemaleNames : svrPlayerSpirit::kMaleNames);
        newTemplate = unitTemplate.baseType + (n == 0 ? std::string() : std::to_string(n));
    } else {
        target = server.FindPlayer(recruiter);
        if (!target)
            return false;
        // The recruiter must already be on the side the unit turns to. Otherwise the name stays
        // empty and the check below refuses the change.
        if (target->GetSide() == toSide)
            newTemplate = unitTemplate.GetUpgrade(0);
    }
    // A name that no template has would leave the change pending for good, tick after tick.
    if (!target || newTemplate.empty() ||
        !server.GetUnitTemplates()->FindByName(newTemplate, toSide == SideEvil))
        return false;
    // Comes after the checks so that a refused change earns no score.
    if (toSide == SideNeutral)
        if (svrPlayer* changer = server.FindPlayer(unit->GetSpiritChanger());
            changer && (changer->GetSide() == SideGood || changer->GetSide() == SideEvil))
            changer->AddScore(1);
    return ScheduleConversion(*unit, *target, recruiter, newTemplate, toSide);
}

// Runs on the player that loses the unit, so the loss is counted in its own statistics and the
// recruitment in the target's. The caller has already made sure that the target and the template
// exist.
bool svrPlayer::ScheduleConversion(kaServerUnit& unit, svrPlayer& target, uint8_t recruiter,
                                   const std::string& newTemplate, int32_t toSide) {
    const auto unitId = static_cast<int32_t>(unit.GetId());
    server.ScheduleEvent(
        std::make_unique<svrScheduledEvent_ChangeUnit>(unitId, recruiter, true, newTemplate, toSide));
    if (toSide == SideNeutral) {
        ++statistics.lostUnits;
        unit.SetConvertedBy(0);
        return true;
    }
    // Only a recruiter of the good side scores here, but the recruit count below rises for either
    // side.
    if (toSide == SideGood)
        target.AddScore(1);
    ++target.GetStatistics().numRecruited;
    target.Tell(MessageId::UnitRecruited, {unit.GetCell().x, unit.GetCell().y});
    unit.SetConvertedBy(recruiter);
    return true;
}
