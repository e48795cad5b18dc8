/*
 * Draws the marker by rendering one corner mesh eight times, each time with a different world
 * matrix. The constructor loads the mesh and gives it the material, Draw sets the colour as a
 * shared material parameter and measures the model's box, and PieceMatrix places each piece from a
 * fixed table. Without a loaded corner mesh, Draw does nothing.
 */
#include "Game/Client/Overlay/clBuildingSelector.h"

#include "Engine/Api/wkIMaterial.h"
#include "Game/Client/Overlay/clMaterialParams.h"

#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Piece {
    float yaw, pitch;
    // The corner, as the signs of the box's half sizes in x and z; `lower` pieces stand at kLowerHeight,
    // the others at the box's height.
    float x, z;
    bool lower;
};

// Each yaw turns a piece's arms inward from its corner: piece 4 at (-1, -1) needs no turn, since
// its arms already run along +x and +z. The pitch of half a turn points the upright arm of the
// upper pieces down.
constexpr Piece kPieceTable[clBuildingSelector::kPieces] = {
    {kPi / 2, kPi, 1, 1, false}, {0, kPi, -1, 1, false},    {-kPi / 2, kPi, -1, -1, false},
    {kPi, kPi, 1, -1, false},    {0, 0, -1, -1, true},      {-kPi / 2, 0, 1, -1, true},
    {kPi, 0, 1, 1, true},        {kPi / 2, 0, -1, 1, true},
};

} // namespace

clBuildingSelector::clBuildingSelector(wkIEntityFactory* factory, wkIMaterialManager* materialManager) {
    if (!factory || !materialManager)
        return;
    materials = materialManager;
    corner.reset(factory->LoadMesh(kCornerMesh));
    beam.reset(factory->LoadMesh(kBeamMesh));
    wkIMaterial* material = materials->FindMaterial(kMaterial);
    if (!material)
        ThrowMaterialNotFound(kMaterial);
    if (corner)
        corner->SetMaterial(material);
}

bool clBuildingSelector::SetColor(uint32_t colour) {
    return materials &&
           materials->SetSharedIntParam(clMaterialParam::kResultColourFactor, static_cast<int32_t>(colour));
}

wkMatrix clBuildingSelector::PieceMatrix(int piece, const wkPoint3& size, const wkPoint3& position,
                                         float yaw) {
    const Piece& p = kPieceTable[piece];
    const wkMatrix place =
        wkMatrixMultiply(wkMatrixRotationY(yaw), wkMatrixTranslation(position.x, position.y, position.z));
    const wkMatrix turn = wkMatrixRotationYawPitchRoll(p.yaw, p.pitch, 0);
    // The turn comes first, about the piece's own origin, then the shift to the corner; the
    // model's yaw and position follow in place. For a size of 10, 20, 8, piece 0 is shifted by (5,
    // 20, 4) before that yaw.
    const wkMatrix local = wkMatrixMultiply(
        turn, wkMatrixTranslation(p.x * size.x / 2, p.lower ? kLowerHeight : size.y, p.z * size.z / 2));
    return wkMatrixMultiply(local, place);
}

void clBuildingSelector::Draw(const wkIEntity& model, uint32_t colour) {
    if (!corner)
        return;
    SetColor(colour);
    const wkBox box = model.GetBoundingBox(false);
    const wkPoint3 size{box.max.x - box.min.x, box.max.y - box.min.y, box.max.z - box.min.z};
    for (int piece = 0; piece < kPieces; ++piece) {
        corner->SetWorldMatrix(PieceMatrix(piece, size, model.GetPosition(), model.GetYaw()));
        corner->Render();
    }
}
