// A game session on the real engine core with a hidden window, the test map loaded as a level start
// loads it, and a network client whose far end the test plays: what the session sends is read back as
// the frames the server receives.
//
//     const uint32_t a = Place("Soldier", {10, 10});
//     Select({a});
//     session->RequestMove(505, 505, 1, 0);
//     EXPECT_EQ(far.Take(), ...);
#pragma once

#include "Engine/Core/wkCore.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Tests/Game/Client/Net/Support/ScriptedServer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Tests {

class OrdersFixture : public testing::Test {
public:
    static constexpr uint32_t kWidth = 1024;
    static constexpr uint32_t kHeight = 768;
    static constexpr uint8_t kLocalSlot = 1;
    static constexpr uint8_t kOtherSlot = 2;

    struct Rgb {
        int r = 0, g = 0, b = 0;
    };

protected:
    void SetUp() override;
    void TearDown() override;

    // A unit of the template made as the server's create packet makes one; its id.
    uint32_t Place(const std::string& templateName, NetPoint cell, uint8_t owner = kLocalSlot);
    kaRenderableUnit& Unit(uint32_t id);
    // The selection of exactly these units, as a drag would leave it.
    void Select(std::initializer_list<uint32_t> ids);
    // The frames sent since the last call.
    std::vector<std::vector<uint8_t>> Sent() { return far.Take(); }
    void HoldKey(uint32_t scanCode, bool down);

    // One frame with the session's drawing pass; then the picture as RGBA rows from the top.
    void DrawFrame();
    // The mean red, green and blue of the pixels around where a world point shows.
    Rgb ColourAt(const wkPoint3& point, int half = 1);
    // The camera straight above the ground point, looking down steeply from `height`.
    void LookAt(float x, float z, float height);
    bool Project(const wkPoint3& point, float& px, float& py) const;
    // Writes the last frame to the build folder's screenshots.
    void SaveScreenshot(const std::string& name);
    // The last frame's picture, RGBA rows from the top.
    const std::vector<uint8_t>& Picture() const { return pixels; }

    // The game data that the core reads; a fixture may point it at a folder of its own before SetUp.
    std::filesystem::path dataFolder;
    std::unique_ptr<wkCore> core;
    std::unique_ptr<clMain> application;
    wkIGraphicsDevice* device = nullptr;
    std::unique_ptr<clClientHandler> session;
    ScriptedServer far;
    std::unique_ptr<clClientNet> net;

private:
    uint32_t nextId = 100;
    std::vector<uint8_t> pixels;
};

} // namespace Tests
