// The marker of a selected building: eight corner pieces at the corners of its bounding box, drawn with
// the material "BuildingSelector" in its owner's colour. The four upper pieces hang upside down at the
// box's top, the four lower ones stand a little above the ground; each piece's arms run along the box's
// edges.
//
// The session makes it with itself, and its pass over the world overlays draws it once a frame for every
// selected building:
//
//     clBuildingSelector selector(device.GetEntityFactory(), device.GetMaterialManager());
//     selector.Draw(*building.GetModel(), session.GetPlayerColour(false, building.GetOwner()));
#pragma once

#include "Engine/Api/wkDrawMath.h"
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkOwned.h"

#include <cstdint>

class wkIMaterialManager;

class clBuildingSelector {
public:
    // The corner piece: arms along its +x, +y and +z.
    static constexpr const char* kCornerMesh = "angle_selector.x";
    // A beam of the marker; loaded beside the corner, not drawn.
    static constexpr const char* kBeamMesh = "beam_selector.x";
    static constexpr const char* kMaterial = "BuildingSelector";
    // World units above the model's origin of the lower pieces.
    static constexpr float kLowerHeight = 6.0f;
    static constexpr int kPieces = 8;

    // Loads the meshes and finds the material; without a factory or a material manager there is nothing
    // to draw. Throws Render::MaterialSystem::CreationException when the material is missing.
    clBuildingSelector(wkIEntityFactory* factory, wkIMaterialManager* materials);
    // True when the corner mesh is there.
    bool IsLoaded() const { return corner != nullptr; }
    // Sets the shared material parameter "resultColorFactorDWORD", ARGB.
    bool SetColor(uint32_t colour);
    // A colour that cannot be set leaves the one set last: the marker is drawn all the same.
    void Draw(const wkIEntity& model, uint32_t colour);

    // The world matrix of one piece (0..7) around a model of that box size, position and yaw.
    static wkMatrix PieceMatrix(int piece, const wkPoint3& size, const wkPoint3& position, float yaw);

private:
    wkOwned<wkIEntity> corner;
    wkOwned<wkIEntity> beam;
    wkIMaterialManager* materials = nullptr;
};
