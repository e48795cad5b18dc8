// A fight as the player sees it: the attack packets turn the attacker to its target, each shot shows the
// weapon's flash and a wound that ends by itself, an own unit attacked out of sight is reported, and the
// fallen leave corpses that fade.
#include "UnitShowFixture.h"

#include "Engine/Api/wkIEffectManager.h"
#include "Engine/Api/wkIEntity.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Players/svrPlayer.h"

#include <cmath>

namespace Tests {
namespace {

using UnitCombat = UnitShow;

// Shooter and target stand in one row, four cells apart along x, so the direction of fire is
// known.
constexpr UnitCell kShooterCell{20, 20};
constexpr UnitCell kTargetCell{24, 20};
// A hundred cells from the shooter on both axes, so that a camera put here does not see the fight.
constexpr UnitCell kFarAway{120, 120};
// The state that an attack packet puts the attacker in; a burst packet brings it back to 0.
constexpr uint32_t kAttackingState = 4;

// Carries both ids and the attacker's present cell, so the attacker must already stand where the
// attack is to take place.
kaNetPacket Attack(const kaRenderableUnit& attacker, const kaRenderableUnit& target) {
    kaNetPacket packet;
    const UnitCell at = attacker.GetCell();
    return BuildPackUnitAttack(packet, static_cast<int32_t>(attacker.GetId()),
                               static_cast<int32_t>(target.GetId()), {at.x, at.y});
}

// Names the attacker alone. The unit to be wounded can come only from the target that an earlier
// attack packet set, so Attack has to be applied first.
kaNetPacket Shot(const kaRenderableUnit& attacker) {
    kaNetPacket packet;
    packet.Begin(PackUnitShot);
    packet.WriteU32(attacker.GetId());
    return packet;
}

// Ends the attack: the attacker drops its target, goes back to state 0 and loses its flashes.
kaNetPacket Burst(const kaRenderableUnit& attacker) {
    kaNetPacket packet;
    return BuildPackUnitBurst(packet, static_cast<int32_t>(attacker.GetId()));
}

// Reads id and owner from the unit, so it must be built while the unit still exists; once applied,
// the session no longer finds that id.
kaNetPacket Death(const kaRenderableUnit& unit) {
    kaNetPacket packet;
    return BuildPackUnitRemove(packet, true, static_cast<int32_t>(unit.GetId()), false, unit.GetOwner());
}

// Looks among the effects on this unit. An effect that is placed in the world instead has to be
// looked for in the effect manager.
bool Shows(const kaRenderableUnit& unit, const char* effect) {
    return unit.FindEffectByName(effect) != kNoEffect;
}

TEST_F(UnitCombat, EachShotFlashesAtTheMuzzleAndWoundsTheTargetOnceUntilTheWoundHasEnded) {
    LookAt(kShooterCell);
    kaRenderableUnit& soldier = Place("Soldier", kGood, kShooterCell);
    kaRenderableUnit& thug = Place("Thug", kEvil, kTargetCell);
    ASSERT_TRUE(Apply(Attack(soldier, thug)));
    EXPECT_EQ(soldier.GetState(), kAttackingState);
    EXPECT_EQ(soldier.GetTargetUnit(), &thug);

    ASSERT_TRUE(Apply(Shot(soldier)));
    EXPECT_TRUE(Shows(soldier, "MuzzleRifle"));
    EXPECT_TRUE(Shows(soldier, "burst_mini_owner"));
    EXPECT_TRUE(Shows(thug, "WoundUnitShoot"));
    // No frame passes between the two shots, so the first wound has had no time to end and the
    // count must stay at one.
    ASSERT_TRUE(Apply(Shot(soldier)));
    EXPECT_EQ(thug.CountEffectsByName("WoundUnitShoot"), 1) << "a wound that still shows takes no second one";
    EXPECT_EQ(soldier.CountEffectsByName("MuzzleRifle"), 1) << "each flash replaces the one before";

    // Twenty frames of 0.1 make two seconds, by which time the wound must be over without a packet
    // to end it.
    for (int frame = 0; frame < 20; ++frame)
        Frame(0.1);
    EXPECT_EQ(thug.CountEffectsByName("WoundUnitShoot"), 0) << "the wound has ended by itself";
    ASSERT_TRUE(Apply(Shot(soldier)));
    EXPECT_TRUE(Shows(thug, "WoundUnitShoot")) << "so the next shot wounds again";

    ASSERT_TRUE(Apply(Burst(soldier)));
    EXPECT_EQ(soldier.GetState(), 0u);
    EXPECT_EQ(soldier.GetTargetUnit(), nullptr);
    EXPECT_FALSE(Shows(soldier, "MuzzleRifle"));
    EXPECT_FALSE(Shows(soldier, "burst_mini_owner"));
}

TEST_F(UnitCombat, TheFlashLeavesTheMuzzleOnTheSideThatFacesTheTarget) {
    LookAt(kShooterCell);
    for (const char* shooter : {"Soldier", "Hummer", "Tank"}) {
        SCOPED_TRACE(shooter);
        kaRenderableUnit& attacker = Place(shooter, kGood, kShooterCell);
        kaRenderableUnit& thug = Place("Thug", kEvil, kTargetCell);
        ASSERT_TRUE(Apply(Attack(attacker, thug)));
        // Three seconds of frames give the attacker time to turn to its target; the muzzle's place
        // depends on where it faces.
        for (int frame = 0; frame < 30; ++frame)
            Frame(0.1);
        wkPoint3 muzzle;
        attacker.GetMuzzlePosition(muzzle);
        const wkPoint3 body = attacker.GetEntityPosition(), target = thug.GetEntityPosition();
        // Measures on the ground plane, x and z, so a high muzzle does not count as farther away.
        // The height has its own check below.
        const auto flat = [](const wkPoint3& a, const wkPoint3& b) {
            return std::hypot(a.x - b.x, a.z - b.z);
        };
        // The muzzle must be nearer to the target than the shooter's middle is. An offset turned
        // the wrong way would put it behind the body and make the distance greater.
        EXPECT_LT(flat(muzzle, target), flat(body, target)) << "in front of the shooter";
        EXPECT_GT(muzzle.y, body.y) << "above the ground it stands on";
        // Both cells are used again by the next shooter, so this pair has to leave at once.
        Session().RemoveUnit(attacker.GetId(), clClientHandler::RemoveAtOnce, false);
        Session().RemoveUnit(thug.GetId(), clClientHandler::RemoveAtOnce, false);
    }
}

// The kind of wound follows the attacker and the kind of target. Each case starts with new units,
// so an effect counted here comes from its own single shot.
TEST_F(UnitCombat, ABlowWoundsWithoutAFlashAndAShotAtABuildingLeavesNoWound) {
    LookAt(kShooterCell);
    struct Case {
        const char* attacker;
        const char* target; // null for the counting house
        uint8_t targetOwner;
        const char* wound; // on the target, or null
        bool flash;
    } const cases[] = {
        {"Thug", "Soldier", kGood, "WoundUnitMelee", false},
        {"Soldier", "Thug", kEvil, "WoundUnitShoot", true},
        {"Soldier", nullptr, kEvil, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attacker) + " at " + (c.target ? c.target : "a building"));
        // The attacker takes the side opposite to the target's owner: a target of kGood gets an
        // attacker of kEvil, and the other way round.
        kaRenderableUnit& attacker = Place(c.attacker, c.targetOwner == kGood ? kEvil : kGood, kShooterCell);
        kaRenderableUnit& target =
            c.target ? Place(c.target, c.targetOwner, kTargetCell) : PlaceBuilding(c.targetOwner);
        ASSERT_TRUE(Apply(Attack(attacker, target)));
        ASSERT_TRUE(Apply(Shot(attacker)));
        // Both kinds are counted, so a wound of the wrong kind fails too. For the building, whose
        // wound is null, both counts must be 0.
        for (const char* wound : {"WoundUnitMelee", "WoundUnitShoot"})
            EXPECT_EQ(target.CountEffectsByName(wound), c.wound && std::string(c.wound) == wound ? 1 : 0)
                << wound;
        EXPECT_EQ(Shows(attacker, "MuzzleRifle"), c.flash);
        // This effect depends on the target and not on the flash. The Thug's blow shows it without
        // a MuzzleRifle, while the Soldier's shot at the building shows a MuzzleRifle without it.
        EXPECT_EQ(Shows(attacker, "burst_mini_owner"), !target.IsStatic());
        Session().RemoveUnit(attacker.GetId(), clClientHandler::RemoveAtOnce, false);
        Session().RemoveUnit(target.GetId(), clClientHandler::RemoveAtOnce, false);
    }
}

// The shipped tank is not one of the two kinds whose shell bursts; this one is.
constexpr const char* kBurstingTank = R"(<root><unit name="Tank_T90" id="98" unit_name="Tank">
    <model name="tank" sizex="38" sizey="26"/><stats><hp value="1400"/></stats>
    <attack><muzzle name="MuzzleTank"/><damage value="40"/><shootoffset x="0" y="16" z="12"/></attack>
    <base type="Vehicle" cat="Tank"/></unit></root>)";

