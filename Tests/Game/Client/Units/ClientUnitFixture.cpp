/*
 * Lets tests follow a server's unit on the client side without drawing it. SetUp starts a game
 * with two joined clients, then wraps the client's map and core in recorders that the renderable
 * units are built on. A test takes a server unit, makes its client twin, orders a move and calls
 * TickAndDraw, which feeds the twin the packets the good client received.
 */
#include "ClientUnitFixture.h"

#include "Engine/Api/wkICore.h"
#include "Game/Client/Units/kaUnitMovePacket.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "ServerUnits.h"

namespace Tests {

// The packet is a copy, so the caller's read position stays put. The id must be read first, as the
// rest is handed on from there.
void ApplyUnitMove(kaRenderableUnit& unit, kaNetPacket packet) {
    const uint32_t id = packet.ReadU32();
    ApplyUnitMovePacket(unit, id, packet);
}

void ApplyUnitStop(kaRenderableUnit& unit, kaNetPacket packet) {
    packet.ReadU32();
    ApplyUnitStopPacket(unit, packet);
}

void ClientUnitFixture::SetUp() {
    ServerTest::SetUp();
    good = &Join("Good", std::nullopt, kLoopbackAddress);
    evil = &Join("Evil");
    good->StartGameRequest();
    Tick();
    StartGame();
    world = Core().LoadClientMap("test.xml");
    ASSERT_NE(world, nullptr);
    recording = std::make_unique<RecordingWorld>(*world);
    core = std::make_unique<RecordingCore>(Core(), *recording);
    templates = std::make_unique<kaUnitTemplateManager>(&Core());
    ASSERT_TRUE(templates->Load());
}

void ClientUnitFixture::TearDown() {
    // The world's entities go with the core; the units must have given theirs back before.
    templates.reset();
    // The reverse of SetUp: the core was built over the recording world, so it goes first.
    core.reset();
    recording.reset();
    ServerTest::TearDown();
}

kaBaseUnit* ClientUnitFixture::FirstUnitOf(const TestClient& client) {
    for (const auto& received : client.Of(PackUnitCreate)) {
        // A creation packet opens with the owner's id in one byte, followed by the unit's id.
        kaNetPacket packet = received.Packet();
        if (packet.ReadU8() == client.GetId())
            return ServerUnitById(Server(), packet.ReadU32());
    }
    return nullptr;
}

std::unique_ptr<kaRenderableUnit> ClientUnitFixture::ClientOf(const kaBaseUnit& unit) {
    auto client =
        std::make_unique<kaRenderableUnit>(templates->FindById(unit.GetTemplate()->id), core.get(), nullptr);
    client->SetOwner(unit.GetOwner());
    client->SetSide(unit.GetSide());
    // TickAndDraw matches packets by this id, so the twin must carry the server's.
    client->SetId(unit.GetId());
    client->SetDirection(unit.GetDirection());
    client->SetCellPoint(unit.GetCell());
    client->SetMap(world->GetMap());
    return client;
}

std::unique_ptr<kaRenderableUnit> ClientUnitFixture::Make(const std::string& templateName, UnitCell cell) {
    auto unit =
        std::make_unique<kaRenderableUnit>(templates->FindByName(templateName, false), core.get(), nullptr);
    unit->SetCellPoint(cell);
    unit->SetMap(world->GetMap());
    return unit;
}

RecordingEntity& ClientUnitFixture::ModelOf(const kaRenderableUnit& unit) {
    // Valid only for units built on the recording core, as ClientOf and Make do.
    return *static_cast<RecordingEntity*>(unit.GetModel());
}

void ClientUnitFixture::Order(const kaBaseUnit& unit, UnitCell goal) {
    good->MoveRequest(unit.GetId(), {goal.x, goal.y});
    // Everything received up to now is skipped, so the next TickAndDraw starts with the packets
    // that follow.
    applied = good->Received().size();
}

void ClientUnitFixture::TickAndDraw(kaRenderableUnit& unit) {
    Tick();
    const auto& received = good->Received();
    for (; applied < received.size(); ++applied) {
        kaNetPacket packet = received[applied].Packet();
        // The id is read from a temporary copy, because ApplyUnitMove reads it again from the
        // start.
        if (received[applied].type == PackUnitMove && kaNetPacket(packet).ReadU32() == unit.GetId())
            ApplyUnitMove(unit, packet);
        else if (received[applied].type == PackUnitStop && kaNetPacket(packet).ReadU32() == unit.GetId())
            ApplyUnitStop(unit, packet);
    }
    unit.Update(static_cast<float>(kTickSeconds));
}

} // namespace Tests
