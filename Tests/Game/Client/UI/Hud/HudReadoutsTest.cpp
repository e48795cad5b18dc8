// The head-up display's read-outs on a running game, on the shipped layout: the side's resources as the
// server's packets leave them, the score and the chat line of a game that is no multiplayer game, and
// the compass.
#include "Tests/Game/Client/Units/UnitShowFixture.h"

#include "Engine/Api/UI/IWindow.h"
#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/ChatMessageInput.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/UI/Hud/PlayerResourceReactions.h"
#include "Game/Client/UI/Hud/ScoreWindow.h"
#include "Game/Server/Players/svrPlayer.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace Tests {
namespace {

using WK_UI::IWindow;

// Both colours are taken from the class that sets them, so the housing checks compare against its
// own constants and not a copy of the values.
constexpr uint32_t kRed = WK_UI::clShowPlayerHousing::kOverCapacity;
constexpr uint32_t kWhite = WK_UI::clShowPlayerHousing::kWithinCapacity;

// Puts an interface of its own on top of the game that UnitShow runs. The ui member owns
// everything the tests look at; display is a plain pointer into it and is valid only between SetUp
// and TearDown.
class HudReadouts : public UnitShow {
protected:
    void SetUp() override {
        UnitShow::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so its failure has
        // to be asked for here before the interface is built on a half-made game.
        ASSERT_FALSE(HasFatalFailure());
        ui = std::make_unique<WK_UI::GameUI>();
        ASSERT_TRUE(ui->LoadInGameUI());
        display = ui->GetMainWindow();
        ASSERT_NE(display->GetWindow(), nullptr);
        display->Show();
    }
    void TearDown() override {
        // The interface goes first, while the game of the base fixture that it was loaded in still
        // stands.
        ui.reset();
        UnitShow::TearDown();
    }
    // A missing control throws, which fails the running test at once, so callers can use the
    // reference without a null check.
    IWindow& Control(const char* name) const {
        IWindow* found = display->GetWindow()->FindChild(name);
        if (!found)
            throw std::runtime_error(std::string("the display has no ") + name);
        return *found;
    }
    // Reads the window's own flag only; a hidden parent does not count.
    static bool Visible(const IWindow& window) { return window.GetProperty(WK_UI::kPropertyVisible) == 1; }
    // The packet takes capacity before population, while the label shows them the other way round:
    // 10 and 12 read "12/10".
    void Stats(float money, float spirit, float food, uint32_t capacity, uint32_t population) {
        kaNetPacket packet;
        ASSERT_TRUE(Apply(BuildPackPlayerStats(packet, kGood, money, spirit, food, capacity, population)));
    }
    // One frame of the window system, which lets the labels pull their values.
    void Refresh() { core->GetWindowManager()->Update(); }

