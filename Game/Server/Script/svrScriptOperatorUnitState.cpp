/*
 * Changes the script manager's local or target unit: its type and owner, life, stats, influences,
 * items and variables. The unit is fetched at each run and may be null, so Execute tests it before
 * use and logs its absence. That absence stops the action in some operators and not in others, so
 * their return values are not interchangeable. A change of type and a death go to the server as
 * scheduled events, while the rest acts on the unit directly. Stat changes are also sent to every
 * client through Announce.
 */
#include "Game/Server/Script/svrScriptOperatorUnitState.h"

#include "Game/Common/Catalogues/kaItemTemplate.h"
#include "Game/Common/Catalogues/kaItemTemplateManager.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrScheduledEventChanges.h"
#include "Game/Server/Core/svrScheduledEventKinds.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Influences/kaInfluenceItem.h"
#include "Game/Server/Influences/kaInfluenceTemplateManager.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Script/svrScriptLog.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>
#include <array>
#include <string_view>

using namespace ScriptOperator;

namespace {

// Fixed places for the log entries, which stay the same when the code below moves.
constexpr ScriptLog::Where kChangeUnitNoUnit{"Game\\Server\\svrScriptOperatorChangeUnit", 64,
                                             "svrScriptOperatorChangeUnit::Execute"};
constexpr ScriptLog::Where kKillNoUnit{"Game\\Server\\svrScriptOperatorKillUnit", 32,
                                       "svrScriptOperatorKillUnit::Execute"};
constexpr ScriptLog::Where kStatsNoUnit{"Game\\Server\\svrScriptOperatorChangeUnitStats", 51,
                                        "svrScriptOperatorChangeUnitStats::Execute"};
constexpr ScriptLog::Where kStatsUnknown{"Game\\Server\\svrScriptOperatorChangeUnitStats", 149,
                                         "svrScriptOperatorChangeUnitStats::Execute"};
constexpr ScriptLog::Where kParamNoUnit{"Game\\Server\\svrScriptOperatorUnitParam", 88,
                                        "svrScriptOperatorUnitParam::Execute"};
constexpr ScriptLog::Where kInfluenceNoUnit{"Game\\Server\\svrScriptOperatorAddInfluence", 36,
                                            "svrScriptOperatorAddInfluence::Execute"};
constexpr ScriptLog::Where kAddItemNoUnit{"Game\\Server\\svrScriptOperatorAddItem", 34,
                                          "svrScriptOperatorAddItem::Execute"};
constexpr ScriptLog::Where kRemoveItemNoUnit{"Game\\Server\\svrScriptOperatorRemoveItem", 25,
                                             "svrScriptOperatorRemoveItem::Execute"};
constexpr ScriptLog::Where kSetVarNoName{"Game\\Server\\svrScriptOperatorUnitSetVar", 22,
                                         "svrScriptOperatorUnitSetVar::LowLevelInit"};
constexpr ScriptLog::Where kSetVarNoUnit{"Game\\Server\\svrScriptOperatorUnitSetVar", 41,
                                         "svrScriptOperatorUnitSetVar::Execute"};
constexpr ScriptLog::Where kChangeVarNoName{"Game\\Server\\svrScriptOperatorUnitChangeVar", 25,
                                            "svrScriptOperatorUnitChangeVar::LowLevelInit"};
constexpr ScriptLog::Where kChangeVarByZero{"Game\\Server\\svrScriptOperatorUnitChangeVar", 58,
                                            "svrScriptOperatorUnitChangeVar::LowLevelInit"};
constexpr ScriptLog::Where kChangeVarNoUnit{"Game\\Server\\svrScriptOperatorUnitChangeVar", 81,
                                            "svrScriptOperatorUnitChangeVar::Execute"};

// The two operators with a "which" test it against different numbers. svrScriptOperatorChangeUnit
// takes the target for anything but 1, and svrScriptOperatorKillUnit takes the local unit for
// anything but 2. A value of 0 therefore means the target in the first and the local unit in the
// second.
constexpr int32_t kWhichLocal = 1;
constexpr int32_t kWhichTarget = 2;
// The owner word that keeps the unit's owner.
constexpr const char* kSameOwner = "#same";
// The change_to word that leaves the present value as the base.
constexpr const char* kNoChangeTo = "#inv";
// The player on whose behalf a script changes a unit's spirit: the population.
constexpr uint8_t kScriptSpiritChanger = 0;

// Gives null when the role is empty, which every caller has to test.
kaServerUnit* LocalOrTarget(bool target) {
    return target ? g_scriptManager.GetTargetUnit() : g_scriptManager.GetLocalUnit();
}

// An id of -1 leaves the role without a unit, so later operators of the action find none there.
void ClearRole(bool target) {
    if (target)
        g_scriptManager.SetTargetUnitId(-1);
    else
        g_scriptManager.SetLocalUnitId(-1);
}

// The death that the script decides: the killed event first, then the scheduled removal.
void KillNow(kaServerUnit& unit) {
    const int32_t id = IdOf(unit);
    // Runs while the unit still exists, since its dying state is read here and its server is asked
    // on the next line.
    g_scriptManager.OnUnitKilled(id, id, unit.IsDying());
    // The event holds the id and not the unit, so it does not depend on a pointer that may be gone
    // by the time it runs.
    unit.GetServer().ScheduleEvent(std::make_unique<svrScheduledEvent_KillUnit>(id, -1, false));
}

// Only tells the clients. The caller must also set the same value on the unit, or the two sides
// drift apart.
void Announce(const kaServerUnit& unit, UnitAttribute kind, float value) {
    kaNetPacket packet;
    unit.GetServer().SendToAll(BuildPackUnitAttribute(packet, IdOf(unit), kind, value));
}

// The values of "change_unit_stats" that are floored at 0.
struct StatRow {
    std::string_view name;
    UnitAttribute kind;
    // Getter and setter must belong to the same value as the kind, as one loop reads, announces
    // and writes through the row.
    float (wkIBaseUnit::*get)() const;
    void (wkIBaseUnit::*set)(float);
};

// A further stat with a plain getter and setter needs only a row here. "hp" and "spirit" are
// handled apart, because health at 0 kills and spirit is changed on behalf of a player.
constexpr std::array kFlooredStats{
    StatRow{"armor", UnitAttribute::Armour, &wkIBaseUnit::GetArmor, &wkIBaseUnit::SetArmor},
    StatRow{"speed", UnitAttribute::Speed, &wkIBaseUnit::GetSpeed, &wkIBaseUnit::SetSpeed},
    StatRow{"exp", UnitAttribute::Experience, &wkIBaseUnit::GetExperience, &wkIBaseUnit::SetExperience},
    StatRow{"strength", UnitAttribute::Damage, &wkIBaseUnit::GetDamage, &wkIBaseUnit::SetDamage},
    StatRow{"attspeed", UnitAttribute::AttackTime, &wkIBaseUnit::GetAttackTime, &wkIBaseUnit::SetAttackTime},
    StatRow{"viewrange", UnitAttribute::ViewRange, &wkIBaseUnit::GetViewRange, &wkIBaseUnit::SetViewRange},
};

// The kind words of "stat".
struct KindWord {
    std::string_view word;
    UnitStat kind;
};

// These words differ from those of "change_unit_stats": experience is "experience" here and "exp"
// there.
constexpr std::array kStatKinds{
    KindWord{"hp", StatHealth},           KindWord{"strength", StatDamage},
    KindWord{"attspeed", StatAttackTime}, KindWord{"experience", StatExperience},
    KindWord{"spirit", StatSpirit},       KindWord{"armor", StatArmor},
};

} // namespace

