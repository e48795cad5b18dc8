#include "Tests/Game/Server/Core/ServerFixture.h"

namespace Tests {
namespace {

TEST(MapFiles, AreTheMapsFilesByItsBaseNameAndItsScript) {
    EXPECT_EQ(svrServer::MapFiles("forest.xml", "forest.crs"),
              (std::vector<std::string>{"maps/forest.xml", "maps/forest.cm", "maps/forest.gm",
                                        "maps/forest.hm", "scripts/forest.crs"}));
    EXPECT_EQ(svrServer::MapFiles("bay", "")[1], "maps/bay.cm");
}

class Loading : public ServerTest {
protected:
    void Load(const std::string& buildings) {
        data.Write("game/buildings.xml", buildings);
        core = data.MakeCore();
        core->GetTimer()->Hold();
        ASSERT_NE(MakeServer(), nullptr);
    }
    DataCopy data;
};

TEST_F(Loading, TheBuildingsTableMapsMeshesToTemplates) {
    Load("<root><building mesh='cottage' type='Cottage'/><building mesh='shed'/><building type='Lost'/>"
         "<tree mesh='oak'/></root>");
    std::string type = "unchanged";
    EXPECT_TRUE(Server().FindBuildingType("cottage", type));
    EXPECT_EQ(type, "Cottage");
    EXPECT_TRUE(Server().FindBuildingType("shed", type));
    EXPECT_EQ(type, "");
    type = "unchanged";
    EXPECT_FALSE(Server().FindBuildingType("oak", type));
    EXPECT_EQ(type, "unchanged");
    EXPECT_TRUE(Server().IsKnownBuilding("shed"));
    EXPECT_FALSE(Server().IsKnownBuilding("Cottage"));
}

} // namespace
} // namespace Tests
