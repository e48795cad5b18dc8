// The parts of a client ability on their own, in the running program: the timers and states that the
// server's packets drive, the effects with their conditions, the target filters and the kinds' hooks.
// The abilities here are read from small files of their own and used on units that only the program
// knows.
#include "AbilityGame.h"

#include "Engine/Api/wkIEffectManager.h"
#include "Engine/Api/wkIEntity.h"
#include "Game/Client/Abilities/wkAbilityEffect.h"
#include "Game/Client/Abilities/wkClientAbilitiesManager.h"
#include "Game/Client/Abilities/wkClientUnitAbilityKinds.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Stockpile/Log.h"
#include "Stockpile/Xml.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

// The tests read an ability from a short XML text, clone its prototype and drive the clone
// themselves through Start, Tick, Sync and Stop. They then check its state and timers, the effects
// counted on the units, the cooldown events it posted and the look of the models. Conditions and
// target filters are also called directly, without a running ability. Units, effects and events
// belong to the running program, so a test compares with a value it took before, or looks for a
// name that nothing else in the test has started.
constexpr uint32_t kActive = static_cast<uint32_t>(AbilityState::Active);
constexpr uint32_t kOver = static_cast<uint32_t>(AbilityState::ActiveTimeOver);
constexpr uint32_t kReady = static_cast<uint32_t>(AbilityState::Ready);
constexpr UnitCell kNoCell{-1, -1};

// gtest builds a new fixture for each test, so the unit ids start again at nextId's first value
// every time. Make and Read return values and therefore use EXPECT checks, because the ASSERT
// macros work only in functions that return void.
class Parts : public AbilityGame {
protected:
    // A unit that only the program knows, of the template and owner.
    kaRenderableUnit& Make(const char* templateName, uint8_t owner, UnitCell cell) {
        const kaUnitTemplate* kind = application->GetUnitTemplates()->FindByName(templateName, false);
        clUnitCreateInfo info;
        info.owner = owner;
        // The post-increment gives the first unit 900000 and the next 900001, so units of one test
        // never share an id.
        info.unitId = nextId++;
        info.templateId = kind->id;
        info.cell = {cell.x, cell.y};
        // Units start with the template's full hit points; a test that needs a wounded one lowers
        // the health itself.
        info.health = kind->hitPoints;
        EXPECT_TRUE(Session().CreateUnit(info)) << templateName;
        return *Shown(info.unitId);
    }
    // The one ability of the file, as a unit clones it.
    std::unique_ptr<wkClientUnitAbility> Read(const std::string& ability) {
        // This manager and its prototypes are gone when the function returns, so callers get a
        // clone of their own and never the prototype.
        wkClientAbilitiesManager abilities(nullptr);
        EXPECT_TRUE(abilities.LoadFromText("<root>" + ability + "</root>", "test.xml"));
        // The text must hold exactly one ability and its name must be "A". Any other count gives a
        // null prototype, which is recorded as a failure below.
        const wkClientUnitAbility* prototype =
            abilities.GetCount() == 1 ? abilities.FindPrototype("A") : nullptr;
        EXPECT_NE(prototype, nullptr);
        return prototype ? prototype->Clone() : nullptr;
    }
    uint8_t Enemy() const { return static_cast<uint8_t>(other->GetId()); }

    uint32_t nextId = 900000;
};

