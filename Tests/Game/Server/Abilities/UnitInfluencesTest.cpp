/*
 * Checks how a unit's influences are cloned from a catalogue, applied, updated, taken off and
 * saved. The catalogue's items serve as prototypes: a test clones one and hands the clone to a
 * unit, which owns it from then on, and a tick or a removal by name ends it. Plain composites
 * without effect are enough where structure matters, while probes, which count updates,
 * withdrawals and deletions in a log, show order and lifetime. The last test starves a soldier on
 * the shipped influences until it falls ill.
 */
#include "Engine/Api/wkIStream.h"
#include "Game/Server/Influences/kaInfluenceTemplateManager.h"
#include "Tests/Game/Common/Units/MemoryStream.h"
#include "Tests/Game/Server/Abilities/CarriedThings.h"

namespace Tests {
namespace {

// Composites of the base kind, which has no effect of its own.
constexpr const char* kInfluences = R"(<root>
    <influence name="Pair" type="dummy">
        <influence type="dummy" name="First"/>
        <influence name="Typeless"/>
        <influence type="dummy"><influence type="dummy"/></influence>
    </influence>
    <influence name="Pair" type="dummy" single="1"/>
    <influence name="Plain" type="dummy" single="2"/>
    <influence type="dummy"/>
    <influence name="NoType"/>
    <influence name="Strange" type="Dummy"/>
    <other name="Other" type="dummy"/>
</root>)";

class UnitInfluences : public CarriedThingsTest {
protected:
    void SetUp() override { Start({{"game/influence.xml", kInfluences}}); }
    const kaInfluenceTemplateManager& Catalogue() const { return *server->GetInfluenceTemplates(); }
};

TEST_F(UnitInfluences, TheCatalogueKeepsTheFirstOfANameAndPassesOverWhatItCannotBuild) {
    // Pair and Plain remain of the seven entries. The second Pair repeats a name, one entry has no
    // name, one no type, one an unknown type, and the last is not an influence element.
    EXPECT_EQ(Catalogue().GetCount(), 2u);
    const kaInfluenceItem& pair = *Catalogue().FindTemplate("Pair");
    // The dropped second Pair has single="1", so a false answer here shows that the first one was
    // kept and not overwritten.
    EXPECT_FALSE(pair.IsSingle());
    // A child needs a type but no name. Typeless is dropped and the nameless composite moves up to
    // index 1, so index 2 is past the end and gives null.
    ASSERT_EQ(pair.GetChildCount(), 2u);
    EXPECT_EQ(pair.GetChild(0)->GetName(), "First");
    EXPECT_EQ(pair.GetChild(1)->GetChildCount(), 1u);
    EXPECT_EQ(pair.GetChild(2), nullptr);
    // The value 2 makes an influence single just as 1 does.
    EXPECT_TRUE(Catalogue().FindTemplate("Plain")->IsSingle());
    // Type words are compared with their case, so "Dummy" is not "dummy". The entry was not
    // stored, and cloning an unknown name gives null.
    EXPECT_EQ(Catalogue().CloneInfluence("Strange"), nullptr);
}

TEST(InfluenceCatalogue, AMissingFileOrOneWithoutRootFails) {
    LogCapture log;
    kaInfluenceTemplateManager influences(nullptr);
    EXPECT_FALSE(influences.Load(kaInfluenceTemplateManager::kFileName));
    EXPECT_FALSE(influences.LoadFromText("<influences/>", "game/influence.xml"));
    EXPECT_FALSE(influences.LoadFromText("<root><influence", "game/influence.xml"));
    // An empty root is a valid catalogue without entries; what fails above is a missing file,
    // another root element and text that breaks off.
    EXPECT_TRUE(influences.LoadFromText("<root/>", "game/influence.xml"));
}

TEST_F(UnitInfluences, ACloneIsFreshAndHasItsOwnChildren) {
    const kaInfluenceItem& pair = *Catalogue().FindTemplate("Pair");
    std::unique_ptr<kaInfluenceItem> clone = Catalogue().CloneInfluence("Pair");
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetName(), "Pair");
    EXPECT_EQ(clone->GetType(), "dummy");
    ASSERT_EQ(clone->GetChildCount(), 2u);
    // Different child pointers show a deep copy. With shared children, applying the clone would
    // also tie the prototype's children to the unit.
    EXPECT_NE(clone->GetChild(0), pair.GetChild(0));
    kaServerUnit& unit = Soldier();
    // The unit takes the clone over here, so it is reached through GetInfluence from now on.
    ASSERT_TRUE(unit.AddInfluence(std::move(clone), false));
    EXPECT_TRUE(unit.GetInfluence(0)->IsApplied());
    EXPECT_EQ(unit.GetInfluence(0)->GetChild(0)->GetUnit(), &unit);
    // The prototype must stay unapplied and without a unit, because later clones are made from it.
    EXPECT_FALSE(pair.IsApplied());
    EXPECT_EQ(pair.GetUnit(), nullptr);
}

