/*
 * Follows a server ability through its use and its catalogue through loading. In the first half a
 * ProbeAbility is given an owner and perhaps a target, is started and then ticked, while its
 * counters, its state, the messages it sends and its saved record are compared with what is
 * expected. The second half needs no game world: it reads parameters and whole catalogues from XML
 * text and checks which entries remain, what is logged and that a clone is separate from its
 * prototype.
 */
#include "Game/Server/Abilities/wkServerAbilitiesManager.h"
#include "Tests/Game/Common/Units/MemoryStream.h"
#include "Tests/Game/Server/Abilities/CarriedThings.h"

#include <cstring>

namespace Tests {
namespace {

constexpr uint32_t kReady = static_cast<uint32_t>(AbilityState::Ready);
constexpr uint32_t kActive = static_cast<uint32_t>(AbilityState::Active);
constexpr uint32_t kOver = static_cast<uint32_t>(AbilityState::ActiveTimeOver);

class AbilityBase : public CarriedThingsTest {
protected:
    void SetUp() override { Start(); }

    // The ability of the unit, started as a player's request starts it.
    ProbeAbility& Started(ProbeAbility& ability, kaServerUnit& owner) {
        ability.SetOwner(&owner);
        ability.Start();
        return ability;
    }
    // The fields stand in the order in which the packet carries them.
    struct StateMessage {
        uint32_t owner;
        std::string name;
        int32_t target;
        NetPoint cell;
        float active, cooldown;
        uint32_t value;
        uint32_t over;
    };
    std::vector<StateMessage> StateMessages() const {
        std::vector<StateMessage> messages;
        for (const kaNetPacket& sent : good->Of(PackAbilityState)) {
            // Reading moves through the packet, so it is done on a copy made from the recorded
            // one. The reads must keep the order of the writes, because a skipped field would
            // shift all that follow.
            kaNetPacket p = AsReceived(sent);
            StateMessage m;
            m.owner = p.ReadU32();
            m.name = p.ReadString();
            // Read unsigned and cast back, so that a missing target comes out as -1.
            m.target = static_cast<int32_t>(p.ReadU32());
            m.cell = p.ReadPoint();
            m.active = p.ReadFloat();
            m.cooldown = p.ReadFloat();
            m.value = p.ReadU32();
            m.over = p.ReadU8();
            messages.push_back(m);
        }
        return messages;
    }
};

TEST_F(AbilityBase, ATimedUseUpdatesWhileActiveStopsOnceAndIsReadyAfterItsCooldown) {
    ProbeAbility ability(R"(<ability name="Probe" acttime="0.25" cooltime="5"/>)");
    EXPECT_FALSE(ability.IsPermanent());
    Started(ability, Soldier());
    EXPECT_EQ(ability.state, kActive);
    for (int tick = 1; tick <= 3; ++tick) {
        ability.Tick(kTick);
        EXPECT_EQ(ability.updates, tick);
        EXPECT_EQ(ability.stops, 0);
    }
    // The numbers fit a tick of about 0.1 s: three ticks use up 0.3 of the 0.25 s. The third still
    // updates, and the stop comes with the fourth, which makes no update.
    EXPECT_LT(ability.activeLeft, 0);
    ability.Tick(kTick);
    EXPECT_EQ(ability.stops, 1);
    EXPECT_EQ(ability.state, kOver);
    int ticks = 4;
    // The limit of 100 ends the loop if the cooldown never does.
    while (ability.state == kOver && ticks < 100) {
        ability.Tick(kTick);
        ++ticks;
    }
    EXPECT_EQ(ability.state, kReady);
    // The cooldown runs from the start of the use, beside the active time: 5 s take about 50
    // ticks. Counted from the stop it would need about 54. One tick either way allows for
    // rounding.
    EXPECT_NEAR(ticks, 51, 1);
    EXPECT_EQ(ability.updates, 3);
    EXPECT_EQ(ability.stops, 1);
    // Ticking a ready ability changes nothing.
    ability.Tick(kTick);
    EXPECT_EQ(ability.updates, 3);
}

TEST_F(AbilityBase, AnAbilityWithoutActiveTimeRunsUntilItsUnitGoes) {
    ProbeAbility ability(R"(<ability name="Aura" acttime="0" cooltime="1"/>)");
    EXPECT_TRUE(ability.IsPermanent());
    kaServerUnit& owner = Soldier();
    Started(ability, owner);
    // Without active time the state right after the start is ActiveTimeOver, although the ability
    // goes on updating. Once the cooldown has run out it reads Active, not Ready.
    EXPECT_EQ(ability.state, kOver);
    for (int tick = 0; tick < 30; ++tick)
        ability.Tick(kTick);
    EXPECT_EQ(ability.state, kActive);
    EXPECT_EQ(ability.updates, 30);
    EXPECT_LE(ability.cooldownLeft, 0);
    // Drops the messages recorded so far, so that the one from SendState is the only one counted.
    good->Forget();
    ability.SendState();
    ASSERT_EQ(StateMessages().size(), 1u);
    EXPECT_EQ(StateMessages()[0].over, 0u);
    // No tick has stopped the ability by now, so this call accounts for the single stop.
    ability.StopIfActive();
    EXPECT_EQ(ability.stops, 1);
}

TEST_F(AbilityBase, TheStateMessageTellsARunningUseAndAnEndedOneButNotAReadyAbility) {
    kaServerUnit& owner = Soldier();
    kaServerUnit& target = Soldier(1, {52, 70});
    ProbeAbility ability(R"(<ability name="Probe" acttime="1" cooltime="5" target="unit"/>)");
    ability.SetOwner(&owner);
    good->Forget();
    // A ready ability has nothing to tell, so no message goes out.
    ability.SendState();
    EXPECT_TRUE(StateMessages().empty());

    ability.SetTargetUnit(&target);
    ability.SetTargetPoint({7, 8});
    ability.SetValue(3);
    ability.Start();
    ability.SendState();
    // Twelve ticks go past the active second but not past the cooldown of 5, so the use has ended
    // and the ability is not ready yet.
    for (int tick = 0; tick < 12; ++tick)
        ability.Tick(kTick);
    ability.SendState();
    const std::vector<StateMessage> messages = StateMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].owner, owner.GetId());
    EXPECT_EQ(messages[0].name, "Probe");
    EXPECT_EQ(messages[0].target, static_cast<int32_t>(target.GetId()));
    EXPECT_EQ(messages[0].cell, (NetPoint{7, 8}));
    // The first message was sent before any tick, so it carries the full times.
    EXPECT_FLOAT_EQ(messages[0].active, 1);
    EXPECT_FLOAT_EQ(messages[0].cooldown, 5);
    EXPECT_EQ(messages[0].value, 3u);
    EXPECT_EQ(messages[0].over, 0u);
    // A use that has ended no longer names its unit or its cell.
    EXPECT_EQ(messages[1].target, -1);
    EXPECT_EQ(messages[1].cell, NetPoint::None());
    EXPECT_EQ(messages[1].over, 1u);
}

