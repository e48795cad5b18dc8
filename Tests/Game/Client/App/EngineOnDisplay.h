// The engine core of a client test, on the shipped data and the user folder and made the program's own
// (g_core), with its graphics device: a hidden window of that size on the test's display. A game whose
// frames the test turns holds the clock before the device is made, and draws without waiting for the
// display's refresh.
#pragma once

#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkITimer.h"
#include "Engine/Core/wkCore.h"
#include "Game/Client/App/WinMain.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Tests {

enum class EngineClock { Running, Held };

// Replaces `core` and sets `device`; a failure ends the test.
inline void OpenEngine(std::unique_ptr<wkCore>& core, wkIGraphicsDevice*& device, uint32_t width,
                       uint32_t height, EngineClock clock = EngineClock::Running) {
    std::string error;
    ASSERT_TRUE(EnsureDisplay(error)) << error;
    core = std::make_unique<wkCore>(wkCore::Folders{Folders::DataFolder(), Folders::UserFolder()});
    g_core = core.get();
    const bool held = clock == EngineClock::Held;
    if (held)
        core->GetTimer()->Hold();
    device = core->CreateGraphicsDevice(wkDeviceSettings{width, height, false, true, !held}, error);
    ASSERT_NE(device, nullptr) << error;
}

} // namespace Tests
