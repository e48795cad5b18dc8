// The session's drawing pass, once a frame inside the frame: the world, the fog bookkeeping of every
// unit, and what the scene does not draw itself (selection circles, the building marker, the rally flag
// and the move marker, the drag rectangle, the unit bars, occluded units, the compass, debug boxes).
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIMaterial.h"
#include "Engine/Api/wkIOverlay.h"
#include "Engine/Api/wkIWorld.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Overlay/clBuildingSelector.h"
#include "Game/Client/Overlay/clMaterialParams.h"
#include "Game/Client/Overlay/wkGeometryBuffer.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Util/kaFloatToInt.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/MaterialParams.h"

namespace {

// The boxes of every unit's footprint.
Cfg::Var<bool> d_draw_bounding_boxes("d_draw_bounding_boxes", false, "Enable/Disable Bounding Boxes Drawing");
// Own units behind buildings, in the player's colour.
Cfg::Var<bool> cl_show_occluded_units("cl_show_occluded_units", true,
                                      "Enable/Disable rendering of occluded units");

// Materials of the pass. The circles are drawn with "Draw_HealthBars" and the bars with
// "Draw_SelectionCircles": the engine's names are the other way round.
constexpr const char* kOccludedMaterial = "Draw_OccludedUnits";
constexpr const char* kCircleMaterial = "Draw_HealthBars";
constexpr const char* kBarMaterial = "Draw_SelectionCircles";
constexpr uint32_t kCircleStage = 0;
constexpr uint32_t kBarStage = 1;

// Occluded units blend at half of the player colour's opacity.
constexpr uint32_t kHalfAlphaMask = 0x7FFFFFFF;
constexpr uint32_t kWhite = 0xFFFFFFFF;
// Bars stand this far above the model's box, and a turret's 8 more; further bars 2 above each other.
constexpr float kBarLift = 3.0f;
constexpr float kTurretBarLift = 8.0f;
constexpr float kBarSpacing = 2.0f;
// A spirit bar of the evil side fills as the spirit falls below 40, of the others as it rises above 60.
constexpr float kSpiritSpan = 40.0f;
constexpr float kEvilSpiritFull = 40.0f;
constexpr float kGoodSpiritEmpty = 60.0f;
constexpr uint8_t kEvilSide = 2;

// One kind of debug box: its lower and upper height and its line colour. The three kinds below use
// separate height bands (10 to 10.9, 11 to 11.9, 12 to 12.9), so boxes of the same unit stay apart
// even where their sides coincide.
struct DebugBox {
    float bottom, top; // world units
    uint32_t colour;
};
constexpr DebugBox kFootprintBox{10.0f, 10.9f, 0xFFFF0000};
constexpr DebugBox kSelectionBox{11.0f, 11.9f, 0xFF00FF00};
constexpr DebugBox kReachBox{12.0f, 12.9f, 0xFFFFFF00};

// A missing manager and a missing material end the same way, in ThrowMaterialNotFound. The
// dereference after it relies on that call not returning, so callers can use the reference without
// a test.
wkIMaterial& RequireMaterial(wkIMaterialManager* materials, const char* name) {
    wkIMaterial* material = materials ? materials->FindMaterial(name) : nullptr;
    if (!material)
        ThrowMaterialNotFound(name);
    return *material;
}

// The name is looked up on the first call and the id is kept for the rest of the run, so the
// per-frame caller pays for no string lookup.
uint32_t QuadColourParam() {
    static const uint32_t id = Render::MaterialSystem::ParamIDFromName("quadColor");
    return id;
}

// A null model reads as a clear flag. Callers that need a model must therefore test for it
// themselves, as AddUnitBars does.
bool HasFlag(const wkIEntity* model, wkEntityProperty flag) {
    return model && model->GetProperty(flag) != 0;
}

void SetFlag(wkIEntity* model, wkEntityProperty flag, bool on) {
    if (model)
        model->SetProperty(flag, on ? 1 : 0);
}

// The rider is a model of its own, so it gets the flag together with the unit's model; otherwise
// it could stay visible on a fogged mount. Either may be null, which SetFlag ignores.
void SetFogged(kaRenderableUnit& unit, bool fogged) {
    SetFlag(unit.GetModel(), kEntityFogged, fogged);
    SetFlag(unit.GetRider(), kEntityFogged, fogged);
}

bool IsScroll(const kaRenderableUnit& unit) {
    return unit.GetTemplate() && unit.GetTemplate()->isScroll;
}

bool IsInside(const kaRenderableUnit& unit) {
    return unit.GetContainerId() != kaBaseUnit::kNoId;
}

} // namespace

