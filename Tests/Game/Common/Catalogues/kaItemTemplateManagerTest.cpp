/*
 * Checks how item templates are read from XML, found again and turned into items. The fixture puts
 * the text into an in-memory file system, hands out a fake icon manager through the core and loads
 * the catalogue with a fake influence source. The tests then query that loaded catalogue, and two
 * of them build their own to cover loading without influences and from bad files.
 */
#include "TextFiles.h"

#include "Engine/Api/wkIIconManager.h"
#include "Game/Common/Catalogues/kaItemTemplateManager.h"
#include "Game/Common/Units/kaBaseItem.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ::testing::NiceMock;
using ::testing::Return;

// Eight item elements give seven templates, because the second one with id 3 is dropped and the
// thing element is not read at all. Halo and LaterHalo share an angel kind to show which of them a
// search returns.
constexpr const char* kItems = R"(<root>
    <item type="Potion" id="3" name="Healing potion" description="Closes wounds" cost="120.5" usedelay="4"
          buydelay="30" usetimes="3">
        <icon small="12"/>
        <influence name="Medkit"/><influence/><influence name="Missing"/>
    </item>
    <item type="Charm" id="1" passive="1"><icon small="CharmIcon"/><influence name="Regeneration"/></item>
    <item type="Potion" id="3" name="Second potion"/>
    <item type="Bottle" id="4"><icon small="Unknown"/></item>
    <item type="Wings" id="9" angel_type="9"/>
    <item type="Halo" id="7" angel_type="2"/>
    <item type="LaterHalo" id="8" angel_type="2"/>
    <item type="Odd" id="seven"/>
    <thing type="NotAnItem" id="20"/>
</root>)";

// An influence catalogue that knows two names and remembers what it was asked for.
class Influences : public kaItemInfluenceSource {
public:
    std::unique_ptr<kaItemInfluence> CloneForItem(const std::string& name) const override {
        asked.push_back(name);
        // Null for an unknown name is what lets a test see how a template treats an influence that
        // cannot be cloned.
        if (name != "Medkit" && name != "Regeneration")
            return nullptr;
        return std::make_unique<kaItemInfluence>();
    }
    mutable std::vector<std::string> asked;
};

class Icons : public wkIIconManager {
public:
    // Zero stands for an unknown name. The text "12" would also give 0 here, so the potion's icon
    // 12 can only come from reading the number itself.
    int32_t IconFromXml(const std::string& name) const override { return name == "CharmIcon" ? 40 : 0; }
    std::optional<WK_UI::TextureRenderData> GetIconRenderData(int32_t) const override { return {}; }
    void SetButtonIcon(WK_UI::IWindow*, int32_t) const override {}
    void SetButtonIconAlt(WK_UI::IWindow*, int32_t) const override {}
    void SetWindowImage(WK_UI::IWindow*, int32_t) const override {}
    int32_t PreloadGroup(const std::string&, int32_t) override { return 0; }
};

class ItemTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager already exists at this point, so the icon manager has to be in place before
        // Load, which resolves icon names such as CharmIcon.
        ON_CALL(core, GetIconManager()).WillByDefault(Return(&icons));
        core.files.Add("game/items.xml", kItems);
        ASSERT_TRUE(manager.Load(kaItemTemplateManager::kFileName, &influences));
    }

    Icons icons;
    NiceMock<Tests::FileCore> core;
    Influences influences;
    // Declared last so that it is destroyed first, while the core and the influences it was given
    // still exist.
    kaItemTemplateManager manager{&core};
};

TEST_F(ItemTemplates, AnEntryGivesEveryValueItNames) {
    const kaItemTemplate& potion = *manager.FindById(3);
    EXPECT_EQ(potion.typeWord, "Potion");
    EXPECT_EQ(potion.displayName, "Healing potion");
    EXPECT_EQ(potion.description, "Closes wounds");
    EXPECT_EQ(potion.iconId, 12);
    EXPECT_FLOAT_EQ(potion.cost, 120.5f);
    EXPECT_FLOAT_EQ(potion.useDelay, 4);
    EXPECT_FLOAT_EQ(potion.buyDelay, 30);
    EXPECT_EQ(potion.useTimes, 3u);
    EXPECT_FALSE(potion.passive);
    EXPECT_EQ(potion.angelType, kaItemTemplate::kNoAngel);
    EXPECT_EQ(potion.GetManager(), &manager);
}

