/*
 * Builds a complete client for each test, from the display and engine core through the application
 * to a session with a started level, and takes it down in reverse. The globals g_core and g_main
 * point at objects the fixture owns, so they are set right after creation and cleared before
 * destruction. The remaining helpers work on that session: they place and select units, press
 * keys, draw a frame and measure its pixels. Colours are read from the picture of the last
 * DrawFrame, so a test must draw before it measures.
 */
#include "Tests/Game/Client/Session/clClientHandlerOrdersFixture.h"

#include "Engine/Api/wkDrawMath.h"
#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkIKeyboard.h"
#include "Engine/Api/wkITimer.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/Screenshot.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"

namespace Tests {

// A failed ASSERT leaves SetUp at once, and GoogleTest still calls TearDown, which may then find
// later members null.
void OrdersFixture::SetUp() {
    std::string error;
    ASSERT_TRUE(EnsureDisplay(error)) << error;
    core = std::make_unique<wkCore>(
        wkCore::Folders{dataFolder.empty() ? Folders::DataFolder() : dataFolder, Folders::UserFolder()});
    g_core = core.get();
    core->GetTimer()->Hold();
    device = core->CreateGraphicsDevice({kWidth, kHeight, false, true, false}, error);
    ASSERT_NE(device, nullptr) << error;
    ASSERT_TRUE(core->InitMouse());
    ASSERT_TRUE(core->InitKeyboard());
    application = std::make_unique<clMain>("");
    g_main = application.get();
    ASSERT_TRUE(application->CreateClientObjects(*device, false));
    ASSERT_TRUE(application->GetUnitTemplates()->Load());

    session = std::make_unique<clClientHandler>(core.get());
    // The players and the map name must be in place before StartLevel, which sizes the local
    // player's visited areas to the map.
    session->SetLocalSlot(kLocalSlot);
    session->AddPlayer(kLocalSlot, 1, "Anna", 0);
    session->AddPlayer(kOtherSlot, 2, "Ben", 0);
    session->SetMapFileName("test.xml");
    ASSERT_TRUE(session->StartLevel(false));
    net = std::make_unique<clClientNet>(*session, *core);
    ASSERT_TRUE(net->ConnectLocal(far));
    session->SetNetworkClient(net.get());
    // Frames sent while connecting are dropped, so the first Sent() of a test holds just its own
    // requests.
    far.Forget();
}

// The session drops its pointer to the network client before that client is destroyed, and the
// client goes before the session and core it was built on.
void OrdersFixture::TearDown() {
    if (session)
        session->SetNetworkClient(nullptr);
    net.reset();
    session.reset();
    g_main = nullptr;
    application.reset();
    g_core = nullptr;
    core.reset();
}

// EXPECT is used because ASSERT cannot return from a function with a result. An unknown name falls
// back to template id 0 instead of reading through null. Ids count up from 100, clear of the test
// map's first building with id 1.
uint32_t OrdersFixture::Place(const std::string& templateName, NetPoint cell, uint8_t owner) {
    const kaUnitTemplate* unitTemplate = application->GetUnitTemplates()->FindByName(templateName, false);
    EXPECT_NE(unitTemplate, nullptr) << templateName;
    clUnitCreateInfo info;
    info.owner = owner;
    info.unitId = nextId++;
    info.templateId = unitTemplate ? unitTemplate->id : 0;
    info.cell = cell;
    EXPECT_TRUE(session->CreateUnit(info)) << templateName;
    return info.unitId;
}

kaRenderableUnit& OrdersFixture::Unit(uint32_t id) {
    kaRenderableUnit* unit = session->FindUnit(id);
    EXPECT_NE(unit, nullptr) << id;
    return *unit;
}

void OrdersFixture::Select(std::initializer_list<uint32_t> ids) {
    session->ClearSelection();
    for (const uint32_t id : ids)
        session->SelectUnitById(id);
}

void OrdersFixture::HoldKey(uint32_t scanCode, bool down) {
    core->GetKeyboard()->OnKey(scanCode, down);
    core->GetKeyboard()->Update();
}

void OrdersFixture::DrawFrame() {
    ASSERT_EQ(device->BeginFrame(0), kDeviceOk);
    session->Render();
    device->EndFrame();
    ASSERT_TRUE(device->ReadPixels(pixels));
}

void OrdersFixture::SaveScreenshot(const std::string& name) {
    // The qualification is needed: inside the class the plain name finds this one-argument member,
    // not the namespace function.
    Tests::SaveScreenshot(name, pixels, kWidth, kHeight);
}

// The pixel position is written even when the result is false, which means it lies outside the
// 1024 x 768 window.
bool OrdersFixture::Project(const wkPoint3& point, float& px, float& py) const {
    const wkICamera* camera = device->GetCamera();
    const wkPoint3 at = wkProject(point, {0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)},
                                  camera->GetProjection(), camera->GetView(), wkMatrix{});
    px = at.x;
    py = at.y;
    return at.x >= 0 && at.y >= 0 && at.x < kWidth && at.y < kHeight;
}

// Averages a square of 2 * half + 1 pixels a side, nine for the default half of 1. Pixels off the
// window are left out of both sum and count, so an edge does not darken the mean.
OrdersFixture::Rgb OrdersFixture::ColourAt(const wkPoint3& point, int half) {
    float px = 0, py = 0;
    EXPECT_TRUE(Project(point, px, py));
    Rgb sum;
    int count = 0;
    for (int y = static_cast<int>(py) - half; y <= static_cast<int>(py) + half; ++y)
        for (int x = static_cast<int>(px) - half; x <= static_cast<int>(px) + half; ++x) {
            if (x < 0 || y < 0 || x >= static_cast<int>(kWidth) || y >= static_cast<int>(kHeight))
                continue;
            const size_t at = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
            sum.r += pixels[at];
            sum.g += pixels[at + 1];
            sum.b += pixels[at + 2];
            ++count;
        }
    return count ? Rgb{sum.r / count, sum.g / count, sum.b / count} : Rgb{};
}

void OrdersFixture::LookAt(float x, float z, float height) {
    wkICamera* camera = device->GetCamera();
    camera->SetAutoTilt(false);
    camera->SetAngles({1.3f, 0.0f}, 1);
    camera->SetPosition({x, height, z}, 0);
    camera->LookAt(x, z);
}

} // namespace Tests