// The order matters. The batches are emptied before anything adds to them, the unit loop settles
// the fog flags before the selection and the bars read them, and the geometry is uploaded and
// drawn once all of it has been added.
void clClientHandler::Render() {
    if (!Map)
        return;
    wkIGraphicsDevice* device = Core->GetGraphicsDevice();
    if (!device)
        return;
    PrepareOverlayBatches(*device);
    const float dt = FrameSeconds();
    // The world is drawn before this frame's fog flags are written, so a unit that enters or
    // leaves the fog changes in the world one frame later, while its bars and its place in the
    // selection follow in this frame.
    Map->Draw(dt);
    CountDownMoveMarker(dt);
    for (const auto& [id, unit] : Units)
        RenderUnitSight(*unit);
    const bool rallyShown = RenderSelection();
    // The two sides are opposites, so equality means that the mesh is in the wrong state: shown
    // wanted and hidden set, or hidden wanted and hidden clear. The property is written just on
    // such a change. Without a mesh nothing is done.
    if (RallyFlagMesh && rallyShown == HasFlag(RallyFlagMesh.get(), kEntityHidden))
        SetFlag(RallyFlagMesh.get(), kEntityHidden, !rallyShown);
    DrawSelectionRect();
    AddUnitBars();
    AddCompass();
    // The occluded units go first because their quad covers the full screen; the circles, bars and
    // compass are then drawn over it.
    DrawOccludedUnits(*device);
    DrawWorldBatches(*device);
    // The engine's world draws the fog itself; a reset device needs nothing handed to it again.
    DeviceWasReset = false;
    RenderScreenOverlays();
}

// Creates both buffers on first use and empties them each frame. The batches must come out with
// the indices CircleBatch, BarBatch and CompassBatch, since the Add functions and DrawWorldBatches
// address them by those numbers.
void clClientHandler::PrepareOverlayBatches(wkIGraphicsDevice& device) {
    if (!WorldBatches)
        WorldBatches =
            std::make_unique<wkGeometryBuffer<wkVertex_DT3X2, unsigned short>>(device.GetBufferManager());
    if (!ScreenBatches)
        ScreenBatches =
            std::make_unique<wkGeometryBuffer<wkVertex_DT4, unsigned short>>(device.GetBufferManager());
    WorldBatches->Clear();
    ScreenBatches->Clear();
    // The list order has to match the values of the three constants, because AddBatch hands out
    // the index. On a mismatch the setup stops here, which is one reason why DrawWorldBatches
    // checks the batch count before it touches the compass.
    for (const int32_t batch : {CircleBatch, BarBatch, CompassBatch})
        if (WorldBatches->AddBatch(kGeometryTriangleList) != batch)
            return;
    ScreenBatches->AddBatch(kGeometryTriangleList);
}

// Takes the frame's time off the marker and hides its mesh once nothing is left. With 0.02 seconds
// left and a frame of 0.03 the rest is -0.01, so the marker goes in that frame. Clearing
// MoveMarkerShown stops the countdown until the marker is shown again.
void clClientHandler::CountDownMoveMarker(float dt) {
    if (!MoveMarkerShown)
        return;
    MoveMarkerTimeLeft -= dt;
    if (MoveMarkerTimeLeft <= 0) {
        SetFlag(MoveMarkerMesh.get(), kEntityHidden, true);
        MoveMarkerShown = false;
    }
}