svrScriptOperatorChangeUnit::svrScriptOperatorChangeUnit() {
    DeclareParam("which", "1");
    DeclareParam("unit_type", "");
    DeclareParam("player_id", "#inv");
}

bool svrScriptOperatorChangeUnit::LowLevelInit(const svrScriptValues& values) {
    which = Integer(values[0]);
    templateName = values[1];
    player.Read(values[2]);
    // Only the exact word "#same" keeps the owner. The declared default "#inv" does not, so the
    // player reference is then looked up in Execute.
    changeOwner = values[2] != kSameOwner;
    return true;
}

bool svrScriptOperatorChangeUnit::Execute() {
    kaServerUnit* unit = LocalOrTarget(which != kWhichLocal);
    if (!unit) {
        ScriptLog::Error(kChangeUnitNoUnit);
        return false;
    }
    // Starts from the unit's own owner and no particular side. When the owner changes, both are
    // replaced together, so the event never pairs the new player with the side of the old one.
    int32_t newOwner = unit->GetOwner();
    int32_t newSide = svrScheduledEvent_ChangeUnit::kAnySide;
    if (changeOwner) {
        const svrPlayer* to = player.Find();
        // Without the new owner nothing is scheduled, not even the change of type.
        if (!to)
            return false;
        newOwner = to->GetId();
        newSide = to->GetSide();
    }
    Server().ScheduleEvent(
        std::make_unique<svrScheduledEvent_ChangeUnit>(IdOf(*unit), newOwner, true, templateName, newSide));
    return true;
}

