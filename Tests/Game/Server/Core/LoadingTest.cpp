/*
 * Checks which files belong to a map and how the server's table links building meshes to unit
 * templates. One fixture writes its own table into a copy of the data folder and then makes the
 * server from it. The last test uses the shipped table and compares each entry with the template
 * catalogue.
 */
#include "Tests/Support/Simulation/SimulationTest.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Stockpile/Folders.h"
#include "Stockpile/Xml.h"

#include <fstream>
#include <sstream>

namespace Tests {
namespace {

TEST(MapFiles, AreTheMapsFilesByItsBaseNameAndItsScript) {
    EXPECT_EQ(svrServer::MapFiles("forest.xml", "forest.crs"),
              (std::vector<std::string>{"maps/forest.xml", "maps/forest.cm", "maps/forest.gm",
                                        "maps/forest.hm", "scripts/forest.crs"}));
    // Without a script the map's own files keep their places in the list.
    EXPECT_EQ(svrServer::MapFiles("bay", "")[1], "maps/bay.cm");
}

class Loading : public SimulationTest {
protected:
    // The table has to be written before the core and the server are made, so that they load this
    // one.
    void Load(const std::string& buildings) {
        data.Write("game/buildings.xml", buildings);
        core = data.MakeCore();
        core->GetTimer()->Hold();
        ASSERT_NE(MakeServer(), nullptr);
    }
    DataCopy data;
};

TEST_F(Loading, TheBuildingsTableMapsMeshesToTemplates) {
    // One complete entry, one without a type, one without a mesh and one under another tag.
    Load("<root><building mesh='cottage' type='Cottage'/><building mesh='shed'/><building type='Lost'/>"
         "<tree mesh='oak'/></root>");
    // The marker tells an empty type that was written from a string left alone: shed is known but
    // has no type, oak is not a building and must not touch the output.
    std::string type = "unchanged";
    EXPECT_TRUE(Server().FindBuildingType("cottage", type));
    EXPECT_EQ(type, "Cottage");
    EXPECT_TRUE(Server().FindBuildingType("shed", type));
    EXPECT_EQ(type, "");
    type = "unchanged";
    EXPECT_FALSE(Server().FindBuildingType("oak", type));
    EXPECT_EQ(type, "unchanged");
    EXPECT_TRUE(Server().IsKnownBuilding("shed"));
    // The key is the mesh, not the type, and capitals count: cottage is in the table, Cottage is
    // only its type.
    EXPECT_FALSE(Server().IsKnownBuilding("Cottage"));
}

// The population spawner makes a building unit of every map object whose mesh the table names, but only
// when the template exists; one the catalogue lacks leaves that building out of the game.
TEST_F(SimulationTest, EveryShippedBuildingBecomesATemplateOfTheBuildingKind) {
    ASSERT_NE(MakeServer(), nullptr);
    std::ifstream file(Folders::DataFolder() / "game/buildings.xml");
    std::stringstream text;
    text << file.rdbuf();
    const Xml::Document document = Xml::Document::Parse(text.str(), "game/buildings.xml");
    ASSERT_TRUE(document);
    uint32_t buildings = 0;
    for (Xml::Element building : document.Root().Children("building")) {
        const std::string mesh = building.Attr<std::string>("mesh");
        SCOPED_TRACE(mesh);
        std::string type;
        ASSERT_TRUE(Server().FindBuildingType(mesh, type));
        const kaUnitTemplate* unitTemplate = Server().GetUnitTemplates()->FindByName(type, false);
        ASSERT_NE(unitTemplate, nullptr) << type;
        EXPECT_EQ(unitTemplate->behaviour, "building");
        ++buildings;
    }
    // A table without buildings would skip the loop and pass unnoticed.
    EXPECT_GT(buildings, 0u);
}

} // namespace
} // namespace Tests
