// The engine core of a client test, on the shipped data and the user folder and made the program's own
// (g_core), with its graphics device: a hidden window of that size on the test's display.
#pragma once

#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Core/wkCore.h"
#include "Game/Client/App/WinMain.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Tests {

// Replaces `core` and sets `device`; a failure ends the test.
inline void OpenEngine(std::unique_ptr<wkCore>& core, wkIGraphicsDevice*& device, uint32_t width,
                       uint32_t height) {
    std::string error;
    ASSERT_TRUE(EnsureDisplay(error)) << error;
    core = std::make_unique<wkCore>(wkCore::Folders{Folders::DataFolder(), Folders::UserFolder()});
    g_core = core.get();
    device = core->CreateGraphicsDevice(wkDeviceSettings{width, height, false, true}, error);
    ASSERT_NE(device, nullptr) << error;
}

} // namespace Tests