svrScriptOperatorKillUnit::svrScriptOperatorKillUnit() {
    DeclareParam("which", "1");
}

bool svrScriptOperatorKillUnit::LowLevelInit(const svrScriptValues& values) {
    which = Integer(values[0]);
    return true;
}

// The role to clear must be the one the unit came from, so the choice is worked out once and used
// for both.
bool svrScriptOperatorKillUnit::Execute() {
    const bool target = which == kWhichTarget;
    kaServerUnit* unit = LocalOrTarget(target);
    if (!unit) {
        ScriptLog::Error(kKillNoUnit);
        return true;
    }
    KillNow(*unit);
    // Comes after KillNow, so the killed event is raised before the role is emptied.
    ClearRole(target);
    return true;
}

svrScriptOperatorChangeUnitStats::svrScriptOperatorChangeUnitStats() {
    DeclareParam("param", "");
    DeclareParam("value", "0");
    DeclareParam("abs", "0");
}

bool svrScriptOperatorChangeUnitStats::LowLevelInit(const svrScriptValues& values) {
    statName = values[0];
    // The text is kept beside its number because Execute hands both to GetUnitStat.
    valueText = values[1];
    value = Number(values[1]);
    absolute = Flag(values[2]);
    return true;
}

bool svrScriptOperatorChangeUnitStats::Execute() {
    kaServerUnit* unit = g_scriptManager.GetLocalUnit();
    if (!unit) {
        ScriptLog::Error(kStatsNoUnit);
        return true;
    }
    if (statName.empty())
        return true;
    // A copy, so that whatever GetUnitStat puts there counts for this run only and the script's
    // value is still there for the next.
    float v = value;
    g_scriptManager.GetUnitStat(unit, statName, valueText, v);
    // With a current value of 20 and a value of -5, this gives 15, or -5 if "abs" is set. It reads
    // v when called, after GetUnitStat has run. Flooring is left to the callers.
    const auto next = [&](float current) { return absolute ? v : current + v; };

    if (statName == "hp") {
        const float n = next(unit->GetHealth());
        // Health 20 changed by -25 gives -5: the unit is killed, and no hit points are announced
        // or set. The local role is left as it is, unlike in svrScriptOperatorKillUnit.
        if (n <= 0) {
            KillNow(*unit);
        } else {
            Announce(*unit, UnitAttribute::HitPoints, n);
            unit->SetHealth(n);
        }
        return true;
    }
    // A unit whose template has no spirit skips this branch. As "spirit" has no row in the table
    // either, it ends at the warning below.
    if (statName == "spirit" && unit->GetTemplate()->spirit > 0) {
        const float n = std::max(0.0f, next(unit->GetSpirit()));
        Announce(*unit, UnitAttribute::Spirit, n);
        unit->ChangeSpirit(n, kScriptSpiritChanger);
        return true;
    }
    for (const StatRow& row : kFlooredStats) {
        if (row.name != statName)
            continue;
        // A speed of 3 changed by -5 gives -2, which is raised to 0 before it is announced, so
        // clients and unit get the same number.
        const float n = std::max(0.0f, next((unit->*row.get)()));
        Announce(*unit, row.kind, n);
        (unit->*row.set)(n);
        return true;
    }
    // Reached when neither a branch nor a row took the name. The action goes on.
    ScriptLog::Warning(kStatsUnknown, "Unknown unit parameter specified", statName);
    return true;
}

