// The program's ability catalogue: the client half of each entry, one prototype per name.
#include "Engine/Api/wkICore.h"
#include "Game/Client/Abilities/wkClientAbilitiesManager.h"
#include "Game/Client/Abilities/wkClientUnitAbility.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/Server/ServerTest.h"

#include <gtest/gtest.h>

namespace {

// Only a label for the texts that the tests pass in directly; the shipped file is loaded by the
// last test.
constexpr const char* kFile = "abilities.xml";

TEST(ClientAbilities, AFileWithoutAClientHalfOrItsTypeIsRefusedWithItsReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text lacks one thing more deeply nested than the one before: the name, the client half,
    // its type, and last a type that can be created. In the last, the unknown type is the file's
    // only ability and the load fails.
    const Case cases[] = {
        {"<root><ability><client type=\"Dummy\"/></ability></root>",
         "Mandatory field 'name' not found in XML element 'ability'."},
        {"<root><ability name=\"Heal\"><server type=\"Heal\"/></ability></root>",
         "Mandatory XML element 'client' not found in XML element 'ability'."},
        {"<root><ability name=\"Heal\"><client/></ability></root>",
         "Mandatory field 'type' not found in XML element 'client'."},
        {"<root><ability name=\"Sing\"><client type=\"Sing\"/></ability></root>",
         "Failed to create ability named 'Sing'."},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one covers this case's errors alone.
        Tests::LogCapture log;
        wkClientAbilitiesManager abilities(nullptr);
        EXPECT_FALSE(abilities.LoadFromText(c.text, kFile)) << c.error;
        EXPECT_FALSE(abilities.IsLoaded());
        EXPECT_EQ(log.Matching(Log::Error, {"wkClientAbilitiesManager: ", c.error}).size(), 1u) << c.error;
    }
}

TEST(ClientAbilities, ADuplicateOrAnUnknownTypeIsPassedOverAndTheFirstDefinitionStays) {
    Tests::LogCapture log;
    wkClientAbilitiesManager abilities(nullptr);
    ASSERT_TRUE(abilities.LoadFromText(R"(<root>
        <ability name="Heal" cooltime="20" target="unit">
            <client type="Dummy"><animation type="Single" name="pray"/><autostart enabled="1"/></client>
        </ability>
        <ability name="Heal" cooltime="5"><client type="Dummy"/></ability>
        <ability name="Whistle"><client type="NoSuchType"/></ability>
    </root>)",
                                       kFile));
    EXPECT_EQ(abilities.GetCount(), 1u);
    const wkClientUnitAbility* heal = abilities.FindPrototype("Heal");
    ASSERT_NE(heal, nullptr);
    // The duplicate further down says 5, so 20 proves that the first definition was kept.
    EXPECT_FLOAT_EQ(heal->cooltime, 20.0f);
    EXPECT_EQ(heal->animationKind, AbilityAnimationKind::Single);
    EXPECT_EQ(heal->animationName, "pray");
    EXPECT_TRUE(heal->autostart);
    // Names are matched with their case.
    EXPECT_EQ(abilities.FindPrototype("heal"), nullptr);
    EXPECT_EQ(log.Matching(Log::Warning, {"Duplicated ability named 'Heal' was found, ignoring."}).size(),
              1u);
    // Here a good entry stands before the unknown type, and the load succeeds with a warning where
    // the test above expects an error.
    EXPECT_EQ(
        log.Matching(Log::Warning, {"Ability with unknown type 'NoSuchType' was found, ignoring."}).size(),
        1u);
}

// Adds nothing to the server fixture but a suite name; the test needs its Core() to load from real
// files.
class ShippedAbilities : public Tests::ServerTest {};

TEST_F(ShippedAbilities, TheShippedFileLoadsAndAMissingOneFailsTheLoad) {
    wkClientAbilitiesManager shipped(&Core());
    ASSERT_TRUE(shipped.Load());
    EXPECT_NE(shipped.FindPrototype("Heal"), nullptr);
    EXPECT_NE(shipped.FindPrototype("WarCry"), nullptr);

    // A second manager, so that the abilities already loaded into the first cannot hide the
    // failure.
    wkClientAbilitiesManager missing(&Core());
    EXPECT_FALSE(missing.Load("game/no_such_abilities.xml"));
}

} // namespace
