// The session's commands in the main Lua state, the voice chat's client and the statistics text.
#include "Game/Client/Session/clClientHandler.h"

#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clLuaCommands.h"
#include "Game/Client/UI/Menu/InGameMenu.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Stockpile/Log.h"
#include "Stockpile/Scripting.h"

#include <boost/format.hpp>

#include <string>

namespace {

// Key bindings reach the session here: RegisterSessionCommands gives Lua plain function pointers,
// and the commands wrapped in Run look the session up on each key press and forward to one of its
// methods. The menu command bypasses the session. The voice client exists only after
// StartVoiceClient, and until then the two voice commands do nothing. GameStatisticsText builds
// the report as a string, which LogGameStatistics writes to the log.
constexpr int kSelectedVoice = 3;
constexpr const char* kVoiceBindFunction = "gsvc_bind";

// Null while there is no g_main or it has no session, so a key pressed then is ignored. The
// registered functions carry no state, hence the lookup at each call instead of a kept pointer.
clClientHandler* Session() {
    return g_main ? g_main->GetClientHandler() : nullptr;
}

// The bindings pass the key event; these commands take no arguments.
template <void (*Command)(clClientHandler&)>
void Run(int32_t, const wkKeyEvent&) {
    if (clClientHandler* session = Session())
        Command(*session);
}

void SelectAll(clClientHandler& session) {
    session.SelectAllUnits();
}
void ShowStatistics(clClientHandler& session) {
    session.LogGameStatistics();
}
void ToggleCameraText(clClientHandler& session) {
    session.ToggleCameraPosition();
}
void EnableVoice(clClientHandler& session) {
    session.SetVoiceEnabled(true);
}
void DisableVoice(clClientHandler& session) {
    session.SetVoiceEnabled(false);
}

// Opens the in-game menu, or closes it when it is open.
void ToggleInGameMenu(int32_t, const wkKeyEvent&) {
    // The menu has its own Current() and needs no session, so this handler is registered without
    // Run.
    if (WK_UI::InGameMenu* menu = WK_UI::InGameMenu::Current())
        menu->Show(!menu->IsShown());
}

// Vehicles, static units, turrets and units inside another unit are left out of a select-all.
bool SelectableByAll(const kaRenderableUnit& unit) {
    return !unit.IsVehicle() && !unit.IsStatic() && !unit.IsTurret() &&
           unit.GetContainerId() == kaBaseUnit::kNoId;
}

} // namespace

void clClientHandler::RegisterSessionCommands() {
    RegisterLuaCommand("SelectAllUnits", &Run<SelectAll>);
    RegisterLuaCommand("ShowGameStats", &Run<ShowStatistics>);
    RegisterLuaCommand("ChangeDrawCamPosStatus", &Run<ToggleCameraText>);
    RegisterLuaCommand("gsvcEnable", &Run<EnableVoice>);
    RegisterLuaCommand("gsvcDisable", &Run<DisableVoice>);
    RegisterLuaCommand("ShowInGameMenu", &ToggleInGameMenu);
}

void clClientHandler::SelectAllUnits() {
    // Clearing first keeps a unit that was already selected from being listed twice.
    ClearSelection();
    for (const auto& [id, unit] : Units) {
        if (!OwnsUnit(*unit) || !SelectableByAll(*unit))
            continue;
        unit->SetSelected(true);
        Selection.PushBack(id);
    }
    // Sent once after the loop, also when nothing matched, so that listeners learn of the emptied
    // selection too.
    NotifySelectionChanged();
    // One unit answers for the whole group: the first that the loop over Units accepted. The check
    // guards the index into an empty selection.
    if (!Selection.IsEmpty())
        PlayUnitVoice(Selection[0], kSelectedVoice);
}

void clClientHandler::LogGameStatistics() const {
    SC_LOG(app, Info) << GameStatisticsText(Statistics) << '\n';
}

