/*
 * Checks how unit templates are read from XML: conversion of units of measure, defaults, dropped
 * entries, scroll kinds and the choice of icons. Most tests share a fixture that loads one text
 * straight into the catalogue and then look templates up by id or name. The remaining ones parse a
 * single element without a catalogue, or load files through an in-memory core to see how failures
 * are logged.
 */
#include "TextFiles.h"

#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Stockpile/Xml.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Soldier fills in nearly everything and has gaps placed on purpose, such as an upgrade without a
// target and a step sound without a name. Plain leaves nearly everything out to show the defaults.
// Of the eight entries, Nameless, BadId and Copy are dropped, which leaves five.
constexpr const char* kUnits = R"(<root>
    <unit name="Soldier" id="3" unit_name="Policewoman" description="Keeps order" forcename="Ada">
        <model name="soldier" sizex="30" sizey="50"/>
        <speed><walk value="11"/><run value="25"/><rotation value="180"/><attack value="1.5"/></speed>
        <stats><hp value="120"/><noabandon value="2"/><expgain passive="1" active="3"/></stats>
        <train><price value="300"/><time/></train>
        <upgrades><upgrade to="Sergeant"/><upgrade/><upgrade to="Captain"/></upgrades>
        <cantrain><to name="Cadet"/></cantrain>
        <canprod><prod name="Potion"/><prod name="Flare"/></canprod>
        <abilities><ability/><ability name="Heal"/><ability name="WarCry"/></abilities>
        <container canmove="1"><type name="Civilian"/></container>
        <range view="8" shoot="4.5"/>
        <attack><mode melee="1"/><damage value="12"/><shootoffset x="1" y="2" z="3"/></attack>
        <turret name="gun" x="1" speed="90"/>
        <sounds><step name="s1"/><step name="s2"/><step/><step name="s4"/><misc name="m"/>
            <spec name="h1" ability="Heal"/><spec name="h2" ability="Heal"/><spec name="lost"/></sounds>
    </unit>
    <unit name="Plain" id="5"><speed><attack/></speed><container num="0"><type name="X"/></container></unit>
    <unit name="Nameless"/>
    <unit name="BadId" id="seven"/>
    <unit name="Soldier" id="103" unit_name="Trooper"/>
    <unit name="Copy" id="3"/>
    <unit name="Scroll" id="40"><base type="Scroll" cat="Water"/></unit>
    <unit name="Chest" id="41" unit_name="WOMAN"><base type="Scroll" cat="Utilitary"/></unit>
</root>)";

class UnitTemplates : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(manager.LoadFromText(kUnits, "game/units.xml")); }
    // No core is needed, because LoadFromText is given the text and opens no file.
    kaUnitTemplateManager manager{nullptr};
};

TEST_F(UnitTemplates, AnEntryGivesEveryValueItNames) {
    const kaUnitTemplate& soldier = *manager.FindById(3);
    EXPECT_EQ(soldier.displayName, "Policewoman");
    // The flag follows from unit_name, here Policewoman. The Chest entry, with WOMAN in capitals,
    // is not female.
    EXPECT_TRUE(soldier.isFemale);
    EXPECT_EQ(soldier.forcedName, "Ada");
    EXPECT_EQ(soldier.footprint, (UnitCell{2, 2}));
    EXPECT_EQ(soldier.walkSpeed, 11);
    // Angles are given in degrees and kept in radians, so 180 becomes pi, and the turret's 90
    // below becomes pi / 2.
    EXPECT_FLOAT_EQ(soldier.rotationSpeed, std::numbers::pi_v<float>);
    // Given in seconds and kept in milliseconds: 1.5 becomes 1500.
    EXPECT_EQ(soldier.attackTime, 1500);
    EXPECT_EQ(soldier.hitPoints, 120);
    // The file says 2; a value other than 1 also counts as true.
    EXPECT_TRUE(soldier.noAbandon);
    EXPECT_EQ(soldier.expGainActive, 3);
    EXPECT_EQ(soldier.trainPrice, 300);
    // The upgrade without a target is skipped, so Captain moves up to index 1 and index 2 is past
    // the end, which gives empty text.
    EXPECT_EQ(soldier.GetUpgrade(1), "Captain");
    EXPECT_EQ(soldier.GetUpgrade(2), "");
    EXPECT_EQ(soldier.GetCanTrain(0), "Cadet");
    EXPECT_EQ(soldier.GetCanProd(1), "Flare");
    EXPECT_EQ(soldier.GetCanProd(2), "");
    EXPECT_EQ(soldier.GetAbilityName(0), "Heal");
    EXPECT_EQ(soldier.abilities.GetCount(), 2u);
    EXPECT_EQ(soldier.containerNum, 0);
    EXPECT_EQ(soldier.containerCanMove, 1);
    // The container names Civilian but has no num, so its capacity is 0 and the type is not kept.
    // Plain shows the same for an explicit num of 0.
    EXPECT_EQ(soldier.containerTypes.GetCount(), 0u);
    EXPECT_EQ(soldier.viewRange, 8);
    EXPECT_TRUE(soldier.melee);
    EXPECT_EQ(soldier.shootOffsetZ, 3);
    EXPECT_TRUE(soldier.hasTurret);
    EXPECT_FLOAT_EQ(soldier.turretSpeed, std::numbers::pi_v<float> / 2);
    EXPECT_EQ(soldier.GetSound(UnitSound::Step, 0), "s1");
    // The third step has no name. Index 2 gives empty text and not s4, so a nameless sound is not
    // passed over the way a nameless upgrade is.
    EXPECT_EQ(soldier.GetSound(UnitSound::Step, 2), "");
    EXPECT_EQ(soldier.GetSound(UnitSound::Click, 0), "");
    EXPECT_EQ(soldier.GetSound(UnitSound::Misc), "m");
    // Sounds of one ability are gathered under its name in file order. The one named lost belongs
    // to no ability and makes no entry, hence the size of 1.
    EXPECT_EQ(soldier.abilitySounds.at("Heal"), (std::vector<std::string>{"h1", "h2"}));
    EXPECT_EQ(soldier.abilitySounds.size(), 1u);
}

