// The unit commands on a real server on the test map: the shipped units, a building of the map taken
// by a side, and the packets every player receives. The ticks are turned by the test.
#pragma once

#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Support/Simulation/UnitsTest.h"

#include <string>

namespace Tests {

class CommandTest : public UnitsTest {
protected:
    // The counting house of the block at (38, 38): cells 42..51 x 42..49; the street east of it.
    static constexpr UnitCell kBesideHall{54, 45};

    CommandTest() = default;
    explicit CommandTest(const MoreTemplates& more) : UnitsTest(more) {}

    // The counting house that the map placed, as a building of that template for the owner.
    kaServerUnit& Hall(const char* templateName, svrPlayer& owner);
    // A neutral player in slot 0, which the conversions hand their units to.
    ListeningPlayer& AddNeutralPlayer();
    // Puts the influence of that name from the shipped catalogue on the unit.
    void Inflict(kaServerUnit& unit, const char* influence);
    // Puts the unit inside the container, as a finished entry does.
    void PutInside(kaServerUnit& unit, kaServerUnit& container);
    // Whether the unit of that id has left the game.
    bool IsGone(uint32_t id) const { return Unit(id) == nullptr; }
    uint32_t Count(const ListeningPlayer& player, PacketType type) const {
        return static_cast<uint32_t>(player.Of(type).size());
    }
    // The u32 that opens each packet of that type: the unit id of most unit packets.
    std::vector<uint32_t> FirstFields(const ListeningPlayer& player, PacketType type) const;
};

} // namespace Tests
