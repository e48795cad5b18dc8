#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Core/wkCore.h"
#include "Stockpile/Folders.h"

#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// This program runs without a display, or with one that offers no OpenGL 3.3: SC_EXPECTED holds the words
// that the sentence must say, SC_START_CASE the test's name.
TEST(DeviceStart, SC_START_CASE) {
    const char* expected = std::getenv("SC_EXPECTED");
    ASSERT_TRUE(expected);
    wkCore core({Folders::DataFolder(), Folders::UserFolder()});
    Tests::LogCapture log;
    std::string error;
    EXPECT_EQ(core.CreateGraphicsDevice(wkDeviceSettings{}, error), nullptr);
    EXPECT_NE(error.find(expected), std::string::npos) << error;
    EXPECT_EQ(error.back(), '.') << "a sentence: " << error;
    EXPECT_EQ(log.Matching(Log::Error, {expected}).size(), 1u);
    // The windowless device still makes entities for the server.
    EXPECT_FALSE(core.GetGraphicsDevice()->HasWindow());
    EXPECT_EQ(core.GetGraphicsDevice()->BeginFrame(0), kDeviceNoWindow);
}

} // namespace