// A script may give any ability a target unit, whatever its target kind.
TEST_F(AbilityBase, ATargetThatLeavesIsDroppedAndOneReplacedIsFoundAgainWhateverTheTargetKind) {
    kaServerUnit& owner = Soldier();
    kaServerUnit& target = Soldier(1, {52, 70});
    const int32_t targetId = static_cast<int32_t>(target.GetId());
    for (const char* kind : {"none", "unit", "point"}) {
        ProbeAbility ability(std::string(R"(<ability name="Probe" acttime="1" target=")") + kind + "\"/>");
        ability.SetOwner(&owner);
        ability.SetTargetUnit(&target);
        // An id other than that of the target is ignored, even with the flag for a unit that is
        // gone.
        ability.RebindTarget(targetId + 1, false);
        EXPECT_EQ(ability.GetTargetUnit(), &target) << kind;
        // With true the unit is looked up again by its id. It is still there, so the same pointer
        // comes back.
        ability.RebindTarget(targetId, true);
        EXPECT_EQ(ability.GetTargetUnit(), &target) << kind;
        // With false the target is dropped together with its id, so that no pointer to a departed
        // unit stays behind.
        ability.RebindTarget(targetId, false);
        EXPECT_EQ(ability.GetTargetUnit(), nullptr) << kind;
        EXPECT_EQ(ability.GetTargetUnitId(), -1) << kind;
    }
}