TEST_F(UnitTemplates, MissingValuesKeepTheirDefaults) {
    const kaUnitTemplate& plain = *manager.FindById(5);
    EXPECT_EQ(plain.displayName, "Plain");
    EXPECT_EQ(plain.walkSpeed, 12);
    EXPECT_EQ(plain.runSpeed, 12);
    // The rotation default is not converted from degrees; an empty attack element means 5 seconds.
    EXPECT_EQ(plain.rotationSpeed, 360);
    EXPECT_EQ(plain.attackTime, 5000);
    EXPECT_EQ(plain.hitPoints, 1);
    EXPECT_EQ(plain.viewRange, 5);
    EXPECT_EQ(plain.maxItems, 6);
    EXPECT_EQ(plain.behaviour, "generic");
    EXPECT_EQ(plain.footprint, (UnitCell{0, 0}));
    EXPECT_EQ(plain.containerTypes.GetCount(), 0u);
    EXPECT_EQ(plain.scrollKind, ScrollKind::None);
    EXPECT_EQ(plain.portraitIcon, kaUnitTemplate::kDefaultIcon);
}

TEST_F(UnitTemplates, EntriesWithoutNameOrIdAreDroppedAndTheFirstOfAnIdStays) {
    EXPECT_EQ(manager.GetCount(), 5u);
    EXPECT_EQ(manager.FindById(3)->name, "Soldier");
    // BadId is not stored under some fallback number: an id that cannot be read drops the unit,
    // whereas an item with such an id is kept as 0.
    EXPECT_EQ(manager.FindById(4), nullptr);
    EXPECT_EQ(manager.FindByName("Soldier", false)->id, 3u);
    // The flag chooses between two entries of the same name, 3 and 103. There is no falling back,
    // so Plain, which has only the first kind, is not found with true.
    EXPECT_EQ(manager.FindByName("Soldier", true)->id, 103u);
    EXPECT_EQ(manager.FindByName("Plain", true), nullptr);
    EXPECT_EQ(manager.FindByName("soldier", false), nullptr);
    // An entry dropped for its repeated id cannot be found by name either.
    EXPECT_EQ(manager.FindByName("Copy", false), nullptr);
}

TEST_F(UnitTemplates, TheBaseClassifiesScrolls) {
    const kaUnitTemplate& scroll = *manager.FindById(40);
    EXPECT_TRUE(scroll.isScroll);
    EXPECT_EQ(scroll.scrollKind, ScrollKind::Water);
    const kaUnitTemplate& chest = *manager.FindById(41);
    EXPECT_TRUE(chest.isPseudoBuilding);
    // The base type is Scroll here too, but the category Utilitary makes the unit a pseudo
    // building with no scroll kind.
    EXPECT_EQ(chest.scrollKind, ScrollKind::None);
    EXPECT_FALSE(chest.isFemale);
}

TEST_F(UnitTemplates, IconsArePickedFromThoseTheCatalogueHolds) {
    // Only the soldier's portrait and the plain unit's small icon exist.
    manager.ResolveIcons([](int32_t icon) { return icon == 1000003 || icon == 2000005; });
    EXPECT_EQ(manager.FindById(3)->portraitIcon, 1000003);
    EXPECT_EQ(manager.FindById(3)->smallIcon, 1000003);
    EXPECT_EQ(manager.FindById(5)->portraitIcon, 2000005);
    EXPECT_EQ(manager.FindById(5)->smallIcon, 2000005);
    EXPECT_EQ(manager.FindById(40)->smallIcon, 1);
}

TEST(UnitTemplate, AnOversizedModelSaturatesItsFootprint) {
    const auto document =
        Xml::Document::Parse(R"(<unit name="Tower" id="9"><model sizex="1e12" sizey="4"/></unit>)", "t");
    kaUnitTemplate tower;
    ASSERT_TRUE(tower.Parse(document.Root()));
    // Both axes get 32767, the largest 16-bit signed value, although sizey is only 4. The small
    // side thus does not limit the footprint, and the huge one must be clamped before it is
    // narrowed.
    EXPECT_EQ(tower.footprint, (UnitCell{32767, 32767}));
}

TEST(UnitTemplateFile, AFileThatIsMissingOrNoCatalogueFailsWithARecordNamingIt) {
    Tests::FileCore core;
    core.files.Add("bad.xml", "<root><unit");
    core.files.Add("other.xml", "<units><unit name=\"A\" id=\"1\"/></units>");
    for (const char* file : {"missing.xml", "bad.xml", "other.xml"}) {
        // Created anew for each file, so that the count of one error record is not mixed with
        // those of the files before.
        Tests::LogCapture log;
        kaUnitTemplateManager manager(&core);
        EXPECT_FALSE(manager.Load(file)) << file;
        EXPECT_EQ(log.Matching(Log::Error, {file}).size(), 1u) << file;
        // The text of other.xml holds a complete unit, but under a root named units, and nothing
        // of it may be kept.
        EXPECT_EQ(manager.GetCount(), 0u);
    }
}

} // namespace
