// The game view's input on the real engine: keys bound by the shipped input.cfg move the camera, and
// so do the mouse's wheel, edges and middle-button drag.
#include "ViewFixture.h"

#include "Engine/Api/wkIPostEffects.h"
#include "Engine/Api/wkITexture.h"
#include "Game/Client/View/DrawMousePointer.h"
#include "Game/Client/View/clInputActions.h"
#include "Game/Client/View/clRendererGame.h"
#include "Platform/Window.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Scripting.h"
#include "Tests/Support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <span>
#include <string>
#include <vector>

namespace Tests {
namespace {

// Feeds key presses and mouse events to the engine's input objects and checks where the camera,
// the scripting globals, the post effects or the drawn picture end up. The GameView tests share
// one camera, which SetUp puts at a known place before it builds the view. Mouse input takes
// effect in view->Update(), and smooth movement also needs RunCamera before its end position can
// be read. The last three tests call the pure calculations for pivot, edge scroll and discrete
// turns directly, without an engine.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegree = kPi / 180.0f;
// DirectInput scan codes.
constexpr uint32_t kHome = 0xC7, kPageUp = 0xC9, kLeft = 0xCB, kQ = 0x10, kE = 0x12;
constexpr uint32_t kNumpad1 = 0x4F, kNumpadPlus = 0x4E, kP = 0x19, kCtrl = 29, kAlt = 56;

// Is exactly zero for equal points, so tests can compare it with 0.0f to show that a position was
// restored unchanged.
float Distance(const wkPoint3& a, const wkPoint3& b) {
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

class GameView : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        ASSERT_TRUE(Scripting::DoFile(Scripting::GetMainState(), "input.cfg"));
        camera->SetAngles({0.9f, 0.0f}, 1);
        camera->SetPosition(kStart, 0);
        view = std::make_unique<clRendererGame>(application.get());
    }
    void TearDown() override {
        // The view was built on a raw pointer to the application, so it goes before the base
        // fixture takes down what it set up.
        view.reset();
        ViewFixture::TearDown();
    }

