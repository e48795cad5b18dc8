// The engine's materials, found by name: a drawing state that the game begins, draws through and
// ends, with parameters set by the ids of Render::MaterialSystem::ParamIDFromName.
//
//     "Draw_OccludedUnits"  the full-screen quad fills, in the ARGB int parameter "quadColor", the places
//                           where the frame's own units (kEntityOwnUnit) stand behind a building
//     "Draw_HealthBars"     a ring in the vertex colour over a quad whose first texture pair spans
//                           u 0..1, v 0..0.5: the game's selection circles
//     "Draw_SelectionCircles" a bar: its frame over the first texture pair (u 0..1, v 0.859375..1),
//                           filled in the vertex colour where the second pair's u is below 0.5: the
//                           game's unit bars
//     "Draw_VideoFullscreen" the full-screen quad: a video frame, the OpenGL texture "baseTexture", on
//                           the quad scaled by the matrix "worldMat", its corners mapped into the
//                           texture by "texture_transform", and black around it and without a frame
//     "Draw_TexturedScreenSpaceQuad" the texture "bmTexture" at the first texture pair times the vertex
//                           colour, over everything: the game's building labels
//     "Draw_FadeQuad"       the full-screen quad in the ARGB int parameter "quadColor", blended over the
//                           whole picture: the fade of a transition
//     "Draw_OurMousePointer" the texture "baseTexture" at the first texture pair times the vertex colour,
//                           over everything: the mouse pointer, drawn last
//     "BuildingSelector"    an entity's mesh (wkIEntity::SetMaterial, then Render) in the ARGB int
//                           parameter "resultColorFactorDWORD", shaded by the light from above
//
// The ring and the bar draw the geometry of wkIBufferManager, world or screen vertices alike, over the
// scene and hidden where it stands in front. With a texture in "baseTexture", or else on the device's
// texture stage 0 (the ring) or 1 (the bar), they take their look from its texels (the first texture
// pair, and for a bar's fill the second) times the vertex colour.
//
// A material draws into the frame between the device's BeginFrame and EndFrame. Each has one pass,
// its drawing state; a parameter set on the current material reaches that pass at once.
#pragma once

#include "Engine/Api/wkMatrix.h"
#include "Platform/Export.h"

#include <cstdint>
#include <string>

class wkITexture;

class wkIMaterial {
public:
    virtual const std::string& GetName() const = 0;
    // Makes this the current material: the number of its passes, or 0 outside a frame or while another
    // one is current.
    virtual uint32_t Begin(uint32_t flags) = 0;
    // Sets up pass `pass` (from 0) of the current material. A material that was not begun begins with its
    // pass and ends with EndPass. False for a pass it does not have, or when it cannot begin.
    virtual bool BeginPass(uint32_t pass) = 0;
    virtual void EndPass() = 0;
    // Ends it when it is the current one.
    virtual void End() = 0;
    // False for a parameter that this material does not have.
    virtual bool SetIntParam(uint32_t param, int32_t value) = 0;
    // A texture of the device's texture manager, or null for none.
    virtual bool SetTextureParam(uint32_t param, wkITexture* texture) = 0;
    // The frame texture "baseTexture" of the video material: an OpenGL texture by name, such as a video
    // stream's, or 0 for none.
    virtual bool SetFrameTextureParam(uint32_t param, uint32_t glTexture) = 0;
    // A matrix parameter, for row vectors (wkMatrix.h).
    virtual bool SetMatrixParam(uint32_t param, const wkMatrix& value) = 0;

protected:
    virtual ~wkIMaterial() = default;
};

class wkIMaterialManager {
public:
    // Null for a name that the engine has no material of; names are compared exactly.
    virtual wkIMaterial* FindMaterial(const std::string& name) = 0;
    // The material begun and not yet ended, or null.
    virtual wkIMaterial* GetCurrentMaterial() = 0;
    // Draws the quad over the whole picture with the current material; false when there is none.
    virtual bool DrawFullScreenQuad() = 0;
    // A parameter shared by every material: set on each one that has it; false when none has it.
    virtual bool SetSharedIntParam(uint32_t param, int32_t value) = 0;
    virtual bool SetSharedTextureParam(uint32_t param, wkITexture* texture) = 0;

protected:
    virtual ~wkIMaterialManager() = default;
};

// The module's export: the materials of the core's graphics device, null before it has a window.
extern "C" {
SC_EXPORT wkIMaterialManager* GetMaterialManager();
}
using wkGetMaterialManagerFunction = wkIMaterialManager*();
