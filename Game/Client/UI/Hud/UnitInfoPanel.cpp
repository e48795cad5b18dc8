/*
 * Writes one unit's values, names and picture into controls of the in-game display. The
 * constructor looks the controls up once and keeps plain pointers to them; Fill and SetPortrait
 * then read the unit and its type anew at each call and keep nothing about either. Fill passes the
 * unit to five helpers, which turn its current value and the type's own into a text and a colour.
 * The null checks in Write and Show let the rest run when the layout lacks a control.
 */
#include "Game/Client/UI/Hud/UnitInfoPanel.h"

#include "Engine/Api/UI/ISlider.h"
#include "Engine/Api/UI/IWindow.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIIconManager.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"

#include <boost/format.hpp>

#include <cmath>
#include <cstdlib>

namespace {

// The type's armour that marks a unit without health and defence values.
constexpr float kNoArmour = -1.0f;
constexpr float kMsPerSecond = 1000.0f;
// Spirit this close to the middle of 0..100 shows in red: the unit may change sides.
constexpr float kSpiritMiddle = 50.0f;
constexpr float kSpiritWavering = 13.0f;
constexpr const char* kNoValue = "--";

// Values are given as 32-bit floats, so a whole value prints without a fraction.
std::string Number(float value) {
    // In boost::format "%i" does not convert a float to an integer: the stream prints it, with up
    // to six significant digits. 12.0 gives "12" but 12.5 gives "12.5", so a caller that wants a
    // whole number rounds first.
    return (boost::format("%i") % value).str();
}

// The floats are compared exactly, without a tolerance; equal values get the neutral colour.
uint32_t Compare(float value, float base) {
    return value > base   ? UnitInfoPanel::kAbove
           : value < base ? UnitInfoPanel::kBelow
                          : UnitInfoPanel::kEqual;
}

void Write(WK_UI::IWindow* window, const std::string& text) {
    if (window)
        window->SetText(text);
}

void Write(WK_UI::IWindow* window, const std::string& text, uint32_t colour) {
    if (!window)
        return;
    window->SetTextColor(colour);
    window->SetText(text);
}

void Show(WK_UI::IWindow* window, bool visible) {
    if (window)
        window->SetProperty(WK_UI::kPropertyVisible, visible ? 1 : 0);
}

} // namespace

UnitInfoPanel::UnitInfoPanel(WK_UI::MainIngameWnd* owner) : owner(owner) {
    // A null owner, a missing main window or a missing "UnitInfo" ends the search early, and every
    // control stays null.
    WK_UI::IWindow* main = owner ? owner->GetWindow() : nullptr;
    WK_UI::IWindow* info = main ? main->FindChild("UnitInfo") : nullptr;
    if (!info)
        return;
    portrait = info->FindChild("Portrait");
    typeName = info->FindChild("TypeName");
    description = info->FindChild("Description");
    name = info->FindChild("Name");
    hp = info->FindChild("HP");
    unitDefence = info->FindChild("UnitDefence");
    buildingDefence = info->FindChild("BuildingDefence");
    strength = info->FindChild("Strength");
    attackSpeed = info->FindChild("AttackSpeed");
    spirit = info->FindChild("Spirit");
    storyButton = info->FindChild("StoryButton");
}

void UnitInfoPanel::Fill(wkIBaseUnit* unit) {
    // The five helpers dereference the template without a check of their own, so they rely on this
    // guard.
    if (!unit || !unit->GetTemplate())
        return;
    FillHealth(*unit);
    FillDefence(*unit);
    FillStrength(*unit);
    FillAttackSpeed(*unit);
    FillSpirit(*unit);
}

