// The screen half of the drawing pass, after the world overlays: the fade of a scheduled transition,
// the message lines, the camera position text and the mission clock. Positions are pixels of the game
// window; text goes through the device's fonts.
#include "Game/Client/Session/clClientHandler.h"

#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIFont.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIMaterial.h"
#include "Game/Client/Overlay/clMaterialParams.h"
#include "Game/Common/Util/kaFloatToInt.h"
#include "Stockpile/MaterialParams.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr const char* kFadeMaterial = "Draw_FadeQuad";
constexpr const char* kMessageFontName = "arial";
constexpr uint32_t kMessageFontSize = 22;
constexpr const char* kCameraFontName = "arial";
constexpr uint32_t kCameraFontSize = 16;
constexpr const char* kClockFontName = "tahoma";
constexpr uint32_t kClockFontSize = 24;

constexpr float kMessageMargin = 20;     // pixels from the window's sides
constexpr float kMessageFadeSeconds = 3; // the last seconds of a line fade out
constexpr uint32_t kMessageGap = 8;      // pixels between lines
constexpr uint32_t kMessageLift = 50;    // pixels of a 768-pixel window above the message area
constexpr uint32_t kReferenceHeight = 768;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kYellow = 0xFFFFFF00;
constexpr uint32_t kRed = 0xFFFF0000;

// The clock shows timer 0, red in its last minute, or its last 10 seconds when it runs a minute or less.
constexpr int kClockTimer = 0;
constexpr int32_t kLongCountdown = 60;
constexpr int32_t kShortWarning = 10;
constexpr float kClockRight = 60;            // pixels from the right edge
constexpr float kClockTop = 0.15625f;        // of the window's height
constexpr float kCameraTextLeft = 0.390625f; // of the window's width
// Pixels of the layouts' 1024 x 768 window, grown as the layouts grow: below the resource bar and the
// hint boxes under it, which end 232 pixels down and would hide a text at the top of 40.
constexpr float kCameraTextTop = 240;
constexpr float kLayoutWidth = 1024;

uint32_t WithAlpha(uint32_t colour, uint32_t alpha) {
    return (alpha & 0xFF) << 24 | (colour & 0xFFFFFF);
}

} // namespace

void clClientHandler::RenderScreenOverlays() {
    wkIGraphicsDevice* device = Core ? Core->GetGraphicsDevice() : nullptr;
    if (!device || !device->HasWindow())
        return;
    DrawBuildingLabels(*device);
    DrawFade(*device);
    DrawScreenMessages(*device);
    DrawCameraText(*device);
    DrawMissionClock(*device);
}

void clClientHandler::DrawFade(wkIGraphicsDevice& device) {
    if (!Fade.active)
        return;
    wkIMaterialManager* materials = device.GetMaterialManager();
    wkIMaterial* material = materials ? materials->FindMaterial(kFadeMaterial) : nullptr;
    if (!material)
        ThrowMaterialNotFound(kFadeMaterial);
    const float f = Fade.length > 0 ? std::clamp(Fade.elapsed / Fade.length, 0.0f, 1.0f) : 1.0f;
    static const uint32_t quadColour = Render::MaterialSystem::ParamIDFromName("quadColor");
    SetMaterialIntParam(*material, quadColour, static_cast<int32_t>(kaFloatToInt<uint32_t>(f * 255) << 24));
    if (!material->Begin(0))
        return;
    materials->DrawFullScreenQuad();
    material->End();
}