void clClientHandler::RenderUnitSight(kaRenderableUnit& unit) {
    unit.PruneEffects();
    if (d_draw_bounding_boxes.Value())
        DrawDebugBoxes(unit);
    if (FogEnabled)
        UpdateUnitFog(unit);
    // This circle marks the highlighted unit in the brighter colour. Buildings are left out
    // because SetHighlightedUnit tints their model instead.
    if (static_cast<int32_t>(unit.GetId()) == HighlightedUnitId && !unit.IsStatic() && !unit.IsAngel())
        AddSelectionCircle(&unit, CircleBatch, true);
}

// Settles the fogged flag in three steps, and the first that applies ends the work: a reveal of
// the whole map, a unit that gives the local player sight, and last a unit that has to be seen by
// others.
void clClientHandler::UpdateUnitFog(kaRenderableUnit& unit) {
    if (!MapReveals.empty()) {
        // The whole map is shown, but not the units inside others.
        if (!IsInside(unit))
            SetFogged(unit, false);
        return;
    }
    if (GivesSight(unit)) {
        // The visited areas are marked for a unit inside another as well; the container test
        // further down holds back just the sight disc.
        if (clPlayerInfo* local = FindPlayer(LocalSlot))
            local->visitedAreas->MarkUnit(unit);
        SetFogged(unit, false);
        // A unit inside another holds no sight of its own.
        if (!IsInside(unit))
            UpdateUnitSight(unit);
        return;
    }
    // Another player's unit shows where any corner just outside its footprint is in sight.
    const UnitCell f = unit.GetFootprint(), c = unit.GetCell();
    // One cell is added to the footprint on each side. A footprint of 2 by 1 gives dx 3 and dy 2,
    // so the cells tested lie 3 columns and 2 rows from the unit's cell. GetVisibility takes the
    // row before the column.
    const int dx = f.x + 1, dy = f.y + 1;
    const int corners[4][2] = {{-dx, -dy}, {-dx, dy}, {dx, -dy}, {dx, dy}};
    bool seen = false;
    for (const auto& corner : corners)
        if (GetVisibility(static_cast<int16_t>(c.y + corner[1]), static_cast<int16_t>(c.x + corner[0])) > 0) {
            seen = true;
            break;
        }
    SetFogged(unit, !seen);
}

// Moves the unit's sight disc after it has changed cell. A lent disc is left where it is. The new
// cell is recorded once the disc has been placed, so that the next frame compares against the
// place where the disc really lies.
void clClientHandler::UpdateUnitSight(kaRenderableUnit& unit) {
    const UnitCell cell = unit.GetCell();
    if (unit.sightDisc.lent || (unit.GetLastReportedCell() == cell && !FogRefresh))
        return;
    FogRefresh = false;
    // The disc the unit holds is taken away as it was added, whatever its view range is now.
    PlaceSightDisc(unit, cell, kaFloatToInt<uint32_t>(unit.GetViewRange()));
    unit.SetLastReportedCell(cell);
    MoveSightReveal(unit);
}

// Draws three boxes around the unit's cell, with cells of 10 world units and the cell's y along
// world z.
void clClientHandler::DrawDebugBoxes(kaRenderableUnit& unit) {
    wkIOverlay* overlay = Core->GetOverlay();
    if (!overlay)
        return;
    const UnitCell f = unit.GetFootprint(), c = unit.GetCell();
    const float ex = static_cast<float>(kaFloatToInt<int32_t>(unit.bbFix[0] / 10.0f));
    const float ez = static_cast<float>(kaFloatToInt<int32_t>(unit.bbFix[1] / 10.0f));
    // Half extents are in cells. With c.x 5 and a footprint of 2 the footprint box has halfX 1.5
    // and runs from 35 to 65; the reach box has 2.5 and runs from 25 to 75.
    const auto box = [&](float halfX, float halfZ, const DebugBox& kind) {
        overlay->AddBox({{(c.x - halfX) * 10.0f, kind.bottom, (c.y - halfZ) * 10.0f},
                         {(c.x + halfX) * 10.0f, kind.top, (c.y + halfZ) * 10.0f}},
                        kind.colour);
    };
    box((f.x + 1) * 0.5f, (f.y + 1) * 0.5f, kFootprintBox);
    box((ex + 1) * 0.5f, (ez + 1) * 0.5f, kSelectionBox);
    box((2 * f.x + 1) * 0.5f, (2 * f.y + 1) * 0.5f, kReachBox);
}