    // The height of 300 differs from Home's 250, so the key has a visible effect, and 300 + 140 is
    // exact in float, so the PageUp case can compare with ==.
    static constexpr wkPoint3 kStart{500.0f, 300.0f, 200.0f};
    std::unique_ptr<clRendererGame> view;
};

TEST_F(GameView, TheCameraKeysOfInputCfgMoveTurnAndZoomTheCamera) {
    struct Case {
        const char* what;
        std::function<void(GameView&)> keys;
        // The camera after the keys, and its field of view before.
        std::function<bool(wkICamera&, float)> holds;
    };
    // The two E presses show the two step sizes of a discrete turn: yaw 0 goes to pi/8, and from
    // there to pi/4. Q wraps below zero to 15 * pi/8, while the smooth turn of the Left key is
    // expected as a plain negative angle, -15 degrees, and only after the camera has had time to
    // run.
    const Case cases[] = {
        {"Home: the default height", [](GameView& t) { t.Press(kHome); },
         [](wkICamera& c, float) { return c.GetPosition().y == 250.0f; }},
        {"PageUp: 140 higher", [](GameView& t) { t.Press(kPageUp); },
         [](wkICamera& c, float) { return c.GetPosition().y == kStart.y + 140.0f; }},
        {"E twice: an eighth, then a quarter turn", [](GameView& t) { t.Press(kE), t.Press(kE); },
         [](wkICamera& c, float) { return std::abs(c.GetAngles().yaw - kPi / 4) < 1e-5f; }},
        {"Q: an eighth back past north", [](GameView& t) { t.Press(kQ); },
         [](wkICamera& c, float) { return std::abs(c.GetAngles().yaw - 15 * kPi / 8) < 1e-5f; }},
        {"Left: a smooth turn of 15 degrees", [](GameView& t) { t.Press(kLeft), t.RunCamera(2.0f); },
         [](wkICamera& c, float) { return std::abs(c.GetAngles().yaw + 15 * kDegree) < 1e-4f; }},
        {"NumpadPlus: a degree wider", [](GameView& t) { t.Press(kNumpadPlus); },
         [](wkICamera& c, float fov) { return std::abs(c.GetFov() - (fov + kDegree)) < 1e-5f; }},
    };
    // Angles and position are put back before each case, because the cases move the same camera.
    // The field of view is not put back, so it is read before the keys and the case checks the
    // change from it.
    for (const Case& c : cases) {
        camera->SetAngles({0.9f, 0.0f}, 1);
        camera->SetPosition(kStart, 0);
        const float fov = camera->GetFov();
        c.keys(*this);
        EXPECT_TRUE(c.holds(*camera, fov)) << c.what;
    }
}

TEST_F(GameView, ANumpadSlotKeepsAPlaceOnlyOnceSaved) {
    // Recalling an empty slot must leave the camera alone instead of sending it to some default
    // place.
    Press(kNumpad1, kAlt);
    EXPECT_EQ(Distance(camera->GetPosition(), kStart), 0.0f) << "nothing saved yet";

    Press(kNumpad1, kCtrl);
    // Moves and turns the camera away from the saved place, so that the recall has both a position
    // and a yaw to bring back.
    camera->SetPosition({600.0f, 200.0f, 300.0f}, 0);
    camera->SetAngles({0.7f, 1.0f}, 1);
    Press(kNumpad1, kAlt);
    EXPECT_EQ(Distance(camera->GetPosition(), kStart), 0.0f);
    EXPECT_FLOAT_EQ(camera->GetAngles().yaw, 0.0f);

    // A new game view starts with every slot unsaved.
    view.reset();
    // The reset above matters: assigning alone would construct the new view while the old one
    // still lives, and the old destructor would run after the new constructor.
    view = std::make_unique<clRendererGame>(application.get());
    camera->SetPosition({600.0f, 200.0f, 300.0f}, 0);
    Press(kNumpad1, kAlt);
    EXPECT_EQ(camera->GetPosition().x, 600.0f);
}

TEST_F(GameView, ANewViewRegistersItsSeventyActionsInTheirOrder) {
    Scripting::State& lua = Scripting::GetMainState();
    const std::span<const clInputAction> actions = GetInputActions();
    ASSERT_EQ(actions.size(), 70u);
    view.reset();
    // Clears the global of every action while no view exists, so a global found afterwards can
    // only come from the new view.
    for (const clInputAction& action : actions)
        ASSERT_TRUE(Scripting::DoString(lua, std::string(action.name) + " = nil", true));
    view = std::make_unique<clRendererGame>(application.get());
    std::vector<std::string> names;
    for (const clInputAction& action : actions) {
        EXPECT_TRUE(lua.HasGlobal(action.name)) << action.name;
        names.emplace_back(action.name);
    }
    EXPECT_EQ(names.front(), "camRotateLeftSmooth");
    EXPECT_EQ(names.back(), "uiShowBuildingLabels");
    // The load-game key comes between the quick keys and the 45-degree turns.
    const auto load = std::find(names.begin(), names.end(), "uiShowLoadGameScreen");
    // Stops here when the name is missing, since the lines below read the neighbours of the found
    // entry.
    ASSERT_NE(load, names.end());
    EXPECT_EQ(load - names.begin(), 33);
    EXPECT_EQ(*(load - 1), "gameQuicksave");
    EXPECT_EQ(*(load + 1), "camRotateSmoothLeft45");
}

TEST_F(GameView, ABrokenGameBindIsReportedAndTheViewStillHasItsActions) {
    Scripting::State& lua = Scripting::GetMainState();
    // A number cannot be called, so binding through game_bind fails. The real function is kept in
    // another global of the same state, and camStop is cleared so that finding it later shows that
    // the new view registered it.
    ASSERT_TRUE(Scripting::DoString(lua, "saved_bind = game_bind; game_bind = 5; camStop = nil", true));
    LogCapture log;
    view.reset();
    EXPECT_NO_THROW(view = std::make_unique<clRendererGame>(application.get()));
    EXPECT_EQ(log.Matching(Log::Error, {"game_bind"}).size(), 1u);
    EXPECT_TRUE(lua.HasGlobal("camStop"));
    // Puts the real function back, so that scripts run later in this state can bind again.
    ASSERT_TRUE(Scripting::DoString(lua, "game_bind = saved_bind", true));
}

TEST_F(GameView, CtrlPStepsThroughThePostEffectsOneAtATime) {
    wkIPostEffects* effects = core->GetPostEffects();
    ASSERT_NE(effects, nullptr);
    // A null entry means that no effect is on. The first press gives that state, the next five go
    // through the effects, and the seventh comes back to none.
    const char* const expected[] = {nullptr, "bloom",          "motion_blur", "gray_scale",
                                    "sobel", "sobel_and_base", nullptr};
    for (const char* on : expected) {
        Press(kP, kCtrl);
        // Looks at the whole list of names after each press, so an effect left on from the step
        // before is noticed too.
        for (const char* name : kPostEffectNames)
            EXPECT_EQ(effects->IsEffectOn(name), on && std::string(on) == name) << name;
    }
}

TEST_F(GameView, TheWheelMovesTheEyeTwiceItsDeltaDownAlongTheHeading) {
    // Keeps the pointer away from the window's edges, so that edge scrolling adds nothing to the
    // wheel's step.
    mouse->OnMouseMove(512, 384, 0);
    mouse->OnMouseEvent(MouseWheel, 120);
    ASSERT_TRUE(view->Update());
    const wkPoint3 eye = camera->GetPosition();
    // A delta of 120 gives a step of 2 * 120 = 240, checked to within 2.4.
    EXPECT_NEAR(Distance(eye, kStart), 240.0f, 240.0f * 0.01f);
    // The heading is +z: the step goes forward a little and down steeply.
    EXPECT_LT(eye.y, kStart.y - 230.0f + 1.0f);
    EXPECT_GT(eye.z, kStart.z);
    EXPECT_FLOAT_EQ(eye.x, kStart.x);
}

TEST_F(GameView, ThePointerAtTheEdgeScrollsAtTheSpeedThatTheOptionsSet) {
    Cfg::Var<float>* speed = Cfg::FindVar<float>("cl_camera_edge_scroll_speed");
    ASSERT_NE(speed, nullptr);
    const float before = speed->Value();
    // The distance that one frame with the pointer at the window's left edge scrolls the camera.
    const auto scrolled = [&](float setting) {
        speed->Set(setting);
        camera->SetAngles({0.9f, 0.0f}, 1);
        camera->SetPosition(kStart, 0);
        mouse->OnMouseMove(1, 384, 0);
        EXPECT_TRUE(view->Update());
        RunCamera(2.0f);
        // Takes the pointer off the edge for a frame to end the scroll. A scroll that is already
        // under way moves three times as fast, so carrying it into the next measurement would
        // spoil the ratio.
        mouse->OnMouseMove(512, 384, 0);
        EXPECT_TRUE(view->Update());
        return Distance(camera->GetPosition(), kStart);
    };
    const float slow = scrolled(1.0f);
    const float fast = scrolled(4.0f);
    // The setting is restored before the assertion, which leaves the test when it fails. That
    // assertion also keeps the division below from dividing by zero.
    speed->Set(before);
    ASSERT_GT(slow, 0.0f) << "the left edge scrolls";
    EXPECT_NEAR(fast / slow, 4.0f, 0.05f);
}

TEST_F(GameView, AMiddleButtonDragTurnsTheCameraAroundTheGroundAhead) {
    // Taken before the drag, since the turn moves the eye and changes the view direction from
    // which the pivot is calculated.
    const wkPoint3 pivot = clRendererGame::RotationPivot(camera->GetPosition(), camera->GetViewDirection());
    const float reach = Distance(camera->GetPosition(), pivot);
    mouse->OnMouseMove(500, 400, 0);
    mouse->OnMouseEvent(MouseMiddleDown, 0);
    // This frame sees the button go down at x = 500, which makes that the point the drag is
    // measured from.
    ASSERT_TRUE(view->Update());
    mouse->OnMouseMove(550, 400, 0);
    ASSERT_TRUE(view->Update());
    // 50 pixels are ten steps: ten degrees the other way.
    EXPECT_NEAR(camera->GetAngles().yaw, -10.0f * kDegree, 1e-4f);
    // The eye keeps its distance from the pivot, so the camera circles the point instead of
    // turning on the spot.
    EXPECT_NEAR(Distance(camera->GetPosition(), pivot), reach, reach * 1e-4f);

    mouse->OnMouseEvent(MouseMiddleUp, 0);
    // Another 50 pixels would bring the yaw to -20 degrees if the drag were still going on.
    mouse->OnMouseMove(600, 400, 0);
    ASSERT_TRUE(view->Update());
    EXPECT_NEAR(camera->GetAngles().yaw, -10.0f * kDegree, 1e-4f) << "the turn ends with the button";
}

TEST_F(GameView, TheSoftwarePointerIsDrawnOnlyWhenSwitchedOnAndHasItsCornerAtTheCursor) {
    wkITexture* cursor = device->GetTextureManager()->GetTexture(clRendererGame::kCursorTexture);
    ASSERT_NE(cursor, nullptr);
    auto* enabled = Cfg::FindVar<bool>("cl_draw_our_mouse_cursor");
    ASSERT_NE(enabled, nullptr);
    mouse->OnMouseMove(100, 50, 0);
    // One frame, with the pointer asked for or not; the picture as RGBA rows from the top.
    const auto frame = [&](wkITexture* texture, bool drawn) {
        std::vector<uint8_t> pixels;
        EXPECT_EQ(device->BeginFrame(0), kDeviceOk);
        EXPECT_EQ(DrawMousePointer(texture), drawn);
        device->EndFrame();
        EXPECT_TRUE(device->ReadPixels(pixels));
        return pixels;
    };
    // How many pixels of the row differ between two pictures, from x0 to x1.
    const auto changed = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int y, int x0,
                            int x1) {
        int count = 0;
        for (int x = x0; x < x1; ++x) {
            // Four bytes per pixel, rows from the top; only the three colour bytes are compared,
            // so a difference in alpha does not count.
            const size_t at = (static_cast<size_t>(y) * kWidth + x) * 4;
            count += std::equal(a.begin() + at, a.begin() + at + 3, b.begin() + at) ? 0 : 1;
        }
        return count;
    };
    // The reference picture without a pointer. The next frame must match it, which shows that
    // later differences come from the pointer and not from the scene.
    const auto plain = frame(cursor, false);
    EXPECT_EQ(changed(frame(cursor, false), plain, 60, 0, kWidth), 0) << "off by default";
    ASSERT_TRUE(enabled->Set(true));
    // Switched on but without a texture, nothing is drawn and the call reports false.
    EXPECT_EQ(changed(frame(nullptr, false), plain, 60, 0, kWidth), 0);
    Platform::Window* window = device->GetPresentationWindow();
    ASSERT_NE(window, nullptr);
    const auto pointer = frame(cursor, true);
    EXPECT_FALSE(window->IsCursorShown()) << "the drawn pointer stands for the system's";
    enabled->Set(false);
    // The system's cursor returns through the call to DrawMousePointer in this frame, so the frame
    // is needed although its picture is not used.
    frame(cursor, false);
    EXPECT_TRUE(window->IsCursorShown()) << "switched off during the game, the system's comes back";
    // With the cursor at (100, 50) and a size of 32, the pointer covers x from 100 to 131 and y
    // from 50 to 81. Row 60 crosses it and row 40 lies above it.
    EXPECT_GT(changed(pointer, plain, 60, 100, 132), 0) << "the pointer lies right of and below the cursor";
    EXPECT_EQ(changed(pointer, plain, 60, 0, 100), 0);
    EXPECT_EQ(changed(pointer, plain, 60, 132, kWidth), 0);
    EXPECT_EQ(changed(pointer, plain, 40, 0, kWidth), 0);

