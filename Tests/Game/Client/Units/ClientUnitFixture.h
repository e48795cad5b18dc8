// Client units on the real engine beside a real server on the test map: the server decides, its
// packets reach the client units as the program's network client hands them over at each tick, and
// the test turns the ticks and the client's frames itself.
#pragma once

#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "RecordingWorld.h"
#include "Tests/Support/Server/ServerTest.h"

#include <memory>
#include <vector>

namespace Tests {

class ClientUnitFixture : public ServerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The first unit that the server created for the player.
    kaBaseUnit* FirstUnitOf(const TestClient& client);
    // A client unit for the server's unit, placed as the unit-create packet places it.
    std::unique_ptr<kaRenderableUnit> ClientOf(const kaBaseUnit& unit);
    std::unique_ptr<kaRenderableUnit> Make(const std::string& templateName, UnitCell cell);
    // The model that the world made for the unit's body.
    RecordingEntity& ModelOf(const kaRenderableUnit& unit);
    void Order(const kaBaseUnit& unit, UnitCell goal);
    // One server tick; the movement packets of the tick reach the unit, then one frame of a tick's length.
    void TickAndDraw(kaRenderableUnit& unit);

    TestClient* good = nullptr;
    TestClient* evil = nullptr;
    wkIWorld* world = nullptr;
    std::unique_ptr<RecordingWorld> recording;
    std::unique_ptr<RecordingCore> core;
    std::unique_ptr<kaUnitTemplateManager> templates;

private:
    size_t applied = 0;
};

// What the program's network client does with a unit's movement packets.
void ApplyUnitMove(kaRenderableUnit& unit, kaNetPacket packet);
void ApplyUnitStop(kaRenderableUnit& unit, kaNetPacket packet);

} // namespace Tests
