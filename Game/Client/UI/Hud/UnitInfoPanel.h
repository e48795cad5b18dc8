// The "UnitInfo" part of the head-up display: the shown unit's portrait, type, description and personal
// name, and its health, defence, strength, attack speed and spirit, each coloured against the unit
// type's own value (green above, red below). The main in-game window owns it.
#pragma once

#include <cstdint>

class wkIBaseUnit;

namespace WK_UI {
class IWindow;
class MainIngameWnd;
} // namespace WK_UI

class UnitInfoPanel {
public:
    static constexpr uint32_t kAbove = 0xFF00FF00;
    static constexpr uint32_t kBelow = 0xFFFF0000;
    static constexpr uint32_t kEqual = 0xFFFFFFFF;

    // Finds the controls below the owner's "UnitInfo"; each missing one stays null and is not written.
    explicit UnitInfoPanel(WK_UI::MainIngameWnd* owner);

    // The five values; nothing for null.
    void Fill(wkIBaseUnit* unit);
    // The portrait, the names, the description and the story button; nothing for null.
    void SetPortrait(wkIBaseUnit* unit);

private:
    void FillHealth(const wkIBaseUnit& unit);
    void FillDefence(const wkIBaseUnit& unit);
    void FillStrength(const wkIBaseUnit& unit);
    void FillAttackSpeed(const wkIBaseUnit& unit);
    void FillSpirit(const wkIBaseUnit& unit);

    WK_UI::IWindow* portrait = nullptr;
    WK_UI::IWindow* typeName = nullptr;
    WK_UI::IWindow* description = nullptr;
    WK_UI::IWindow* name = nullptr;
    WK_UI::IWindow* hp = nullptr;
    WK_UI::IWindow* unitDefence = nullptr;
    WK_UI::IWindow* buildingDefence = nullptr;
    WK_UI::IWindow* strength = nullptr;
    WK_UI::IWindow* attackSpeed = nullptr;
    WK_UI::IWindow* spirit = nullptr;
    WK_UI::IWindow* storyButton = nullptr;
    WK_UI::MainIngameWnd* owner;
};