// The numbers: the active time of 1 s falls to 0.5 with the first tick after the start, and a
// second start does not put it back to 1. Two more ticks of 0.5 use up the rest and go past 0,
// which ends the active state, and further ticks run the cooldown of 2 s down to ready.
TEST_F(Parts, TheTimersFollowTheStartTheStateAndTheFramesAndTheButtonHearsOfThem) {
    kaRenderableUnit& unit = Make("Soldier", OwnSlot(), {30, 30});
    auto ability = Read(R"(<ability name="A" acttime="1" cooltime="2"><client type="Dummy">
        <effect name="BlessTouch" type="sourceunit" onstart="1"/>
        <effect name="WorshipTouch" type="sourceunit" onstartwhenactive="1"/></client></ability>)");
    // The unit has to list the ability itself, since the clone was not made through its template.
    // Only the tests that read CooldownEvents() do this.
    unit.abilityNames.PushBack("A");
    const size_t before = CooldownEvents().size();
    ability->Tick(unit, 0.1f);
    EXPECT_EQ(CooldownEvents().size(), before) << "a ready ability posts nothing";

    ASSERT_TRUE(ability->Start(unit, nullptr, kNoCell));
    EXPECT_EQ(ability->state, kActive);
    EXPECT_EQ(unit.CountEffectsByName("BlessTouch"), 1);
    ability->Tick(unit, 0.5f);
    // This start succeeds although the ability already runs. It plays the effect marked
    // onstartwhenactive, while the onstart effect still counts 1.
    ASSERT_TRUE(ability->Start(unit, nullptr, kNoCell));
    EXPECT_FLOAT_EQ(ability->activeLeft, 0.5f) << "a start while active keeps the timers";
    EXPECT_EQ(unit.CountEffectsByName("BlessTouch"), 1);
    EXPECT_EQ(unit.CountEffectsByName("WorshipTouch"), 1);
    EXPECT_TRUE(ability->Stop(unit, nullptr, kNoCell));
    EXPECT_EQ(ability->state, kActive) << "the stop leaves the state to the timers";

    // The first of these ticks brings the remaining 0.5 s to 0; the state is checked after one
    // more.
    ability->Tick(unit, 0.5f);
    ability->Tick(unit, 0.5f);
    EXPECT_EQ(ability->state, kOver) << "a frame after the active time crossed 0";
    // The loop ends on the state and not after a fixed number of frames, so the test does not
    // depend on the exact frame in which the cooldown runs out.
    while (ability->state != kReady)
        ability->Tick(unit, 0.5f);
    ASSERT_GT(CooldownEvents().size(), before);
    const WK_UI::Message last = CooldownEvents().back();
    // The low 16 bits carry the bar, from 0 for empty to 1000 for full. The mask keeps the check
    // independent of the upper half of the parameter.
    EXPECT_EQ(last.param3 & 0xFFFF, 1000) << "the frame that makes it ready posts a full bar";
    EXPECT_EQ(last.param4, static_cast<int32_t>(unit.GetId()));
}

// Each kind is started on the first soldier and, with no tick between, on the second, so the 5 s
// of active time cannot have run out. Both starts succeed for all three kinds; only the unit's
// target tells them apart.
TEST_F(Parts, OnlyTheKindsThatWorkOnATargetTurnToANewOneWhenStartedWhileActive) {
    struct Case {
        const char* type;
        bool turns;
    };
    for (const Case& kind : {Case{"Heal", true}, Case{"Recruit", true}, Case{"Camouflage", false}}) {
        SCOPED_TRACE(kind.type);
        // New units for each kind keep the target left by one pass out of the next.
        kaRenderableUnit& user = Make("Medic", OwnSlot(), {30, 30});
        kaRenderableUnit& first = Make("Soldier", OwnSlot(), {31, 30});
        kaRenderableUnit& second = Make("Soldier", OwnSlot(), {32, 30});
        auto ability = Read(std::string(R"(<ability name="A" acttime="5"><client type=")") + kind.type +
                            R"("/></ability>)");
        ASSERT_TRUE(ability->Start(user, &first, kNoCell));
        // Setting the target by hand gives all kinds the same state before the second start,
        // whatever their first start did with it.
        user.SetTargetUnit(&first);
        ASSERT_TRUE(ability->Start(user, &second, kNoCell));
        EXPECT_EQ(ability->state, kActive);
        EXPECT_EQ(user.GetTargetUnit(), kind.turns ? &second : &first);
    }
}

