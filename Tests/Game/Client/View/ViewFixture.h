// The real engine core with a hidden window on the test map, its mouse and keyboard, and an
// application object that has not started, for the renderers and the game view's input.
#pragma once

#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Core/wkCore.h"
#include "Game/Client/App/clMain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace Tests {

class ViewFixture : public testing::Test {
public:
    static constexpr uint32_t kWidth = 1024;
    static constexpr uint32_t kHeight = 768;

    // A key by DirectInput scan code goes down and up, and the keyboard runs its bindings.
    void Press(uint32_t scanCode, uint32_t modifier = 0);
    // The camera's smooth motion after `seconds` of real time.
    void RunCamera(float seconds);

protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<wkCore> core;
    std::unique_ptr<clMain> application;
    wkIGraphicsDevice* device = nullptr;
    wkICamera* camera = nullptr;
    wkIMouse* mouse = nullptr;
    wkIKeyboard* keyboard = nullptr;
};

} // namespace Tests
