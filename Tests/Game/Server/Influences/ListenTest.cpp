#include "Tests/Game/Server/Influences/InfluencesTest.h"

#include "Game/Server/Units/kaServerUnit.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

class Listen : public InfluencesTest {
protected:
    kaServerUnit& civilian = Place("CivilianMan", *good, {60, 70});
};

TEST_F(Listen, AWalkerStopsToListenUntilTheTimeIsUp) {
    Move(*good, civilian, {90, 70});
    Tick(3);
    ASSERT_TRUE(civilian.IsMoving());
    const UnitCell stopped = civilian.GetCell();
    ASSERT_TRUE(Put(civilian, "Listen", true)); // its time runs on a carried item too
    EXPECT_EQ(civilian.GetState(), StateListening);
    Tick(70);
    EXPECT_EQ(civilian.GetState(), StateListening);
    EXPECT_EQ(civilian.GetCell(), stopped);
    Tick(15); // past the shipped eight seconds; a civilian then roams on by itself
    EXPECT_NE(civilian.GetState(), StateListening);
    EXPECT_FALSE(civilian.HasInfluence("Listen"));
}

} // namespace
} // namespace Tests