TEST_F(UnitInfluences, ACompositeStaysAfterItsChildrenUnlessItWasAppliedForGood) {
    kaServerUnit& unit = Soldier();
    ASSERT_TRUE(unit.AddInfluence(Catalogue().CloneInfluence("Pair"), false));
    Tick();
    EXPECT_TRUE(unit.HasInfluence("Pair"));
    // The search goes by type word but answers with the influence's name; without a match the
    // answer is an empty string.
    EXPECT_EQ(unit.FindInfluenceWithEffect("dummy"), "Pair");
    EXPECT_EQ(unit.FindInfluenceWithEffect("poison"), "");

    // Pair is not single, so a second one may stand beside the first. This one is applied for good
    // and ends with its children at the next tick, which brings the count from 2 back to 1.
    ASSERT_TRUE(unit.AddInfluence(Catalogue().CloneInfluence("Pair"), true));
    EXPECT_EQ(unit.GetInfluenceCount(), 2u);
    Tick();
    EXPECT_EQ(unit.GetInfluenceCount(), 1u);
    EXPECT_TRUE(unit.RemoveInfluence("Pair"));
    EXPECT_FALSE(unit.HasInfluence("Pair"));
    EXPECT_FALSE(unit.RemoveInfluence("Pair"));
}

TEST_F(UnitInfluences, ASingleInfluenceReplacesThoseOfItsNameAndARefusedOneIsNotKept) {
    kaServerUnit& unit = Soldier();
    ProbeLog &older = NewLog(), &newer = NewLog(), &refused = NewLog();
    auto first = Probe(R"(<influence name="Mark" type="probe" single="1"/>)", older);
    // The kind makes the older probe recognisable in the announced states: Armour goes on with 1
    // and off with 0, and the newer probe, which keeps its default kind, adds no record.
    first->kind = InfluenceKind::Armour;
    ASSERT_TRUE(unit.AddInfluence(std::move(first), false));
    ASSERT_TRUE(
        unit.AddInfluence(Probe(R"(<influence name="Mark" type="probe" single="1"/>)", newer), false));
    EXPECT_EQ(unit.GetInfluenceCount(), 1u);
    EXPECT_EQ(older.withdrawals, 1);
    EXPECT_EQ(older.deletions, 1);
    EXPECT_EQ(newer.deletions, 0);
    const uint32_t id = unit.GetId();
    const uint32_t armour = static_cast<uint32_t>(InfluenceKind::Armour);
    EXPECT_EQ(InfluenceStates(),
              (std::vector<std::tuple<uint32_t, uint32_t, uint32_t>>{{id, armour, 1}, {id, armour, 0}}));

    auto refusing = Probe(R"(<influence name="Mark" type="probe"/>)", refused);
    refusing->applies = false;
    // The unit consumes the pointer even when it refuses: the probe is deleted once, and the Mark
    // already there stays.
    EXPECT_FALSE(unit.AddInfluence(std::move(refusing), false));
    EXPECT_EQ(refused.deletions, 1);
    EXPECT_EQ(unit.GetInfluenceCount(), 1u);
    EXPECT_FALSE(unit.AddInfluence(nullptr, false));
}

TEST_F(UnitInfluences, FinishedInfluencesAreTakenOffInOneWalk) {
    kaServerUnit& unit = Soldier();
    ProbeLog &a = NewLog(), &b = NewLog(), &c = NewLog();
    for (auto [log, goesOn] : {std::pair{&a, false}, {&b, false}, {&c, true}}) {
        auto probe = Probe(R"(<influence name="Timed" type="probe"/>)", *log);
        // An update that answers false ends its influence. The probes share a name but are not
        // single, so the three can stand side by side.
        probe->onUpdate = [goesOn] { return goesOn; };
        ASSERT_TRUE(unit.AddInfluence(std::move(probe), false));
    }
    // The first two end in the same tick. Taking one off must not make the walk skip its neighbour
    // or update the third twice.
    Tick();
    EXPECT_EQ(unit.GetInfluenceCount(), 1u);
    EXPECT_EQ(a.withdrawals + b.withdrawals, 2);
    EXPECT_EQ(a.deletions + b.deletions, 2);
    EXPECT_EQ(c.updates, 1);
}

// A script that adds a "single" influence of the same name while the first one's update runs (its
// update fires script events) takes the first one off under it.
TEST_F(UnitInfluences, AnInfluenceRemovedDuringItsOwnUpdateIsDeletedOnlyAfterItAndItsAnswerIsIgnored) {
    kaServerUnit& unit = Soldier();
    ProbeLog &replaced = NewLog(), &replacement = NewLog();
    auto first = Probe(R"(<influence name="Curse" type="probe" single="1"/>)", replaced);
    // The reference stays good after the move below, since only the owning pointer changes hands
    // and not the object.
    ProbeInfluence& running = *first;
    first->onUpdate = [&] {
        unit.AddInfluence(Probe(R"(<influence name="Curse" type="probe" single="1"/>)", replacement), false);
        // The first probe is already replaced at this point, but its update is still on the call
        // stack, so its deletion has to wait until that returns.
        EXPECT_EQ(replaced.deletions, 0);
        EXPECT_EQ(running.GetName(), "Curse");
        // False normally ends the influence that was updated. Here that one is already off, and
        // the answer must not be taken for the replacement's.
        return false;
    };
    ASSERT_TRUE(unit.AddInfluence(std::move(first), false));
    Tick();
    EXPECT_EQ(replaced.deletions, 1);
    EXPECT_EQ(replaced.withdrawals, 1);
    ASSERT_EQ(unit.GetInfluenceCount(), 1u);
    // The replacement, added in the middle of the walk, is still updated within the same Tick.
    EXPECT_EQ(replacement.updates, 1);
    EXPECT_TRUE(unit.HasInfluence("Curse"));
}

