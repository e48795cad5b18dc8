/*
 * Builds a small running game for each test and takes it down again: the constructor sets the
 * globals, starts the application and loads the test map for two players, and the helpers then add
 * units and move time on.
 */
#include "SessionFixture.h"

#include "Game/Client/App/WinMain.h"
#include "Stockpile/Folders.h"

namespace Tests {

SessionTest::SessionTest() : core({Folders::DataFolder(), Folders::UserFolder()}) {
    g_core = &core;
    core.GetTimer()->Hold();
    application = std::make_unique<clMain>("");
    g_main = application.get();
    // EXPECT and not ASSERT, whose return statement cannot stand in a constructor.
    EXPECT_TRUE(application->CreateClientObjects(*core.GetGraphicsDevice(), false));
    EXPECT_TRUE(application->PreloadResources());
    clClientHandler& session = Session();
    session.SetLocalSlot(kGood);
    session.AddPlayer(kGood, 1, "Ada", 0);
    session.AddPlayer(kEvil, 2, "Bo", 0);
    session.SetMapFileName("test.xml");
    EXPECT_TRUE(session.StartLevel(false));
}

SessionTest::~SessionTest() {
    // The application goes while both globals are still set; core is a member and outlives this
    // body.
    application.reset();
    g_main = nullptr;
    g_core = nullptr;
}

kaRenderableUnit& SessionTest::Create(uint8_t owner, uint32_t id, uint32_t templateId, UnitCell cell,
                                      int32_t containerId) {
    clUnitCreateInfo info;
    info.owner = owner;
    info.unitId = id;
    info.templateId = templateId;
    info.cell = {cell.x, cell.y};
    info.health = 100;
    info.containerId = containerId;
    EXPECT_TRUE(Session().CreateUnit(info));
    kaRenderableUnit* unit = Session().FindUnit(id);
    EXPECT_NE(unit, nullptr);
    return *unit;
}

void SessionTest::Frame(double seconds) {
    // The clock moves first, so both updates see the new time; Frame(0) updates without time
    // passing.
    core.GetTimer()->Advance(seconds);
    application->Update();
    Session().Update();
}

} // namespace Tests
