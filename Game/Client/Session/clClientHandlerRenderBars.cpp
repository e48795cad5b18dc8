// The overlay geometry of single units: the selection circle on the ground, the bars over a unit, and
// the compass under the unit that the camera follows; and the colours they are drawn in.
#include "Engine/Api/wkDrawMath.h"
#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Game/Client/Overlay/wkGeometryBuffer.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Units/DefaultPlayerColor.h"
#include "Game/Client/Units/kaRenderableUnit.h"

#include <numbers>

namespace {

// Half extents of a circle when the unit gives none, world units.
constexpr float kVehicleHalfExtent = 30.0f;
constexpr float kUnitHalfExtent = 5.0f;
// The circle lies this far above the model's feet, world units.
constexpr float kCircleHeight = 1.1f;
// A bar's half width and half height, world units, facing the camera.
constexpr float kBarHalfWidth = 3.0f;
constexpr float kBarHalfHeight = 0.33f;
// The compass is half as large again as the circle, and lies a little higher.
constexpr float kCompassScale = 1.5f;
constexpr float kCompassHeight = 2.0f;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kAlphaMask = 0xFF000000;

// The highlighted forms of the default colours of player slots 1 to 8, ARGB.
constexpr uint32_t kHighlightedColours[] = {0xFFFF7F40, 0xFFFFFF40, 0xFF40FF40, 0xFF40FFFF,
                                            0xFF4040FF, 0xFFFF40FF, 0xFFFF4040, 0xFF7F00FF};
static_assert(std::size(kHighlightedColours) == std::size(kDefaultPlayerColours));
// Every other slot: white, and grey when highlighted.
constexpr uint32_t kOtherHighlighted = 0xC0C0C0C0;

std::array<float, 2> HalfExtents(const kaRenderableUnit& unit) {
    if (unit.bbFix[0] > 0 && unit.bbFix[1] > 0)
        return unit.bbFix;
    const float half = unit.IsVehicle() ? kVehicleHalfExtent : kUnitHalfExtent;
    return {half, half};
}

// Adds the quad to the current batch, its corners given about the origin turned by `turn` and moved to
// `at`.
void AddPlacedQuad(wkGeometryBuffer<wkVertex_DT3X2, unsigned short>& batches, wkVertex_DT3X2 (&corners)[4],
                   const wkMatrix& turn, const wkPoint3& at) {
    for (wkVertex_DT3X2& corner : corners) {
        const wkPoint3 p = wkTransformCoord({corner.x, corner.y, corner.z}, turn);
        corner.x = p.x + at.x;
        corner.y = p.y + at.y;
        corner.z = p.z + at.z;
    }
    const auto indices = batches.MakeQuadIndices();
    batches.AddPrimitives(corners, 4, indices.data(), static_cast<uint32_t>(indices.size()));
}

// The rotation part of the inverse view: a camera-space offset turned into the world.
wkMatrix Billboard(const wkICamera& camera) {
    const wkMatrix view = camera.GetView();
    wkMatrix billboard;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            billboard(row, column) = view(column, row);
    return billboard;
}

} // namespace

uint32_t clClientHandler::GetPlayerColour(bool highlighted, uint8_t slot) const {
    const clPlayerInfo* player = FindPlayer(slot);
    if (!player)
        return kWhite;
    // The server sends a map's colour as RGB ("color" 0x87CEEB): without an alpha of its own it is
    // opaque, as the default colours are, or every circle and bar in it would be invisible.
    if (player->colour != clPlayerInfo::kDefaultColour)
        return (player->colour & kAlphaMask) ? player->colour : player->colour | kAlphaMask;
    if (!highlighted)
        return DefaultPlayerColor(slot);
    return slot >= 1 && slot <= std::size(kHighlightedColours) ? kHighlightedColours[slot - 1]
                                                               : kOtherHighlighted;
}

void clClientHandler::AddSelectionCircle(kaRenderableUnit* unit, int batch, bool highlighted) {
    if (!unit || !WorldBatches || !unit->GetModel())
        return;
    const wkIEntity& model = *unit->GetModel();
    const wkPoint3 at = model.GetPosition();
    const wkMatrix turn = wkMatrixRotationY(model.GetYaw());
    const auto [x, z] = HalfExtents(*unit);
    const uint32_t colour = GetPlayerColour(highlighted, unit->GetOwner());
    // The ring spans the texture's upper half, u across and v along the unit.
    wkVertex_DT3X2 corners[4] = {
        {x, kCircleHeight, -z, colour, 0, 0.5f, 0, 0},
        {-x, kCircleHeight, -z, colour, 1, 0.5f, 0, 0},
        {x, kCircleHeight, z, colour, 0, 0, 0, 0},
        {-x, kCircleHeight, z, colour, 1, 0, 0, 0},
    };
    if (WorldBatches->SetCurrentBatch(batch))
        AddPlacedQuad(*WorldBatches, corners, turn, at);
}

void clClientHandler::AddUnitBar(const wkPoint3& position, float fraction, uint32_t colour, int batch) {
    wkIGraphicsDevice* device = Core->GetGraphicsDevice();
    const wkICamera* camera = device ? device->GetCamera() : nullptr;
    if (!WorldBatches || !camera)
        return;
    // The first texture pair samples the bar's frame; the second slides a half-width window over the
    // fill strip, so that the fill shows the fraction.
    const float s = (1.0f - fraction) * 0.5f;
    wkVertex_DT3X2 corners[4] = {
        {-kBarHalfWidth, -kBarHalfHeight, 0, colour, 0, 1, s, 0.8515625f},
        {kBarHalfWidth, -kBarHalfHeight, 0, colour, 1, 1, s + 0.5f, 0.8515625f},
        {-kBarHalfWidth, kBarHalfHeight, 0, colour, 0, 0.859375f, s, 0.71875f},
        {kBarHalfWidth, kBarHalfHeight, 0, colour, 1, 0.859375f, s + 0.5f, 0.71875f},
    };
    if (WorldBatches->SetCurrentBatch(batch))
        AddPlacedQuad(*WorldBatches, corners, Billboard(*camera), position);
}

void clClientHandler::AddCompass() {
    const kaRenderableUnit* unit =
        FollowUnitId != kNoUnit ? FindUnit(static_cast<uint32_t>(FollowUnitId)) : nullptr;
    if (!unit || !unit->GetModel() || !WorldBatches || !WorldBatches->SetCurrentBatch(CompassBatch))
        return;
    const wkIEntity& model = *unit->GetModel();
    const auto [halfX, halfZ] = HalfExtents(*unit);
    const float x = halfX * kCompassScale, z = halfZ * kCompassScale;
    // Turned a quarter less than the model, so that the picture's +u, its arrow, points where the unit
    // faces.
    const wkMatrix turn = wkMatrixRotationY(model.GetYaw() - std::numbers::pi_v<float> / 2);
    const wkPoint3 at = model.GetPosition();
    wkVertex_DT3X2 corners[4] = {
        {-x, kCompassHeight, -z, kWhite, 1, 0, 0, 0},
        {x, kCompassHeight, -z, kWhite, 0, 0, 0, 0},
        {-x, kCompassHeight, z, kWhite, 1, 1, 0, 0},
        {x, kCompassHeight, z, kWhite, 0, 1, 0, 0},
    };
    AddPlacedQuad(*WorldBatches, corners, turn, at);
}