TEST_F(UnitInfluences, RemovalAnnouncesTheChildrensKindsAndThenItsOwn) {
    kaServerUnit& unit = Soldier();
    ProbeLog& parentLog = NewLog();
    auto parent = Probe(R"(<influence name="Shell" type="probe"/>)", parentLog);
    parent->kind = InfluenceKind::Poison;
    ASSERT_TRUE(unit.AddInfluence(std::move(parent), false));
    // Clearing here drops the record of Shell's own start, so that what follows holds the later
    // states alone.
    good->received.clear();
    ASSERT_TRUE(unit.AddInfluence(Catalogue().CloneInfluence("Pair"), false));
    unit.RemoveInfluence("Pair");
    unit.RemoveInfluence("Shell");
    const uint32_t id = unit.GetId();
    const uint32_t none = static_cast<uint32_t>(InfluenceKind::None);
    const uint32_t poison = static_cast<uint32_t>(InfluenceKind::Poison);
    // Applying Pair left no record, as its kind is None, but its removal gives two: one for its
    // children and one for itself. Shell has no children and gives one.
    EXPECT_EQ(InfluenceStates(), (std::vector<std::tuple<uint32_t, uint32_t, uint32_t>>{
                                     {id, none, 0}, {id, none, 0}, {id, poison, 0}}));
}

TEST_F(UnitInfluences, TheRecordKeepsTheCommonPartAndChecksTheUnitAndTheChildren) {
    kaServerUnit& unit = Soldier();
    // Applied for good, so that the flag read back below differs from what a fresh clone has.
    ASSERT_TRUE(unit.AddInfluence(Catalogue().CloneInfluence("Pair"), true));
    MemoryStream saved;
    unit.GetInfluence(0)->Serialize(saved);

    std::unique_ptr<kaInfluenceItem> read = Catalogue().CloneInfluence("Pair");
    MemoryStream again(saved.Bytes());
    // The same Serialize writes to an empty stream and reads from one made with bytes. Nothing may
    // be left over, or whatever follows in a savegame would be read from the wrong place.
    read->Serialize(again);
    EXPECT_EQ(again.Left(), 0u);
    EXPECT_EQ(read->GetUnit(), &unit);
    EXPECT_TRUE(read->IsApplied());
    EXPECT_TRUE(read->IsPermanent());
    EXPECT_EQ(read->GetChild(0)->GetUnit(), &unit);

    MemoryStream otherChildren(saved.Bytes());
    // The record holds two children and Plain has none, so reading stops with an exception instead
    // of taking the children's bytes for something else.
    EXPECT_THROW(Catalogue().CloneInfluence("Plain")->Serialize(otherChildren), wkStreamException);

    // The record names its unit by id, so it can't be read once that unit is gone. The reference
    // to the unit ends here too.
    server->RemoveUnit(static_cast<int32_t>(unit.GetId()), true);
    MemoryStream gone(saved.Bytes());
    EXPECT_THROW(Catalogue().CloneInfluence("Pair")->Serialize(gone), wkStreamExceptionReport);
    EXPECT_EQ(gone.GetErrorText(), "Cannot find unit, maybe savegame file or other game data is invalid");
}

} // namespace
} // namespace Tests

namespace Tests {
namespace {

// Soldiers whose spirit drifts every round of 2 seconds, on the shipped influences.
class Hunger : public UnitsTest {
protected:
    Hunger() : UnitsTest("<spiritfade value=\"0.5\"/>") {}
};

TEST_F(Hunger, AStarvingSideFallsIllSoonerOrLaterButOnlyOnce) {
    kaServerUnit& soldier = Place("Soldier", *good, {60, 70});
    good->SetFood(0);
    // Far from the middle, so that the spirit keeps drifting and the side keeps the soldier.
    const auto ill = [&] {
        soldier.ChangeSpirit(100, 0);
        return soldier.HasInfluence("Disease");
    };
    ASSERT_TRUE(TickUntil(ill, 60000));
    EXPECT_EQ(soldier.GetInfluenceCount(), 1u);
    Tick(2000);
    uint32_t diseases = 0;
    for (uint32_t i = 0; i < soldier.GetInfluenceCount(); ++i)
        diseases += soldier.GetInfluence(i)->GetName() == "Disease";
    // At most one, not exactly one: the disease may be over by now, but a second must not have
    // joined it.
    EXPECT_LE(diseases, 1u);
}

} // namespace
} // namespace Tests