// The template lists Heal, Detox, Heal. The unit keeps two names in the order of their first
// appearance, so the repeated Heal neither adds a slot nor moves Detox from index 1.
TEST_F(Parts, AnAbilityThatATemplateListsTwiceGivesItsUnitOneCloneAndOneSlot) {
    kaUnitTemplateManager odd(nullptr);
    ASSERT_TRUE(odd.LoadFromText(R"(<root><unit name="TwiceHealer" id="906"><model name="soldier"/>
        <abilities><ability name="Heal"/><ability name="Detox"/><ability name="Heal"/></abilities></unit></root>)",
                                 "odd units"));
    // The unit is built straight from the template, without the session. Being declared after the
    // manager it is destroyed first, so its template outlives it.
    const kaRenderableUnit unit(odd.FindByName("TwiceHealer", false), g_core, nullptr);
    ASSERT_EQ(unit.abilityNames.GetCount(), 2u);
    EXPECT_EQ(unit.abilityNames[0], "Heal");
    EXPECT_EQ(unit.abilityNames[1], "Detox");
    EXPECT_TRUE(unit.HasAbility("Heal"));
}

// Sync takes the active time, then the cooldown. Negative times are stored as 0, and with the last
// argument true the state becomes ActiveTimeOver without any effect. The second packet, with 3 s
// left and false, makes the same ability active and plays its onstart effect, even though Start
// was never called.
TEST_F(Parts, AStatePacketStoresItsTimesAndAFinishedOnePlaysNothing) {
    kaRenderableUnit& unit = Make("Soldier", OwnSlot(), {30, 30});
    auto ability = Read(R"(<ability name="A" acttime="4" cooltime="0"><client type="Dummy">
        <effect name="BlessTouch" type="sourceunit" onstart="1"/></client></ability>)");
    unit.abilityNames.PushBack("A");
    EXPECT_TRUE(ability->Sync(unit, -1, -2, nullptr, kNoCell, true));
    EXPECT_EQ(ability->state, kOver);
    EXPECT_EQ(ability->activeLeft, 0);
    EXPECT_EQ(ability->cooldownLeft, 0);
    EXPECT_EQ(unit.CountEffectsByName("BlessTouch"), 0);
    EXPECT_TRUE(ability->Sync(unit, 3, 0, nullptr, kNoCell, false));
    EXPECT_EQ(ability->state, kActive);
    EXPECT_EQ(unit.CountEffectsByName("BlessTouch"), 1) << "a running ability plays its start again";
    // The event is posted directly here, without a tick. A cooltime of 0 offers no total to
    // measure the bar against, and the result must be 0 and not a full bar.
    ability->PostCooldownEvent(unit);
    EXPECT_EQ(CooldownEvents().back().param3 & 0xFFFF, 0) << "a cooltime of 0 shows an empty bar";
}

// Both the start and the state packet play the onstart effects, yet each unit must end up with one
// HealGlow and not two. The stop goes by the effect's name on the unit, so it reaches effects that
// this ability did not create.
TEST_F(Parts, AUnitEffectIsStartedOnceAndEndsWithTheStopWhoeverStartedIt) {
    kaRenderableUnit& user = Make("Medic", OwnSlot(), {30, 30});
    kaRenderableUnit& patient = Make("Soldier", OwnSlot(), {31, 30});
    auto lasting = Read(R"(<ability name="A" acttime="5"><client type="Dummy">
        <effect name="HealGlow" type="sourceunit" onstart="1" onstop="1"/>
        <effect name="HealGlow" type="targetunit" onstart="1" onstop="1"/>
        <effect name="BlessTouch"/></client></ability>)");
    ASSERT_TRUE(lasting->Start(user, &patient, kNoCell));
    ASSERT_TRUE(lasting->Sync(user, 5, 0, &patient, kNoCell, false));
    EXPECT_EQ(user.CountEffectsByName("HealGlow"), 1) << "the live effect starts again";
    EXPECT_EQ(patient.CountEffectsByName("HealGlow"), 1) << "the new effect replaces the old";
    EXPECT_EQ(user.CountEffectsByName("BlessTouch"), 0) << "an effect of no moment never plays";

    // The stop ends the effects of the name on the unit, also those that another use started.
    const int32_t foreign = Effects().Create("HealGlow");
    // The effect is placed on the patient's model before it starts, and then entered in the unit's
    // list under its name. That entry is what ties the handle to the unit; the patient now has two
    // effects called HealGlow.
    Effects().Place(foreign, EffectOnEntity, patient.GetModel());
    Effects().Start(foreign);
    patient.AddEffectHandle(foreign, "HealGlow");
    EXPECT_TRUE(lasting->Stop(user, &patient, kNoCell));
    EXPECT_EQ(user.CountEffectsByName("HealGlow"), 0);
    EXPECT_EQ(patient.CountEffectsByName("HealGlow"), 0);
    // The count above shows that the unit forgot its handles; this shows that the effect itself
    // ended in the effect manager as well.
    EXPECT_FALSE(Effects().IsAlive(foreign));
}

