/*
 * Turns the server's move and stop packets into calls on the client unit. A move drops the old
 * path, puts the unit on the packet's cell if it stands elsewhere, then unpacks the step codes
 * into one StartPath call per step. The fields must be read in the order in which they were
 * packed, because each read advances the packet.
 */
#include "Game/Client/Units/kaUnitMovePacket.h"

#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Stockpile/Log.h"

namespace {

constexpr uint32_t kDirections = 8;
// A step code of kDirections or more repeats the next code (code - kRunOffset) times.
constexpr uint32_t kRunOffset = 5;
constexpr uint32_t kStopFlag = 1;

// The steps of a move packet: 4-bit codes, high nibble first.
class StepCodes {
public:
    explicit StepCodes(kaNetPacket& packet) : packet(packet) {}
    uint32_t Next() {
        // A byte is fetched only for its high nibble, so an odd number of codes still consumes the
        // whole last byte.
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

bool ApplyUnitMovePacket(kaRenderableUnit& unit, uint32_t id, kaNetPacket& packet) {
    const bool running = packet.ReadU8() != 0;
    const NetPoint cell = packet.ReadPoint();
    const float speed = packet.ReadFloat();
    uint32_t remaining = packet.ReadU16();
    const bool slow = packet.ReadU8() != 0;
    unit.ClearPath();
    const UnitCell at = unit.GetCell();
    if (at.x != cell.x || at.y != cell.y) {
        SC_LOG(app, Debug) << "Unit (" << id << ") teleport:  " << at.x << ", " << at.y << " => " << cell.x
                           << ", " << cell.y << ", " << unit.GetState();
        unit.SetSpeed(speed);
        unit.SetCellPoint({cell.x, cell.y});
    }
    unit.SetSlowMove(slow);
    StepCodes codes(packet);
    while (remaining > 0) {
        uint32_t code = codes.Next();
        uint32_t repeat = 1;
        if (code >= kDirections) {
            // The byte 0xA2 gives code 10, hence 10 - 5 = 5 steps, in direction 2.
            repeat = code - kRunOffset;
            if (repeat > remaining)
                break;
            code = codes.Next();
            // Steps begun before the bad code stay applied.
            if (code >= kDirections)
                return false;
        }
        for (uint32_t i = 0; i < repeat; ++i)
            unit.StartPath(code, running);
        remaining -= repeat;
    }
    return true;
}

void ApplyUnitStopPacket(kaRenderableUnit& unit, kaNetPacket& packet) {
    const NetPoint cell = packet.ReadPoint();
    if (unit.GetCell() != UnitCell{cell.x, cell.y})
        unit.SetCellPoint({cell.x, cell.y});
    unit.StopMoving(kStopFlag, false);
}
