// The map and scene entity as a unit sees them. The unit operations of MockMap default to a small
// registry (ids from 1 up, a fixed size, the units it holds and the moves it was told), so that a test
// sets expectations only on what it is about.
#pragma once

#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIMap.h"
#include "Engine/Api/wkIMapUnit.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

namespace Tests {

// Only NewUnitId, AddUnit, RemoveUnit, UnitMoved and GetSize get a default from the constructor.
// The other methods fall back on what gMock returns for their type: false, zero, null or a
// default-constructed value, and nothing at all for a reference.
class MockMap : public wkIMap {
public:
    // Out of line, and the nice form instantiated once in MockMap.cpp, so that each test file does not
    // build the machinery of every mocked method again.
    MockMap(uint32_t width = 64, uint32_t height = 64);
    ~MockMap() override;

    // Compares addresses, so it asks for this very object and not for one that is equal to it.
    bool Holds(const wkIMapUnit& unit) const {
        return std::find(units.begin(), units.end(), &unit) != units.end();
    }

    // Kept by the default AddUnit and RemoveUnit. The pointers are not owned, so a unit that is
    // destroyed without RemoveUnit leaves a dangling entry.
    std::vector<wkIMapUnit*> units;
    // The cell of every move that was reported, in order.
    std::vector<UnitCell> moves;
    // The id that the default NewUnitId hands out next before counting up; a test may set it to
    // choose the number.
    uint32_t nextId = 1;