// A unit without a model has nothing to carry an effect. Neither the effect manager nor the unit
// may keep one, or it would stay behind with no stop to end it.
TEST_F(Parts, AnEffectThatCannotBeAttachedIsNotKept) {
    kaRenderableUnit& user = Make("Medic", OwnSlot(), {30, 30});
    kaRenderableUnit& gone = Make("Soldier", OwnSlot(), {31, 30});
    gone.OnRemove(false); // its model goes to the corpses
    ASSERT_EQ(gone.GetModel(), nullptr);
    auto ability = Read(R"(<ability name="A" acttime="5"><client type="Dummy">
        <effect name="HealGlow" type="targetunit" onstart="1"/></client></ability>)");
    // The result of the start is left unchecked, since only the missing effect matters here.
    ability->Start(user, &gone, kNoCell);
    EXPECT_EQ(Effects().Find("HealGlow"), kNoEffect);
    EXPECT_EQ(gone.CountEffectsByName("HealGlow"), 0);
}

// The condition holds at the start, so the glow plays. After the change of owner it fails, the
// stop skips this effect, and the count stays at 1 although onstop is set.
TEST_F(Parts, TheConditionsAreAskedAgainAtTheStop) {
    kaRenderableUnit& user = Make("Soldier", OwnSlot(), {30, 30});
    auto ability = Read(R"(<ability name="A" acttime="5"><client type="Dummy">
        <effect name="HealGlow" type="sourceunit" onstart="1" onstop="1">
            <condition type="localplayerunit"/></effect></client></ability>)");
    ASSERT_TRUE(ability->Start(user, nullptr, kNoCell));
    ASSERT_EQ(user.CountEffectsByName("HealGlow"), 1);
    user.SetOwner(Enemy());
    ability->Stop(user, nullptr, kNoCell);
    EXPECT_EQ(user.CountEffectsByName("HealGlow"), 1)
        << "the effect of a unit no longer the player's runs on";
}

// With the cell at -1, -1 the effect needs another place. The target="unit" ability takes it from
// its target; the one without that attribute plays nothing, although it gets the same target and
// its start succeeds.
TEST_F(Parts, APointEffectAtNoCellPlaysAtTheTargetOfAUnitAbilityOnly) {
    kaRenderableUnit& user = Make("Soldier", OwnSlot(), {30, 30});
    kaRenderableUnit& target = Make("Soldier", Enemy(), {36, 30});
    const char* effect = R"(<client type="Dummy"><effect name="FireballBlast" type="TargetPoint" onstart="1"/>
        </client></ability>)";
    auto onUnit = Read(std::string(R"(<ability name="A" target="unit">)") + effect);
    auto onNothing = Read(std::string(R"(<ability name="A">)") + effect);
    // This one must go first: Find looks by name among all effects, so a blast from the other
    // ability would hide the result.
    ASSERT_TRUE(onNothing->Start(user, &target, kNoCell));
    EXPECT_EQ(Effects().Find("FireballBlast"), kNoEffect);
    ASSERT_TRUE(onUnit->Start(user, &target, kNoCell));
    const int32_t blast = Effects().Find("FireballBlast");
    ASSERT_NE(blast, kNoEffect);
    onUnit->Stop(user, &target, kNoCell);
    EXPECT_TRUE(Effects().IsAlive(blast)) << "a point effect is not stopped";
}