void clClientHandler::StartVoiceClient() {
    VoiceClient = std::make_unique<clVoiceClient>();
    Scripting::State& lua = Scripting::GetMainState();
    // Scripts without the hook are accepted silently; the client made above stays usable through
    // SetVoiceEnabled.
    if (!lua.HasGlobal(kVoiceBindFunction))
        return;
    // The hook comes from the Lua files: a broken one costs the voice keys, not the game.
    try {
        lua.CallGlobal(kVoiceBindFunction);
    } catch (const Scripting::Error& error) {
        SC_LOG(app, Error) << kVoiceBindFunction << ": " << error.what();
    }
}

void clClientHandler::SetVoiceEnabled(bool on) {
    if (VoiceClient)
        VoiceClient->SetEnabled(on);
}

// Placeholders are numbered, so the n-th value fed below fills %n%. A line added to the text needs
// its value at the same position, as boost::format throws when the number of arguments differs.
std::string GameStatisticsText(const clGameStatistics& s) {
    using C = clGameStatistics;
    // Both titled lines match this width: 26 + 15 + 26 = 67 for the heading and 24 + 19 + 24 = 67
    // for the end.
    const std::string rule(67, '-');
    const std::string text = "\n" + rule + "\n\n" + std::string(26, '-') + "GAME STATISTICS" +
                             std::string(26, '-') + "\n\n" + rule + "\n" +
                             "Mission Time: %1%:%2$02d:%3$02d\n"
                             "Total Units: %4%\nGame Score: %5%\nUnit Score: %6%\nEconomy Score: %7%\n"
                             "Battle Score: %8%\n\n"
                             "Number of recruited units: %9%\nNumber of trained units: %10%\n"
                             "Number of trained battle units: %11%\nNumber of upgraded units: %12%\n"
                             "Number of produced units: %13%\nMaximum number of units: %14%\n\n"
                             "Killed units: %15%\nLost units: %16%\n\n"
                             "Number of acquired buildings: %17%\nNumber of upgraded buildings: %18%\n"
                             "Lost buildings: %19%\nNumber of picked up Scrolls: %20%\n"
                             "Number of Scrolls used: %21%\n\n"
                             "Maximum Spirit: %22%\nAverage Spirit: %23%\nMaximum Money: %24%\n"
                             "Average Money: %25%\nMaximum Food: %26%\nAverage Food: %27%\n"
                             "Maximum Housing: %28%\nAverage Housing: %29%\n"
                             "Average Actions per Minute value: %30%\n" +
                             std::string(24, '-') + "END GAME STATISTICS" + std::string(24, '-') + "\n";
    // Split into hours, minutes and seconds below: 3725 s gives 1, 62 % 60 = 2 and 5, printed as
    // 1:02:05. Hours are not wrapped.
    const float t = s.missionSeconds;
    const auto count = [&](C::Count c) { return s.counts[c]; };
    const auto score = [&](C::Score c) { return s.scores[c]; };
    return (boost::format(text) % static_cast<int>(t / 3600) % (static_cast<int>(t / 60) % 60) %
            (static_cast<int>(t) % 60) % score(C::TotalUnits) % score(C::GameScore) % score(C::UnitScore) %
            score(C::EconomyScore) % score(C::BattleScore) % count(C::RecruitedUnits) %
            count(C::TrainedUnits) % count(C::TrainedBattleUnits) % count(C::UpgradedUnits) %
            count(C::ProducedUnits) % count(C::MaximumUnits) % count(C::KilledUnits) % count(C::LostUnits) %
            count(C::AcquiredBuildings) % count(C::UpgradedBuildings) % count(C::LostBuildings) %
            count(C::PickedUpScrolls) % count(C::UsedScrolls) % count(C::MaximumSpirit) %
            count(C::AverageSpirit) % count(C::MaximumMoney) % count(C::AverageMoney) %
            count(C::MaximumFood) % count(C::AverageFood) % count(C::MaximumHousing) %
            count(C::AverageHousing) % score(C::ActionsPerMinute))
        .str();
}