svrScriptOperatorUnitParam::svrScriptOperatorUnitParam() {
    DeclareParam("stat", "");
    DeclareParam("change_by", "0");
    DeclareParam("change_to", "#inv");
}

bool svrScriptOperatorUnitParam::LowLevelInit(const svrScriptValues& values) {
    const auto known = std::find_if(kStatKinds.begin(), kStatKinds.end(),
                                    [&](const KindWord& entry) { return entry.word == values[0]; });
    // An unknown word refuses the operator here, before the numbers are read, so Execute can count
    // on a valid kind.
    if (known == kStatKinds.end())
        return false;
    statKind = known->kind;
    changeBy = Number(values[1]);
    changeTo = Number(values[2]);
    // Decides whether changeTo counts at all. For "#inv" the number read above has no meaning and
    // Execute does not look at it.
    hasChangeTo = values[2] != kNoChangeTo;
    return true;
}

bool svrScriptOperatorUnitParam::Execute() {
    kaServerUnit* unit = g_scriptManager.GetLocalUnit();
    if (!unit) {
        ScriptLog::Error(kParamNoUnit);
        return true;
    }
    // The two parameters combine: "change_to" 50 with "change_by" 10 gives 60, and without
    // "change_to" a present value of 30 gives 40. There is no floor at 0 and no killing here,
    // unlike in "change_unit_stats".
    const float n = (hasChangeTo ? changeTo : unit->GetStat(statKind)) + changeBy;
    unit->SetStat(statKind, n);
    // The cast relies on UnitStat and UnitAttribute giving the same numbers to the kinds in
    // kStatKinds. Renumbering either would announce the wrong attribute.
    Announce(*unit, static_cast<UnitAttribute>(statKind), n);
    return true;
}

svrScriptOperatorAddInfluence::svrScriptOperatorAddInfluence() {
    DeclareParam("influence_name", "");
    DeclareParam("use_unit", "0");
}

bool svrScriptOperatorAddInfluence::LowLevelInit(const svrScriptValues& values) {
    influenceName = values[0];
    useTarget = Flag(values[1]);
    return true;
}

bool svrScriptOperatorAddInfluence::Execute() {
    kaServerUnit* unit = LocalOrTarget(useTarget);
    if (!unit) {
        ScriptLog::Error(kInfluenceNoUnit);
        return true;
    }
    const kaInfluenceTemplateManager* templates = Server().GetInfluenceTemplates();
    // The unit becomes the owner of its own clone, and the template stays with the manager. A
    // missing manager or an unknown name gives null, and then nothing happens.
    if (std::unique_ptr<kaInfluenceItem> influence =
            templates ? templates->CloneInfluence(influenceName) : nullptr)
        unit->AddInfluence(std::move(influence), false);
    return true;
}

svrScriptOperatorAddItem::svrScriptOperatorAddItem() {
    DeclareParam("item_type", "");
}

bool svrScriptOperatorAddItem::LowLevelInit(const svrScriptValues& values) {
    itemType = values[0];
    return true;
}

