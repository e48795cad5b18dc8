// The particle effects that the game starts by name: each is defined, and those that mark one moment
// end by themselves, so that a wound or a flash never stands in the way of the next.
#include "Stockpile/Xml.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

// A file that can't be opened reads as an empty string here, so the failure shows up later, in the
// checks on the parsed data.
std::string Read(const char* path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Effect name -> seconds of emitting (0 without end).
std::map<std::string, float> Durations() {
    std::map<std::string, float> durations;
    auto doc = Xml::Document::Parse(Read("Data/Effects/effects.xml"), "Effects/effects.xml");
    // An effect without a duration attribute counts as lasting one second, and so passes as one
    // that ends by itself. If two effects share a name, the later one's duration replaces the
    // earlier.
    for (Xml::Element effect : doc.Root().Children("effect"))
        durations[effect.Attr<std::string>("name")] = effect.Attr<float>("duration", 1.0f);
    return durations;
}

TEST(Effects, TheEffectsOfShotsAndOfAUnitsLifeAreDefinedAndEndByThemselves) {
    const auto durations = Durations();
    const char* moments[] = {"WoundUnitShoot",
                             "WoundUnitMelee",
                             "BlastTank",
                             "burst_mini_owner",
                             "BirthSpecialGood",
                             "BirthSpecialEvil",
                             "BirthAngelGood",
                             "BirthAngelEvil",
                             "BirthWidowGood",
                             "BirthWidowEvil",
                             "DeathSpecialGood",
                             "DeathSpecialEvil",
                             "DeathAngelGood",
                             "DeathAngelEvil",
                             "ConversionSmoke",
                             "ConversionSmokeGood",
                             "ConversionSmokeEvil",
                             "ConversionSmokeHummer",
                             "ConversionSmokeHelicopter",
                             "ConversionSmokeTank2",
                             "TurretDeath",
                             "ConversionSmokeScroll",
                             "BuildingAcquire",
                             "BuildingDeath",
                             "BuildingSmokeEnd",
                             "SetupRally",
                             "PingMap",
                             "Intervention"};
    for (const char* name : moments) {
        const auto found = durations.find(name);
        // The test has to stop here when the name is missing, because the next check reads through
        // the iterator and end() must not be dereferenced.
        ASSERT_NE(found, durations.end()) << name;
        // Zero stands for emitting without end, so a duration above zero is what shows that the
        // effect stops by itself.
        EXPECT_GT(found->second, 0.0f) << name;
    }
    // These last until the game stops them: a damaged building's smoke and what an influence shows.
    for (const char* name : {"BuildingSmoke", "Disease", "BurningTouchTarget", "PoisonTarget",
                             "SanctuaryTarget", "Rain", "Snow"})
        EXPECT_EQ(durations.count(name), 1u) << name;
}

TEST(Effects, EveryMuzzleFlashThatAUnitTemplateNamesIsDefinedAndShort) {
    const auto durations = Durations();
    auto doc = Xml::Document::Parse(Read("Data/game/units.xml"), "game/units.xml");
    size_t named = 0;
    for (Xml::Element unit : doc.Root().Children("unit")) {
        // The empty default covers units that name no muzzle flash. They are skipped, not failed.
        const std::string muzzle = unit.Child("attack").Child("muzzle").Attr<std::string>("name", "");
        if (muzzle.empty())
            continue;
        ++named;
        const auto found = durations.find(muzzle);
        ASSERT_NE(found, durations.end()) << unit.Attr<std::string>("name") << ": " << muzzle;
        EXPECT_GT(found->second, 0.0f) << muzzle;
        // A flash of exactly half a second still passes. One of 0.6 seconds fails, though it would
        // pass the check above for ending by itself.
        EXPECT_LE(found->second, 0.5f) << muzzle;
    }
    // Without this check the test would pass with nothing compared if no unit named a muzzle, for
    // example after the element was renamed in the data.
    EXPECT_GT(named, 0u);
}

} // namespace
