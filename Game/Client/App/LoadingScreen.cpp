/*
 * Two threads share one window here: callers change the stage, the text and the finish request
 * under the screen lock, and the drawing thread reads them under the same lock, once a frame. Show
 * gives up the graphics context and starts or resumes that thread; Hide asks for a last frame,
 * waits for it, suspends the thread and takes the context back. A layout can be replaced only
 * while the screen is not active. The bar's width follows from the stage and the time spent in it,
 * so callers report nothing finer than stages.
 */
#include "Game/Client/App/LoadingScreen.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIDrawContext.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIWindowLoader.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/App/WinMain.h"
#include "Platform/Sleep.h"
#include "Platform/Window.h"
#include "Stockpile/Log.h"

#include <algorithm>
#include <atomic>

namespace WK_UI {
namespace {

// The build's date and time, shown under the layout's own text of child kBuildDateId.
constexpr const char* kBuildStamp = __DATE__ " " __TIME__;
// The bar covers half of the way through a stage after 5 seconds: f = 1 / (t x kGlideRate + 1).
constexpr float kGlideRate = 0.2f;
// BeginFrame's flags: a plain frame.
constexpr uint32_t kPlainFrame = 0;

// Every stage that any loading screen logged, for the log's own count.
std::atomic<int32_t> stagesLogged{0};

// No core, no device and a device without a window all give null, so callers need a single test.
wkIGraphicsDevice* WindowDevice() {
    wkIGraphicsDevice* device = g_core ? g_core->GetGraphicsDevice() : nullptr;
    return device && device->HasWindow() ? device : nullptr;
}

// The window device's context, which the drawing thread and the main thread hand to each other.
wkIDrawContext* Context() {
    return g_core && WindowDevice() ? g_core->GetContext() : nullptr;
}

void ShowSystemCursor(bool on) {
    if (wkIGraphicsDevice* device = WindowDevice())
        if (Platform::Window* window = device->GetPresentationWindow())
            window->ShowCursor(on);
}

} // namespace

LoadingScreen::LoadingScreen(const std::string& file) {
    SetLayout(file);
    // Measured before the first frame, because DrawFrame overwrites the bar's width. Without a
    // loaded layout or a bar it stays 0.
    if (IWindow* bar = window ? window->GetChildById(kProgressBarId) : nullptr)
        fullWidth = bar->GetRect().width;
}

LoadingScreen::~LoadingScreen() {
    // The thread must end first: UnloadLayout refuses while it runs, and a frame in progress would
    // still use the window.
    Stop();
    // Still shown means that Show gave the context away and no Hide has taken it back.
    if (wkIDrawContext* context = shown ? Context() : nullptr)
        context->Acquire();
    UnloadLayout();
}

bool LoadingScreen::SetLayout(const std::string& file) {
    if (file == fileName && window)
        return true;
    // The old layout goes before the new one loads, so a failed load leaves no window, and Show
    // then does nothing.
    if (!UnloadLayout())
        return false;
    std::shared_ptr<IWindow> loaded;
    if (!g_core->GetWindowLoader()->Load(file, loaded, kLayoutGoodSkin, 0) || !loaded)
        return false;
    // The drawing thread cannot reach the new window through the member yet, so it is prepared
    // outside the lock.
    loaded->SetPriority(100);
    if (IWindow* date = loaded->GetChildById(kBuildDateId))
        date->SetText(date->GetText() + "\n" + kBuildStamp);
    Platform::ScopedLock lock(screenLock);
    window = std::move(loaded);
    fileName = file;
    return true;
}

bool LoadingScreen::UnloadLayout() {
    if (IsActive())
        return false;
    Platform::ScopedLock lock(screenLock);
    // Having nothing to unload counts as success, which the first SetLayout relies on.
    if (!window)
        return true;
    g_core->GetWindowManager()->Hide(window.get());
    g_core->GetWindowUnloader()->Unload(window);
    window.reset();
    fileName.clear();
    return true;
}

void LoadingScreen::Show() {
    Platform::ScopedLock lock(screenLock);
    if (!window || shown)
        return;
    ShowSystemCursor(false);
    g_core->GetWindowManager()->Show(window);
    shown = true;
    stage = 1;
    // The drawing thread holds the context from the start of each of its frames to the end.
    if (wkIDrawContext* context = Context())
        context->Release();
    // Hide only suspends the thread, so later calls resume it. The lock is held to the end of
    // Show, so the first frame waits until then.
    if (GetState() == State::Created)
        Start(true, kFrameMs);
    else
        Resume();
}

void LoadingScreen::Hide() {
    Platform::ScopedLock lock(screenLock);
    if (!shown)
        return;
    finishRequested = true;
    // The lock is let go during each sleep, because DrawFrame needs it to draw and to clear the
    // request. The state test ends the wait when no running thread is left to do so.
    while (finishRequested && GetState() == State::Running) {
        screenLock.Leave();
        Platform::Sleep(kFrameMs);
        screenLock.Enter();
    }
    // Needed when the loop ended on the state: a leftover request would fill the bar in the next
    // first frame.
    finishRequested = false;
    shown = false;
    if (!IsSuspended())
        Suspend();
    g_core->GetWindowManager()->Hide(window.get());
    if (wkIDrawContext* context = Context())
        context->Acquire();
    ShowSystemCursor(true);
}

void LoadingScreen::SetStatusText(const std::string& text) {
    Platform::ScopedLock lock(screenLock);
    if (IWindow* status = window ? window->GetChildById(kStatusTextId) : nullptr)
        status->SetText(text);
}

void LoadingScreen::NextStage() {
    Platform::ScopedLock lock(screenLock);
    // This counter spans all loading screens and is never reset, so the logged number can exceed
    // kLastStage.
    SC_LOG(app, Debug) << "Progress stage: " << stagesLogged++;
    stage = std::clamp(stage + 1, 0, kLastStage);
}

bool LoadingScreen::IsActive() const {
    Platform::ScopedLock lock(screenLock);
    return shown && GetState() == State::Running;
}

int32_t LoadingScreen::GetStage() const {
    Platform::ScopedLock lock(screenLock);
    return stage;
}

// Gives a copy made under the lock, so the caller's text does not change with a later
// SetStatusText.
std::string LoadingScreen::GetStatusText() const {
    Platform::ScopedLock lock(screenLock);
    const IWindow* status = window ? window->GetChildById(kStatusTextId) : nullptr;
    return status ? status->GetText() : std::string();
}

int32_t LoadingScreen::GetDrawnBarWidth() const {
    Platform::ScopedLock lock(screenLock);
    return drawnBarWidth;
}

int LoadingScreen::Run() {
    wkIGraphicsDevice* device = WindowDevice();
    if (!device)
        return 1;
    SetPriority(Platform::ThreadPriority::AboveNormal);
    const wkITimer& timer = *g_core->GetTimer();
    double stageStart = timer.GetTime1();
    // Differs from the stage 1 that Show sets, so the first frame starts the stage's clock.
    int32_t lastStage = 0;
    bool full = false;
    while (KeepRunning()) {
        DrawFrame(timer.GetTime1(), stageStart, lastStage, full);
        Platform::Sleep(kFrameMs);
    }
    return 0;
}

// With a full width of 300, stage 2 glides from 100 towards 200: after 5 seconds left is 0.5 and
// the width 150, after 15 seconds left is 0.25 and the width 175. Stage 0 gives 0.
int32_t LoadingScreen::BarWidth(int32_t shownStage, double secondsInStage) const {
    const int32_t start = static_cast<int32_t>(std::clamp(shownStage - 1, 0, 100000) * double(fullWidth) / 3);
    const int32_t target = static_cast<int32_t>(shownStage * double(fullWidth) / 3);
    const float left =
        std::clamp(1.0f / (static_cast<float>(secondsInStage) * kGlideRate + 1.0f), 0.0f, 1.0f);
    return static_cast<int32_t>(start + (1.0f - left) * static_cast<float>(target - start));
}

void LoadingScreen::DrawFrame(double now, double& stageStart, int32_t& lastStage, bool& full) {
    Platform::ScopedLock lock(screenLock);
    // The clock restarts at the frame that notices the change, not at the NextStage call. Of the
    // changes, only one to stage 1 clears full.
    if (stage != lastStage) {
        lastStage = stage;
        stageStart = now;
        if (stage == 1)
            full = false;
    }
    IWindow* bar = window ? window->GetChildById(kProgressBarId) : nullptr;
    if (bar) {
        Rect rect = bar->GetRect();
        // Once full, the bar stays so in later frames, and does not drop back between the last
        // requested frame and the suspension.
        if (finishRequested || full) {
            rect.width = fullWidth;
            full = true;
        } else {
            rect.width = BarWidth(lastStage, now - stageStart);
        }
        bar->SetRect(rect);
        drawnBarWidth = rect.width;
    }
    // Cleared even when there is no bar or the drawing below fails, or Hide would wait on. Hide
    // cannot see it before this function releases the lock, so the frame is finished by then.
    finishRequested = false;
    wkIGraphicsDevice* device = WindowDevice();
    wkIDrawContext* context = Context();
    // The order matters: a frame begins only with the context held, and EndFrame is reached only
    // after a successful BeginFrame.
    if (window && device && context && context->Acquire() && device->BeginFrame(kPlainFrame) == kDeviceOk) {
        g_core->GetWindowManager()->DrawWindow(*window);
        device->EndFrame();
    }
    // Outside the drawing branch, so the context is also given back when BeginFrame fails after a
    // successful Acquire.
    if (context)
        context->Release();
}

} // namespace WK_UI