void UnitInfoPanel::FillHealth(const wkIBaseUnit& unit) {
    const kaUnitTemplate& type = *unit.GetTemplate();
    if (type.armor == kNoArmour) {
        Write(hp, kNoValue);
        return;
    }
    // Rounded up, so that a unit with a little health left never reads 0: 0.3 shows as 1. Only
    // health above the type's hit points is coloured; a wounded unit stays white.
    const float current = std::ceil(unit.GetHealth());
    Write(hp, (boost::format("%i/%i") % current % type.hitPoints).str(),
          current > type.hitPoints ? kAbove : kEqual);
}

void UnitInfoPanel::FillDefence(const wkIBaseUnit& unit) {
    const kaUnitTemplate& type = *unit.GetTemplate();
    // Buildings and mobile units have separate defence controls; only the one that fits the unit
    // is written, and the other keeps its text.
    WK_UI::IWindow* defence = unit.IsStatic() ? buildingDefence : unitDefence;
    if (type.armor == kNoArmour) {
        Write(defence, kNoValue);
        return;
    }
    // Rounded down before the comparison, so text and colour agree: 7.9 against a type value of 8
    // shows as 7 in red.
    const float current = std::floor(unit.GetArmor());
    Write(defence, Number(current), Compare(current, type.armor));
}

void UnitInfoPanel::FillStrength(const wkIBaseUnit& unit) {
    const kaUnitTemplate& type = *unit.GetTemplate();
    // A negative damage in the type is a marker, not an amount, so it must be caught before the
    // number is formatted.
    if (type.damage < 0.0f) {
        Write(strength, "Instant kill", kAbove);
        return;
    }
    const float current = std::ceil(unit.GetDamage());
    Write(strength, Number(current), Compare(current, type.damage));
}

void UnitInfoPanel::FillAttackSpeed(const wkIBaseUnit& unit) {
    const kaUnitTemplate& type = *unit.GetTemplate();
    // The time between attacks is in milliseconds and is shown as attacks per second: 2000 gives
    // "0.50". With a type value of 2500 that unit is faster than its type and shows green. Zero or
    // less is sorted out first, because it would divide by zero or give a negative rate.
    const float between = unit.GetAttackTime();
    if (between <= 0.0f) {
        Write(attackSpeed, kNoValue);
        return;
    }
    // A longer time between attacks is slower, so the comparison turns round.
    Write(attackSpeed, (boost::format("%4.2f") % (kMsPerSecond / between)).str(),
          Compare(type.attackTime, between));
}

void UnitInfoPanel::FillSpirit(const wkIBaseUnit& unit) {
    const kaUnitTemplate& type = *unit.GetTemplate();
    if (type.spirit == 0.0f) {
        Write(spirit, kNoValue, kEqual);
        return;
    }
    const float current = unit.GetSpirit();
    // The limits themselves are not red: 60 is 10 from the middle and shows red, while 37 and 63
    // are exactly 13 away and stay white.
    Write(spirit, Number(current), std::abs(current - kSpiritMiddle) < kSpiritWavering ? kBelow : kEqual);
}

void UnitInfoPanel::SetPortrait(wkIBaseUnit* unit) {
    const kaUnitTemplate* type = unit ? unit->GetTemplate() : nullptr;
    if (!type)
        return;
    if (name && name->GetProperty(WK_UI::kPropertyVisible) == 1) {
        const auto* client = dynamic_cast<const kaRenderableUnit*>(unit);
        const bool personal = client && !unit->IsVehicle() && type->baseType != "Special";
        Show(name, personal);
        Show(storyButton, personal);
        if (personal)
            name->SetText(client->storyRecord.name);
    } else {
        Show(storyButton, false);
    }
    if (portrait)
        if (auto icon = g_core->GetIconManager()->GetIconRenderData(type->portraitIcon))
            portrait->SetIcon(*icon);
    Write(typeName, type->displayName);
    Write(description, type->description);
    // The description control may also be a slider; the cast gives null if it is not, or if the
    // control is missing. Setting it to 0 drops the position left from the previous unit's text.
    if (auto* slider = dynamic_cast<WK_UI::ISlider*>(description))
        slider->SetValue(0.0f);
}
