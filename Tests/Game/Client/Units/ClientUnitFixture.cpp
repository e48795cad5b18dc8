#include "ClientUnitFixture.h"

#include "Engine/Api/wkICore.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "ServerUnits.h"

namespace Tests {

namespace {

// The step codes of a move packet are nibbles; a code of 8 or more repeats the next one code - 5 times.
constexpr uint32_t kRunCode = 8;
constexpr uint32_t kRunBase = 5;

class NibbleReader {
public:
    explicit NibbleReader(kaNetPacket& packet) : packet(packet) {}
    uint32_t Next() {
        if (high) {
            byte = packet.ReadU8();
            high = false;
            return byte >> 4;
        }
        high = true;
        return byte & 0x0F;
    }

private:
    kaNetPacket& packet;
    uint8_t byte = 0;
    bool high = true;
};

} // namespace

void ApplyUnitMove(kaRenderableUnit& unit, kaNetPacket packet) {
    packet.ReadU32();
    const bool run = packet.ReadU8() != 0;
    const NetPoint at = packet.ReadPoint();
    const float speed = packet.ReadFloat();
    int32_t count = packet.ReadU16();
    const bool slow = packet.ReadU8() != 0;
    unit.ClearPath();
    if (!(unit.GetCell() == UnitCell{at.x, at.y})) {
        unit.SetSpeed(speed);
        unit.SetCellPoint({at.x, at.y});
    }
    unit.SetSlowMove(slow);
    NibbleReader codes(packet);
    while (count > 0) {
        const uint32_t code = codes.Next();
        if (code < kRunCode) {
            unit.StartPath(code, run);
            --count;
            continue;
        }
        const uint32_t direction = codes.Next();
        const int32_t repeat = static_cast<int32_t>(code - kRunBase);
        if (repeat > count)
            break;
        for (int32_t i = 0; i < repeat; ++i)
            unit.StartPath(direction, run);
        count -= repeat;
    }
}

void ApplyUnitStop(kaRenderableUnit& unit, kaNetPacket packet) {
    packet.ReadU32();
    const NetPoint at = packet.ReadPoint();
    if (!(unit.GetCell() == UnitCell{at.x, at.y}))
        unit.SetCellPoint({at.x, at.y});
    unit.StopMoving(1, false);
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
    core.reset();
    recording.reset();
    ServerTest::TearDown();
}

kaBaseUnit* ClientUnitFixture::FirstUnitOf(const TestClient& client) {
    for (const auto& received : client.Of(PackUnitCreate)) {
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
    return *static_cast<RecordingEntity*>(unit.GetModel());
}

void ClientUnitFixture::Order(const kaBaseUnit& unit, UnitCell goal) {
    good->MoveRequest(unit.GetId(), {goal.x, goal.y});
    applied = good->Received().size();
}

void ClientUnitFixture::TickAndDraw(kaRenderableUnit& unit) {
    Tick();
    const auto& received = good->Received();
    for (; applied < received.size(); ++applied) {
        kaNetPacket packet = received[applied].Packet();
        if (received[applied].type == PackUnitMove && kaNetPacket(packet).ReadU32() == unit.GetId())
            ApplyUnitMove(unit, packet);
        else if (received[applied].type == PackUnitStop && kaNetPacket(packet).ReadU32() == unit.GetId())
            ApplyUnitStop(unit, packet);
    }
    unit.Update(static_cast<float>(kTickSeconds));
}

} // namespace Tests