    std::unique_ptr<WK_UI::GameUI> ui;
    WK_UI::MainIngameWnd* display = nullptr;
};

TEST_F(HudReadouts, TheResourcesShowWhatTheServerSentInWholeNumbers) {
    Stats(1500.7f, 47.2f, 80.9f, 10, 12);
    Refresh();
    EXPECT_EQ(Control("MoneyValue").GetText(), "1500");
    EXPECT_EQ(Control("FoodValue").GetText(), "80");
    EXPECT_EQ(Control("SpiritValue").GetText(), "48") << "the good side's spirit is rounded up";
    EXPECT_EQ(Control("HousingValue").GetText(), "12/10");
    EXPECT_EQ(Control("HousingValue").GetTextColor(), kRed) << "more people than homes";

    // Exactly full is still within capacity: 10 people in 10 homes turn the label white again.
    Stats(1500.7f, 47.2f, 80.9f, 10, 10);
    Refresh();
    EXPECT_EQ(Control("HousingValue").GetText(), "10/10");
    EXPECT_EQ(Control("HousingValue").GetTextColor(), kWhite);

    // Unchanged values are not written again.
    for (const char* label : {"MoneyValue", "HousingValue"})
        Control(label).SetText("kept");
    // The money differs from the last packet, but 1500.2 and 1500.7 both show as 1500, so the
    // marker text must survive the refresh.
    Stats(1500.2f, 47.2f, 80.9f, 10, 10);
    Refresh();
    EXPECT_EQ(Control("MoneyValue").GetText(), "kept");
    EXPECT_EQ(Control("HousingValue").GetText(), "kept");
}

// The rally buttons arm their orders without a sound of their own; the display ticks for them.
TEST_F(HudReadouts, TheRallyButtonsTickWhenClicked) {
    if (!speakers)
        GTEST_SKIP() << "no loopback audio device";
    constexpr float kSilence = 1e-4f;
    // Sends the click message straight to the button, without a pointer, and returns what is heard
    // in the time after it.
    const auto click = [&](const char* name) {
        IWindow& button = Control(name);
        WK_UI::Message message(WK_UI::kEventClick, button.GetId());
        button.SendMessage(message);
        return Listen(0.2);
    };
    EXPECT_LT(click("Follow"), kSilence) << "its order is armed in silence";
    EXPECT_GT(click("Rally"), kSilence);
    EXPECT_GT(click("ResetRally"), kSilence);
}

TEST_F(HudReadouts, OutsideAMultiplayerGameTheScoreHidesAndTheChatKeyOpensNothing) {
    EXPECT_FALSE(Visible(Control("ScoreWindow")));
    EXPECT_EQ(ui->GetScoreWindow()->GetWindow(), nullptr);
    EXPECT_EQ(
        core->GetReactionRegistry()->Execute("Score.Register", &Control("ScoreWindow"), WK_UI::Message()), 0);

    WK_UI::ChatMessageInput& chat = *display->GetChatInput();
    ASSERT_EQ(chat.GetWindow(), &Control("ChatMessage"));
    // Tried with both values of the flag, since neither may bring up the line or leave a chat mode
    // set.
    for (bool all : {false, true}) {
        chat.Show(all);
        EXPECT_FALSE(Visible(Control("ChatMessage")));
        EXPECT_EQ(chat.GetMode(), WK_UI::ChatMessageInput::kChatNone);
    }
}

TEST_F(HudReadouts, TheTimeLeftShowsMinutesAndSeconds) {
    // Minutes do not roll over into hours: 3725 s is 62 * 60 + 5, hence "62:05". Zero is a time
    // like the others, and -1 stands for no limit.
    const std::pair<int, const char*> cases[] = {
        {3725, "62:05"}, {59, "00:59"}, {0, "00:00"}, {-1, "No Limit"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(WK_UI::ScoreWindow::TimeText(seconds), text) << seconds;
}

TEST_F(HudReadouts, TheCompassNeedlePointsToTheMapsNorthAsTheCameraTurns) {
    IWindow& compass = Control("Compass");
    wkICamera& camera = *device->GetCamera();
    const WK_UI::Rect rect = compass.GetScreenRect();
    const float cx = rect.x + rect.width * 0.5f, cy = rect.y + rect.height * 0.5f;
    // Where the needle's tip, drawn straight up from the centre, shows on screen.
    const auto tip = [&](float yaw) {
        // The transform is read as two rows of three, x' = t0 * x + t1 * y + t2 and likewise for
        // y'. The centre must map to itself; the tip starts at (0, -10) from it, since screen y
        // grows downwards. At yaw pi / 2 it lands on (-10, 0), a quarter turn to the left.
        camera.SetAngles({1.0f, yaw}, 1);
        display->UpdateCompass();
        const WK_UI::Transform2D& turn = compass.GetTransform();
        const float x = cx, y = cy - 10.0f;
        EXPECT_NEAR(turn[0] * cx + turn[1] * cy + turn[2], cx, 0.01f) << "turned about its centre";
        EXPECT_NEAR(turn[3] * cx + turn[4] * cy + turn[5], cy, 0.01f);
        // Rounding takes out the float error of the sine and cosine, so whole pairs can be
        // compared; lround gives long, hence the L suffixes below.
        return std::pair{std::lround(turn[0] * x + turn[1] * y + turn[2] - cx),
                         std::lround(turn[3] * x + turn[4] * y + turn[5] - cy)};
    };
    // The camera looks along (sin yaw, cos yaw) in x and z; north is -z.
    const float pi = std::numbers::pi_v<float>;
    EXPECT_EQ(tip(pi), (std::pair{0L, -10L})) << "looking north, north is ahead";
    EXPECT_EQ(tip(pi / 2), (std::pair{-10L, 0L})) << "looking east, north is on the left";
    EXPECT_EQ(tip(0.0f), (std::pair{0L, 10L})) << "looking south, north is behind";
    EXPECT_EQ(tip(-pi / 2), (std::pair{10L, 0L})) << "looking west, north is on the right";
}

} // namespace
} // namespace Tests