TEST_F(UnitCombat, ATanksShellBurstsOnItsTargetAndNeitherItNorATurretRaisesDustAtItsFeet) {
    LookAt(kShooterCell);
    // The template has to be loaded before Place asks for it by name.
    ASSERT_TRUE(application->GetUnitTemplates()->LoadFromText(kBurstingTank, "tank.xml"));
    wkIEffectManager& effects = *device->GetEffectManager();
    struct Case {
        const char* attacker;
        const char* wound; // on the target, or null
        bool blast;
    } const cases[] = {
        {"Turret", "WoundUnitShoot", false},
        {"Tank_T90", nullptr, true},
    };
    // The Turret goes first on purpose of the check for BlastTank: that looks through all effects
    // of the device, where a blast from the tank's turn could still be found.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attacker);
        kaRenderableUnit& attacker = Place(c.attacker, kGood, kShooterCell);
        kaRenderableUnit& thug = Place("Thug", kEvil, kTargetCell);
        ASSERT_TRUE(Apply(Attack(attacker, thug)));
        ASSERT_TRUE(Apply(Shot(attacker)));
        for (const char* wound : {"WoundUnitMelee", "WoundUnitShoot"})
            EXPECT_EQ(thug.CountEffectsByName(wound), c.wound && std::string(c.wound) == wound ? 1 : 0)
                << wound;
        // The blast is looked for in the effect manager because it is not expected among the
        // effects of either unit by name.
        EXPECT_EQ(effects.Find("BlastTank") != kNoEffect, c.blast);
        EXPECT_FALSE(Shows(attacker, "burst_mini_owner"));
        // The name comes from the attacker's own template, so one line serves both attackers; for
        // the tank above it is MuzzleTank.
        EXPECT_TRUE(Shows(attacker, attacker.GetTemplate()->muzzleName.c_str()));
        Session().RemoveUnit(attacker.GetId(), clClientHandler::RemoveAtOnce, false);
        Session().RemoveUnit(thug.GetId(), clClientHandler::RemoveAtOnce, false);
    }
}

