// The catalogue of named reactions that GameUI registers once, before any layout loads.
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/UI/Core/GameFlowReactions.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Core/SlotRegistrationReactions.h"
#include "Stockpile/Log.h"

namespace WK_UI {

namespace {

// The registry's interface state while the menus run.
const std::string kMenuState = "menu";

template <typename Reaction>
IEventReaction* Make() {
    return new Reaction();
}

// In registration order.
constexpr IEventReaction* (*kCatalogue[])() = {
    Make<clRegisterInventorySlot>,
    Make<clRegisterScrollSlot>,
    Make<clHideMe>,
    Make<clHideParent>,
    Make<clExitGame>,
    Make<clStartFadeTransition>,
    Make<clCaptureCurrentWindows>,
    Make<clLoadNStartSinglePlayer>,
    Make<clLoadNStartTutorial>,
};

} // namespace

bool GameUI::InstanceEventHandlers() {
    wkIReactionRegistry& registry = *g_core->GetReactionRegistry();
    SC_LOG(app, Info) << "Instancing event handlers";
    for (auto make : kCatalogue)
        registry.Register(make());
    SC_LOG(app, Info) << "Loading States";
    registry.SetState(kMenuState);
    PreloadIcons("common", 0);
    return true;
}

} // namespace WK_UI
