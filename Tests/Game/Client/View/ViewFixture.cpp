/*
 * Builds the engine, test map and application object for each test, then lets tests drive keys and
 * camera by hand.
 */
#include "ViewFixture.h"

#include "../App/EngineOnDisplay.h"
#include "Engine/Core/wkCore.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"

namespace Tests {

void ViewFixture::SetUp() {
    // A fatal failure inside the helper ends SetUp here, before device is used.
    ASSERT_NO_FATAL_FAILURE(OpenEngine(core, device, kWidth, kHeight, EngineClock::Held));
    ASSERT_TRUE(core->InitMouse());
    ASSERT_TRUE(core->InitKeyboard());
    ASSERT_NE(core->LoadClientMap("test.xml"), nullptr);
    camera = device->GetCamera();
    mouse = core->GetMouse();
    keyboard = core->GetKeyboard();
    application = std::make_unique<clMain>("");
    g_main = application.get();
}

void ViewFixture::TearDown() {
    // Cleared first, so the global does not outlive the application it points to.
    g_main = nullptr;
    application.reset();
    g_core = nullptr;
    core.reset();
}

void ViewFixture::Press(uint32_t scanCode, uint32_t modifier) {
    if (modifier)
        keyboard->OnKey(modifier, true);
    keyboard->OnKey(scanCode, true);
    // Runs while key and modifier are both still down; the last update follows their release.
    keyboard->Update();
    keyboard->OnKey(scanCode, false);
    if (modifier)
        keyboard->OnKey(modifier, false);
    keyboard->Update();
}

// 0.6 seconds runs as steps of 0.25, 0.25 and about 0.1; zero or less runs none.
void ViewFixture::RunCamera(float seconds) {
    // The camera takes at most a quarter of a second a step.
    for (float left = seconds; left > 0.0f; left -= 0.25f)
        camera->Update(std::min(left, 0.25f));
}

} // namespace Tests