TEST_F(AbilityBase, TheRecordFindsItsUnitsAgainAndRefusesAnUnknownOwner) {
    kaServerUnit& owner = Soldier();
    kaServerUnit& target = Soldier(1, {52, 70});
    ProbeAbility ability(R"(<ability name="Probe" acttime="2" cooltime="5" target="unit"/>)");
    ability.SetOwner(&owner);
    ability.SetTargetUnit(&target);
    ability.SetTargetPoint({-3, 9});
    ability.Start();
    ability.Tick(kTick);
    MemoryStream saved;
    ability.Serialize(saved);
    // The record has a fixed length of 33 bytes; a change in what is saved shows up here first.
    EXPECT_EQ(saved.Bytes().size(), 16u + 4u + 1u + 4u + 8u);

    ProbeAbility read(R"(<ability name="Probe" acttime="2" cooltime="5" target="unit"/>)");
    MemoryStream again(saved.Bytes());
    // The same Serialize writes to an empty stream and reads from one made of bytes. Nothing may
    // be left over afterwards, or whatever follows in a save would be read from the wrong place.
    read.Serialize(again);
    EXPECT_EQ(again.Left(), 0u);
    EXPECT_EQ(read.GetOwner(), &owner);
    EXPECT_EQ(read.GetTargetUnit(), &target);
    EXPECT_EQ(read.GetTargetUnitId(), static_cast<int32_t>(target.GetId()));
    EXPECT_EQ(read.GetTargetCell(), (UnitCell{-3, 9}));
    // One tick has already gone from the 2 s, so this value can only come from the record and not
    // from the XML.
    EXPECT_FLOAT_EQ(read.activeLeft, ability.activeLeft);
    EXPECT_EQ(read.state, kActive);

    // The owner's id follows the common part, the cell, the flag and the target id.
    constexpr size_t kOwnerAt = 25;
    // The parts before the owner add up to 16 + 4 + 1 + 4 = 25. The id written there is one that
    // the lookup does not find.
    constexpr int32_t kNobody = 0x7F7F7F7F;
    std::vector<uint8_t> strangeOwner = saved.Bytes();
    std::memcpy(strangeOwner.data() + kOwnerAt, &kNobody, sizeof kNobody);
    MemoryStream broken(strangeOwner);
    EXPECT_THROW(read.Serialize(broken), wkStreamExceptionReport);
    // The explanation is left on the stream, where the caller can read it after the exception.
    EXPECT_EQ(broken.GetErrorText(), "Cannot find unit, maybe savegame file or other game data is invalid");
}

TEST(AbilityParameters, AChildsValueIsReadOnlyWhenItIsANumber) {
    const Xml::Document document = Xml::Document::Parse(
        R"(<server><area value="10.5"/><area value="3"/><spirit value="many"/><impnum value="4"/><damage/></server>)",
        "server");
    // Each variable starts with a value of its own, so that a failed read which wrote to it anyway
    // would show.
    float area = 1, spirit = 2, damage = 3, missing = 4;
    int imps = 0, wrong = 7;
    EXPECT_TRUE(ReadChildValueFloat(document.Root(), "area", area));
    // Of two children with the same name the first counts, so 3 is not read.
    EXPECT_FLOAT_EQ(area, 10.5f);
    // Text that is no number, a child without a value and a child that is missing all give false
    // and leave the caller's default in place.
    EXPECT_FALSE(ReadChildValueFloat(document.Root(), "spirit", spirit));
    EXPECT_FALSE(ReadChildValueFloat(document.Root(), "damage", damage));
    EXPECT_FALSE(ReadChildValueFloat(document.Root(), "radius", missing));
    EXPECT_EQ(std::tuple(spirit, damage, missing), std::tuple(2.0f, 3.0f, 4.0f));
    EXPECT_TRUE(ReadChildValueInt(document.Root(), "impnum", imps));
    EXPECT_EQ(imps, 4);
    // The value 10.5 is not cut to 10: for an integer it counts as no number.
    EXPECT_FALSE(ReadChildValueInt(document.Root(), "area", wrong));
    EXPECT_EQ(wrong, 7);
}

