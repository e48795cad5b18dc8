// The application object on the real engine core, without a window: its game time and its start-up.
#include "Game/Client/App/clMain.h"
#include "Engine/Core/wkCore.h"
#include "Game/Client/App/WinMain.h"
#include "Stockpile/Folders.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

// Runs clMain on a core whose timer is held, so that a frame lasts exactly as long as the test
// says. Frame advances that timer and then calls Update, and the tests read the scaled result from
// the frame timer. The fixture owns the core and g_core points to it for as long as the fixture
// lives; an application is local to its test and so is gone before the core.
class Application : public testing::Test {
protected:
    Application() : core({Folders::DataFolder(), Folders::UserFolder()}) {
        g_core = &core;
        core.GetTimer()->Hold();
    }
    ~Application() override { g_core = nullptr; }

    // One frame after `seconds` of real time.
    void Frame(clMain& application, double seconds) {
        core.GetTimer()->Advance(seconds);
        ASSERT_TRUE(application.Update());
    }

    wkCore core;
};

TEST_F(Application, TheFrameTimeRunsAtTheGameSpeedAndStandsStillWhilePaused) {
    clMain application("");
    Frame(application, 0.5);
    EXPECT_DOUBLE_EQ(application.GetFrameTimer().GetDelta(), 0.5);

    application.SetGameSpeed(2.0);
    Frame(application, 0.5);
    EXPECT_DOUBLE_EQ(application.GetFrameTimer().GetDelta(), 1.0);

    // A negative speed becomes 0, so the next three seconds add nothing: the total is 0.5 + 1.0 +
    // 0 = 1.5.
    application.SetGameSpeed(-1.0);
    EXPECT_EQ(application.GetFrameTimer().GetSpeed(), 0.0);
    Frame(application, 3.0);
    EXPECT_DOUBLE_EQ(application.GetFrameTimer().GetDelta(), 0.0);
    EXPECT_DOUBLE_EQ(application.GetFrameTimer().GetTotal(), 1.5);
}

TEST_F(Application, WithoutAWindowTheStartUpFailsAndSaysWhy) {
    LogCapture log;
    clMain application("");
    EXPECT_FALSE(application.Initialize(nullptr));
    EXPECT_EQ(log.Matching(Log::Error, {"Failed to create graphics device."}).size(), 1u);
    // The start-up stops at the graphics device, before a server factory exists.
    EXPECT_EQ(application.GetServerFactory(), nullptr);
}

} // namespace
} // namespace Tests
