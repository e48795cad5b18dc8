/*
 * Gives MockMap its default behaviour through ON_CALL: ids count up, added units are listed and
 * moves are logged in the mock's public fields, where a test can look at them.
 */
#include "MockMap.h"

template class ::testing::NiceMock<Tests::MockMap>;
template class ::testing::NiceMock<Tests::MockEntity>;

namespace Tests {

MockMap::MockMap(uint32_t width, uint32_t height) {
    using ::testing::_;
    using ::testing::Invoke;
    using ::testing::Return;
    ON_CALL(*this, NewUnitId()).WillByDefault(Invoke([this] { return nextId++; }));
    // A unit added twice is listed once, and the second call still returns true.
    ON_CALL(*this, AddUnit(_)).WillByDefault(Invoke([this](wkIMapUnit& unit) {
        if (std::find(units.begin(), units.end(), &unit) == units.end())
            units.push_back(&unit);
        return true;
    }));
    ON_CALL(*this, RemoveUnit(_)).WillByDefault(Invoke([this](wkIMapUnit& unit) {
        units.erase(std::remove(units.begin(), units.end(), &unit), units.end());
    }));
    // Logs the cell that the unit itself reports during the call and ignores the cell argument.
    ON_CALL(*this, UnitMoved(_, _)).WillByDefault(Invoke([this](wkIMapUnit& unit, UnitCell) {
        moves.push_back(unit.GetCell());
    }));
    ON_CALL(*this, GetSize()).WillByDefault(Return(wkMapSize{width, height}));
}

MockMap::~MockMap() = default;

MockEntity::MockEntity() = default;

MockEntity::~MockEntity() = default;

} // namespace Tests
