// The real application on a hidden 1024 x 768 window of the test's display, with its main menu up:
// where the tests of the program's menus, dialogs and lobby start.
#pragma once

#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Core/wkCore.h"
#include "Game/Client/App/clMain.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tests {

class MenuProgram : public testing::Test {
protected:
    // Makes the core, its device and the application, and shows the main menu; a failure ends the test.
    void StartProgram();
    void TearDown() override;

    std::unique_ptr<wkCore> core;
    wkIGraphicsDevice* device = nullptr;
    std::unique_ptr<clMain> application;
};

} // namespace Tests
