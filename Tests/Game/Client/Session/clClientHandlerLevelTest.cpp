// The level start: the client's map of the login answer, the fog grids sized to it, and a map that does
// not load.
#include "Engine/Api/wkIMap.h"
#include "Engine/Api/wkIWorld.h"
#include "Tests/Game/Client/Session/clClientHandlerOrdersFixture.h"

namespace Tests {
namespace {

class Level : public OrdersFixture {};

TEST_F(Level, TheMapOfTheLoginAnswerIsLoadedAndTheLocalPlayersAreasFitIt) {
    ASSERT_NE(session->GetMap(), nullptr);
    ASSERT_NE(session->GetMap()->GetMap(), nullptr);
    EXPECT_EQ(session->GetMap()->GetMap()->GetSize().width, 192u);
    const FOWVisitedAreas& areas = *session->FindPlayer(kLocalSlot)->visitedAreas;
    EXPECT_GT(areas.GetRowLength(), 0u);
    EXPECT_GT(areas.GetRowCount(), 0u);
    EXPECT_TRUE(session->GetSelectedIds().IsEmpty());
}

TEST_F(Level, AMapThatDoesNotLoadFailsTheLevelStart) {
    session->SetMapFileName("nowhere.xml");
    EXPECT_FALSE(session->StartLevel(false));
    EXPECT_EQ(session->GetMap(), nullptr);
    session->Render(); // without a map the pass draws nothing
}

} // namespace
} // namespace Tests
