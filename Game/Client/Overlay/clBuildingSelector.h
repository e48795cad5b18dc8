// The marker of a selected building: eight corner pieces at the corners of its bounding box, tinted in
// its owner's colour. The four upper pieces hang upside down at the box's top, the four lower ones
// stand a little above the ground; each piece's arms run along the box's edges.
//
// The pass over the world overlays draws it once a frame for every selected building:
//
//     selector.Load(device.GetEntityFactory());    // once; without the mesh nothing is drawn
//     selector.Draw(*building.GetModel(), session.GetPlayerColour(false, building.GetOwner()));
#pragma once

#include "Engine/Api/wkDrawMath.h"
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkOwned.h"

#include <cstdint>

class clBuildingSelector {
public:
    // The corner piece: arms along its +x, +y and +z.
    static constexpr const char* kCornerMesh = "angle_selector.x";
    // World units above the model's origin of the lower pieces.
    static constexpr float kLowerHeight = 6.0f;
    static constexpr int kPieces = 8;

    // Loads the corner mesh on the first call; true when it is there.
    bool Load(wkIEntityFactory* factory);
    bool IsLoaded() const { return corner != nullptr; }
    // The tint of the pieces drawn next, ARGB.
    bool SetColor(uint32_t colour);
    void Draw(const wkIEntity& model, uint32_t colour);

    // The world matrix of one piece (0..7) around a model of that box size, position and yaw.
    static wkMatrix PieceMatrix(int piece, const wkPoint3& size, const wkPoint3& position, float yaw);

private:
    wkOwned<wkIEntity> corner;
    bool tried = false;
};
