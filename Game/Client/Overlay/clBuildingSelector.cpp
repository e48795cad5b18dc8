#include "Game/Client/Overlay/clBuildingSelector.h"

#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIOverlay.h"

#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Piece {
    float yaw, pitch;
    // The translation as fractions of the box: x and z of its half sizes, y of its height; `lower`
    // pieces stand at kLowerHeight instead.
    float x, z;
    bool lower;
};

constexpr Piece kPieceTable[clBuildingSelector::kPieces] = {
    {kPi / 2, kPi, 1, 1, false}, {0, kPi, -1, 1, false},    {-kPi / 2, kPi, -1, -1, false},
    {kPi, kPi, 1, -1, false},    {0, 0, -1, -1, true},      {-kPi / 2, 0, 1, -1, true},
    {kPi, 0, 1, 1, true},        {kPi / 2, 0, -1, 1, true},
};

} // namespace

bool clBuildingSelector::SetColor(uint32_t value) {
    colour = value;
    return true;
}

wkMatrix clBuildingSelector::PieceMatrix(int piece, const wkPoint3& size, const wkPoint3& position,
                                         float yaw) {
    const Piece& p = kPieceTable[piece];
    const wkMatrix place =
        wkMatrixMultiply(wkMatrixRotationY(yaw), wkMatrixTranslation(position.x, position.y, position.z));
    const wkMatrix turn = wkMatrixRotationYawPitchRoll(p.yaw, p.pitch, 0);
    const wkMatrix local = wkMatrixMultiply(
        turn, wkMatrixTranslation(p.x * size.x / 2, p.lower ? kLowerHeight : size.y, p.z * size.z / 2));
    return wkMatrixMultiply(local, place);
}

void clBuildingSelector::Draw(wkIOverlay& overlay, const wkIEntity& model, uint32_t value) {
    const wkBox box = model.GetBoundingBox(false);
    const wkPoint3 size{box.max.x - box.min.x, box.max.y - box.min.y, box.max.z - box.min.z};
    SetColor(value);
    for (int piece = 0; piece < kPieces; ++piece)
        DrawPiece(overlay, PieceMatrix(piece, size, model.GetPosition(), model.GetYaw()));
}

// A piece's arms run along +x, +y and +z of its own frame.
void clBuildingSelector::DrawPiece(wkIOverlay& overlay, const wkMatrix& world) const {
    DrawArm(overlay, world, {kArmLength, 0, 0}, {0, 0, kArmThickness});
    DrawArm(overlay, world, {0, kArmLength, 0}, {kArmThickness, 0, 0});
    DrawArm(overlay, world, {0, 0, kArmLength}, {kArmThickness, 0, 0});
}

// Two crossed strips, so that the arm shows from every side.
void clBuildingSelector::DrawArm(wkIOverlay& overlay, const wkMatrix& world, const wkPoint3& direction,
                                 const wkPoint3& across) const {
    const wkPoint3 other = direction.y != 0 ? wkPoint3{0, 0, kArmThickness} : wkPoint3{0, kArmThickness, 0};
    for (const wkPoint3& side : {across, other}) {
        const auto at = [&](float along, float offset) {
            return wkTransformCoord({direction.x * along + side.x * offset,
                                     direction.y * along + side.y * offset,
                                     direction.z * along + side.z * offset},
                                    world);
        };
        overlay.AddQuad(at(0, -0.5f), at(1, -0.5f), at(1, 0.5f), at(0, 0.5f), colour);
    }
}
