#include "../TextFiles.h"

#include "Engine/Core/wkModelEntityFactory.h"
#include "Engine/Files/wkFileSystem.h"
#include "Game/Common/Catalogues/kaHistoriesManager.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Common/Catalogues/wkCommonAbilitiesManager.h"
#include "Stockpile/Xml.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The id range of the population's templates.
constexpr uint32_t kFirstCivilianId = 200;
constexpr uint32_t kCivilianIds = 50;

// Keeps every ability's name and checks that its server type is a known word.
class AbilityNames : public wkCommonAbilitiesManager {
public:
    using wkCommonAbilitiesManager::wkCommonAbilitiesManager;
    std::set<std::string> names;

protected:
    bool ReadAbilities(const Xml::Document& document, const std::string&) override {
        for (Xml::Element ability : document.Root().Children("ability")) {
            const std::string type = ability.Child("server").Attr<std::string>("type");
            uint32_t id = 0;
            EXPECT_TRUE(FindAbilityType(type, id)) << ability.Attr<std::string>("name") << ": " << type;
            EXPECT_NE(id, 1u) << "a Dummy ability fails the server's load";
            EXPECT_TRUE(names.insert(ability.Attr<std::string>("name")).second);
        }
        return true;
    }
};

// Tests run in the program's folder, beside the finished Data/.
class ShippedCatalogues : public ::testing::Test {
protected:
    wkFileSystem files{"Data"};
    wkModelEntityFactory models{files.Resolver()};
    Tests::FileCore core{files};
};

TEST_F(ShippedCatalogues, UnitsNameOnlyAbilitiesThatExistAndKeepTheIdRanges) {
    kaUnitTemplateManager units(&core);
    // The program names the file with a backslash, the server with a slash.
    ASSERT_TRUE(units.Load("game\\units.xml"));
    AbilityNames abilities(&core);
    ASSERT_TRUE(abilities.Load());
    ASSERT_GT(units.GetCount(), 0u);
    bool sides[3] = {};
    for (uint32_t id = 0; id < 300; ++id) {
        const kaUnitTemplate* unit = units.FindById(id);
        if (!unit)
            continue;
        sides[id < 100 ? 1 : id < 200 ? 2 : 0] = true;
        // The server makes the roaming kind of unit only for this behaviour.
        if (id >= kFirstCivilianId && id < kFirstCivilianId + kCivilianIds) {
            EXPECT_EQ(unit->behaviour, "civilian") << unit->name;
        }
        wkOwned<wkIEntity> model(models.CreateEntity(unit->modelName));
        EXPECT_TRUE(model) << unit->name << ": no model " << unit->modelName;
        for (uint32_t i = 0; i < unit->abilities.GetCount(); ++i)
            EXPECT_EQ(abilities.names.count(unit->GetAbilityName(i)), 1u) << unit->name;
    }
    EXPECT_TRUE(sides[0] && sides[1] && sides[2]) << "civilians and both sides";
}

TEST_F(ShippedCatalogues, HistoriesHaveAStoryForEveryPoolAndEveryStatus) {
    // The process's one catalogue, built on first use from the file the deliverable names.
    kaHistoriesManager::SetSource(&core);
    const kaHistoriesManager& histories = kaHistories::Instance();
    kaHistoriesManager::SetSource(nullptr, "");
    for (uint32_t pool = 0; pool < kaHistoriesManager::PoolCount; ++pool)
        EXPECT_GT(histories.GetPool(static_cast<kaHistoriesManager::Pool>(pool)).GetCount(), 0u) << pool;
    EXPECT_NE(histories.GetHistory(0, 0, false, true).name, "-");
    for (uint8_t a = 0; a < 3; ++a)
        for (uint8_t b = 0; b <= kaHistoriesManager::kNoSide; ++b)
            EXPECT_FALSE(histories.GetStatusIndex(a, b).empty()) << int(a) << "," << int(b);
}

TEST_F(ShippedCatalogues, ATurretsBuilderStaysBusyAndItsTurretFadesInForTheWholeBuild) {
    // The active time drives the turret's fade from nothing to whole, and the cooldown keeps the
    // builder's button from being ready again while the turret is still going up.
    wkOwned<wkIFileData> file = files.OpenFile("game/unit_abilities.xml");
    ASSERT_TRUE(file);
    const Xml::Document document =
        Xml::Document::Parse(std::string(file->GetText(), file->GetSize()), "unit_abilities.xml");
    ASSERT_TRUE(document);
    int turrets = 0;
    for (Xml::Element ability : document.Root().Children("ability")) {
        const Xml::Element server = ability.Child("server");
        if (server.Attr<std::string>("type") != "MountTurret")
            continue;
        ++turrets;
        const float build = server.Child("time").Attr<float>("value", 0.0f);
        EXPECT_GT(build, 0.0f) << ability.Attr<std::string>("name");
        EXPECT_EQ(ability.Attr<float>("acttime", 0.0f), build) << ability.Attr<std::string>("name");
        EXPECT_GE(ability.Attr<float>("cooltime", 0.0f), build) << ability.Attr<std::string>("name");
    }
    EXPECT_GT(turrets, 0);
}

} // namespace
