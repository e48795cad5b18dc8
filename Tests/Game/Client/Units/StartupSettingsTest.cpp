// The settings that the game view's files register before the program starts: their names, defaults and
// texts as the options and the console show them, and what they switch.
#include "UnitShowFixture.h"

#include "Stockpile/CfgVar.h"

namespace Tests {
namespace {

using StartupSettings = UnitShow;

TEST_F(StartupSettings, TheGameViewsSwitchesAreRegisteredWithTheirDefaultsAndTexts) {
    const struct {
        const char* name;
        bool value;
        const char* description;
    } switches[] = {
        {"g_cheats_enabled", false, "Enable/Disable cheats"},
        {"cl_show_occluded_units", true, "Enable/Disable rendering of occluded units"},
        {"d_draw_bounding_boxes", false, "Enable/Disable Bounding Boxes Drawing"},
        {"cl_draw_our_mouse_cursor", false,
         "Enable/Disable of the rendering of mouse pointer, beside of windows pointer"},
    };
    // Compares Default and not the current value, so a test that has switched a setting earlier
    // does not upset this one.
    for (const auto& s : switches) {
        const Cfg::Var<bool>* var = Cfg::FindVar<bool>(s.name);
        ASSERT_NE(var, nullptr) << s.name;
        EXPECT_EQ(var->Default(), s.value) << s.name;
        EXPECT_EQ(var->Description(), s.description);
    }
    Cfg::Var<unsigned>* divider = Cfg::FindVar<unsigned>("cl_fow_divider");
    ASSERT_NE(divider, nullptr);
    // The refused Set must also leave the value alone: after the attempt to write 8 it is still 4.
    EXPECT_FALSE(divider->Set(8)) << "read-only";
    EXPECT_EQ(divider->Value(), 4u);
    EXPECT_FALSE(divider->IsMirrored());
}

// The same request is made twice for the same selected unit, and just the switch changes in
// between, so the refusal can be laid to the switch.
TEST_F(StartupSettings, AUnitChangeIsACheatThatWorksOnlyWhileCheatsAreOn) {
    Cfg::Var<bool>* cheats = Cfg::FindVar<bool>("g_cheats_enabled");
    ASSERT_NE(cheats, nullptr);
    kaRenderableUnit& soldier = Place("Soldier", kGood, {20, 20});
    Session().SelectUnitById(soldier.GetId());
    EXPECT_FALSE(Session().RequestChangeUnit(1));
    ASSERT_TRUE(cheats->Set(true));
    EXPECT_TRUE(Session().RequestChangeUnit(1));
    // The variable is found by name in a registry that other tests use too, so it goes back to its
    // default here. The check above is an EXPECT, which lets this line run even when the request
    // is refused.
    cheats->Set(false);
}

} // namespace
} // namespace Tests
