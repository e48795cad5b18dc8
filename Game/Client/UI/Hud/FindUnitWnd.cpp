/*
 * Keeps two pages of type slots, units and buildings, that draw on one set of windows, and fills a
 * list with the units of the clicked slot. When a layout loads, ResetSlots, AddTypeSlot for each
 * window and FinishSlots have to run in that order, because types are placed only in slots that
 * have a window. While the panel is in use, RefreshCounts empties the active page and counts the
 * local player's units again through slotOfTemplate. The page toggle's selection decides which
 * page is active, so code that draws a slot depends on when that selection changes.
 */
#include "Game/Client/UI/Hud/FindUnitWnd.h"

#include "Engine/Api/UI/HandlerDelegates.h"
#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIIconManager.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/UnitStoryWnd.h"
#include "Game/Client/UI/Mission/ObjectivesWindow.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"

#include <boost/format.hpp>

namespace WK_UI {

namespace {

// The template ids of the game data: each side's units and buildings, and those either side acquires.
struct TemplateRange {
    uint32_t first;
    // One past the last id: the range 250 to 300 covers 250 to 299.
    uint32_t end;
};
constexpr TemplateRange kGoodUnits{0, 50};
constexpr TemplateRange kGoodBuildings{50, 100};
constexpr TemplateRange kEvilUnits{100, 150};
constexpr TemplateRange kEvilBuildings{150, 200};
constexpr TemplateRange kAcquired{250, 300};
constexpr uint8_t kSideEvil = 2;

// The base types that name their own category, and the renames of categories that share a row.
constexpr const char* kOwnCategoryTypes[] = {"Widow", "Special", "Angel", "Vehicle", "Demon"};
struct Rename {
    const char* from;
    const char* to;
};
constexpr Rename kCategoryRenames[] = {
    {"MilitaryTrain", "Managerial"},
    {"UniversalTC", "Managerial"},
    {"Neutral", "Acquired"},
};

// A slot without units of the player is greyed.
constexpr uint32_t kGreyed = 0x8F8F8F8F;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int32_t kNormalStateIcon = 0;
// No icon has this id.
constexpr int32_t kNoIcon = 0;
// The list's row value for a unit whose id is 0; GetChosenUnitId turns it back into 0.
constexpr int32_t kNoUnit = -1;

clClientHandler* Session() {
    return g_main ? g_main->GetClientHandler() : nullptr;
}

const clPlayerInfo* LocalPlayer() {
    const clClientHandler* session = Session();
    // The local slot can lie outside the player slots, and then there is no local player, just as
    // without a session.
    if (!session || session->GetLocalSlot() >= clClientHandler::kPlayerSlots)
        return nullptr;
    return session->FindPlayer(session->GetLocalSlot());
}

void SetEnabled(IWindow* window, bool enabled) {
    if (window)
        window->SetProperty(kPropertyEnabled, enabled ? 1 : 0);
}

void SetVisible(IWindow* window, bool visible) {
    if (window)
        window->SetProperty(kPropertyVisible, visible ? 1 : 0);
}

// The slot's picture in every state of its button. The slot windows are shared by the two pages and
// the layout gives them no picture of their own, so nothing of another page's type may stay behind.
void ShowIcon(IWindow& window, int32_t iconId) {
    // The default comes back first, so an id without an icon, such as kNoIcon, leaves the slot
    // with the layout's own look instead of the last picture.
    window.RestoreDefaultIcon();
    if (const auto icon = g_core->GetIconManager()->GetIconRenderData(iconId)) {
        window.SetRenderData(*icon);
        window.SetStateIcon(kNormalStateIcon, *icon);
    }
}

// A slot that no type took shows no picture, not the type it held for an earlier map.
int32_t SlotIcon(const FindUnitWnd::UnitTypeSlot& slot) {
    return slot.templateId == -1 ? kNoIcon : static_cast<int32_t>(slot.iconId);
}

// Walks up the parents from the window itself, so the root counts as within itself and a null
// window is within nothing. The parents must still exist, so this has to run before the layout is
// unloaded.
bool IsWithin(const IWindow* window, const IWindow& root) {
    for (const IWindow* at = window; at; at = at->GetParent())
        if (at == &root)
            return true;
    return false;
}

std::string CategoryOf(const kaUnitTemplate& unitTemplate) {
    std::string category = unitTemplate.baseCat;
    // The base type wins over the base category, and the renames come last so that they see the
    // final name. A template of type "Angel" lands in "Angel" whatever its category, a "Widow" in
    // "Friend", and one of category "Neutral" with no such type in "Acquired". The result is empty
    // when the template names no category.
    for (const char* type : kOwnCategoryTypes)
        if (unitTemplate.baseType == type)
            category = unitTemplate.baseType == "Widow" ? "Friend" : unitTemplate.baseType;
    if (category == "Soldier" && unitTemplate.name == "Sniper")
        category = "Sniper";
    for (const Rename& rename : kCategoryRenames)
        if (category == rename.from)
            category = rename.to;
    return category;
}

// A woman's template shows under the name of the man's.
std::string DisplayNameOf(const kaUnitTemplate& unitTemplate) {
    std::string name = unitTemplate.name;
    // Taking the first "Woman" out gives both templates one name, which is what lets FindSlot pair
    // them: "WomanGuard" becomes "Guard". Names that contain "Friend" stay whole and so get slots
    // of their own.
    const size_t woman = name.find("Woman");
    if (woman != std::string::npos && name.find("Friend") == std::string::npos)
        name.erase(woman, std::string("Woman").size());
    return name;
}

} // namespace

FindUnitWnd::FindUnitWnd(GameUI* owner) : owner(owner) {
    wkIReactionRegistry& registry = *g_core->GetReactionRegistry();
    registry.Register(new NoparamsHandlerDelegate<FindUnitWnd>("ToggleUnitsBuildings", this,
                                                               &FindUnitWnd::ToggleUnitsBuildings));
    registry.Register(
        new StdHandlerDelegate<FindUnitWnd>("Find1stOfType", this, &FindUnitWnd::Find1stOfType));
}

void FindUnitWnd::SetPanel(IWindow* window) {
    panel = window;
    if (panel) {
        FindControls();
        return;
    }
    // The controls belong to the panel's layout, so their pointers are dropped together with it.
    storyButton = findButton = nullptr;
    unitList = pageToggle = nullptr;
}

void FindUnitWnd::FindControls() {
    if (!panel)
        return;
    storyButton = panel->FindChild("FindStoryButton");
    findButton = panel->FindChild("FindUnitButton");
    unitList = dynamic_cast<IRadioGroup*>(panel->FindChild("UnitSelect"));
    pageToggle = dynamic_cast<IRadioGroup*>(panel->FindChild("UnitsBuildingsToggle"));
}

void FindUnitWnd::ResetSlots() {
    SetVisible(panel, false);
    for (Page* page : {&unitSlots, &buildingSlots})
        for (UnitTypeSlot& slot : *page) {
            slot.templateId = -1;
            slot.row = -1;
        }
}

void FindUnitWnd::AddTypeSlot(IWindow* window, int32_t row) {
    if (!window)
        return;
    // The cast makes a row of -1 a huge number, so one comparison finds both unset rows and rows
    // past the last.
    auto isFree = [&](int32_t j) { return static_cast<uint32_t>(unitSlots[j].row) >= kRowCount; };
    int32_t taken = -1;
    // A window first tries the four slots of its own row: row 3 owns slots 12 to 15.
    for (int32_t j = row * kSlotsPerRow; row >= 0 && j < (row + 1) * kSlotsPerRow && j < kSlotCount; ++j)
        if (isFree(j)) {
            taken = j;
            break;
        }
    // The row's four are taken or the row is negative, so the window becomes an overflow slot.
    // These are handed out from 49 downwards, which leaves slot 40 for last.
    for (int32_t j = kSlotCount - 1; taken < 0 && j >= kFirstOverflowSlot; --j)
        if (isFree(j))
            taken = j;
    if (taken < 0)
        return;
    // The same index on both pages gets the window, so a test of a slot's row or window on one
    // page holds for the other too.
    for (Page* page : {&unitSlots, &buildingSlots}) {
        UnitTypeSlot& slot = (*page)[taken];
        slot.window = window;
        slot.row = row;
        slot.secondTemplateId = -1;
    }
    // The window carries its slot index, which FillUnitList reads back when it is clicked.
    window->SetUserValue(taken);
}

void FindUnitWnd::FinishSlots() {
    categoryGroups.clear();
    const clPlayerInfo* local = LocalPlayer();
    // Without a local player the types of the good side are used.
    const bool evil = local && local->side == kSideEvil;
    FillPass(evil ? kEvilUnits.first : kGoodUnits.first, evil ? kEvilUnits.end : kGoodUnits.end, unitSlots);
    // The category map is kept from the pass before, so an acquired type whose category the side
    // already has goes to that category's row.
    FillPass(kAcquired.first, kAcquired.end, unitSlots);
    // The building page starts with empty rows, so the row numbers of the unit categories must not
    // carry over.
    categoryGroups.clear();
    const TemplateRange buildings = evil ? kEvilBuildings : kGoodBuildings;
    FillPass(buildings.first, buildings.end, buildingSlots);
    categoryGroups.clear();
}

void FindUnitWnd::FillPass(uint32_t firstId, uint32_t endId, Page& page) {
    const kaUnitTemplateManager* templates = g_main ? g_main->GetUnitTemplates() : nullptr;
    if (!templates)
        return;
    int32_t groups = 0;
    for (uint32_t id = firstId; id < endId; ++id) {
        const kaUnitTemplate* unitTemplate = templates->FindById(id);
        if (!unitTemplate)
            continue;
        // Turrets among the acquired templates get no slot; the same category in the side's own
        // ranges is not filtered.
        if (id >= kAcquired.first && id < kAcquired.end && unitTemplate->baseCat == "Turret")
            continue;
        const std::string category = CategoryOf(*unitTemplate);
        if (category.empty())
            continue;
        const std::string name = DisplayNameOf(*unitTemplate);
        int32_t j = -1;
        // A new category is recorded under the current group number before that number is raised
        // below, so its later types find the row its first one used.
        const auto known = categoryGroups.find(category);
        if (known != categoryGroups.end())
            j = FindSlot(page, known->second, name);
        else
            categoryGroups.emplace(category, groups);
        // j is -1 for a new category and also for a known one with no room in its row or the
        // overflow. Both try the next group, whose number is used up even if no slot is found
        // there. A known category keeps its first number in the map.
        if (j == -1)
            j = FindSlot(page, groups++, name);
        if (j == -1)
            continue;
        UnitTypeSlot& slot = page[j];
        // The first template to reach the slot gives it name, icon and tooltip; a second one of
        // the same name adds its id and changes nothing else.
        if (slot.templateId == -1) {
            slot.templateId = static_cast<int32_t>(id);
            slot.displayName = name;
            slot.tooltip = {unitTemplate->displayName, unitTemplate->description, ""};
            slot.iconId = static_cast<uint32_t>(unitTemplate->smallIcon);
        } else {
            slot.secondTemplateId = static_cast<int32_t>(id);
        }
        // Both templates of a pair lead to the same slot, so their units are counted together. The
        // pointer goes into a member array, whose elements do not move while this object lives.
        slotOfTemplate[id] = &slot;
    }
}

int32_t FindUnitWnd::FindSlot(const Page& page, int32_t group, const std::string& name) const {
    // A slot fits when it is empty or holds one template of the same name. A third template of
    // that name needs a slot of its own.
    auto fits = [&](const UnitTypeSlot& slot) {
        return slot.templateId == -1 || (slot.secondTemplateId == -1 && slot.displayName == name);
    };
    // Group 2 looks at slots 8 to 11. The search ends at the first slot without a window, and
    // because slots fill from the left, a slot of the same name is met before an empty one.
    for (int32_t i = 0; i < kSlotsPerRow; ++i) {
        const int32_t j = group * kSlotsPerRow + i;
        if (j >= kSlotCount || page[j].row == -1)
            break;
        if (fits(page[j]))
            return j;
    }
    // The overflow is read upwards from slot 40 and also ends at the first slot without a window.
    for (int32_t j = kFirstOverflowSlot; j < kSlotCount && page[j].row != -1; ++j)
        if (fits(page[j]))
            return j;
    return -1;
}

bool FindUnitWnd::OnBuildingsPage() const {
    return pageToggle && pageToggle->GetSelection() > 0;
}

void FindUnitWnd::RefreshCounts() {
    // The rows are the same on both pages, so the unit page's rows can bound the loop while
    // ResetSlot works on the active page. The slots have to be emptied before the count, because
    // CountUnit adds to what is there.
    for (int32_t i = 0; i < kSlotCount && unitSlots[i].row != -1; ++i)
        ResetSlot(i);
    const clPlayerInfo* local = LocalPlayer();
    if (!local)
        return;
    // With a page toggle the units of the other page are left out; without one all units are
    // counted.
    for (const auto& [id, unit] : local->units)
        if (unit && (!pageToggle || unit->IsStatic() == OnBuildingsPage()))
            CountUnit(*unit);
}

void FindUnitWnd::CountUnit(const kaRenderableUnit& unit) {
    const kaUnitTemplate* unitTemplate = unit.GetTemplate();
    // A unit whose type got no slot is not shown anywhere in the panel.
    const auto found = unitTemplate ? slotOfTemplate.find(unitTemplate->id) : slotOfTemplate.end();
    if (found == slotOfTemplate.end())
        return;
    UnitTypeSlot& slot = *found->second;
    IWindow* window = slot.window;
    // The first unit of a type wakes the slot that ResetSlot had greyed and disabled.
    if (slot.units.empty() && window) {
        SetEnabled(window, true);
        window->SetColor(kWhite);
    }
    // Vehicles and buildings are told apart by number, so a "Truck" with id 17 reads "Truck #17";
    // other units go by the name in their story record.
    const std::string label =
        unit.IsVehicle() || unit.IsStatic()
            ? (boost::format("%1% #%2%") % unitTemplate->displayName % unit.GetId()).str()
            : unit.storyRecord.name;
    // The map is keyed by unit id, so the same unit is not counted twice and the list comes out in
    // rising order of id.
    slot.units.emplace(unit.GetId(), label);
    if (!window)
        return;
    window->SetText((boost::format("%d") % slot.units.size()).str());
    SetEnabled(window, true);
    ShowIcon(*window, unitTemplate->smallIcon);
    window->SetToolTip(slot.tooltip);
}

void FindUnitWnd::ResetSlot(int32_t index) {
    UnitTypeSlot& slot = ActivePage()[index];
    slot.units.clear();
    IWindow* window = slot.window;
    if (!window)
        return;
    ShowIcon(*window, SlotIcon(slot));
    window->SetText("");
    SetEnabled(window, false);
    window->SetColor(kGreyed);
    // Detaches the reaction that FillUnitList may have attached to hold the clicked look.
    window->AttachReaction(kEventRefresh, nullptr);
}

void FindUnitWnd::ClearSlotMark() {
    // Draws from the active page and leaves currentSlot alone, so callers run it before they
    // change either.
    if (currentSlot < 0 || currentSlot >= kSlotCount)
        return;
    const UnitTypeSlot& slot = ActivePage()[currentSlot];
    IWindow* window = slot.window;
    if (!window)
        return;
    window->SetButtonState(kButtonNormal);
    // The layout's default is no picture: the slot keeps its type's icon.
    ShowIcon(*window, SlotIcon(slot));
    window->AttachReaction(kEventRefresh, nullptr);
}

void FindUnitWnd::FillUnitList(IWindow* slotWindow) {
    if (!slotWindow)
        return;
    // The old mark goes before the new reaction is attached: when the same slot is clicked twice,
    // clearing afterwards would take the reaction off again.
    ClearSlotMark();
    slotWindow->AttachReaction(kEventRefresh, g_core->GetReactionRegistry()->Find("KeepClickIcon"));
    FillSlotList(slotWindow->GetUserValue());
}

void FindUnitWnd::FillSlotList(int32_t index) {
    // The current slot is -1 while none is chosen.
    if (!unitList || index < 0 || index >= kSlotCount || ActivePage()[index].templateId == -1)
        return;
    currentSlot = index;
    UnitTypeSlot& slot = ActivePage()[index];
    // The chosen type has lost its last unit, or never had one. currentSlot is still the index
    // here because ClearSlotMark needs it; after that no slot is chosen and the list is shown with
    // no rows.
    if (slot.units.empty()) {
        ResetSlot(index);
        ClearSlotMark();
        currentSlot = -1;
    }
    unitList->SetSelection(-1);
    int32_t row = 0;
    for (const auto& [id, label] : slot.units)
        unitList->SetRow(row++, id == 0 ? kNoUnit : static_cast<int32_t>(id), label);
    unitList->SetRowCount(static_cast<int32_t>(slot.units.size()));
    SetVisible(unitList, true);
    // Rows have just been replaced and nothing is selected, so both buttons wait for
    // OnSelectionChanged to enable them again.
    SetEnabled(storyButton, false);
    SetEnabled(findButton, false);
}

int32_t FindUnitWnd::GetChosenUnitId() const {
    if (!unitList)
        return 0;
    const int32_t id = unitList->GetSelectedValue();
    return id == kNoUnit ? 0 : id;
}

void FindUnitWnd::OnSelectionChanged() {
    if (!unitList)
        return;
    const int32_t id = GetChosenUnitId();
    clClientHandler* session = Session();
    const kaRenderableUnit* unit =
        session && id >= 0 ? session->FindUnit(static_cast<uint32_t>(id)) : nullptr;
    // A unit was found only if there is a session, so the session can be used in the second test.
    // Units of other players enable nothing.
    if (!unit || unit->GetOwner() != session->GetLocalSlot())
        return;
    const kaUnitTemplate* unitTemplate = unit->GetTemplate();
    const bool hasStory =
        !unit->IsVehicle() && !unit->IsStatic() && !(unitTemplate && unitTemplate->baseType == "Demon");
    // This method just switches buttons on; FillSlotList and HideListAndButtons switch them off.
    if (storyButton && hasStory)
        SetEnabled(storyButton, true);
    SetEnabled(findButton, true);
    // The unit shows as if it were selected; the selection stays as it is.
    if (owner)
        owner->HandleMessage({kGameUnitSelected, -1, 0, 0, id});
}

void FindUnitWnd::HideListAndButtons() {
    SetVisible(unitList, false);
    SetEnabled(storyButton, false);
    SetEnabled(findButton, false);
}

void FindUnitWnd::ShowOrCycle() {
    if (!panel)
        return;
    if (!IsShown()) {
        Open();
        return;
    }
    if (!pageToggle)
        return;
    const int32_t options = pageToggle->GetRowCount();
    if (options <= 0)
        return;
    // Wraps round at the end: with two pages, selection 1 gives 2, which goes back to 0.
    const int32_t next = pageToggle->GetSelection() + 1;
    pageToggle->SetSelection(next >= options ? 0 : next);
    HideListAndButtons();
    RefreshCounts();
}

void FindUnitWnd::Open() {
    if (!panel)
        return;
    // The objectives hold the screen while they are open.
    const ObjectivesWindow* objectives = owner ? owner->GetObjectivesWindow() : nullptr;
    if (objectives && objectives->IsShown())
        return;
    // The mark is cleared while the toggle still points to the page it was made on; after the
    // change below, ActivePage would give the other page's slot.
    ClearSlotMark();
    if (pageToggle)
        pageToggle->SetSelection(0);
    RefreshCounts();
    SetVisible(panel, true);
    HideListAndButtons();
}

void FindUnitWnd::Close() {
    if (owner)
        owner->PostMessage({kGameSelectionCleared, -1, 0, 0, 0});
    // Clearing the mark reads currentSlot, so the reset to -1 has to follow it.
    ClearSlotMark();
    currentSlot = -1;
    SetVisible(panel, false);
    // The story of the chosen unit goes with the panel that chose it.
    if (UnitStoryWnd& story = UnitStoryWnd::Instance(); story.IsShown())
        story.Show(false);
}

bool FindUnitWnd::IsShown() const {
    return panel && panel->GetProperty(kPropertyVisible) != 0;
}

void FindUnitWnd::OnUnitsChanged(bool building) {
    // A change on the page that is not showing needs no work, as turning to that page counts
    // afresh.
    if (building != OnBuildingsPage())
        return;
    // Slot and chosen unit are saved first because the refill empties the slots and drops the
    // list's selection. The list is then rebuilt, the unit chosen again if it is still there, and
    // OnSelectionChanged enables the buttons once more.
    const int32_t slot = currentSlot;
    const int32_t chosen = GetChosenUnitId();
    RefreshCounts();
    FillSlotList(slot);
    if (unitList)
        unitList->SelectValue(chosen);
    OnSelectionChanged();
}

void FindUnitWnd::ForgetWindowsOf(const IWindow& layout) {
    if (IsWithin(panel, layout))
        SetPanel(nullptr);
    for (Page* page : {&unitSlots, &buildingSlots})
        for (UnitTypeSlot& slot : *page)
            if (IsWithin(slot.window, layout)) {
                slot.window = nullptr;
                // A row of -1 marks the slot as free for the windows of the next layout.
                slot.row = -1;
            }
    // Looking at the unit page is enough, since both pages hold the same window at an index.
    if (currentSlot >= 0 && !unitSlots[currentSlot].window)
        currentSlot = -1;
}

int FindUnitWnd::ToggleUnitsBuildings() {
    // The page is not turned here: RefreshCounts reads whatever the toggle now has selected, and
    // the list of the former page is hidden.
    HideListAndButtons();
    RefreshCounts();
    return 1;
}

int FindUnitWnd::Find1stOfType(IWindow& window, Message& message) {
    // Row 0 is the unit with the lowest id. It has to be selected before "FindUnit" runs, so that
    // the reaction can find it as the chosen one.
    if (unitList)
        unitList->SetSelection(0);
    g_core->GetReactionRegistry()->Execute("FindUnit", &window, message);
    return 1;
}

const FindUnitWnd::UnitTypeSlot& FindUnitWnd::GetSlot(bool buildingsPage, int32_t index) const {
    // An index outside 0 to 49 throws std::out_of_range; a negative one becomes a huge size_t and
    // does so too.
    return (buildingsPage ? buildingSlots : unitSlots).at(static_cast<size_t>(index));
}

} // namespace WK_UI