// Each row builds one effect from its own XML and asks for its conditions without playing it. Rows
// with withTarget false pass a null target.
TEST_F(Parts, ConditionsTestTheSideOrThePlayerOfTheSourceOrTheTarget) {
    kaRenderableUnit& own = Make("Soldier", OwnSlot(), {30, 30});
    kaRenderableUnit& enemy = Make("Soldier", Enemy(), {32, 30});
    own.SetSide(kGoodSide);
    enemy.SetSide(kEvilSide);
    struct Case {
        const char* condition;
        bool withTarget;
        bool holds;
    };
    // Side names and checkunit ignore case, and "bad" means the same side as "evil". An unknown
    // checkunit falls back to the source, so "evil" fails on the good unit. A missing target fails
    // the condition even with not="1", which therefore does not simply invert the result. An
    // unknown condition type holds.
    const Case cases[] = {
        {R"(type="unitside" side="Good")", true, true},
        {R"(type="unitside" side="evil" checkunit="TARGET")", true, true},
        {R"(type="unitside" side="bad" checkunit="target")", true, true},
        {R"(type="unitside" side="evil" checkunit="other")", true, false},
        {R"(type="unitside" side="good" not="1")", true, false},
        {R"(type="unitside" side="good" not="1" checkunit="target")", false, false},
        {R"(type="localplayerunit")", true, true},
        {R"(type="localplayerunit" checkunit="target" not="1")", true, true},
        {R"(type="localplayerunit" checkunit="target")", false, false},
        {R"(type="nosuchcondition")", false, true},
    };
    for (const Case& c : cases) {
        const std::string text =
            std::string(R"(<effect name="BlessTouch" onstart="1"><condition )") + c.condition + "/></effect>";
        const Xml::Document document = Xml::Document::Parse(text, "effect.xml");
        const wkAbilityEffect effect(document.Root());
        EXPECT_EQ(effect.ConditionsHold(&own, c.withTarget ? &enemy : nullptr, kNoCell, 0), c.holds)
            << c.condition;
    }
}

// The distance is passed to the filter as an argument, so the cells of the units play no part in
// the limit. 29.9 is within it and exactly 30 is already outside: Recruit, Sing, CrowdWorship,
// Poison and Affliction accept at the first and refuse at the second, while Heal, Fireball and
// CureDisease accept at both.
TEST_F(Parts, TheFiltersAcceptTheirCandidatesAndMostOnlyNearerThanThirty) {
    kaRenderableUnit& healer = Make("Medic", OwnSlot(), {30, 30});
    kaRenderableUnit& friendly = Make("Soldier", OwnSlot(), {31, 30});
    kaRenderableUnit& enemy = Make("Soldier", Enemy(), {32, 30});
    kaRenderableUnit& civilian = Make("CivilianMan", 0, {33, 30});
    healer.SetSide(kGoodSide);
    friendly.SetSide(kGoodSide);
    enemy.SetSide(kEvilSide);
    civilian.SetSide(0);
    // Health, sides and flags are set once and shared by all rows, so changing one of them may
    // turn the result of several filters.
    friendly.SetHealth(friendly.GetHealth() - 1);
    friendly.SetVisualFlag(0, true);
    enemy.SetVisualFlag(1, true);
    struct Case {
        const char* filter;
        const kaRenderableUnit* candidate;
        bool near;
        bool far;
    };
    const Case cases[] = {
        {"Null", &enemy, true, true},           {"RockOn", &civilian, true, true},
        {"Recruit", &civilian, true, false},    {"Recruit", &friendly, false, false},
        {"Heal", &friendly, true, true},        {"Heal", &enemy, false, false},
        {"Sing", &friendly, true, false},       {"CrowdWorship", &civilian, true, false},
        {"Fireball", &enemy, true, true},       {"Fireball", &civilian, false, false},
        {"BurningTouch", &enemy, false, false}, {"Poison", &enemy, true, false},
        {"CureDisease", &friendly, true, true}, {"DivineHeal", &friendly, false, false},
        {"Detox", &friendly, false, false},     {"Affliction", &enemy, true, false},
        {"Exorcism", &enemy, false, false},
    };
    for (const Case& c : cases) {
        uint32_t id = 99;
        ASSERT_TRUE(FindCompareFunctionId(c.filter, id)) << c.filter;
        const wkUnitsCompareFunction filter = GetCompareFunctionById(id);
        // A filter returns false for a unit it accepts, hence the negation.
        EXPECT_EQ(!filter(healer, *c.candidate, 29.9f), c.near) << c.filter;
        EXPECT_EQ(!filter(healer, *c.candidate, 30.0f), c.far) << c.filter << " at 30";
    }
    // The 99 shows that a failed lookup does write the id: "heal" is not "Heal", because the names
    // are case-sensitive, and the result is 0, the Null filter.
    uint32_t id = 99;
    EXPECT_FALSE(FindCompareFunctionId("heal", id));
    EXPECT_EQ(id, 0u);
}