// Drops what may no longer be selected, marks the rest and returns whether the rally flag is to be
// shown. The index advances only past entries that stay, since after RemoveAt the next entry
// stands at the same index.
bool clClientHandler::RenderSelection() {
    bool rallyShown = false;
    for (uint32_t i = 0; i < Selection.GetCount();) {
        kaRenderableUnit* unit = FindUnit(Selection[i]);
        if (!unit) {
            Selection.RemoveAt(i);
            continue;
        }
        if (FogEnabled && HasFlag(unit->GetModel(), kEntityFogged) && unit->GetOwner() != LocalSlot) {
            // An enemy that walks into the fog leaves the selection at once.
            Selection.RemoveAt(i);
            unit->SetSelected(false);
            // The removed unit may have been the one on show in the main window, so the window is
            // given the new first unit, or none.
            RefreshShownUnit();
            continue;
        }
        ++i;
        if (!unit->IsSelected())
            continue;
        // Buildings are marked by the building selector, which needs a model. A scroll is static
        // too but gets a circle like a mobile unit.
        if (unit->IsStatic() && !IsScroll(*unit)) {
            if (unit->GetModel())
                BuildingSelector.Draw(*unit->GetModel(), GetPlayerColour(false, unit->GetOwner()));
        } else {
            AddSelectionCircle(unit, CircleBatch, false);
        }
        // PlaceRallyFlag stands on the left of the || so that it runs for each own selected unit;
        // the other way round it would be skipped once one flag was shown. With several rally
        // units the last in the selection decides where the flag stands.
        if (unit->GetOwner() == LocalSlot)
            rallyShown = PlaceRallyFlag(*unit) || rallyShown;
    }
    return rallyShown;
}

// Returns whether this unit has a rally point to show. A rally unit comes first and the flag is
// moved to it each frame, so it follows the target. If that unit can't be found any more, the
// rally cell decides.
bool clClientHandler::PlaceRallyFlag(const kaRenderableUnit& unit) {
    if (unit.GetRallyUnit() != kaBaseUnit::kNoId)
        if (const kaRenderableUnit* target = FindUnit(unit.GetRallyUnit())) {
            if (RallyFlagMesh)
                RallyFlagMesh->SetPosition(target->GetEntityPosition());
            return true;
        }
    // A rally cell placed the flag when it was set.
    return unit.GetRallyCell() != kaBaseUnit::kNoCell;
}

void clClientHandler::RefreshShownUnit() {
    WK_UI::GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    WK_UI::MainIngameWnd* window = ui ? ui->GetMainWindow() : nullptr;
    if (!window)
        return;
    if (kaRenderableUnit* first = GetFirstSelectedUnit())
        window->SetShownUnit(first);
    else
        window->shownUnitId = -1;
}

// Four lines join the drag's start and end corners. They are drawn from the corners as they are,
// so the drag may run in either direction.
void clClientHandler::DrawSelectionRect() {
    wkIOverlay* overlay = Core->GetOverlay();
    if (!SelectionRect.active || !overlay)
        return;
    const clSelectionRect& r = SelectionRect;
    overlay->AddScreenLine(r.startX, r.startY, r.endX, r.startY, kWhite);
    overlay->AddScreenLine(r.endX, r.startY, r.endX, r.endY, kWhite);
    overlay->AddScreenLine(r.endX, r.endY, r.startX, r.endY, kWhite);
    overlay->AddScreenLine(r.startX, r.endY, r.startX, r.startY, kWhite);
}