bool svrScriptOperatorAddItem::Execute() {
    kaServerUnit* unit = g_scriptManager.GetLocalUnit();
    if (!unit) {
        ScriptLog::Error(kAddItemNoUnit);
        return true;
    }
    const kaItemTemplateManager* templates = Server().GetItemTemplates();
    // An unknown item type is passed over without a log entry, and so is a missing manager.
    const kaItemTemplate* itemTemplate = templates ? templates->FindByName(itemType) : nullptr;
    if (!itemTemplate)
        return true;
    // A unit that cannot take the item leaves it here, and it goes.
    std::unique_ptr<kaBaseItem> item = itemTemplate->CreateItem();
    unit->AddItem(item, nullptr, -1);
    return true;
}

svrScriptOperatorRemoveItem::svrScriptOperatorRemoveItem() {
    DeclareParam("item_type", "");
}

bool svrScriptOperatorRemoveItem::LowLevelInit(const svrScriptValues& values) {
    itemType = values[0];
    return true;
}

bool svrScriptOperatorRemoveItem::Execute() {
    kaServerUnit* unit = g_scriptManager.GetLocalUnit();
    if (!unit) {
        ScriptLog::Error(kRemoveItemNoUnit);
        return false;
    }
    // -1 means that no slot matched. The loop does not stop at a match, so the last one wins: with
    // the item in slots 1 and 4, slot 4 is emptied. One run removes one item at most.
    int32_t found = -1;
    for (uint32_t slot = 0; slot < kaBaseUnit::kItemSlots; ++slot)
        if (const kaBaseItem* item = unit->GetItem(slot); item && item->GetTemplate().typeWord == itemType)
            found = static_cast<int32_t>(slot);
    if (found >= 0)
        unit->RemoveItem(static_cast<uint32_t>(found));
    return true;
}

svrScriptOperatorUnitSetVar::svrScriptOperatorUnitSetVar() {
    DeclareParam("name", "");
    DeclareParam("value", "0");
    DeclareParam("unit", "0");
}

bool svrScriptOperatorUnitSetVar::LowLevelInit(const svrScriptValues& values) {
    name = values[0];
    // Only logged: the operator is accepted and Execute uses the empty name as it stands.
    if (name.empty())
        ScriptLog::Error(kSetVarNoName);
    // Kept as text and not turned into a number, so a variable can hold words too.
    value = values[1];
    unitChoice = Integer(values[2]);
    return true;
}

bool svrScriptOperatorUnitSetVar::Execute() {
    // 0 is the local unit and any other number the target, which differs from the 1 and 2 of
    // "which".
    kaServerUnit* unit = LocalOrTarget(unitChoice != 0);
    if (!unit) {
        ScriptLog::Error(kSetVarNoUnit);
        return false;
    }
    unit->SetVar(name, value);
    return true;
}

svrScriptOperatorUnitChangeVar::svrScriptOperatorUnitChangeVar() {
    DeclareParam("name", "");
    DeclareParam("optype", "+=");
    DeclareParam("value", "0");
    DeclareParam("unit", "0");
}

bool svrScriptOperatorUnitChangeVar::LowLevelInit(const svrScriptValues& values) {
    // Takes name, operation and operand together, with a log place for each of two errors. A false
    // result refuses the operator, where svrScriptOperatorUnitSetVar goes on after an empty name.
    if (!change.Read(values[0], values[1], values[2], kChangeVarNoName, kChangeVarByZero))
        return false;
    unitChoice = Integer(values[3]);
    return true;
}

bool svrScriptOperatorUnitChangeVar::Execute() {
    kaServerUnit* unit = LocalOrTarget(unitChoice != 0);
    if (!unit) {
        ScriptLog::Error(kChangeVarNoUnit);
        return false;
    }
    // Reads the present value, applies the change and writes it back under the same name. The
    // change itself is kept, so each run builds on the last: "+=" with 5 takes 10 to 15, and then
    // to 20.
    unit->SetVar(change.name, change.Applied(unit->GetVar(change.name)));
    return true;
}