// The client type chooses the class, not the ability's name: "Cure" becomes a Heal ability, and so
// does its clone. Unknown words for the animation or the filter only log a warning and fall back
// to None and 0, and the rest of the element is still read, so "pray" is kept. A type without a
// client class fails the whole load.
TEST_F(Parts, TheFileNamesEachKindsClassAndItsWordsWithWarningsForUnknownOnes) {
    LogCapture log;
    wkClientAbilitiesManager abilities(nullptr);
    ASSERT_TRUE(abilities.LoadFromText(R"(<root>
        <ability name="Cure" target="unit"><client type="Heal">
            <animation type="Wobble" name="pray"/><comparefunc client="heal"/></client></ability>
        <ability name="Turret"><client type="MountTurret"/></ability>
    </root>)",
                                       "test.xml"));
    const wkClientUnitAbility* cure = abilities.FindPrototype("Cure");
    ASSERT_NE(cure, nullptr);
    EXPECT_EQ(cure->GetTypeId(), wkClientUnitAbilityHeal::kTypeId);
    EXPECT_EQ(cure->Clone()->GetTypeId(), wkClientUnitAbilityHeal::kTypeId);
    EXPECT_EQ(cure->animationKind, AbilityAnimationKind::None);
    EXPECT_EQ(cure->animationName, "pray");
    EXPECT_EQ(cure->compareFunctionId, 0u);
    EXPECT_EQ(
        log.Matching(Log::Warning, {"wkClientUnitAbility: ", "Unknown animation type specified: 'wobble'"})
            .size(),
        1u);
    EXPECT_EQ(log.Matching(Log::Warning, {"Unknown units compare function specified: 'heal', ignoring (using "
                                          "'null' function)."})
                  .size(),
              1u);
    // The cast proves the class; the turret id must be kNoId until a start supplies one.
    const auto* turret =
        dynamic_cast<const wkClientUnitAbilityMountTurret*>(abilities.FindPrototype("Turret"));
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->MountTurretUnitId, kaBaseUnit::kNoId);

    wkClientAbilitiesManager without(nullptr);
    EXPECT_FALSE(without.LoadFromText(R"(<root><ability name="B"><client type="Bless"/></ability></root>)",
                                      "test.xml"))
        << "a type of the table without a client class";
}

// One preacher serves both kinds, so anything the first refused start changed would still show in
// the second pass.
TEST_F(Parts, HooksThatNeedATargetRefuseWithoutOneAndChangeNothing) {
    kaRenderableUnit& unit = Make("Preacher", OwnSlot(), {30, 30});
    for (const char* type : {"Recruit", "Heal"}) {
        auto ability = Read(std::string(R"(<ability name="A" target="unit"><client type=")") + type +
                            R"("/></ability>)");
        EXPECT_FALSE(ability->Start(unit, nullptr, kNoCell)) << type;
        EXPECT_EQ(unit.GetState(), StateIdle) << type;
        EXPECT_EQ(unit.GetTargetUnit(), nullptr) << type;
    }
    // With no unit that its filter lets through the search succeeds without a target.
    auto recruit = Read(R"(<ability name="A" target="unit"><client type="Recruit">
        <comparefunc client="Exorcism"/></client></ability>)");
    uint32_t target = 77;
    EXPECT_TRUE(recruit->FindManualTarget(unit, target));
    EXPECT_EQ(target, 77u);
}

