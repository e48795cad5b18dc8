/*
 * Draws one video frame, or plain black, over the whole screen and then waits so that the loop
 * does not run faster than the video needs. DrawFullScreenVideo picks between the two, sets the
 * transforms that fit the frame to the screen, draws the quad and paces last. The caller owns the
 * pacing timer and must pass the same one for each drawing, because the wait is measured from its
 * previous tick.
 */
#include "Game/Client/View/clFullScreenVideo.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIMaterial.h"
#include "Engine/Api/wkMatrix.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/Overlay/clMaterialParams.h"
#include "Game/Common/Util/kaScaledTimer.h"
#include "Platform/Sleep.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/MaterialParams.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kVideoMaterial = "Draw_VideoFullscreen";
// The drawing runs this many times as often as the video's frames change.
constexpr double kDrawingsPerFrame = 4.0;
// The engine clock's period that the video drawing keeps going.
constexpr int kVideoPeriod = 5;

wkMatrix Scale(float x, float y) {
    wkMatrix matrix;
    matrix(0, 0) = x;
    matrix(1, 1) = y;
    return matrix;
}

// Falls back to 4:3 when a setting is missing or the height is 0. Both sides are converted before
// dividing: as integers, 1920 / 1080 would give 1.
float ScreenAspect() {
    const auto* width = Cfg::FindVar<unsigned>("r_width");
    const auto* height = Cfg::FindVar<unsigned>("r_height");
    if (!width || !height || height->Value() == 0)
        return 4.0f / 3.0f;
    return static_cast<float>(width->Value()) / static_cast<float>(height->Value());
}

// The material draws black wherever no frame texture covers the screen.
void DrawQuad(wkIMaterial& material, uint32_t texture) {
    material.SetFrameTextureParam(clMaterialParam::kBaseTexture, texture);
    wkIMaterialManager* materials = g_core->GetGraphicsDevice()->GetMaterialManager();
    // End is owed only after a Begin that returned passes, and EndPass only after a BeginPass that
    // succeeded.
    if (!materials || material.Begin(0) == 0)
        return;
    if (material.BeginPass(0)) {
        materials->DrawFullScreenQuad();
        material.EndPass();
    }
    material.End();
}

void SetFrameTransforms(wkIMaterial& material, wkIVideoStream& stream, uint32_t textureWidth,
                        uint32_t textureHeight) {
    using Render::MaterialSystem::ParamIDFromName;
    // The name is turned into an id once, on the first call.
    static const uint32_t textureTransform = ParamIDFromName("texture_transform");
    const auto videoWidth = static_cast<float>(stream.GetWidth());
    const auto videoHeight = static_cast<float>(stream.GetHeight());
    // The video fills the top-left part of its texture.
    material.SetMatrixParam(textureTransform, Scale(videoWidth / static_cast<float>(textureWidth),
                                                    videoHeight / static_cast<float>(textureHeight)));
    const clVideoQuadScale scale = FullScreenVideoScale(ScreenAspect(), videoWidth / videoHeight);
    // Rows run downwards in the texture and upwards on the screen.
    material.SetMatrixParam(clMaterialParam::kWorldMatrix, Scale(scale.x, -scale.y));
}

void Pace(wkIVideoStream& stream, kaScaledTimer& pacing) {
    pacing.Tick();
    // Written as a negation so that a NaN rate is refused along with zero and negative ones;
    // FramePacingPeriod divides by the rate.
    if (!(stream.GetFramesPerSecond() > 0.0))
        return;
    const double period = FramePacingPeriod(stream.GetFramesPerSecond());
    const double elapsed = pacing.GetDelta();
    // Stops about a millisecond early. At 25 frames a second the period is 10 ms, so 4 ms elapsed
    // gives a sleep of about 5 ms; with 0.5 ms left, the max turns -0.5 into 0 before the unsigned
    // cast.
    if (elapsed < period)
        Platform::Sleep(static_cast<uint32_t>(std::max((period - elapsed) * 1000.0 - 1.0, 0.0)));
}

} // namespace

// A 16:9 video on a 4:3 screen gets y = 1.333 / 1.778 = 0.75, bars above and below; a 4:3 video on
// a 16:9 screen gets x = 0.75, bars at the sides. Equal shapes leave both at 1.
clVideoQuadScale FullScreenVideoScale(float screenAspect, float videoAspect) {
    clVideoQuadScale scale;
    if (videoAspect > screenAspect)
        scale.y = screenAspect / videoAspect;
    else
        scale.x = videoAspect / screenAspect;
    return scale;
}

double FramePacingPeriod(double framesPerSecond) {
    return 1.0 / (framesPerSecond * kDrawingsPerFrame);
}

wkIMaterial* FindVideoMaterial() {
    wkIGraphicsDevice* device = g_core->GetGraphicsDevice();
    wkIMaterialManager* materials = device ? device->GetMaterialManager() : nullptr;
    return materials ? materials->FindMaterial(kVideoMaterial) : nullptr;
}

void DrawFullScreenVideo(wkIVideoStream* stream, wkIMaterial* material, kaScaledTimer& pacing) {
    if (!material) {
        // Without a video the material still fills the screen with black.
        if (wkIMaterial* black = FindVideoMaterial())
            DrawQuad(*black, 0);
        return;
    }
    const uint32_t texture = stream ? stream->GetTexture() : 0;
    if (stream)
        g_core->GetTimer()->IsPeriodDue(kVideoPeriod);
    const uint32_t width = stream ? stream->GetWidth() : 0;
    const uint32_t height = stream ? stream->GetHeight() : 0;
    // Also keeps zero sizes away from the divisions in SetFrameTransforms.
    if (texture == 0 || width == 0 || height == 0) {
        DrawQuad(*material, 0);
    } else {
        SetFrameTransforms(*material, *stream, width, height);
        DrawQuad(*material, texture);
    }
    // Black frames of a stream are paced too, so waiting for a first picture does not spin.
    if (stream)
        Pace(*stream, pacing);
}