void clClientHandler::DrawScreenMessages(wkIGraphicsDevice& device) {
    const float dt = FrameSeconds();
    const auto width = static_cast<float>(device.GetWidth());
    const int64_t lift = int64_t{device.GetHeight()} * kMessageLift / kReferenceHeight;
    int64_t heights = 0;
    for (uint32_t i = 0; i < ScreenMessages.GetCount(); ++i) {
        clScreenMessage& line = ScreenMessages[i];
        heights += line.height;
        if (line.secondsLeft <= 0 || line.text.empty())
            continue;
        MessageFont = device.GetFont(kMessageFontName, kMessageFontSize);
        if (!MessageFont)
            return;
        uint32_t text = line.colour, shadow = kBlack;
        if (line.secondsLeft <= kMessageFadeSeconds) {
            const float t = line.secondsLeft / kMessageFadeSeconds;
            text = WithAlpha(text, kaFloatToInt<uint32_t>(static_cast<float>(text >> 24) * t));
            shadow = WithAlpha(kBlack, kaFloatToInt<uint32_t>(t * 255));
        }
        const int64_t top = int64_t{MessageAreaTop} - lift - int64_t{kMessageGap} * i - heights;
        const auto wrapped = MessageFont->Wrap(line.text, kaFloatToInt<uint32_t>(width - 2 * kMessageMargin));
        const auto lineHeight = static_cast<float>(MessageFont->GetLineHeight());
        for (size_t row = 0; row < wrapped.size(); ++row) {
            const float y = static_cast<float>(top) + static_cast<float>(row) * lineHeight;
            MessageFont->Draw(kMessageMargin, y, wrapped[row], shadow);
            MessageFont->Draw(kMessageMargin - 1, y - 1, wrapped[row], text);
        }
        line.secondsLeft -= dt;
    }
}

void clClientHandler::DrawCameraText(wkIGraphicsDevice& device) {
    wkICamera* camera = device.GetCamera();
    if (!DrawCameraPosition || !camera)
        return;
    CameraTextFont = device.GetFont(kCameraFontName, kCameraFontSize);
    if (!CameraTextFont)
        return;
    const wkPoint3 eye = camera->GetPosition();
    const wkAngles angles = camera->GetAngles();
    const float fov = camera->GetFov() * 180.0f / std::numbers::pi_v<float>;
    const std::string text = (boost::format("CamPos: (%1%; %2%; %3%)\nYawPitch: (%4%; %5%)\nFOV: %6%") %
                              eye.x % eye.y % eye.z % angles.yaw % angles.pitch % fov)
                                 .str();
    const float x = std::trunc(static_cast<float>(device.GetWidth()) * kCameraTextLeft);
    const float layoutScale = std::min(static_cast<float>(device.GetWidth()) / kLayoutWidth,
                                       static_cast<float>(device.GetHeight()) / kReferenceHeight);
    float y = std::trunc(kCameraTextTop * layoutScale);
    size_t start = 0;
    // The font draws one line at a time.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        CameraTextFont->Draw(x, y, text.substr(start, end - start), kYellow);
        y += static_cast<float>(CameraTextFont->GetLineHeight());
        start = end + 1;
    }
}

void clClientHandler::CountDownPlayerTimers(float dt) {
    for (auto& [key, timer] : PlayerTimers) {
        if (timer.totalSeconds > 0) {
            timer.secondsLeft -= dt;
            if (timer.secondsLeft <= 0)
                timer.totalSeconds = 0;
        } else {
            timer.secondsLeft += dt;
            if (timer.secondsLeft >= 0)
                timer.totalSeconds = 0;
        }
    }
}

std::string clClientHandler::FormatMissionClock(uint32_t& colour) const {
    const auto clock = PlayerTimers.find(kClockTimer);
    if (clock == PlayerTimers.end() || clock->second.totalSeconds == 0)
        return {};
    const int32_t total = clock->second.totalSeconds;
    int32_t s = std::abs(kaFloatToInt<int32_t>(clock->second.secondsLeft));
    const bool warning =
        (total > kLongCountdown && s <= kLongCountdown) || (total <= kLongCountdown && s <= kShortWarning);
    colour = warning ? kRed : kYellow;
    // A clock that counts up runs from -total.
    if (total < 0)
        s = std::abs(s + total);
    return (boost::format("%1$02d:%2$02d") % (s / 60 % 60) % (s % 60)).str();
}

void clClientHandler::DrawMissionClock(wkIGraphicsDevice& device) {
    CountDownPlayerTimers(FrameSeconds());
    uint32_t colour = kYellow;
    const std::string text = FormatMissionClock(colour);
    if (text.empty())
        return;
    ClockFont = device.GetFont(kClockFontName, kClockFontSize);
    if (ClockFont)
        ClockFont->Draw(static_cast<float>(device.GetWidth()) - kClockRight,
                        std::trunc(static_cast<float>(device.GetHeight()) * kClockTop), text, colour);
}
