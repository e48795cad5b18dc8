// The selected unit's panel in the head-up display's layout: each value against its type's.
#include "InterfaceTest.h"

#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/UI/Hud/UnitInfoPanel.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Units/kaBaseUnit.h"

namespace Tests {
namespace {

// Taken from the panel itself, so the tests check which case was chosen and not a particular
// shade.
constexpr uint32_t kGreen = UnitInfoPanel::kAbove;
constexpr uint32_t kRed = UnitInfoPanel::kBelow;
constexpr uint32_t kWhite = UnitInfoPanel::kEqual;

// A unit that stands, which is all the panel needs to know of movement.
class StandingUnit : public kaBaseUnit {
public:
    using kaBaseUnit::kaBaseUnit;
    bool IsMoving() const override { return false; }
};

class InfoPanel : public InterfaceTest {
protected:
    InfoPanel() {
        type.displayName = "Watch officer";
        type.description = "Keeps the peace on the avenues.";
        type.hitPoints = 50;
        type.armor = 3;
        type.damage = 12;
        type.attackTime = 2500;
        type.spirit = 60;
        // Builds the main window that Control and Fill reach through ui, so it has to run before
        // either of them.
        ui.LoadInGameUI();
    }

    // The unit as its type makes it, with the values the test changes.
    std::unique_ptr<StandingUnit> Unit() {
        // The unit is given the address of the fixture's type, which therefore has to outlive it.
        // The setters below copy the values, so a test that changes the type does so before
        // calling Unit.
        auto unit = std::make_unique<StandingUnit>(&type, &core, nullptr);
        unit->SetHealth(type.hitPoints);
        unit->SetArmor(type.armor);
        unit->SetDamage(type.damage);
        unit->SetAttackTime(type.attackTime);
        unit->SetSpirit(type.spirit);
        return unit;
    }
    WK_UI::IWindow& Control(const char* name) { return Find(ui.GetMainWindow()->GetWindow(), name); }
    void Fill(kaBaseUnit& unit) { ui.GetMainWindow()->GetInfoPanel()->Fill(&unit); }
    // The control's name is added to both messages, since one test runs many controls through
    // here.
    void Expect(const char* name, const std::string& text, uint32_t colour) {
        EXPECT_EQ(Control(name).GetText(), text) << name;
        EXPECT_EQ(Control(name).GetTextColor(), colour) << name;
    }

    kaUnitTemplate type;
    WK_UI::GameUI ui;
};

TEST_F(InfoPanel, EachValueIsColouredAgainstItsType) {
    struct Case {
        const char* control;
        // A plain function pointer, so the lambdas in the table can't capture anything.
        void (*change)(kaBaseUnit&);
        const char* text;
        uint32_t colour;
    };
    // Health and damage round up, 37.2 to 38 and 14.2 to 15, while armor rounds down, 2.9 to 2.
    // Attack speed is 1000 / attack time: the type's 2500 gives 0.40, so 2000 gives 0.50 and is
    // green, 4000 gives 0.25 and is red. A shorter time is thus the better value. Health below the
    // type's stays white, as 38/50 shows, and only a higher one is coloured.
    const Case cases[] = {
        {"HP", [](kaBaseUnit& u) { u.SetHealth(37.2f); }, "38/50", kWhite},
        {"HP", [](kaBaseUnit& u) { u.SetHealth(60.0f); }, "60/50", kGreen},
        {"UnitDefence", [](kaBaseUnit& u) { u.SetArmor(2.9f); }, "2", kRed},
        {"UnitDefence", [](kaBaseUnit&) {}, "3", kWhite},
        {"Strength", [](kaBaseUnit& u) { u.SetDamage(14.2f); }, "15", kGreen},
        {"AttackSpeed", [](kaBaseUnit& u) { u.SetAttackTime(2000.0f); }, "0.50", kGreen},
        {"AttackSpeed", [](kaBaseUnit& u) { u.SetAttackTime(4000.0f); }, "0.25", kRed},
        {"Spirit", [](kaBaseUnit& u) { u.SetSpirit(50.0f); }, "50", kRed},
        {"Spirit", [](kaBaseUnit& u) { u.SetSpirit(36.5f); }, "36.5", kWhite},
    };
    for (const Case& each : cases) {
        // A new unit for each row, so a changed value doesn't carry over into the next one.
        auto unit = Unit();
        each.change(*unit);
        Fill(*unit);
        Expect(each.control, each.text, each.colour);
    }
}

TEST_F(InfoPanel, TypesWithoutValuesShowDashesAndAnInstantKill) {
    // Set before Unit is called, which copies these values into the unit.
    type.armor = -1;
    type.damage = -1;
    type.spirit = 0;
    auto unit = Unit();
    // Zero has no rate, as the speed is found by dividing by this time, so the panel shows dashes
    // for it.
    unit->SetAttackTime(0);
    Fill(*unit);
    for (const char* control : {"HP", "UnitDefence", "AttackSpeed", "Spirit"})
        EXPECT_EQ(Control(control).GetText(), "--") << control;
    // A damage of -1 is no missing value, unlike an armor of -1: it has a text of its own and
    // counts as above the type's.
    Expect("Strength", "Instant kill", kGreen);
}

TEST_F(InfoPanel, ABuildingsDefenceHasItsOwnPlace) {
    auto unit = Unit();
    // This flag moves the defence value from the UnitDefence control to BuildingDefence.
    unit->SetStatic(true);
    unit->SetArmor(5);
    // Emptied first, so that the last check proves Fill wrote nothing here; text left from the
    // layout would blur that.
    Control("UnitDefence").SetText("");
    Fill(*unit);
    EXPECT_EQ(Control("BuildingDefence").GetText(), "5");
    EXPECT_EQ(Control("UnitDefence").GetText(), "");
}

TEST_F(InfoPanel, ThePortraitSideNamesTheType) {
    auto unit = Unit();
    // Goes through the main window and not through Fill, because the name and the description are
    // checked as part of showing a unit. Both texts come from the type.
    ui.GetMainWindow()->SetShownUnit(unit.get());
    EXPECT_EQ(Control("TypeName").GetText(), "Watch officer");
    EXPECT_EQ(Control("Description").GetText(), "Keeps the peace on the avenues.");
}

} // namespace
} // namespace Tests