TEST_F(UnitCombat, AnOwnUnitAttackedOutOfSightGivesMessage31AndAnOwnBuildingMessage30) {
    LookAt(kFarAway);
    kaRenderableUnit& thug = Place("Thug", kEvil, kShooterCell);
    kaRenderableUnit& soldier = Place("Soldier", kGood, kTargetCell);
    kaRenderableUnit& bank = PlaceBuilding(kGood);
    ASSERT_TRUE(Apply(Attack(thug, soldier)));
    // A reference to the live list, so the later counts see new messages without asking the
    // session again.
    const auto& lines = Session().GetScreenMessages();
    ASSERT_EQ(lines.GetCount(), 1u);
    EXPECT_EQ(lines[0].text, "Your people are under attack!");
    // The event is remembered at the cell of the unit under attack, not at the attacker's.
    EXPECT_EQ(Session().GetLastEventCell(), (NetPoint{kTargetCell.x, kTargetCell.y}));

    ASSERT_TRUE(Apply(Attack(thug, bank)));
    ASSERT_EQ(lines.GetCount(), 2u);
    // The newest message stands at index 0, so the building's line has pushed the first one back.
    EXPECT_EQ(lines[0].text, "One of your buildings is under attack!");

    LookAt(kTargetCell);
    Frame(0.1);
    kaRenderableUnit& other = Place("Soldier", kGood, {kTargetCell.x + 1, kTargetCell.y});
    ASSERT_TRUE(Apply(Attack(thug, other)));
    // Here the own soldier attacks and the enemy is the victim. With the attack in full view just
    // before it, neither may add to the two lines already there.
    ASSERT_TRUE(Apply(Attack(soldier, thug)));
    EXPECT_EQ(lines.GetCount(), 2u) << "an attack in sight, or on the enemy, is not reported";
}

