// The drawing pass on the real engine: selection circles and bars in the owner's colour, an enemy
// that walks into the fog leaving the selection, and the sight each unit holds in the fog grid.
#include "Engine/Api/wkDrawMath.h"
#include "Engine/Api/wkIEntity.h"
#include "Game/Client/Overlay/clBuildingSelector.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Stockpile/Folders.h"
#include "Tests/Game/Client/Session/clClientHandlerOrdersFixture.h"
#include "Tests/Support/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Tests {
namespace {

int Difference(const OrdersFixture::Rgb& a, const OrdersFixture::Rgb& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// A lawn of the test map's south-east block, away from buildings.
constexpr NetPoint kLawn{60, 120};

// The counting house, the test map's first placed building, and the template it is acquired as.
constexpr uint32_t kCountingHouse = 1;
constexpr uint32_t kNeutralBuilding = 250;

class Render : public OrdersFixture {
protected:
    wkPoint3 Feet(uint32_t id) { return Unit(id).GetEntityPosition(); }
    const wkIEntity& OwnCountingHouse() {
        EXPECT_TRUE(session->AttachUnit(kLocalSlot, kNeutralBuilding, kCountingHouse, 100));
        return *Unit(kCountingHouse).GetModel();
    }
};

TEST_F(Render, ASelectedUnitStandsInARingOfItsOwnersColourUnderItsBar) {
    const uint32_t a = Place("Soldier", kLawn);
    const wkPoint3 feet = Feet(a);
    LookAt(feet.x, feet.z, 120.0f);
    session->ShowHealthBars(false);
    DrawFrame();
    // The ring lies 0.74 to 0.97 of the half size (5 for a soldier) from the unit's middle.
    const wkPoint3 ring{feet.x + 4.3f, feet.y + 1.1f, feet.z};
    // A full bar, 3 above the model's box, fills its whole width.
    const wkBox box = Unit(a).GetModel()->GetBoundingBox(false);
    const wkPoint3 bar{feet.x - 1.5f, feet.y + box.max.y - box.min.y + 3.0f, feet.z};
    const Rgb before = ColourAt(ring), barBefore = ColourAt(bar);
    Select({a});
    session->ShowHealthBars(true);
    DrawFrame();
    SaveScreenshot("selection_ring_and_bar");
    const Rgb after = ColourAt(ring), barAfter = ColourAt(bar);
    EXPECT_GT(Difference(after, before), 60) << "the ring";
    // Slot 1 is orange: much red, some green, no blue.
    EXPECT_GT(after.r, after.b + 60);
    EXPECT_GT(Difference(barAfter, barBefore), 60) << "the bar";
    EXPECT_GT(barAfter.r, barAfter.b + 60);
}

TEST_F(Render, PlayerColoursAreTheSlotsDefaultsOrTheServersMadeOpaque) {
    EXPECT_EQ(session->GetPlayerColour(false, kLocalSlot), 0xFFFF7F00u);
    EXPECT_EQ(session->GetPlayerColour(true, kLocalSlot), 0xFFFF7F40u);
    EXPECT_EQ(session->GetPlayerColour(false, 9), 0xFFFFFFFFu) << "an empty slot";
    // A map's colour comes as RGB.
    session->SetPlayerColour(0x87CEEB, kLocalSlot);
    EXPECT_EQ(session->GetPlayerColour(false, kLocalSlot), 0xFF87CEEBu);
    session->SetPlayerColour(0x80102030, kOtherSlot);
    EXPECT_EQ(session->GetPlayerColour(true, kOtherSlot), 0x80102030u) << "an alpha of its own stays";
}

TEST_F(Render, AnEnemyInTheFogLeavesTheSelectionInTheSameFrame) {
    ASSERT_TRUE(session->IsFogEnabled());
    const uint32_t enemy = Place("Thug", kLawn, kOtherSlot);
    Select({enemy});
    ASSERT_EQ(session->GetSelectedIds().GetCount(), 1u);
    DrawFrame();
    EXPECT_EQ(session->GetSelectedIds().GetCount(), 0u) << "no own unit sees it";
    EXPECT_FALSE(Unit(enemy).IsSelected());
}

TEST_F(Render, AnOwnUnitIsNeverHiddenByTheFog) {
    const uint32_t own = Place("Soldier", kLawn);
    Unit(own).GetModel()->SetProperty(kEntityFogged, 1);
    DrawFrame();
    EXPECT_EQ(Unit(own).GetModel()->GetProperty(kEntityFogged), 0);
}

TEST_F(Render, AUnitThatMovesTakesAwayExactlyTheSightItHeld) {
    // Two discs of 8 cells overlap between the units; the first then sees twice as far from elsewhere.
    const uint32_t a = Place("Soldier", {48, 48}), b = Place("Soldier", {64, 48});
    Unit(a).SetViewRange(8);
    Unit(b).SetViewRange(8);
    DrawFrame();
    ASSERT_EQ(session->GetVisibility(48, 56), 2);
    Unit(a).SetViewRange(16);
    Unit(a).SetCell(120, 120);
    DrawFrame();
    EXPECT_EQ(session->GetVisibility(48, 56), 1) << "the second unit's disc stays";
    EXPECT_EQ(session->GetVisibility(48, 64), 1);
    EXPECT_EQ(session->GetVisibility(48, 48), 0);
    EXPECT_EQ(session->GetVisibility(120, 120), 1);
}

TEST_F(Render, AUnitInsideAnotherHoldsNoSight) {
    const uint32_t a = Place("Soldier", {48, 48});
    Unit(a).SetContainerId(7);
    DrawFrame();
    EXPECT_EQ(session->GetVisibility(48, 48), 0);
}

TEST_F(Render, ASelectedBuildingIsMarkedAtItsCornersAndGetsNoRing) {
    const wkIEntity& model = OwnCountingHouse();
    const wkBox box = model.GetBoundingBox(false);
    const wkPoint3 size{box.max.x - box.min.x, box.max.y - box.min.y, box.max.z - box.min.z};
    const wkPoint3 at = model.GetPosition();
    LookAt(at.x, at.z - 60.0f, 260.0f);
    // Halfway along an upper corner piece's first arm, a little off the roof's edge.
    const wkPoint3 arm =
        wkTransformCoord({3.0f, 0.0f, 0.3f}, clBuildingSelector::PieceMatrix(2, size, at, model.GetYaw()));
    DrawFrame();
    const Rgb before = ColourAt(arm);
    Select({kCountingHouse});
    DrawFrame();
    SaveScreenshot("building_marker");
    const Rgb after = ColourAt(arm);
    EXPECT_GT(Difference(after, before), 40) << "the marker";
    EXPECT_GT(after.r, after.b + 40) << "in the owner's orange";
}

TEST_F(Render, AnOwnBuildingIsLabelledWithItsOccupancyAndProgressAndAnotherOnlyWhileTheKeyIsHeld) {
    const wkIEntity& model = OwnCountingHouse();
    kaRenderableUnit& house = Unit(kCountingHouse);
    const wkPoint3 at = model.GetPosition();
    LookAt(at.x, at.z - 60.0f, 260.0f);
    house.SetWorking(true);
    house.progressFraction = 0.25f;
    house.SetOwner(kOtherSlot);
    DrawFrame();
    EXPECT_TRUE(session->GetBuildingLabels().empty()) << "another player's building";
    session->ShowAllBuildingLabels(true);
    DrawFrame();
    ASSERT_EQ(session->GetBuildingLabels().size(), 1u);
    EXPECT_EQ(session->GetBuildingLabels()[0].text, "Town house");
    EXPECT_GT(session->GetBuildingLabels()[0].progress, 1.0f) << "another's work shows no progress bar";

    session->ShowAllBuildingLabels(false);
    house.SetOwner(kLocalSlot);
    house.AddInsideUnit(500);
    house.AddInsideUnit(501);
    DrawFrame();
    ASSERT_EQ(session->GetBuildingLabels().size(), 1u);
    const clBuildingLabel& label = session->GetBuildingLabels()[0];
    EXPECT_EQ(label.text, "Town house 2/" + std::to_string(house.GetTemplate()->containerNum));
    EXPECT_FLOAT_EQ(label.progress, 0.25f);
    EXPECT_EQ(label.alpha, 1.0f);
    EXPECT_GT(label.textWidth, 0u);
}

TEST_F(Render, TheCameraTextStandsBelowTheResourceBarAndTheHintBoxes) {
    // The head-up display's resource bar and the hint boxes under it cover the top 232 rows of a
    // 1024 x 768 window.
    constexpr uint32_t kHintBoxBottom = 232;
    LookAt(kLawn.x * 10.0f, kLawn.y * 10.0f, 260.0f);
    DrawFrame();
    const std::vector<uint8_t> without = Picture();
    session->ToggleCameraPosition();
    DrawFrame();
    uint32_t top = kHeight;
    for (uint32_t y = 0; y < kHeight && top == kHeight; ++y)
        for (size_t at = y * kWidth * 4; at < (y + 1) * kWidth * 4; ++at)
            if (Picture()[at] != without[at]) {
                top = y;
                break;
            }
    ASSERT_LT(top, kHeight) << "the text is drawn";
    EXPECT_GE(top, kHintBoxBottom);
}

TEST_F(Render, ABuildingCarriesNoBarOverItsRoof) {
    const wkIEntity& model = OwnCountingHouse();
    const wkBox box = model.GetBoundingBox(false);
    const wkPoint3 at = model.GetPosition();
    // Where a unit's full bar would stand: 3 above the model's box, left of its middle.
    const wkPoint3 bar{at.x - 1.5f, at.y + box.max.y - box.min.y + 3.0f, at.z};
    LookAt(at.x, at.z, 160.0f);
    session->ShowHealthBars(false);
    DrawFrame();
    const Rgb without = ColourAt(bar);
    session->ShowHealthBars(true);
    DrawFrame();
    EXPECT_LE(Difference(ColourAt(bar), without), 10) << "its occupancy shows in its label instead";
}

// The shipped data seen through links, without the rally flag and the move marker models.
class WithoutMarkerModels : public Render {
protected:
    WithoutMarkerModels() {
        namespace fs = std::filesystem;
        const fs::path data = Folders::DataFolder();
        for (const fs::directory_entry& entry : fs::directory_iterator(data))
            if (entry.path().filename() != "Models")
                fs::create_symlink(entry.path(), scratch.Path() / entry.path().filename());
        fs::create_directories(scratch.Path() / "Models");
        for (const fs::directory_entry& model : fs::directory_iterator(data / "Models"))
            if (model.path().stem() != "RallyFlag" && model.path().stem() != "RallyArrows")
                fs::create_symlink(model.path(), scratch.Path() / "Models" / model.path().filename());
        dataFolder = scratch.Path();
    }

    ScratchFolder scratch;
};

TEST_F(WithoutMarkerModels, OrdersAndRallyPointsGoOnWithoutTheirMarkers) {
    const uint32_t a = Place("Soldier", kLawn), b = Place("Soldier", {kLawn.x + 4, kLawn.y});
    Unit(a).SetRallyUnit(b);
    Select({a});
    far.Forget();
    ASSERT_TRUE(session->RequestMove((kLawn.x + 8) * 10.0f, kLawn.y * 10.0f, 1, 0));
    EXPECT_EQ(Sent().size(), 1u) << "the move request";
    session->PlayUnitEventEffect(false, nullptr, clClientHandler::EventRallySet, 0, {kLawn.x, kLawn.y});
    DrawFrame();
    DrawFrame();
    EXPECT_TRUE(Unit(a).IsSelected());
}

} // namespace
} // namespace Tests