    // An EXPECT_CALL without an action still runs the default of these first four methods. One
    // with its own action replaces it, and then nextId, units or moves no longer follow the calls.
    MOCK_METHOD(uint32_t, NewUnitId, (), (override));
    MOCK_METHOD(bool, AddUnit, (wkIMapUnit&), (override));
    MOCK_METHOD(void, RemoveUnit, (wkIMapUnit&), (override));
    MOCK_METHOD(void, UnitMoved, (wkIMapUnit&, UnitCell), (override));
    MOCK_METHOD(void, RemoveEntity, (uint32_t), (override));
    MOCK_METHOD(wkMapSize, GetSize, (), (const, override));
    // False unless a test says otherwise, so no cell is blocked at first.
    MOCK_METHOD(bool, IsCellBlocked, (int32_t, int32_t), (const, override));
    MOCK_METHOD(wkIMapUnit*, IsAreaOccupied, (UnitCell, UnitCell, bool), (const, override));
    MOCK_METHOD(wkIMapUnit*, FindUnitAt, (wkIMapUnit&, UnitCell), (const, override));
    // The result travels through the vector, which stays as the caller passed it unless an action
    // such as SetArgReferee<2> fills it.
    MOCK_METHOD(void, GetUnitsNear, (wkIMapUnit&, UnitCell, std::vector<wkIMapUnit*>&, uint32_t),
                (const, override));
    MOCK_METHOD(void, GetSectorUnits, (std::vector<wkIMapUnit*>&, int32_t, int32_t), (const, override));
    MOCK_METHOD(float, GetHeight, (int32_t, int32_t), (const, override));
    MOCK_METHOD(float, GetHeightAt, (float, float), (const, override));
    MOCK_METHOD(wkIMapUnit*, FindNearUnit, (wkIMapUnit&, const wkUnitFilter&), (const, override));
    // A useful answer has two parts: Return(true) alone leaves the cell untouched, so combine it
    // with SetArgReferee<3> in a DoAll.
    MOCK_METHOD(bool, FindTargetCell, (wkIMapUnit&, const wkUnitFilter&, float, UnitCell&),
                (const, override));
    // Fails by default. A test that makes it succeed should also prepare GetPlannedPath if the
    // code goes on to fetch the path.
    MOCK_METHOD(bool, PlanPath, (wkIMapUnit&, UnitCell, uint32_t, uint32_t), (override));
    MOCK_METHOD(bool, PlanPathToUnit, (wkIMapUnit&, wkIMapUnit&, uint32_t), (override));
    // gMock has no built-in value for a reference, so a call without an action is an error at run
    // time. Give it ReturnRef with a vector that outlives the call; GetEntities and GetScriptName
    // need the same.
    MOCK_METHOD(const std::vector<uint8_t>&, GetPlannedPath, (), (const, override));
    MOCK_METHOD(bool, FindRoadNetwork, (const std::string&, uint32_t&), (const, override));
    MOCK_METHOD(bool, FindStartNode, (uint32_t, int32_t, int32_t&, UnitCell), (override));
    // Zero by default, as for the other int32_t results, so a test that needs a different or
    // negative index must set it.
    MOCK_METHOD(int32_t, FindNearestNode, (uint32_t, int32_t, int32_t), (const, override));
    MOCK_METHOD(bool, FindDirectionalNode, (uint32_t, UnitCell, uint32_t, int32_t&), (const, override));
    MOCK_METHOD(UnitCell, GetNodeCell, (int32_t), (const, override));
    MOCK_METHOD(bool, GetNextNode, (int32_t, int32_t&), (override));
    MOCK_METHOD(int32_t, GetNodeNeighbour, (int32_t, uint32_t), (const, override));
    // Five outputs behind one bool, arguments 1 to 5; those that no action sets keep the caller's
    // values.
    MOCK_METHOD(bool, GetSpawnEntry,
                (uint32_t, std::string&, std::string&, std::string&, int32_t&, uint32_t&), (const, override));
    MOCK_METHOD(bool, GetEventValue, (const std::string&, int32_t&), (const, override));
    MOCK_METHOD(uint32_t, GetObjectCount, (), (const, override));
    MOCK_METHOD(bool, GetObjectType, (uint32_t, int32_t&), (const, override));
    MOCK_METHOD(int32_t, FindNextObject, (int32_t, int32_t), (const, override));
    MOCK_METHOD(bool, GetObjectProperty, (uint32_t, uint32_t, std::string&, std::string&), (const, override));
    // The text is a pointer, unlike the two cells: use SetArgPointee<3> for it, and only where the
    // caller does not pass null.
    MOCK_METHOD(bool, GetObjectArea, (uint32_t, UnitCell&, UnitCell&, std::string*), (const, override));
    MOCK_METHOD(int32_t, FindArea, (const std::string&), (const, override));
    MOCK_METHOD(bool, GetAreaRect, (int32_t, UnitCell&, UnitCell&, std::string*), (const, override));
    MOCK_METHOD(wkIMapUnit*, IsPlaceBlocked, (UnitCell, UnitCell, bool), (const, override));
    MOCK_METHOD(wkIEntity*, GetObjectById, (uint32_t), (const, override));
    MOCK_METHOD(const std::vector<wkIEntity*>&, GetEntities, (), (const, override));
    MOCK_METHOD(void, Update, (float), (override));
    MOCK_METHOD(const std::string&, GetScriptName, (), (const, override));
    MOCK_METHOD(void, Serialize, (wkIStream&), (override));
    // Merely records the call. The mock is not destroyed by it, so the test still owns the object.
    MOCK_METHOD(void, Release, (), (override));
    MOCK_METHOD(uint32_t, NewEntityId, (), (override));
};

// Holds no state and sets no defaults, unlike MockMap. Attach does not make GetUnit return the
// unit, and SetCell or SetPosition do not change what the getters give, so a test scripts each
// answer that it relies on.
class MockEntity : public wkIEntity {
public:
    MockEntity();
    ~MockEntity() override;
    MOCK_METHOD(uint32_t, GetId, (), (const, override));
    MOCK_METHOD(wkIMap*, GetMap, (), (const, override));
    MOCK_METHOD(UnitCell, GetCell, (), (const, override));
    MOCK_METHOD(wkBox, GetBoundingBox, (bool), (const, override));
    MOCK_METHOD(void, Attach, (wkIMapUnit*), (override));
    MOCK_METHOD(void, Detach, (), (override));
    MOCK_METHOD(wkIMapUnit*, GetUnit, (), (const, override));
    // Returns a reference, so this and GetMeshName need a ReturnRef before the code under test
    // calls them.
    MOCK_METHOD(const std::string&, GetUnitName, (), (const, override));
    MOCK_METHOD(const std::string&, GetMeshName, (), (const, override));
    MOCK_METHOD(void, Release, (), (override));
    MOCK_METHOD(void, SetId, (uint32_t), (override));
    MOCK_METHOD(void, AttachToMap, (wkIMap*), (override));
    MOCK_METHOD(wkEntityKind, GetKind, (), (const, override));
    MOCK_METHOD(void, SetCell, (UnitCell), (override));
    MOCK_METHOD(void, SetLocalPosition, (const wkPoint3&), (override));
    MOCK_METHOD(wkPoint3, GetPosition, (), (const, override));
    MOCK_METHOD(void, SetPosition, (const wkPoint3&), (override));
    MOCK_METHOD(float, GetYaw, (), (const, override));
    MOCK_METHOD(void, SetYaw, (float), (override));
    MOCK_METHOD(void, SetScale, (const wkPoint3&), (override));
    MOCK_METHOD(wkMatrix, GetWorldMatrix, (), (const, override));
    MOCK_METHOD(void, SetWorldMatrix, (const wkMatrix&), (override));
    MOCK_METHOD(void, SetProperty, (uint32_t, int32_t), (override));
    MOCK_METHOD(int32_t, GetProperty, (uint32_t), (const, override));
    MOCK_METHOD(void, SetColour, (const wkTint&), (override));
    MOCK_METHOD(wkTint, GetColour, (), (const, override));
    MOCK_METHOD(void, SetMaterial, (wkIMaterial*), (override));
    MOCK_METHOD(void, Render, (), (override));
    MOCK_METHOD(int32_t, FindAnimation, (const std::string&), (const, override));
    MOCK_METHOD(float, GetAnimationLength, (const std::string&), (const, override));
    MOCK_METHOD(float, GetAnimationSpeed, (), (const, override));
    MOCK_METHOD(void, SetAnimationSpeed, (float), (override));
    MOCK_METHOD(void, Play, (const std::string&, float, float), (override));
    MOCK_METHOD(void, PlayOnce, (const std::string&, float, float, float, float, const std::string&),
                (override));
    MOCK_METHOD(int32_t, FindBone, (const std::string&), (const, override));
    MOCK_METHOD(wkMatrix, GetBoneMatrix, (int32_t), (const, override));
};

} // namespace Tests

// Stops each including file from instantiating the nice mocks itself, so a test program has to
// link MockMap.cpp. Other wrappers, such as StrictMock, are not covered and are built where they
// are used.
extern template class ::testing::NiceMock<Tests::MockMap>;
extern template class ::testing::NiceMock<Tests::MockEntity>;