TEST_F(ItemTemplates, InfluencesAreClonedByNameAndAMissingOneLeavesAnEmptyPlace) {
    const kaItemTemplate& potion = *manager.FindById(3);
    // The influence without a name is skipped and takes no place, whereas Missing keeps place 1
    // with a null pointer. Names and influences therefore stay in step, and callers must expect
    // null inside the count as well as past it.
    EXPECT_EQ(potion.GetInfluenceNames(), (std::vector<std::string>{"Medkit", "Missing"}));
    ASSERT_EQ(potion.GetInfluenceCount(), 2u);
    EXPECT_NE(potion.GetInfluence(0), nullptr);
    EXPECT_EQ(potion.GetInfluence(1), nullptr);
    EXPECT_EQ(potion.GetInfluence(2), nullptr);
}

TEST_F(ItemTemplates, WithoutInfluencesTheNamesStayForTheProgram) {
    kaItemTemplateManager program(&core);
    // The backslash path reaches the same text, since the file system folds slashes and case.
    ASSERT_TRUE(program.Load("game\\items.xml", nullptr));
    const kaItemTemplate& potion = *program.FindById(3);
    EXPECT_EQ(potion.GetInfluenceCount(), 0u);
    EXPECT_EQ(potion.GetInfluenceNames().size(), 2u);
}

TEST_F(ItemTemplates, DefaultsAndTheFirstOfAnIdHold) {
    const kaItemTemplate& charm = *manager.FindById(1);
    // Without a name attribute the type word serves as the display name.
    EXPECT_EQ(charm.displayName, "Charm");
    EXPECT_TRUE(charm.passive);
    EXPECT_EQ(charm.useTimes, 1u);
    EXPECT_EQ(charm.iconId, 40);
    // The icon name Unknown resolves to 0, which is replaced by the default icon.
    EXPECT_EQ(manager.FindById(4)->iconId, kaItemTemplate::kDefaultIcon);
    EXPECT_EQ(manager.FindById(3)->displayName, "Healing potion");
    // The search by name goes by the type word, not by the display name "Healing potion".
    EXPECT_EQ(manager.FindByName("Potion"), manager.FindById(3));
    // An id that is no number reads as 0, and the entry is kept under that id.
    EXPECT_EQ(manager.FindById(0)->typeWord, "Odd");
    EXPECT_EQ(manager.FindByName("NotAnItem"), nullptr);
    EXPECT_EQ(manager.GetCount(), 7u);
}

TEST_F(ItemTemplates, AngelsAreFoundByKindAndAnOutOfRangeKindIsNone) {
    EXPECT_EQ(manager.FindById(9)->angelType, kaItemTemplate::kNoAngel);
    // Items 7 and 8 both have kind 2, and the earlier one in the file wins.
    EXPECT_EQ(manager.FindByAngelType(2), manager.FindById(7));
    // Kind 0 must not match the many items without an angel type, and kind 9 must not find Wings,
    // whose out-of-range value was discarded on reading.
    for (uint32_t kind : {0u, 5u, 9u})
        EXPECT_EQ(manager.FindByAngelType(kind), nullptr) << kind;
}

TEST_F(ItemTemplates, APassiveItemHasNoUsesAndAnotherAllOfThem) {
    // The charm's useTimes is 1 by default, yet being passive its item starts with 0 uses.
    EXPECT_EQ(manager.FindById(1)->CreateItem()->GetUsesLeft(), 0u);
    EXPECT_EQ(manager.FindById(3)->CreateItem()->GetUsesLeft(), 3u);
}

TEST(ItemTemplateFiles, AMissingOrBrokenFileFailsAndADocumentWithoutRootReadsNothing) {
    Tests::LogCapture log;
    NiceMock<Tests::FileCore> core;
    kaItemTemplateManager items(&core);
    EXPECT_FALSE(items.Load(kaItemTemplateManager::kFileName, nullptr));
    core.files.Add("game/items.xml", "<root><item type=");
    EXPECT_FALSE(items.Load(kaItemTemplateManager::kFileName, nullptr));
    // Adding the same path again replaces the earlier text. This one is well formed, but its root
    // element is not named root, so its item is not read.
    core.files.Add("game/items.xml", "<items><item type=\"Potion\"/></items>");
    items.Load(kaItemTemplateManager::kFileName, nullptr);
    EXPECT_EQ(items.GetCount(), 0u);
}

} // namespace
