/*
 * Checks how a unit joins and leaves a map, whom its model instance belongs to, and how it guards
 * its stats, passengers, items, rally target and cooldowns. Mock maps and entities stand in for
 * the engine, so joining is seen as calls on the map and leaving as calls made while the unit is
 * destroyed. For that reason the order of declarations matters: maps, entities and templates come
 * before the units that point to them and outlive them. Lookups with an unknown kind, slot or
 * index are expected to give a neutral value and change nothing.
 */
#include "MockMap.h"
#include "UnitFixture.h"

#include "Game/Common/Catalogues/kaItemTemplate.h"

#include <vector>

namespace {

using ::testing::NiceMock;
using ::testing::Return;
using ::testing::ReturnRef;
using Tests::MakeTemplate;
using Tests::TestUnit;

TEST(BaseUnit, ANewUnitTakesAFreshIdFromTheMapItJoins) {
    const auto walker = MakeTemplate(Tests::kWalker);
    NiceMock<Tests::MockMap> map;
    map.nextId = 40;
    {
        TestUnit unit(walker.get(), nullptr, nullptr);
        EXPECT_EQ(unit.GetId(), kaBaseUnit::kNoId);
        // Expectations have to be in place before the call they watch, so this one precedes
        // SetMap, which first draws id 40 from the map and then files the unit there.
        EXPECT_CALL(map, AddUnit(::testing::Ref(unit))).Times(1);
        unit.SetMap(&map);
        EXPECT_EQ(unit.GetId(), 40u);
        EXPECT_TRUE(unit.IsOnMap());
        EXPECT_FALSE(unit.IsStatic());
        // Nothing in the block removes the unit, so this call can only come from its destructor at
        // the closing brace.
        EXPECT_CALL(map, RemoveUnit(::testing::Ref(unit))).Times(1);
    }
    // The server's unit keeps the id it is given.
    NiceMock<Tests::MockMap> serverMap;
    // With an id passed to the constructor, SetMap files the unit but must not draw another one
    // from the map.
    EXPECT_CALL(serverMap, NewUnitId()).Times(0);
    TestUnit kept(nullptr, walker.get(), 12, nullptr, &serverMap);
    kept.SetMap(&serverMap);
    EXPECT_TRUE(serverMap.Holds(kept));
    EXPECT_EQ(kept.GetId(), 12u);
}

TEST(BaseUnit, AUnitOnAPlacedObjectLeavesTheObjectOnTheMap) {
    const auto walker = MakeTemplate(R"(<unit name="Bank" id="30"/>)");
    NiceMock<Tests::MockMap> map;
    NiceMock<Tests::MockEntity> entity;
    // These answers must be set before the unit is built, because its constructor takes the id,
    // the map and the cell from the object and files the unit without a SetMap call.
    ON_CALL(entity, GetId()).WillByDefault(Return(77));
    ON_CALL(entity, GetMap()).WillByDefault(Return(&map));
    ON_CALL(entity, GetCell()).WillByDefault(Return(UnitCell{20, 21}));
    ON_CALL(entity, GetBoundingBox(true)).WillByDefault(Return(wkBox{{180, 0, 190}, {221, 9, 231}}));
    {
        TestUnit unit(walker.get(), nullptr, &entity);
        EXPECT_TRUE(unit.IsStatic());
        EXPECT_EQ(unit.GetId(), 77u);
        EXPECT_EQ(unit.GetCell(), (UnitCell{20, 21}));
        EXPECT_TRUE(map.Holds(unit));
        // Half of 41 world units is 2.05 cells, rounded up for a placed object.
        EXPECT_EQ(unit.GetFootprint(), (UnitCell{3, 3}));
        // On destruction the unit only detaches itself from the object. It neither releases it nor
        // takes it off the map, since a placed object was there before the unit and stays after
        // it.
        EXPECT_CALL(entity, Attach(nullptr)).Times(1);
        EXPECT_CALL(entity, Release()).Times(0);
        EXPECT_CALL(map, RemoveEntity(::testing::_)).Times(0);
    }
    EXPECT_TRUE(map.units.empty());
}

// An instance handed over with SetEntity belongs to the unit, unlike a placed object: the
// destructor takes it off the map and releases it. The unit is declared last so that it dies while
// both mocks can still record those calls.
TEST(BaseUnit, AUnitGivesBackAModelInstanceItOwns) {
    const auto walker = MakeTemplate(Tests::kWalker);
    NiceMock<Tests::MockMap> map;
    NiceMock<Tests::MockEntity> entity;
    TestUnit unit(nullptr, walker.get(), 5, nullptr, &map);
    unit.SetEntity(&entity);
    ON_CALL(entity, GetId()).WillByDefault(Return(5));
    EXPECT_CALL(map, RemoveEntity(5u)).Times(1);
    EXPECT_CALL(entity, Release()).Times(1);
}

TEST(BaseUnit, StatsAreReachedByKind) {
    const auto walker = MakeTemplate(Tests::kWalker);
    TestUnit unit(walker.get(), nullptr, nullptr);
    struct Case {
        float given;
        float stored;
    };
    // Spirit is clamped to 0 to 100: 150 becomes 100, -3 becomes 0, and values between are kept as
    // they are.
    for (const Case& c : {Case{150, 100}, Case{-3, 0}, Case{55.5f, 55.5f}}) {
        unit.SetSpirit(c.given);
        EXPECT_EQ(unit.GetSpirit(), c.stored);
    }
    // Each kind gets 10 plus its own number, so a mixed-up kind shows in the value: health is kind
    // 0 and reads 10, attack time is kind 2 and reads 12, armor is kind 5 and reads 15.
    for (uint32_t kind = StatHealth; kind <= StatArmor; ++kind)
        unit.SetStat(kind, 10.0f + kind);
    EXPECT_EQ(unit.GetHealth(), 10);
    EXPECT_EQ(unit.GetAttackTime(), 12);
    EXPECT_EQ(unit.GetStat(StatArmor), 15);
    EXPECT_EQ(unit.GetStat(9), 0);
    // An unknown kind is ignored; the loop after it proves that the write of 99 did not land in a
    // neighbouring stat.
    unit.SetStat(9, 99);
    for (uint32_t kind = StatHealth; kind <= StatArmor; ++kind)
        EXPECT_EQ(unit.GetStat(kind), 10.0f + kind);
    unit.SetStat(StatWalkSpeed, 14);
    unit.SetStat(StatSpeedFactor, 0.5f);
    // Starting the step sets the target speed from walk speed times factor, 14 * 0.5 = 7, so both
    // stats have to be set before it.
    unit.AddPathStep(2, false, true);
    EXPECT_FLOAT_EQ(unit.TargetSpeed(), 7);
}

// The container can move only while somebody is inside. Removing an absent id changes nothing, and
// removing 4 from 4, 8, 4 leaves 8, 4. An index past the end gives 0, type names are
// case-sensitive, and the nameless type element is skipped, leaving two types.
TEST(BaseUnit, TheInsideListKeepsOrderAndRemovesTheFirstOccurrence) {
    const auto bus = MakeTemplate(R"(<unit name="Bus" id="9"><container num="4" canmove="1">
        <type name="Soldier"/><type/><type name="Civilian"/></container></unit>)");
    TestUnit unit(bus.get(), nullptr, nullptr);
    EXPECT_FALSE(unit.CanMove());
    for (uint32_t id : {4u, 8u, 4u})
        unit.AddInsideUnit(id);
    EXPECT_TRUE(unit.CanMove());
    unit.RemoveInsideUnit(99);
    unit.RemoveInsideUnit(4);
    EXPECT_EQ(unit.GetInsideCount(), 2u);
    EXPECT_EQ(unit.GetInsideUnit(0), 8u);
    EXPECT_EQ(unit.GetInsideUnit(1), 4u);
    EXPECT_EQ(unit.GetInsideUnit(2), 0u);
    EXPECT_TRUE(unit.IsUnitInside(4));
    EXPECT_TRUE(unit.CanContainType("Civilian"));
    EXPECT_FALSE(unit.CanContainType("civilian"));
    EXPECT_EQ(unit.GetContainerTypes().GetCount(), 2u);
}

TEST(BaseUnit, ItemSlotsFromAPacketAreCheckedBeforeUse) {
    const auto walker = MakeTemplate(Tests::kWalker);
    kaItemTemplate potion;
    potion.typeWord = "Potion";
    potion.useTimes = 2;
    potion.useDelay = 3;
    kaItemTemplate charm;
    charm.typeWord = "Charm";
    charm.passive = true;
    TestUnit unit(walker.get(), nullptr, nullptr);
    unit.GiveItem(1, potion.CreateItem());
    unit.GiveItem(4, charm.CreateItem());
    EXPECT_EQ(unit.GetItemCount(), 2u);
    EXPECT_TRUE(unit.HasItem("Potion"));
    EXPECT_FALSE(unit.HasItem("potion"));

    // Slot 0, slot 6 and the largest 32-bit number are all outside the valid slots. Using or
    // removing them must neither touch the two items nor index past the slot array.
    for (uint32_t slot : {0u, 6u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(unit.UseItem(slot, 1)) << slot;
        unit.RemoveItem(slot);
    }
    EXPECT_EQ(unit.GetItemCount(), 2u);
    EXPECT_EQ(unit.GetItem(6), nullptr);

    // A time of 0 falls back on the template's delay of 3. The update of 3.5 then outlasts the
    // effect, and the next use is the second of two, which empties the slot.
    EXPECT_TRUE(unit.UseItem(1, 0));
    EXPECT_EQ(unit.GetItem(1)->GetEffectTimeLeft(), 3);
    unit.Update(3.5f);
    EXPECT_TRUE(unit.GetItem(1)->IsEffectOver());
    EXPECT_TRUE(unit.UseItem(1, 2));
    EXPECT_EQ(unit.GetItem(1), nullptr);
    EXPECT_EQ(unit.GetItemCount(), 1u);

    // A passive item is never used up.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(unit.UseItem(4, 1));
    ASSERT_NE(unit.GetItem(4), nullptr);
    unit.RemoveItem(4);
    EXPECT_EQ(unit.GetItemCount(), 0u);
}

TEST(BaseUnit, TheRallyPointIsACellOrAUnit) {
    const auto walker = MakeTemplate(Tests::kWalker);
    // A local subclass opens the protected rally fields, which the test needs to see that setting
    // one target resets the other to its "none" value.
    struct Rally : TestUnit {
        using TestUnit::TestUnit;
        UnitCell Cell() const { return rallyCell; }
        uint32_t Unit() const { return rallyUnit; }
    } unit(walker.get(), nullptr, nullptr);
    unit.SetRallyCell({3, 4});
    unit.SetRallyUnit(9);
    EXPECT_EQ(unit.Cell(), kaBaseUnit::kNoCell);
    EXPECT_EQ(unit.Unit(), 9u);
    unit.SetRallyCell({3, 4});
    EXPECT_EQ(unit.Cell(), (UnitCell{3, 4}));
    EXPECT_EQ(unit.Unit(), kaBaseUnit::kNoId);
}

TEST(BaseUnit, TheTemplateGivesStatsFlagsAndOneCooldownPerProduct) {
    const auto walker = MakeTemplate(Tests::kWalker);
    const auto plane = MakeTemplate(R"(<unit name="Plane" id="60"><base type="Vehicle" cat="Airborne"/>
        <speed><attack value="2"/></speed></unit>)");
    TestUnit unit(walker.get(), nullptr, nullptr);
    EXPECT_EQ(unit.GetHealth(), 80);
    // The walker's template names no attack speed or view range, so 5000 and 5 are defaults. The
    // plane's attack value of 2 is stored as 2000 further down.
    EXPECT_EQ(unit.GetAttackTime(), 5000);
    EXPECT_EQ(unit.GetViewRange(), 5);
    EXPECT_EQ(unit.GetProduceCooldown(2), 0);
    unit.SetProduceCooldown(2, 4);
    // Three products give the indices 0 to 2, so setting index 3 is ignored and it still reads 0.
    // The update of 1 lowers index 2 from 4 to 3.
    unit.SetProduceCooldown(3, 9);
    unit.Update(1);
    EXPECT_EQ(unit.GetProduceCooldown(2), 3);
    EXPECT_EQ(unit.GetProduceCooldown(3), 0);

    // An upgrade appends the new template's cooldowns after the old ones and keeps the flags.
    unit.SetTemplate(plane.get());
    unit.InitFromTemplate();
    EXPECT_TRUE(unit.IsVehicle());
    EXPECT_TRUE(unit.IsAirborne());
    EXPECT_EQ(unit.GetAttackTime(), 2000);
    unit.SetTemplate(walker.get());
    unit.InitFromTemplate();
    EXPECT_TRUE(unit.IsAirborne());
    EXPECT_EQ(unit.GetProduceCooldown(2), 3);
    // The plane produces nothing and adds no cooldowns, while the second walker pass appends three
    // to the old three. Index 5 therefore exists now, and index 2 still holds its running 3.
    unit.SetProduceCooldown(5, 1);
    EXPECT_EQ(unit.GetProduceCooldown(5), 1);
}

} // namespace
