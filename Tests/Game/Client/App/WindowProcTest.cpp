// The main window's events reach the engine's mouse queue as the game view reads them back.
#include "Engine/Core/wkCore.h"
#include "EngineOnDisplay.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Platform/Window.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Tests {
namespace {

using Platform::WindowEvent;
using Platform::WindowEventType;

// Feeds hand-made window events to WindowProc and checks what comes out: entries in the core's
// mouse queue, the core's active flag, or the return value. SetUp opens the engine, starts its
// mouse and publishes the application through g_main before a test sends its first event. Queued
// then drains the mouse queue in the order the entries went in. TearDown withdraws g_main before
// the application is destroyed and g_core before the core is, so neither global outlives its
// object.
class MainWindowEvents : public testing::Test {
protected:
    void SetUp() override {
        wkIGraphicsDevice* device = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenEngine(core, device, 320, 240));
        ASSERT_TRUE(core->InitMouse());
        application = std::make_unique<clMain>("");
        g_main = application.get();
    }
    void TearDown() override {
        g_main = nullptr;
        application.reset();
        g_core = nullptr;
    }

    std::vector<wkMouseEvent> Queued() {
        std::vector<wkMouseEvent> events;
        // PollEvent reports an empty queue by returning false, which ends the loop; the entries
        // read here are gone from the queue afterwards.
        for (wkMouseEvent event; core->GetMouse()->PollEvent(event);)
            events.push_back(event);
        return events;
    }

    std::unique_ptr<wkCore> core;
    std::unique_ptr<clMain> application;
};

TEST_F(MainWindowEvents, AButtonIsAMoveToItsPlaceThenItsCodeAndTheWheelDoesNotMove) {
    // After the type come x, y, the button number or wheel steps, the pressed flag and the
    // double-click flag.
    const WindowEvent events[] = {
        {WindowEventType::MouseButton, 10, 20, 1, true, false, {}}, // left down
        {WindowEventType::MouseButton, 11, 21, 1, false, false, {}},
        {WindowEventType::MouseButton, 12, 22, 3, true, true, {}}, // right double click
        {WindowEventType::MouseButton, 13, 23, 2, false, false, {}},
        {WindowEventType::MouseWheel, 0, 0, -2, false, false, {}},
    };
    for (const WindowEvent& event : events)
        EXPECT_TRUE(WindowProc(event));
    // Four button events give two entries apiece and the wheel gives one, so five events make
    // nine. The wheel entry carries 13, 23, the place of the last button, although its event says
    // 0, 0.
    const std::vector<std::vector<int32_t>> expected = {
        {10, 20, MouseMoved},  {10, 20, MouseLeftDown}, {11, 21, MouseMoved},
        {11, 21, MouseLeftUp}, {12, 22, MouseMoved},    {12, 22, MouseRightDouble},
        {13, 23, MouseMoved},  {13, 23, MouseMiddleUp}, {13, 23, MouseWheel},
    };
    const auto queued = Queued();
    // A wrong count must stop the test here, because the loop indexes expected by the size of
    // queued.
    ASSERT_EQ(queued.size(), expected.size());
    for (size_t i = 0; i < queued.size(); ++i) {
        EXPECT_EQ(queued[i].x, expected[i][0]) << i;
        EXPECT_EQ(queued[i].y, expected[i][1]) << i;
        EXPECT_EQ(queued[i].code, expected[i][2]) << i;
    }
    EXPECT_EQ(queued.back().value, -2 * kMouseWheelNotch);
}

TEST_F(MainWindowEvents, FocusGoesToTheCoreAndTheCloseEndsTheLoop) {
    // For a focus event the flag after the three numbers is the new state: false deactivates the
    // core, true activates it again.
    EXPECT_TRUE(WindowProc({WindowEventType::Focus, 0, 0, 0, false, false, {}}));
    EXPECT_FALSE(core->IsActive());
    EXPECT_TRUE(WindowProc({WindowEventType::Focus, 0, 0, 0, true, false, {}}));
    EXPECT_TRUE(core->IsActive());
    EXPECT_FALSE(WindowProc({WindowEventType::Close, 0, 0, 0, false, false, {}}));
}

} // namespace
} // namespace Tests
