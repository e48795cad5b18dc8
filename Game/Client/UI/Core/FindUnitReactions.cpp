#include "Game/Client/UI/Core/FindUnitReactions.h"

#include "Engine/Api/UI/IWindow.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Core/ReactionContext.h"
#include "Game/Client/UI/Hud/FindUnitWnd.h"
#include "Game/Client/UI/Hud/UnitStoryWnd.h"
#include "Game/Client/Units/kaRenderableUnit.h"

#include <map>

namespace WK_UI {

using namespace Reactions;

namespace {

constexpr int32_t kNoContainer = -1;

FindUnitWnd* Panel() {
    GameUI* ui = Interface();
    return ui ? ui->GetFindUnitWnd() : nullptr;
}

// Shows the story window when it is hidden and hides it when it is shown; true when it is shown now.
// Only a shown window is filled: hiding empties the story, and it stays empty while hidden.
bool ToggleStory() {
    UnitStoryWnd& story = UnitStoryWnd::Instance();
    story.Show(!story.IsShown());
    return story.IsShown();
}

} // namespace

int clRegisterFindUnitWnd::Execute(IWindow&, Message& message) {
    if (FindUnitWnd* panel = Panel())
        panel->SetPanel(message.GetWindow());
    return 1;
}

int clInitUnitTypesSlots::Execute(IWindow&, Message& message) {
    FindUnitWnd* panel = Panel();
    const IWindow* slots = message.GetWindow();
    if (!panel || !slots || slots->GetChildCount() == 0)
        return 1;
    panel->ResetSlots();
    // Children whose tops are level form one row; rows are counted in the order they first appear.
    std::map<int32_t, int32_t> rowOfTop;
    for (uint32_t i = 0; i < slots->GetChildCount(); ++i) {
        IWindow* child = slots->GetChild(i);
        if (!child)
            continue;
        const auto next = static_cast<int32_t>(rowOfTop.size());
        const int32_t row = rowOfTop.emplace(child->GetRect().y, next).first->second;
        panel->AddTypeSlot(child, row);
    }
    panel->FinishSlots();
    return 1;
}

int clFillUnitSelect::Execute(IWindow&, Message& message) {
    if (FindUnitWnd* panel = Panel())
        panel->FillUnitList(message.GetWindow());
    return 1;
}

int clFindUnitSelectionChanged::Execute(IWindow&, Message&) {
    if (FindUnitWnd* panel = Panel())
        panel->OnSelectionChanged();
    return 1;
}

int clFindUnit::Execute(IWindow& window, Message& message) {
    FindUnitWnd* panel = Panel();
    if (!panel)
        return 1;
    panel->Close();
    clClientHandler* session = Session();
    if (!panel->GetUnitList() || !session)
        return 1;
    const int32_t id = panel->GetChosenUnitId();
    session->ClearSelection();
    const kaRenderableUnit* unit = FindUnit(id);
    if (!unit)
        return 1;
    // A unit inside a building is found by its building.
    const auto container = static_cast<int32_t>(unit->GetContainerId());
    if (container == kNoContainer)
        session->SelectUnitById(unit->GetId());
    else if (FindUnit(container))
        session->SelectUnitById(static_cast<uint32_t>(container));
    if (session->GetFollowUnitId() != clClientHandler::kNoUnit)
        session->SetCameraFollowUnit(clClientHandler::kStopFollowing);
    Registry().Execute("FocusCamera", &window, message);
    return 1;
}

int clFindShowUnitStory::Execute(IWindow&, Message&) {
    FindUnitWnd* panel = Panel();
    const int32_t id = panel && panel->GetUnitList() ? panel->GetChosenUnitId() : -1;
    const kaRenderableUnit* unit = FindUnit(id);
    if (!unit)
        return 1;
    if (ToggleStory())
        UnitStoryWnd::Instance().Fill(*unit);
    return 1;
}

int clShowUnitsStory::Execute(IWindow&, Message&) {
    if (!UnitStoryWnd::Instance().IsShown())
        UISound();
    if (ToggleStory())
        UnitStoryWnd::Instance().ShowForSelection();
    return 1;
}

} // namespace WK_UI
