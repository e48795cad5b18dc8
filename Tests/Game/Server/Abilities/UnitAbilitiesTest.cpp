#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Tests/Game/Server/Abilities/CarriedThings.h"

namespace Tests {
namespace {

constexpr const char* kAbilities = R"(<root>
    <ability name="Cry" target="none" acttime="15" cooltime="60"><server type="WarCry"/><client type="Dummy"/></ability>
    <ability name="Look" target="none" acttime="20" cooltime="5"><server type="Sight"/><client type="Dummy"/></ability>
</root>)";

// A template that lists one ability twice and one that the catalogue lacks.
constexpr const char* kTemplate = R"(
    <unit name="TestCaller" id="902"><stats><hp value="50"/></stats>
        <abilities><ability name="Look"/><ability name="Cry"/><ability name="Look"/><ability name="Nothing"/></abilities>
    </unit>
)";

class UnitAbilities : public CarriedThingsTest {
protected:
    void SetUp() override {
        Start({{"game/unit_abilities.xml", kAbilities}, {"game/units.xml", ShippedUnitsWith(kTemplate)}});
    }
    // A unit of the player's own kind, as the game makes one.
    kaServerUnit& Make(const char* templateName, svrPlayer& owner, UnitCell cell) {
        const kaUnitTemplate* made = server->GetUnitTemplates()->FindByName(templateName, false);
        const int32_t id = owner.CreateUnit(made->id, cell.x, cell.y, -1, 0, -1, 0, 0, -1, -1, 3, 3);
        return *server->GetUnit(id);
    }
};

TEST_F(UnitAbilities, AUnitGetsEachAbilityOfItsTemplateOnceInTheTemplatesOrder) {
    kaServerUnit& caller = Make("TestCaller", *good, {50, 70});
    EXPECT_EQ(caller.GetAbilityCount(), 2u);
    EXPECT_EQ(caller.GetAbilityNames(), (std::vector<std::string>{"Look", "Cry"}));
    ASSERT_NE(caller.GetAbilityByIndex(0), nullptr);
    EXPECT_EQ(caller.GetAbilityByIndex(0)->name, "Look");
    EXPECT_EQ(caller.GetAbilityByIndex(1), caller.GetAbility("Cry"));
    EXPECT_EQ(caller.GetAbilityByIndex(2), nullptr);
    EXPECT_EQ(caller.GetAbility("Nothing"), nullptr);
    EXPECT_EQ(caller.GetAbility("Cry")->GetOwner(), &caller);
}

// A script may give any ability a target unit; the unit's abilities let go of it when it leaves.
TEST_F(UnitAbilities, AnAbilityLetsGoOfATargetThatLeavesTheGame) {
    kaServerUnit& caller = Make("TestCaller", *good, {50, 70});
    kaServerUnit& target = Make("Soldier", *evil, {52, 70});
    svrUnitBaseAbility& cry = *caller.GetAbility("Cry");
    cry.SetTargetUnit(&target);
    server->RemoveUnit(static_cast<int32_t>(target.GetId()), false);
    EXPECT_EQ(cry.GetTargetUnit(), nullptr);
    EXPECT_EQ(cry.GetTargetUnitId(), -1);
}

} // namespace
} // namespace Tests
