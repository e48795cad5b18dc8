// The input-capture flag on the real core: while it is 0 the game view gets neither buttons nor keys.
#include "SceneFixture.h"

#include "Engine/Api/wkIInputCapture.h"
#include "Engine/Api/wkIKeyboard.h"
#include "Engine/Api/wkIMouse.h"
#include "Engine/Api/wkIWindowLoader.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Stockpile/CfgVar.h"

namespace {

constexpr uint32_t kSpace = 57; // scan code

class InputCapture : public Tests::SceneFixture {
protected:
    // The mouse and the keyboard are readied here because the base fixture creates only the core,
    // the device and the map. The capture flag itself is left alone, so a test sees the value the
    // core starts with.
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_TRUE(core->InitMouse());
        ASSERT_TRUE(core->InitKeyboard());
        capture = core->GetInputCapture();
        ASSERT_NE(capture, nullptr);
    }

    // The codes that the game view finds in the mouse queue.
    std::vector<int32_t> Queued() {
        // Polling takes the events out of the queue, so each call returns only what came in since
        // the call before. The tests rely on this when they check a second batch of events.
        std::vector<int32_t> codes;
        wkMouseEvent event;
        while (core->GetMouse()->PollEvent(event))
            codes.push_back(event.code);
        return codes;
    }

    wkIInputCapture* capture = nullptr;
};

TEST_F(InputCapture, WhileOffTheGameViewGetsNoButtonsOrKeys) {
    EXPECT_EQ(capture->GetCapture(), 1) << "on from the start";
    EXPECT_EQ(capture->SetCapture(0), 1) << "the flag it replaced";
    wkIMouse& mouse = *core->GetMouse();
    wkIKeyboard& keys = *core->GetKeyboard();
    mouse.OnMouseMove(500, 500, 0);
    mouse.OnMouseEvent(MouseLeftDown, 0);
    mouse.OnMouseEvent(MouseLeftUp, 0);
    mouse.OnMouseEvent(MouseWheel, kMouseWheelNotch);
    keys.OnKey(kSpace, true);
    keys.Update();
    // Of the four mouse events sent, a move, a press, a release and a wheel notch, the move alone
    // gets through.
    EXPECT_EQ(Queued(), std::vector<int32_t>{MouseMoved}) << "the pointer still moves";
    EXPECT_FALSE(keys.IsKeyDown(kSpace));

    EXPECT_EQ(capture->SetCapture(1), 0);
    mouse.OnMouseEvent(MouseLeftDown, 0);
    keys.OnKey(kSpace, true);
    keys.Update();
    EXPECT_EQ(Queued(), std::vector<int32_t>{MouseLeftDown});
    EXPECT_TRUE(keys.IsKeyDown(kSpace));
}

TEST_F(InputCapture, AWindowHoldsBackClicksOnlyWhileTheInterfaceIsOn) {
    std::shared_ptr<WK_UI::IWindow> root;
    ASSERT_TRUE(core->GetWindowLoader()->Load("UI/Samples/dialog.xml", root, 0, 0));
    core->GetWindowManager()->Show(root);
    const WK_UI::Rect r = root->GetScreenRect();
    wkIMouse& mouse = *core->GetMouse();
    // The middle of the window's own rectangle puts the pointer over it, wherever the layout has
    // placed the window.
    mouse.OnMouseMove(r.x + r.width / 2, r.y + r.height / 2, 0);
    mouse.OnMouseEvent(MouseLeftDown, 0);
    mouse.OnMouseEvent(MouseLeftUp, 0);
    EXPECT_EQ(Queued(), std::vector<int32_t>{MouseMoved}) << "held back over the window";
    Cfg::Var<bool> interfaceOn("cl_ui_enabled", false); // the program's switch, as it registers it
    // The pointer has not moved since the first click, so the same position now lets both events
    // through. The switch is the one thing that changed.
    mouse.OnMouseEvent(MouseLeftDown, 0);
    mouse.OnMouseEvent(MouseLeftUp, 0);
    EXPECT_EQ(Queued(), (std::vector<int32_t>{MouseLeftDown, MouseLeftUp}))
        << "a window not drawn is no obstacle";
}

} // namespace