    const clPointerRect rect = MousePointerRect(100, 50);
    EXPECT_FLOAT_EQ(rect.x, 100.0f);
    EXPECT_FLOAT_EQ(rect.y, 50.0f);
    EXPECT_FLOAT_EQ(rect.size, 32.0f);
    // Corner 0 is on the bottom edge, 50 + 32 = 82. Corner 3 is on the right edge, 100 + 32 = 132,
    // and takes the texture's right end at v = 0.
    const auto quad = MousePointerQuad(rect);
    EXPECT_FLOAT_EQ(quad[0].y, 82.0f);
    EXPECT_FLOAT_EQ(quad[3].x, 132.0f);
    EXPECT_FLOAT_EQ(quad[3].u, 1.0f);
    EXPECT_FLOAT_EQ(quad[3].v, 0.0f);
}

// The ground is the plane y = 0. From a height of 300, a direction with y = -0.6 reaches it after
// 300 / 0.6 = 500 units, so z becomes 300 + 0.8 * 500 = 700. A level or rising view never meets
// the ground ahead, and negative zero counts as level, so these cases give the point below the
// eye.
TEST(RotationPivot, IsTheGroundAheadOrWithoutADownwardViewTheGroundUnderTheEye) {
    const wkPoint3 eye{300.0f, 300.0f, 300.0f};
    struct Case {
        wkPoint3 direction;
        wkPoint3 pivot;
    } const cases[] = {
        {{0.0f, -0.6f, 0.8f}, {300.0f, 0.0f, 700.0f}},
        {{0.0f, 0.0f, 1.0f}, {300.0f, 0.0f, 300.0f}}, // pitch 0: the reset angles
        {{0.0f, 0.6f, 0.8f}, {300.0f, 0.0f, 300.0f}},
        {{0.0f, -0.0f, -1.0f}, {300.0f, 0.0f, 300.0f}},
    };
    for (const Case& c : cases) {
        const wkPoint3 pivot = clRendererGame::RotationPivot(eye, c.direction);
        EXPECT_NEAR(Distance(pivot, c.pivot), 0.0f, 1e-3f) << c.direction.y << " " << c.direction.z;
    }
}

