// The marker of a selected building: eight corner pieces at the corners of its bounding box, in its
// owner's colour. Each piece is three arms along the box's edges; the four upper pieces hang upside
// down at the box's top, the four lower ones stand a little above the ground.
//
// The pass over the world overlays draws it once a frame for every selected building:
//
//     selector.Draw(overlay, *building.GetModel(), session.GetPlayerColour(false, building.GetOwner()));
#pragma once

#include "Engine/Api/wkDrawMath.h"

#include <array>
#include <cstdint>

class wkIOverlay;
class wkIEntity;

class clBuildingSelector {
public:
    // World units.
    static constexpr float kArmLength = 6.0f;
    static constexpr float kArmThickness = 0.6f;
    static constexpr float kLowerHeight = 6.0f;
    static constexpr int kPieces = 8;

    // The colour of the next pieces, ARGB.
    bool SetColor(uint32_t colour);
    // Queues the pieces on the overlay, which draws them at the frame's end.
    void Draw(wkIOverlay& overlay, const wkIEntity& model, uint32_t colour);

    // The world matrix of one piece (0..7) around a model of that box size, position and yaw.
    static wkMatrix PieceMatrix(int piece, const wkPoint3& size, const wkPoint3& position, float yaw);

private:
    void DrawPiece(wkIOverlay& overlay, const wkMatrix& world) const;
    void DrawArm(wkIOverlay& overlay, const wkMatrix& world, const wkPoint3& direction,
                 const wkPoint3& across) const;

    uint32_t colour = 0xFFFFFFFF;
};
