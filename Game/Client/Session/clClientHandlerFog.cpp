// The client's fog of war: the grid of visibility counters that decides which other units are drawn,
// the reveals of the engine's fog, and the sight that each unit holds in both.
//
// The grid counts, per block of divider x divider cells, how many sight discs cover it. A unit records
// the disc it holds (cell and radius), so that every subtraction takes away exactly what was added,
// whatever its cell or view range has become since.
#include "Game/Client/Session/clClientHandler.h"

#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIMap.h"
#include "Engine/Api/wkIWorld.h"
#include "Game/Client/Session/clPlayerInfo.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Util/kaFloatToInt.h"

#include <algorithm>

namespace {

// A cell is this many world units wide; the engine's reveals are placed and sized in world units.
constexpr float kCellSize = 10.0f;
// A unit's reveal reaches this many cells beyond its view range.
constexpr float kRevealMargin = 2.0f;

unsigned ViewCells(float viewRange) {
    return kaFloatToInt<unsigned>(viewRange);
}

} // namespace

uint32_t clClientHandler::Divider() const {
    return FogDivider == 0 ? 1 : FogDivider;
}

// The grid covers every cell of the map, also a last partial block.
uint32_t clClientHandler::GridRowLength() const {
    return MapWidth == 0 ? 0 : (MapWidth - 1) / Divider() + 1;
}

uint32_t clClientHandler::GridRowCount() const {
    return MapHeight == 0 ? 0 : (MapHeight - 1) / Divider() + 1;
}

void clClientHandler::ResetVisibilityGrid() {
    FogGrid.reset();
    MapWidth = MapHeight = 0;
    wkIMap* map = Map ? Map->GetMap() : nullptr;
    if (!FogEnabled || !map)
        return;
    const wkMapSize size = map->GetSize();
    MapWidth = size.width;
    MapHeight = size.height;
    const size_t blocks = size_t{GridRowLength()} * GridRowCount();
    FogGrid = std::make_unique<uint16_t[]>(blocks);
}

void clClientHandler::ChangeDisc(unsigned radius, UnitCell cell, bool add) {
    if (!FogGrid)
        return;
    const int64_t d = Divider();
    const int64_t r = radius;
    const int64_t x = cell.x, y = cell.y;
    const int64_t i0 = std::max<int64_t>(0, x - r) / d;
    const int64_t j0 = std::max<int64_t>(0, y - r) / d;
    const int64_t i1 = std::min<int64_t>(x + r, int64_t{MapWidth} - 1);
    const int64_t j1 = std::min<int64_t>(y + r, int64_t{MapHeight} - 1);
    if (i1 < 0 || j1 < 0)
        return;
    const int64_t lastColumn = std::min<int64_t>(i1 / d, GridRowLength() - 1);
    const int64_t lastRow = std::min<int64_t>(j1 / d, GridRowCount() - 1);
    const int64_t rr = (r * r) / (d * d);
    for (int64_t j = j0; j <= lastRow; ++j) {
        for (int64_t i = i0; i <= lastColumn; ++i) {
            const int64_t di = i - x / d, dj = j - y / d;
            if (di * di + dj * dj > rr)
                continue;
            uint16_t& counter = FogGrid[static_cast<size_t>(i + j * GridRowLength())];
            if (add && counter < UINT16_MAX)
                ++counter;
            else if (!add && counter > 0)
                --counter;
        }
    }
}

void clClientHandler::AddVisibility(unsigned radius, UnitCell cell) {
    ChangeDisc(radius, cell, true);
}

void clClientHandler::RemoveVisibility(unsigned radius, UnitCell cell) {
    ChangeDisc(radius, cell, false);
}

uint16_t clClientHandler::GetVisibility(int16_t y, int16_t x) const {
    if (!FogGrid || x < 0 || y < 0 || static_cast<uint32_t>(x) >= MapWidth ||
        static_cast<uint32_t>(y) >= MapHeight)
        return 0;
    const uint32_t d = Divider();
    return FogGrid[static_cast<uint32_t>(x) / d + (static_cast<uint32_t>(y) / d) * GridRowLength()];
}

// A visited block holds the view range of the unit last marked in it: what that unit's reveal lit around
// the block counts as seen.
void clClientHandler::ShowVisitedAreas() {
    const clPlayerInfo* local = FindPlayer(LocalSlot);
    if (!FogEnabled || !Map || !local)
        return;
    const FOWVisitedAreas& areas = *local->visitedAreas;
    const uint32_t rowLength = areas.GetRowLength(), rows = areas.GetRowCount();
    if (rowLength == 0 || rows == 0)
        return;
    // The grid's blocks span the map: divider = map width / row length.
    const float block = static_cast<float>(MapWidth / rowLength);
    for (uint32_t y = 0; y < rows; ++y)
        for (uint32_t x = 0; x < rowLength; ++x)
            if (const uint8_t range = areas.GetCell(x, y); range > 0)
                Map->MarkVisited((static_cast<float>(x) + 0.5f) * block * kCellSize,
                                 (static_cast<float>(y) + 0.5f) * block * kCellSize,
                                 (static_cast<float>(range) + kRevealMargin) * kCellSize);
}

