#include "MenuProgram.h"

#include "Game/Client/App/WinMain.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"

#include <string>

namespace Tests {

void MenuProgram::StartProgram() {
    std::string error;
    ASSERT_TRUE(EnsureDisplay(error)) << error;
    core = std::make_unique<wkCore>(wkCore::Folders{Folders::DataFolder(), Folders::UserFolder()});
    g_core = core.get();
    device = core->CreateGraphicsDevice(wkDeviceSettings{1024, 768, false, true}, error);
    ASSERT_NE(device, nullptr) << error;
    application = std::make_unique<clMain>("");
    g_main = application.get();
    ASSERT_TRUE(application->Initialize(device->GetPresentationWindow()));
    ASSERT_TRUE(application->ShowMainMenu());
    ASSERT_TRUE(application->Update());
}

void MenuProgram::TearDown() {
    g_main = nullptr;
    application.reset();
    g_core = nullptr;
}

} // namespace Tests
