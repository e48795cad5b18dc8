/*
 * Plays a mission's spoken clue on a layout of its own, keeps the player controls and the bar in
 * step with it, and opens web links by class name. Register hands over the layout. Show(true) then
 * turns the game music off, starts the clue, swaps the in-game window for the layout and moves the
 * message box into it, and Show(false) takes this down again. With no layout, Show(true) goes
 * straight on to the flow's next action. The controls and the bar share paused and pausedPosition:
 * while paused, seeking changes only the remembered place, which Play then applies.
 */
#include "Game/Client/UI/Mission/wkClueScreen.h"

#include "Engine/Api/UI/HandlerDelegates.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Api/wkISoundSystem.h"
#include "Engine/Api/wkIWindowLoader.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/Catalogues/kaMissionsFlowManager.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Dialogs/wkMessageBox.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/UI/Menu/InGameMenu.h"
#include "Game/Client/UI/Mission/GameOverWnd.h"
#include "Game/Client/UI/Mission/MissionContext.h"
#include "Game/Common/Util/kaFloatToInt.h"
#include "Platform/WebLink.h"
#include "Stockpile/Log.h"
#include "Stockpile/UrlConfig.h"

#include <algorithm>
#include <boost/format.hpp>

namespace WK_UI {

using namespace Mission;

namespace {

// Below this length in seconds a clue has no length to show.
constexpr double kShortestClue = 0.01;
// The message box's action for its OK button on a link that cannot open.
constexpr const char* kNoInternetAction = "Hide";

wkMusicPlayer* Music() {
    clClientHandler* session = Session();
    return session ? session->GetMusicPlayer() : nullptr;
}

// The share of the clue that has played, 0 to 1; 1 for a clue without a length.
double Played(double position, const wkISound& sound) {
    // At 10 s of a 40 s clue the share is 0.25. The early return also keeps a zero length out of
    // the division, and the clamp keeps the bar within its frame when seeking in a pause has moved
    // the place below 0 or past the end.
    const double length = sound.GetLength();
    if (length <= kShortestClue)
        return 1.0;
    return std::clamp(position / length, 0.0, 1.0);
}

} // namespace

wkClueScreen::wkClueScreen(GameUI* owner) : owner(owner) {
    wkIReactionRegistry& registry = *g_core->GetReactionRegistry();
    registry.Register(new StdHandlerDelegate<wkClueScreen>("ClueBuyMusic", this, &wkClueScreen::OnBuyMusic));
    registry.Register(
        new StdHandlerDelegate<wkClueScreen>("ClueFindOutMore", this, &wkClueScreen::OnFindOutMore));
    registry.Register(
        new StdHandlerDelegate<wkClueScreen>("ClueTalkAboutIt", this, &wkClueScreen::OnTalkAboutIt));
    registry.Register(
        new NoparamsHandlerDelegate<wkClueScreen>("ClueRewindToZero", this, &wkClueScreen::RewindToZero));
    registry.Register(new NoparamsHandlerDelegate<wkClueScreen>("ClueIsThereInternet", this,
                                                                &wkClueScreen::IsThereInternet));
}

wkClueScreen::~wkClueScreen() {
    clueSound.reset();
}

void wkClueScreen::Register(std::shared_ptr<IWindow> loaded) {
    // A null layout leaves the window and controls of an earlier call in place.
    if (!loaded)
        return;
    window = std::move(loaded);
    playButton = window->FindChild("CluePlay");
    pauseButton = window->FindChild("CluePause");
    progressBar = window->FindChild("ClueProgressBar");
    // The full width is read once, from the untouched layout, because UpdateProgress overwrites
    // the bar's width on each frame and could not recover it from there.
    if (progressBar)
        fullWidth = static_cast<uint32_t>(std::max(0, progressBar->GetRect().width));
}

void wkClueScreen::Show(bool show) {
    // Asked again on each call, and kept: the condition "ClueIsThereInternet" reports this answer
    // and does not read the table itself.
    internet = UrlConfigReceive();
    visible = show;
    if (window) {
        SetVisible(window.get(), show);
        if (show)
            ShowScreen();
        else
            HideScreen();
        return;
    }
    // Without a layout there is nothing to take down, so only a request to show goes on from here,
    // and it moves the mission flow forward instead of showing a screen.
    if (!show)
        return;
    if (GameOverWnd* gameOver = owner ? owner->GetGameOverWindow() : nullptr)
        gameOver->Hide();
    kaMissionsFlowManager* flow = Flow();
    if (!flow)
        return;
    flow->ChooseAction(kaMissionsFlowManager::ActionNext);
    if (flow->GetTarget() == kaMissionsFlowManager::kMenuTarget)
        if (InGameMenu* menu = InGameMenu::Current())
            menu->Hide();
}

void wkClueScreen::ShowScreen() {
    // A clue starts from its beginning, whatever the last screen left.
    paused = false;
    pausedPosition = 0.0;
    if (wkMusicPlayer* music = Music())
        music->Start(false);
    StartClue();
    // The in-game window hides before BindMessageBox runs, because it lets go of the message box
    // as it hides; the other way round, the box could lose the home it had just been given.
    if (MainIngameWnd* inGame = owner ? owner->GetMainWindow() : nullptr)
        inGame->Hide();
    Windows()->Show(window);
    BindMessageBox();
}

void wkClueScreen::StartClue() {
    const kaMissionsFlowManager* flow = Flow();
    const std::string name = flow ? flow->GetClueSound() : std::string();
    if (name.empty())
        return;
    clueSound.reset();
    // When the sound system or the sound cannot be had, clueSound stays null and the screen still
    // shows. Play, Pause and PlayAt test for that, and the bar stands full.
    wkOwned<wkISoundSystem> sounds;
    if (g_core->GetSoundSystem(sounds) < 0 || !sounds)
        return;
    sounds->CreateSound(name, SoundGroupMusic, clueSound);
    if (clueSound)
        clueSound->Play();
}

void wkClueScreen::HideScreen() {
    clueSound.reset();
    if (wkMusicPlayer* music = Music())
        music->Start(true);
    // Hiding the window and unbinding the message box both need the layout, so they come before
    // the unload. The three control pointers point into that layout and are cleared after it.
    Windows()->Hide(window.get());
    UnbindMessageBox();
    g_core->GetWindowUnloader()->Unload(window);
    playButton = nullptr;
    pauseButton = nullptr;
    progressBar = nullptr;
}

// The in-game window gave up the message box when it hid; the clue layout's own home takes it, so that
// a link that cannot open can say so.
void wkClueScreen::BindMessageBox() {
    wkMessageBox* box = owner ? owner->GetMessageBox() : nullptr;
    if (!box)
        return;
    IWindow* home = window->FindChild("MessageBox");
    // A layout without a "MessageBox" child sets a null home, and Bind is then skipped.
    box->SetHomeWindow(home);
    if (home)
        box->Bind(*home);
}

void wkClueScreen::UnbindMessageBox() {
    if (wkMessageBox* box = owner ? owner->GetMessageBox() : nullptr)
        box->Unbind(window.get());
}

void wkClueScreen::SetButtons(bool playing) {
    SetEnabled(playButton, !playing);
    SetEnabled(pauseButton, playing);
}

int wkClueScreen::Play() {
    // A resumed clue goes through PlayAt, so that seeks made during the pause take effect; a clue
    // that was not paused is simply told to play.
    if (paused) {
        paused = false;
        PlayAt(pausedPosition);
    } else if (clueSound) {
        clueSound->Play();
    }
    SetButtons(true);
    return 1;
}

int wkClueScreen::Pause() {
    // A second pause must not read the position again: the sound is stopped by then, and the
    // remembered place, perhaps moved by a seek, would be lost.
    if (paused)
        return 1;
    pausedPosition = clueSound ? clueSound->GetPosition() : 0.0;
    paused = true;
    if (clueSound)
        clueSound->Stop();
    SetButtons(false);
    return 1;
}

double wkClueScreen::Position() const {
    if (paused)
        return pausedPosition;
    return clueSound ? clueSound->GetPosition() : 0.0;
}

void wkClueScreen::PlayAt(double seconds) {
    if (!clueSound)
        return;
    // Play is called even if the clue has already run out, so a seek after its end asks it to
    // sound again.
    clueSound->Play();
    clueSound->SetPosition(seconds);
}

int wkClueScreen::Rewind() {
    // Paused at 25 s, this remembers 15 s and stays silent until Play; while the clue plays, the
    // sound itself jumps.
    const double target = Position() - kSeekSeconds;
    if (paused)
        pausedPosition = target;
    else
        PlayAt(target);
    return 1;
}

int wkClueScreen::FastForward() {
    const double target = Position() + kSeekSeconds;
    if (paused)
        pausedPosition = target;
    else
        PlayAt(target);
    return 1;
}

int wkClueScreen::RewindToZero() {
    if (paused)
        pausedPosition = 0.0;
    else
        PlayAt(0.0);
    return 1;
}

void wkClueScreen::UpdateProgress() {
    if (!visible)
        return;
    // The bar is full unless a clue is paused or playing, so it stays full once the clue has
    // ended.
    double share = 1.0;
    if (paused && clueSound) {
        share = Played(pausedPosition, *clueSound);
    } else if (!paused && clueSound && clueSound->IsPlaying()) {
        share = Played(clueSound->GetPosition(), *clueSound);
        wkOwned<wkISoundSystem> sounds;
        if (g_core->GetSoundSystem(sounds) >= 0 && sounds)
            sounds->UpdateSound(clueSound.get());
    }
    if (!window || !progressBar)
        return;
    Rect rect = progressBar->GetRect();
    // Worked out from fullWidth, not from the current width: with a full width of 200, a share of
    // 0.25 gives 50 on every frame.
    rect.width = kaFloatToInt<int32_t>(static_cast<double>(fullWidth) * share);
    progressBar->SetRect(rect);
}

int wkClueScreen::OnBuyMusic(IWindow& source, Message&) {
    // A button with user value 3 opens the class "clue_buy_3"; the other two link handlers build
    // their class the same way.
    OpenLink((boost::format("clue_buy_%1%") % source.GetUserValue()).str());
    return 1;
}

int wkClueScreen::OnFindOutMore(IWindow& source, Message&) {
    OpenLink((boost::format("clue_info_%1%") % source.GetUserValue()).str());
    return 1;
}

int wkClueScreen::OnTalkAboutIt(IWindow& source, Message&) {
    OpenLink((boost::format("clue_talk_%1%") % source.GetUserValue()).str());
    return 1;
}

void wkClueScreen::OpenLink(const std::string& urlClass) {
    // The table is asked for anew here, so the answer can differ from the one stored by Show.
    if (!UrlConfigReceive()) {
        if (wkMessageBox* box = owner ? owner->GetMessageBox() : nullptr)
            box->Show(kNoInternetText, kNoInternetAction, "");
        SC_LOG(app, Error) << "Failed to get URL config for " << urlClass;
        return;
    }
    // An entry of a type other than OpenInBrowser opens nothing and logs nothing.
    urlConfigInfo info;
    if (!UrlConfigGet(urlClass, info)) {
        SC_LOG(app, Error) << "Failed to get URL for " << urlClass;
        return;
    }
    // The table is data from outside the program: only a web page is opened, never a program.
    if (info.type == urlConfigInfo::OpenInBrowser && !Platform::OpenWebLink(info.url)) {
        SC_LOG(app, Warning) << "Not opened as a web page: " << info.url;
    }
}

} // namespace WK_UI