void clClientHandler::RevealWholeMap() {
    if (!FogEnabled || !Map || !Map->GetMap())
        return;
    const wkMapSize size = Map->GetMap()->GetSize();
    const float centreX = static_cast<float>(size.width / 2) * kCellSize;
    const float centreZ = static_cast<float>(size.height / 2) * kCellSize;
    const int32_t handle =
        Map->AddVisibilityDisc(centreX, centreZ, static_cast<float>(size.width) * kCellSize);
    if (handle != clPointReveal{}.handle)
        MapReveals.push_back(handle);
}

void clClientHandler::EndMapReveal() {
    if (!FogEnabled || !Map || MapReveals.empty())
        return;
    Map->RemoveVisibilityDisc(MapReveals.front());
    MapReveals.pop_front();
}

bool clClientHandler::AddPointReveal(int16_t x, int16_t y, unsigned radius) {
    if (!Map)
        return false;
    clPointReveal reveal;
    reveal.handle =
        Map->AddVisibilityDisc(x * kCellSize, y * kCellSize, static_cast<float>(radius) * kCellSize);
    reveal.x = x;
    reveal.y = y;
    reveal.radius = static_cast<int32_t>(radius);
    PointReveals.PushBack(reveal);
    AddVisibility(radius, {x, y});
    return true;
}

void clClientHandler::RemovePointReveal() {
    if (!FogEnabled || PointReveals.IsEmpty())
        return;
    const clPointReveal oldest = PointReveals[0];
    if (Map && oldest.handle != clPointReveal{}.handle)
        Map->RemoveVisibilityDisc(oldest.handle);
    RemoveVisibility(static_cast<unsigned>(oldest.radius), {oldest.x, oldest.y});
    PointReveals.RemoveAt(0);
}

bool clClientHandler::GivesSight(const kaRenderableUnit& unit) const {
    if (!FogEnabled)
        return false;
    const uint8_t owner = unit.GetOwner();
    return owner == LocalSlot || (owner < kSharedVisionSlots && (SharedVisionMask >> owner & 1u) != 0);
}

void clClientHandler::PlaceSightDisc(kaRenderableUnit& unit, UnitCell cell, unsigned radius) {
    RemoveSightDisc(unit);
    AddVisibility(radius, cell);
    unit.sightDisc = {true, cell, radius};
}

void clClientHandler::RemoveSightDisc(kaRenderableUnit& unit) {
    if (!unit.sightDisc.held)
        return;
    RemoveVisibility(unit.sightDisc.radius, unit.sightDisc.cell);
    unit.sightDisc = {};
}

void clClientHandler::AddSightReveal(kaRenderableUnit& unit, float radius) {
    RemoveSightReveal(unit);
    if (!Map)
        return;
    const UnitCell cell = unit.GetCell();
    unit.revealHandle = Map->AddVisibilityDisc(cell.x * kCellSize, cell.y * kCellSize, radius * kCellSize);
}

void clClientHandler::MoveSightReveal(kaRenderableUnit& unit) {
    if (!Map || unit.revealHandle == clPointReveal{}.handle)
        return;
    const UnitCell cell = unit.GetCell();
    Map->MoveVisibilityDisc(unit.revealHandle, cell.x * kCellSize, cell.y * kCellSize);
}

void clClientHandler::RemoveSightReveal(kaRenderableUnit& unit) {
    if (unit.revealHandle == clPointReveal{}.handle)
        return;
    if (Map)
        Map->RemoveVisibilityDisc(unit.revealHandle);
    unit.revealHandle = clPointReveal{}.handle;
}

void clClientHandler::RemoveSight(kaRenderableUnit& unit) {
    RemoveSightReveal(unit);
    RemoveSightDisc(unit);
}

// A unit inside another holds no sight, so a far sight that starts or stops there changes nothing.
void clClientHandler::ApplyFarSightStart(kaRenderableUnit& unit) {
    if (!FogEnabled || !Map || static_cast<int32_t>(unit.GetContainerId()) != clUnitCreateInfo::kNoContainer)
        return;
    FogRefresh = true;
    PlaceSightDisc(unit, unit.GetCell(), ViewCells(unit.GetViewRange()));
    AddSightReveal(unit, unit.GetViewRange() + kRevealMargin);
}

void clClientHandler::ApplyFarSightStop(kaRenderableUnit& unit) {
    if (!FogEnabled || !Map || static_cast<int32_t>(unit.GetContainerId()) != clUnitCreateInfo::kNoContainer)
        return;
    FogRefresh = true;
    const float templateRange = unit.GetTemplate() ? unit.GetTemplate()->viewRange : unit.GetViewRange();
    unit.SetViewRange(templateRange);
    PlaceSightDisc(unit, unit.GetCell(), ViewCells(templateRange));
    AddSightReveal(unit, templateRange + kRevealMargin);
}

void clClientHandler::EndSilentAttack(kaRenderableUnit& attacker) {
    const bool anyCamouflaged = std::any_of(Units.begin(), Units.end(),
                                            [](const auto& entry) { return entry.second->IsCamouflaged(); });
    wkIEntity* model = attacker.GetModel();
    if (!anyCamouflaged || !model || model->GetProperty(kEntityFogged) != 0)
        return;
    attacker.SetCamouflaged(false);
    if (attacker.GetOwner() == LocalSlot)
        model->SetProperty(kEntityBlendMode, kBlendNormal);
    else
        model->SetProperty(kEntityHidden, 0);
}