TEST(EdgeScroll, AHeldEdgeScrollsThreeTimesAsFastOnceMovingAndTheCircleModeSteersByThePlace) {
    clEdgeScrollInput left;
    left.windowX = 0.0f;
    left.windowY = 300.0f;
    left.windowRight = 1024.0f;
    left.windowBottom = 768.0f;
    clEdgeScrollInput leftMoving = left;
    leftMoving.alreadyScrolling = true;
    clEdgeScrollInput corner = left;
    // Five pixels from the top still count as the edge, so this input touches two edges at once.
    corner.windowY = 5.0f;
    clEdgeScrollInput middle = left;
    middle.windowX = 500.0f;

    clEdgeScrollInput circleLeft;
    circleLeft.circle = true;
    circleLeft.deviceWidth = 1024.0f;
    circleLeft.deviceHeight = 768.0f;
    circleLeft.deviceX = 0.0f;
    circleLeft.deviceY = 384.0f;
    clEdgeScrollInput circleTopRight = circleLeft;
    circleTopRight.deviceX = 1024.0f;
    circleTopRight.deviceY = 0.0f;

    // The step from the keys already has z = 1, which shows that scrolling adds to it: the corner
    // gives 1 + 1 = 2. In circle mode the left edge halfway down adds -2 to x and -1 to z, so z
    // ends at 0.
    const clScrollStep keys{0.0f, 1.0f, 0};
    struct Case {
        const char* what;
        clEdgeScrollInput input;
        clScrollStep expected;
    } const cases[] = {
        {"left edge, first frame", left, {-1.0f, 1.0f, 1}},
        {"left edge, moving", leftMoving, {-3.0f, 1.0f, 1}},
        {"top left corner", corner, {-1.0f, 2.0f, 2}},
        {"middle", middle, {0.0f, 1.0f, 0}},
        {"circle, left edge halfway down", circleLeft, {-2.0f, 0.0f, 1}},
        {"circle, top edge at the right end", circleTopRight, {1.0f, 2.0f, 1}},
    };
    for (const Case& c : cases) {
        const clScrollStep step = clRendererGame::EdgeScroll(c.input, keys);
        EXPECT_FLOAT_EQ(step.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(step.z, c.expected.z) << c.what;
        EXPECT_EQ(step.edges, c.expected.edges) << c.what;
    }
}

// From a multiple of pi/4 a turn goes pi/8 to the side; from any other yaw it goes to the next
// multiple of pi/4 in that direction. So 0.1 turns right to pi/4, passing over pi/8, and left to
// 0. Results wrap at a full turn: 6.0 lies past 15 * pi/8, about 5.89, and turning right gives 0
// instead of 2 * pi.
TEST(DiscreteTurns, SnapToEighthsAndQuarters) {
    struct Case {
        float yaw;
        float right;
        float left;
    } const cases[] = {
        {0.0f, kPi / 8, 15 * kPi / 8},
        {0.1f, kPi / 4, 0.0f},
        {kPi / 8, kPi / 4, 0.0f},
        {6.0f, 0.0f, 7 * kPi / 4},
        {7 * kPi / 4, 15 * kPi / 8, 13 * kPi / 8},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DiscreteYawRight(c.yaw), c.right, 1e-5f) << c.yaw;
        EXPECT_NEAR(DiscreteYawLeft(c.yaw), c.left, 1e-5f) << c.yaw;
    }
}

} // namespace
} // namespace Tests