TEST_F(UnitCombat, TheFallenLeaveACorpseThatFadesAfterAMinuteAndASpiritGoesInLight) {
    LookAt(kTargetCell);
    kaRenderableUnit& thug = Place("Thug", kEvil, kTargetCell);
    // Model and id are taken before the death, because the session no longer finds the unit
    // afterwards. The same model then lies as the corpse, which lets the test watch its colour.
    wkIEntity* body = thug.GetModel();
    const uint32_t id = thug.GetId();
    ASSERT_TRUE(Apply(Death(thug)));
    EXPECT_EQ(Session().FindUnit(id), nullptr);
    ASSERT_EQ(Session().GetCorpseCount(), 1u);
    Frame(59.0);
    EXPECT_EQ(body->GetColour().alpha, 1.0f) << "the corpse lies a minute";
    // 59 + 2.5 = 61.5 seconds, which is 1.5 seconds into a fade of three, so alpha is near 0.5.
    Frame(2.5);
    EXPECT_NEAR(body->GetColour().alpha, 0.5f, 0.02f) << "then fades over three seconds";
    // Brings the time to 63.1 seconds, just past the 60 + 3 at which the corpse goes. The body is
    // not read after this.
    Frame(1.6);
    EXPECT_EQ(Session().GetCorpseCount(), 0u);

    kaRenderableUnit& warrior = Place("PrayerWarrior", kGood, kTargetCell);
    ASSERT_TRUE(Apply(Death(warrior)));
    // Looked for in the effect manager, since the unit itself has already left the session.
    EXPECT_NE(device->GetEffectManager()->Find("DeathSpecialGood"), kNoEffect);
}

TEST_F(UnitCombat, AUnitWonOverShowsTheSmokeOfItsNewSideAndKeepsItsFormerOne) {
    LookAt(kTargetCell);
    kaRenderableUnit& thug = Place("Thug", kEvil, kTargetCell);
    const uint32_t id = thug.GetId();
    kaNetPacket packet;
    // Keeps the id and changes the owner, here from kEvil to kGood.
    ASSERT_TRUE(Apply(BuildPackUnitReplace(packet, id, kGood, 1, {kTargetCell.x, kTargetCell.y}, 50, 0, 0)));
    // Found again by id, because the replacement need not be the object that the earlier reference
    // names.
    kaRenderableUnit* convert = Session().FindUnit(id);
    ASSERT_NE(convert, nullptr);
    EXPECT_EQ(convert->GetSide(), 1);
    EXPECT_TRUE(Shows(*convert, "ConversionSmokeGood"));
    // The thug was placed for kEvil, whose side is 2; the convert is now on side 1 and still
    // remembers the 2.
    EXPECT_EQ(convert->formerSide, 2);
}

} // namespace
} // namespace Tests
