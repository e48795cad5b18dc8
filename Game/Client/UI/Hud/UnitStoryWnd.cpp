/*
 * Shows one unit's history record in a window that is loaded once per engine core. Instance
 * compares the remembered core with g_core and loads the layout again when they differ, while
 * Release unloads through the core that made the window. Fill writes the unit's data and Show
 * changes the visibility; neither calls the other, so a caller needs both to present a unit.
 * ShowForSelection picks the unit and passes it to Fill.
 */
#include "Game/Client/UI/Hud/UnitStoryWnd.h"

#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Api/UI/ISlider.h"
#include "Engine/Api/UI/IWindow.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIIconManager.h"
#include "Engine/Api/wkIWindowLoader.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/FindUnitWnd.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"

namespace WK_UI {

namespace {

constexpr const char* kLayout = "unit_history.xml";

// The instance while it lives, so that Release makes none.
UnitStoryWnd* living = nullptr;

void SetText(IWindow* window, const std::string& text) {
    if (window)
        window->SetText(text);
}

} // namespace

UnitStoryWnd::UnitStoryWnd() {
    living = this;
    Load();
}

UnitStoryWnd::~UnitStoryWnd() {
    // Cleared so that a Release after the singleton's destruction finds nothing to unload.
    living = nullptr;
}

void UnitStoryWnd::Release() {
    if (living)
        living->Unload();
}

UnitStoryWnd& UnitStoryWnd::Instance() {
    UnitStoryWnd& instance = UnitStoryWnds::Instance();
    // On first use the constructor has already loaded with g_core, so this does not load twice.
    // After Release the remembered core is null, and the next call with a core loads afresh. A
    // layout that failed to load is not tried again for the same core, because Load remembers the
    // core before it loads.
    if (instance.core != g_core)
        instance.Load();
    return instance;
}

void UnitStoryWnd::Unload() {
    // The unloader must get the window before the pointer is reset. The child pointers belong to
    // that window's tree, so they are cleared together with it.
    if (window && core)
        core->GetWindowUnloader()->Unload(window);
    window.reset();
    face = story = nullptr;
    shown = false;
    core = nullptr;
}

void UnitStoryWnd::Load() {
    // A window of another core is only dropped: that core may be gone.
    window.reset();
    face = story = nullptr;
    shown = false;
    core = g_core;
    if (!core)
        return;
    core->GetWindowLoader()->Load(InterfaceLayoutPath(kLayout), window, kLayoutGoodSkin, 0);
    if (!window)
        return;
    face = window->FindChild("UnitStoryFace");
    story = window->FindChild("Story");
}

void UnitStoryWnd::Show(bool show) {
    if (!window)
        return;
    window->SetProperty(kPropertyVisible, show ? 1 : 0);
    if (show) {
        core->GetWindowManager()->Show(window);
    } else {
        core->GetWindowManager()->Hide(window.get());
        // Hiding empties the story text, so Fill must run again before the window is next shown.
        SetText(story, "");
        if (IWindow* close = window->FindChild("CloseButton"))
            close->RestoreDefaultIcon();
    }
    shown = show;
}

void UnitStoryWnd::Fill(const kaRenderableUnit& unit) {
    if (!window)
        return;
    const kaUnitTemplate* unitTemplate = unit.GetTemplate();
    if (face && unitTemplate)
        core->GetIconManager()->SetWindowImage(face, unitTemplate->portraitIcon);
    const UnitHistoryRecord& record = unit.storyRecord;
    const std::string* texts[] = {&record.name, &record.sex, &record.age, &record.ms};
    // The texts and kRecordPlaces run in parallel: place 1 gets the name, 3 the sex, 5 the age and
    // 7 "ms". A new place needs a text at the same index, or the loop reads past the array.
    for (uint32_t i = 0; i < std::size(kRecordPlaces); ++i)
        SetText(window->GetChild(kRecordPlaces[i]), *texts[i]);
    if (!story)
        return;
    story->SetText(record.story);
    if (auto* slider = dynamic_cast<ISlider*>(story))
        slider->SetValue(0.0f);
}

void UnitStoryWnd::ShowForSelection() {
    clClientHandler* session = g_main ? g_main->GetClientHandler() : nullptr;
    if (!session)
        return;
    // The first selected unit is the default; an empty selection leaves none, and then the window
    // keeps its content.
    const std::vector<uint32_t> selection = session->GetSelection();
    const kaRenderableUnit* unit = selection.empty() ? nullptr : session->FindUnit(selection.front());
    // While the finder is shown, the unit chosen in its list is the one.
    const GameUI* ui = g_main->GetGameUI();
    if (const FindUnitWnd* finder = ui ? ui->GetFindUnitWnd() : nullptr; finder && finder->IsShown()) {
        const IRadioGroup* list = finder->GetUnitList();
        if (!list)
            return;
        const int32_t chosen = list->GetSelectedValue();
        // In the finder's list -1 and 0 count as no choice and keep the selected unit. A positive
        // value is a unit id and replaces it; if that unit is not found, nothing is filled, rather
        // than falling back to the selection.
        if (chosen != -1 && chosen != 0) {
            unit = chosen > 0 ? session->FindUnit(static_cast<uint32_t>(chosen)) : nullptr;
            if (!unit)
                return;
        }
    }
    if (unit)
        Fill(*unit);
}

} // namespace WK_UI