struct BrokenCatalogue {
    const char* name;
    const char* text;
    const char* message;
};

// The first three entries lack something mandatory. The last has all its parts but a server type
// that yields no ability, which ends the load as well, whereas the type Heel in the last test is
// passed over.
constexpr BrokenCatalogue kBrokenCatalogues[] = {
    {"NoName", R"(<root><ability><server type="Heal"/></ability></root>)",
     "Mandatory field 'name' not found in XML element 'ability'."},
    {"NoServer", R"(<root><ability name="A"><client type="Dummy"/></ability></root>)",
     "Mandatory XML element 'server' not found in XML element 'ability'."},
    {"NoType", R"(<root><ability name="A"><server/></ability></root>)",
     "Mandatory field 'type' not found in XML element 'server'."},
    {"Dummy", R"(<root><ability name="A"><server type="Dummy"/></ability></root>)",
     "Failed to create ability named 'A'."},
};

TEST(AbilityCatalogue, AnEntryThatCannotBeReadEndsTheLoadWithItsMessage) {
    for (const BrokenCatalogue& broken : kBrokenCatalogues) {
        // A new capture in each round, so that the single expected message belongs to this
        // catalogue.
        LogCapture log;
        wkServerAbilitiesManager abilities(nullptr);
        EXPECT_FALSE(abilities.LoadFromText(broken.text, "game/unit_abilities.xml")) << broken.name;
        EXPECT_EQ(log.Matching(1600, {"wkServerAbilitiesManager: ", broken.message}).size(), 1u)
            << broken.name;
    }
}

TEST(AbilityCatalogue, TheFirstOfANameStaysAndWhatCameBeforeABrokenEntryRemains) {
    LogCapture log;
    wkServerAbilitiesManager abilities(nullptr);
    // The second Cry costs a warning and the load goes on. Broken has no server element and ends
    // it, so After is never reached, although it is well formed.
    EXPECT_FALSE(abilities.LoadFromText(R"(<root>
        <ability name="Cry" acttime="15" cooltime="60"><server type="WarCry"/></ability>
        <ability name="Cry" acttime="0"><server type="Sight"/></ability>
        <ability name="Broken"/>
        <ability name="After" acttime="5"><server type="Sight"/></ability>
    </root>)",
                                        "game/unit_abilities.xml"));
    EXPECT_EQ(abilities.GetCount(), 1u);
    EXPECT_EQ(log.Matching(1400, {"Duplicated ability named 'Cry' was found, ignoring."}).size(), 1u);
    // The clone belongs to the caller and has no owner yet; the prototype stays in the catalogue.
    // Its 15 s come from the first Cry, not from the second with 0.
    std::unique_ptr<svrUnitBaseAbility> cry = abilities.CloneAbility("Cry");
    ASSERT_NE(cry, nullptr);
    EXPECT_NE(cry.get(), abilities.FindPrototype("Cry"));
    EXPECT_EQ(cry->GetTypeId(), 23u);
    EXPECT_FLOAT_EQ(cry->acttime, 15);
    EXPECT_EQ(cry->GetOwner(), nullptr);
    EXPECT_EQ(abilities.CloneAbility("After"), nullptr);
}

TEST(AbilityCatalogue, AnUnknownTypeIsPassedOverWithAWarning) {
    LogCapture log;
    wkServerAbilitiesManager abilities(nullptr);
    // The load still succeeds: an unknown type costs one entry and not the whole catalogue.
    EXPECT_TRUE(abilities.LoadFromText(R"(<root><ability name="A"><server type="Heel"/></ability></root>)",
                                       "game/unit_abilities.xml"));
    EXPECT_EQ(abilities.GetCount(), 0u);
    EXPECT_EQ(abilities.CloneAbility("A"), nullptr);
    EXPECT_EQ(log.Matching(1400, {"Ability with unknown type 'Heel' was found, ignoring."}).size(), 1u);
}

} // namespace
} // namespace Tests