// Both abilities start successfully, so what is tested is the absence of side effects and not a
// refusal.
TEST_F(Parts, AnInterventionOtherThanSightAndAMountWithoutBuildTimeLeaveTheWorldAlone) {
    kaRenderableUnit& priest = Make("Priest", OwnSlot(), {30, 30});
    kaRenderableUnit& builder = Make("Builder", OwnSlot(), {34, 30});
    kaRenderableUnit& turret = Make("Soldier", OwnSlot(), {36, 30});
    // The counters are copied before the start and compared after the stop, so a change that
    // either made and the other did not undo is seen.
    const std::vector<uint16_t> before = FogCounters();
    auto intervention = Read(R"(<ability name="A" acttime="5"><client type="Intervention"/></ability>)");
    ASSERT_TRUE(intervention->Start(priest, nullptr, {8, -1}));
    intervention->Stop(priest, nullptr, {-1, -1});
    EXPECT_EQ(FogCounters(), before);

    const int32_t mode = turret.GetModel()->GetProperty(kEntityBlendMode);
    auto mount = Read(R"(<ability name="A" acttime="5"><client type="MountTurret"/></ability>)");
    // For this kind the cell's x is the build time in seconds. With 0 there is no fade: the turret
    // keeps full alpha and its blend mode after a tick, while the builder is hidden all the same.
    ASSERT_TRUE(mount->Start(builder, &turret, {0, -1}));
    EXPECT_EQ(builder.GetModel()->GetProperty(kEntityHidden), 1);
    mount->Tick(builder, 0.5f);
    EXPECT_FLOAT_EQ(turret.GetModel()->GetColour().alpha, 1.0f);
    EXPECT_EQ(turret.GetModel()->GetProperty(kEntityBlendMode), mode);
}

// Alpha is the time since the start divided by the build time of 4 s, at most 1. After 2 s it is
// 2/4 = 0.5; after 6 s it is 1 and not 1.5. The ability stays active for 6 s, longer than the
// fade.
TEST_F(Parts, EachMountedTurretFadesInFromNothingToFullOverItsBuildTime) {
    kaRenderableUnit& builder = Make("Builder", OwnSlot(), {34, 30});
    kaRenderableUnit& first = Make("Soldier", OwnSlot(), {36, 30});
    kaRenderableUnit& second = Make("Soldier", OwnSlot(), {38, 30});
    auto mount = Read(R"(<ability name="A" acttime="6" cooltime="6"><client type="MountTurret"/></ability>)");
    const auto alpha = [](const kaRenderableUnit& turret) { return turret.GetModel()->GetColour().alpha; };
    constexpr UnitCell kFourSeconds{4, -1};

    ASSERT_TRUE(mount->Start(builder, &first, kFourSeconds));
    EXPECT_FLOAT_EQ(alpha(first), 0.0f);
    mount->Tick(builder, 2);
    EXPECT_FLOAT_EQ(alpha(first), 0.5f);
    mount->Tick(builder, 2);
    mount->Tick(builder, 2);
    EXPECT_FLOAT_EQ(alpha(first), 1.0f) << "active beyond the build time, the turret stays as it is built";
    // The same clone mounts the next turret, so it has to be ready first; a start while active
    // would not be a new use.
    while (mount->state != kReady)
        mount->Tick(builder, 2);
    mount->Stop(builder, &first, kNoCell);

    ASSERT_TRUE(mount->Start(builder, &second, kFourSeconds));
    // 1 s of 4 gives 0.25. Time left over from the first turret would show here as a higher value.
    mount->Tick(builder, 1);
    EXPECT_FLOAT_EQ(alpha(second), 0.25f) << "the next turret fades in from nothing";
    // The packet names the same turret, so the fade goes on: 2 s of 4 give 0.5. Beginning again at
    // the packet would give 0.25.
    ASSERT_TRUE(mount->Sync(builder, 5, 5, &second, kFourSeconds, false));
    mount->Tick(builder, 1);
    EXPECT_FLOAT_EQ(alpha(second), 0.5f) << "a state packet keeps the fade of the turret being built";
}

} // namespace
} // namespace Tests