// Stacks up to three bars over each visible mobile unit: health, spirit, and how full a container
// is. Here they are just added to BarBatch; DrawWorldBatches draws them together.
void clClientHandler::AddUnitBars() {
    if (!HealthBars)
        return;
    for (const auto& [id, unit] : Units) {
        const wkIEntity* model = unit->GetModel();
        const kaUnitTemplate* kind = unit->GetTemplate();
        if (!model || !kind || HasFlag(model, kEntityHidden) || HasFlag(model, kEntityFogged) ||
            unit->IsStatic() || unit->IsAngel() || kind->isDemon)
            continue;
        const wkBox box = model->GetBoundingBox(false);
        wkPoint3 p = unit->GetEntityPosition();
        // The height of the model's box is added to the unit's position. A box 12 high puts the
        // health bar at 12 + 3 = 15 above it, or at 23 with a turret. Each further bar raises p.y
        // again, so a bar that is left out leaves no gap.
        p.y += box.max.y - box.min.y + kBarLift + (kind->hasTurret ? kTurretBarLift : 0.0f);
        const uint32_t colour = GetPlayerColour(false, unit->GetOwner());
        AddUnitBar(p, kind->hitPoints != 0 ? unit->GetHealth() / kind->hitPoints : 0.0f, colour, BarBatch);
        // Units whose template has no spirit get no spirit bar. An evil unit with spirit 20 shows
        // (40 - 20) / 40 = 0.5, and another side's unit with spirit 80 shows (80 - 60) / 40 = 0.5.
        if (SpiritBars && kind->spirit != 0) {
            p.y += kBarSpacing;
            const float spirit = unit->GetSpirit();
            AddUnitBar(p,
                       unit->GetSide() == kEvilSide ? (kEvilSpiritFull - spirit) / kSpiritSpan
                                                    : (spirit - kGoodSpiritEmpty) / kSpiritSpan,
                       colour, BarBatch);
        }
        if (const uint32_t inside = unit->GetInsideCount(); inside > 0) {
            p.y += kBarSpacing;
            // The cast keeps the division from being done in whole numbers: 3 units in a container
            // for 4 give 0.75 instead of 0. A template without a capacity shows a full bar, which
            // also avoids dividing by zero.
            AddUnitBar(p, kind->containerNum > 0 ? static_cast<float>(inside) / kind->containerNum : 1.0f,
                       colour, BarBatch);
        }
    }
}

void clClientHandler::DrawOccludedUnits(wkIGraphicsDevice& device) {
    wkIMaterialManager* materials = device.GetMaterialManager();
    // The material is required before the setting is read, so a missing material throws even while
    // occluded units are switched off.
    wkIMaterial& material = RequireMaterial(materials, kOccludedMaterial);
    if (!cl_show_occluded_units.Value() || !FindPlayer(LocalSlot) || !material.Begin(0))
        return;
    // The mask clears the top bit of the alpha: an opaque 0xFF4040FF becomes 0x7F4040FF, about
    // half opacity with the colour unchanged.
    SetMaterialIntParam(material, QuadColourParam(),
                        static_cast<int32_t>(GetPlayerColour(false, LocalSlot) & kHalfAlphaMask));
    materials->DrawFullScreenQuad();
    material.End();
}

void clClientHandler::DrawWorldBatches(wkIGraphicsDevice& device) {
    wkIMaterialManager* materials = device.GetMaterialManager();
    wkIMaterial& circles = RequireMaterial(materials, kCircleMaterial);
    wkIMaterial& bars = RequireMaterial(materials, kBarMaterial);
    // The geometry gathered during the frame goes to the device here in one step. Whatever is
    // added to WorldBatches after this line misses the frame's draws.
    WorldBatches->Upload();
    const auto draw = [&](wkIMaterial& material, int32_t batch) {
        if (!material.Begin(0))
            return;
        WorldBatches->Draw(batch);
        material.End();
    };
    // The circles sample the attribute texture on stage 0, the bars on stage 1.
    device.SetTexture(kCircleStage, UnitAttributesTexture);
    draw(circles, CircleBatch);
    device.SetTexture(kBarStage, UnitAttributesTexture);
    draw(bars, BarBatch);
    if (WorldBatches->GetBatchCount() > CompassBatch &&
        WorldBatches->GetBatch(CompassBatch).primitiveCount > 0) {
        // The compass borrows the circles' material with its own picture as base texture. It is
        // drawn after the circles, and the parameter is cleared afterwards so that the next
        // frame's circles do not get the compass picture.
        SetMaterialTextureParam(circles, clMaterialParam::kBaseTexture, CompassTexture);
        draw(circles, CompassBatch);
        SetMaterialTextureParam(circles, clMaterialParam::kBaseTexture, nullptr);
    }
}
