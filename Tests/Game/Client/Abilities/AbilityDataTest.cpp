// The client halves of the shipped ability file against the effect catalogue: every effect that an
// ability plays is defined, and an effect emits without end exactly when the ability's stop ends it.
#include "Stockpile/Folders.h"
#include "Stockpile/Xml.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened gives an empty string here, not a failure.
std::string ReadData(const char* name) {
    std::ifstream in(Folders::DataFolder() / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An empty type counts as a unit kind, the same as the two named ones.
bool IsUnitKind(const std::string& type) {
    return type.empty() || type == "sourceunit" || type == "targetunit";
}

TEST(AbilityData, EveryEffectIsDefinedAndOnlyTheOnesThatAStopEndsEmitWithoutEnd) {
    const Xml::Document catalogue = Xml::Document::Parse(ReadData("Effects/effects.xml"), "effects.xml");
    const Xml::Document abilities =
        Xml::Document::Parse(ReadData("game/unit_abilities.xml"), "abilities.xml");
    ASSERT_TRUE(catalogue && abilities);
    std::map<std::string, float> durations;
    // An effect without a duration counts as 1, so only a written 0 marks one that emits without
    // end. If a name occurs twice, the later entry wins.
    for (const Xml::Element effect : catalogue.Root().Children("effect"))
        durations[effect.Attr<std::string>("name")] = effect.Attr<float>("duration", 1.0f);

    int played = 0;
    for (const Xml::Element ability : abilities.Root().Children("ability")) {
        const std::string name = ability.Attr<std::string>("name");
        for (const Xml::Element effect : ability.Child("client").Children("effect")) {
            const std::string effectName = effect.Attr<std::string>("name");
            // An undefined effect ends the test at once, because `found` is dereferenced below.
            const auto found = durations.find(effectName);
            ASSERT_NE(found, durations.end()) << name << " plays " << effectName;
            // With onstart 1, onstop 1 and type "targetunit" the catalogue must say duration 0;
            // with onstop 0 the same effect needs another duration.
            const bool lasting = effect.Attr<int>("onstart", 0) != 0 && effect.Attr<int>("onstop", 0) != 0 &&
                                 IsUnitKind(effect.Attr<std::string>("type"));
            EXPECT_EQ(found->second == 0, lasting) << name << ": " << effectName;
            ++played;
        }
    }
    // Without this floor the test would pass on a file whose abilities list no effects.
    EXPECT_GT(played, 30);
}

} // namespace
