// The building labels of the screen overlays: the name, health bar and progress bar of the buildings
// around the camera, pushed in and faded out at the screen's edges.
#include "Game/Client/Session/clClientHandler.h"

#include "Engine/Api/wkDrawMath.h"
#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIFont.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIMap.h"
#include "Engine/Api/wkIMaterial.h"
#include "Engine/Api/wkIWorld.h"
#include "Game/Client/Overlay/clMaterialParams.h"
#include "Game/Client/Overlay/wkGeometryBuffer.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Util/kaFloatToInt.h"
#include "Stockpile/MaterialParams.h"

#include <boost/format.hpp>

#include <algorithm>
#include <array>

namespace {

// Each draw rebuilds the list of labels from the map sectors around the camera, projects the
// buildings to the screen and clamps the labels to its edges, where their alpha drops. The strips
// and bars of the visible labels then go into the shared screen batches as textured quads, and the
// names are drawn over them with the font. Positions are in pixels and refer to the label's
// centre. A label's alpha starts at 1 and ends either at 0 or at no less than kHiddenAlpha.
constexpr const char* kLabelFontName = "arial";
constexpr uint32_t kLabelFontSize = 16;
constexpr const char* kLabelMaterial = "Draw_TexturedScreenSpaceQuad";
constexpr int32_t kLabelBatch = 0;
constexpr float kLabelHeight = 18.0f; // pixels
// Buildings are looked for in the 3 x 3 areas of 64 x 64 cells (640 world units) around the camera.
constexpr float kAreaWorldUnits = 640.0f;
// Progress above 1 draws no progress bar.
constexpr float kNoProgress = 2.0f;
// Labels stay between these parts of the window's height; beyond the edges they fade.
constexpr float kTopLimit = 0.05859f;
constexpr float kBottomLimit = 0.69f;
// Pixels beyond a side count 1.5 times and those above the top limit 4 times, while those below
// the bottom limit count once. With a starting alpha of 1, a label therefore vanishes about 267
// pixels past a side, 100 above the top limit or 400 below the bottom one.
constexpr float kSideWeight = 1.5f, kTopWeight = 4.0f;
constexpr float kFarOut = 1000.0f, kFarOutDivisor = 100000.0f, kHiddenAlpha = 0.2f, kDrawnAlpha = 0.01f;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// The name is looked up on the first call only; later calls return the kept id.
uint32_t BmTextureParam() {
    static const uint32_t id = Render::MaterialSystem::ParamIDFromName("bmTexture");
    return id;
}

} // namespace

// Expects textWidth, the projected position and a starting alpha to be set. A label wholly within
// the limits is left unchanged.
void clClientHandler::ClampBuildingLabel(clBuildingLabel& label, float width, float height) {
    const float half = static_cast<float>(label.textWidth) / 2;
    const float maxX = width - half, minY = kTopLimit * height, maxY = kBottomLimit * height;
    if (label.x >= half && label.x <= maxX && label.y >= minY && label.y <= maxY)
        return;
    // The largest weighted overshoot counts, not the sum, so a label in a corner fades no more
    // than its worse edge demands.
    float d = 0;
    if (label.x < half)
        d = std::max(d, (half - label.x) * kSideWeight);
    if (label.x > maxX)
        d = std::max(d, (label.x - maxX) * kSideWeight);
    if (label.y < minY)
        d = std::max(d, (minY - label.y) * kTopWeight);
    if (label.y > maxY)
        d = std::max(d, label.y - maxY);
    // Example: a 100 pixel wide text centred at x = -50 has half = 50, so d = 100 * 1.5 = 150,
    // alpha = 1 / 2.5 = 0.4, and x moves to 50.
    label.alpha = d > kFarOut ? label.alpha / kFarOutDivisor : label.alpha / (d / 100 + 1);
    if (label.alpha < kHiddenAlpha)
        label.alpha = 0;
    // A text wider than the window makes maxX smaller than half; std::clamp needs its bounds in
    // order, so the upper one is raised and the label sits at half.
    label.x = std::clamp(label.x, half, std::max(half, maxX));
    label.y = std::clamp(label.y, minY, maxY);
}

// Returns false before writing to the label when the unit gets none: it is not static, has no
// template, is a scroll, or belongs to another player while AllBuildingLabels is off.
bool clClientHandler::MakeBuildingLabel(const kaRenderableUnit& unit, clBuildingLabel& label) const {
    const kaUnitTemplate* unitTemplate = unit.GetTemplate();
    if (!unit.IsStatic() || !unitTemplate || unitTemplate->isScroll)
        return false;
    if (!AllBuildingLabels && unit.GetOwner() != LocalSlot)
        return false;
    label.text = unitTemplate->displayName.empty() ? unitTemplate->name : unitTemplate->displayName;
    // Occupied buildings show their load after the name, such as " 3/10" for 3 units inside and a
    // containerNum of 10.
    if (unit.GetInsideCount() > 0)
        label.text += (boost::format(" %1%/%2%") % unit.GetInsideCount() % unitTemplate->containerNum).str();
    label.owner = unit.GetOwner();
    label.alpha = 1.0f;
    label.health =
        unitTemplate->hitPoints > 0 ? std::clamp(unit.GetHealth() / unitTemplate->hitPoints, 0.0f, 1.0f) : 0;
    // The bar shows only for sums up to 1. An own building at work with fraction 0.4 gives 0 +
    // 0.4; an idle one gives 0 + 2, and another player's gives at least 2, so neither draws it.
    label.progress = (unit.GetOwner() == LocalSlot ? 0.0f : kNoProgress) +
                     (unit.IsWorking() || unit.IsTraining() ? unit.progressFraction : kNoProgress);
    label.highlighted = static_cast<int32_t>(unit.GetId()) == HighlightedUnitId;
    return true;
}

void clClientHandler::CollectBuildingLabels(wkIGraphicsDevice& device, wkIFont& font) {
    // Emptied before the early return, so that without a camera or map no labels of the previous
    // draw remain.
    BuildingLabels.clear();
    wkICamera* camera = device.GetCamera();
    wkIMap* map = Map ? Map->GetMap() : nullptr;
    if (!camera || !map)
        return;
    const wkPoint3 eye = camera->GetPosition();
    // World z selects the row and world x the column. An eye at z = 1280 is in row 2, so rows 1 to
    // 3 are searched, less those outside the map.
    const auto az = kaFloatToInt<int32_t>(eye.z / kAreaWorldUnits),
               ax = kaFloatToInt<int32_t>(eye.x / kAreaWorldUnits);
    const wkMapSize size = map->GetSize();
    const auto rows = static_cast<int32_t>(size.height / kSectorCells),
               columns = static_cast<int32_t>(size.width / kSectorCells);
    const auto width = static_cast<float>(device.GetWidth()), height = static_cast<float>(device.GetHeight());
    const wkViewport viewport{0, 0, width, height};
    const wkMatrix projection = camera->GetProjection(), view = camera->GetView();
    std::vector<wkIMapUnit*> area;
    for (int32_t i = az - 1; i <= az + 1; ++i) {
        for (int32_t j = ax - 1; j <= ax + 1; ++j) {
            if (i < 0 || i >= rows || j < 0 || j >= columns)
                continue;
            // Column first, then row: the reverse of the loop order.
            map->GetSectorUnits(area, j, i);
            for (const wkIMapUnit* object : area) {
                const kaRenderableUnit* unit = FindUnit(object->GetId());
                clBuildingLabel label;
                if (!unit || !MakeBuildingLabel(*unit, label))
                    continue;
                const wkPoint3 at =
                    wkProject(unit->GetEntityPosition(), viewport, projection, view, wkMatrix{});
                label.x = at.x;
                label.y = at.y;
                // The size must be known before clamping, which keeps half the text's width inside
                // each side.
                const wkTextSize text = font.Measure(label.text);
                label.textWidth = text.width;
                label.textHeight = text.height;
                ClampBuildingLabel(label, width, height);
                BuildingLabels.push_back(std::move(label));
            }
        }
    }
}

void clClientHandler::DrawBuildingLabels(wkIGraphicsDevice& device) {
    wkIFont* font = device.GetFont(kLabelFontName, kLabelFontSize);
    if (!font)
        return;
    // Labels faded to 0 stay in the list; both loops below skip them by the same test, so a strip
    // and its name disappear together.
    CollectBuildingLabels(device, *font);
    wkIMaterialManager* materials = device.GetMaterialManager();
    wkIMaterial* material = materials ? materials->FindMaterial(kLabelMaterial) : nullptr;
    if (!material)
        ThrowMaterialNotFound(kLabelMaterial);
    SetMaterialTextureParam(*material, BmTextureParam(), BuildingMarkTexture);
    for (const clBuildingLabel& label : BuildingLabels) {
        if (label.alpha < kDrawnAlpha)
            continue;
        // The mask drops the player colour's own top byte, leaving it free for the label's alpha:
        // 1.0 becomes 255, giving 0xFFRRGGBB.
        const uint32_t colour = (GetPlayerColour(false, static_cast<uint8_t>(label.owner)) & 0xFFFFFF) |
                                kaFloatToInt<uint32_t>(label.alpha * 255) << 24;
        AddBuildingLabel(static_cast<float>(label.textWidth), kLabelHeight, label.health, label.progress,
                         kLabelBatch, colour, label, label.highlighted);
    }
    // The quads are drawn before the names so that the text lies on top. A failed batch ends the
    // loop, but End still closes the successful Begin.
    if (ScreenBatches && material->Begin(0)) {
        SetMaterialTextureParam(*material, BmTextureParam(), BuildingMarkTexture);
        ScreenBatches->Upload();
        for (uint32_t batch = 0; batch < ScreenBatches->GetBatchCount(); ++batch)
            if (ScreenBatches->Draw(static_cast<int32_t>(batch)) < 0)
                break;
        material->End();
    }
    for (const clBuildingLabel& label : BuildingLabels) {
        if (label.alpha < kDrawnAlpha)
            continue;
        const float x = std::trunc(label.x) - static_cast<float>(label.textWidth / 2);
        const float y = std::trunc(label.y) - static_cast<float>(label.textHeight / 2);
        font->Draw(x, y, label.text, (kaFloatToInt<uint32_t>(label.alpha * 255) << 24) | 0xFFFFFF);
    }
}

// Vertices 0 to 7 form the strip, 8 to 15 the health bar and 16 to 23 the progress bar. They are
// laid out around the origin and moved to the label's position at the end.
void clClientHandler::AddBuildingLabel(float textWidth, float height, float health, float progress, int batch,
                                       uint32_t colour, const clBuildingLabel& label, bool highlighted) {
    // The middle is at least two heights wide. At height 18, a 20 pixel name gets a middle of 36
    // plus an end piece of 18 on each side, 72 in all; only the middle stretches with the text.
    const float wl = textWidth > 2 * height ? textWidth : 2 * height;
    const float hh = height / 2;
    std::array<wkVertex_DT4, 24> v{};
    const float columns[4] = {-wl / 2 - height, -wl / 2, wl / 2, wl / 2 + height};
    const float us[4] = {0, 0.125f, 0.875f, 1};
    for (int c = 0; c < 4; ++c) {
        // A highlighted label takes its strip from a lower band of the same texture.
        v[c] = {columns[c], -hh, 0, 1, 0, us[c], highlighted ? 0.6785f : 0.1785f};
        v[4 + c] = {columns[c], hh, 0, 1, 0, us[c], highlighted ? 0.975f : 0.475f};
    }
    // A bar: its frame, then its fill up to `fraction`, 80 pixels wide above the strip.
    const auto bar = [&](int first, float fraction, float lift) {
        const float top = -hh - 8 - lift, bottom = -hh - lift;
        // A fraction of 0.25 puts the fill's right edge at 0.25 * 80 - 40 = -20, which is 20 of 80
        // pixels, and cuts the texture at u = 0.625 so that the picture is cropped, not squeezed.
        const float fillX = fraction * 80 - 40, fillU = fraction * 0.5f + 0.5f;
        const float xs[2][2] = {{-40, 40}, {-40, fillX}};
        const float uss[2][2] = {{0, 0.5f}, {0.5f, fillU}};
        for (int q = 0; q < 2; ++q) {
            v[first + 4 * q + 0] = {xs[q][0], top, 0, 1, 0, uss[q][0], 0.0175f};
            v[first + 4 * q + 1] = {xs[q][1], top, 0, 1, 0, uss[q][1], 0.0175f};
            v[first + 4 * q + 2] = {xs[q][0], bottom, 0, 1, 0, uss[q][0], 0.1785f};
            v[first + 4 * q + 3] = {xs[q][1], bottom, 0, 1, 0, uss[q][1], 0.1785f};
        }
    };
    bar(8, health, 0);
    // Raised by 5 pixels while a bar is 8 high, so it overlaps the health bar by 3; its later
    // indices draw it on top.
    bar(16, progress, 5);
    for (int i = 0; i < 24; ++i) {
        v[i].x += label.x;
        v[i].y += label.y;
        v[i].z = 0.1f;
        v[i].rhw = 1;
        // The progress bar stays opaque white; the strip and health bar carry the player's colour
        // and the label's alpha.
        v[i].colour = i >= 16 ? kWhite : colour;
    }
    static constexpr uint16_t kIndices[] = {0,  1,  4,  5,  4,  1,  1,  2,  5,  6,  5,  2,  2,  3,
                                            6,  7,  6,  3,  8,  9,  10, 11, 10, 9,  12, 13, 14, 15,
                                            14, 13, 16, 17, 18, 19, 18, 17, 20, 21, 22, 23, 22, 21};
    // Seven quads of 6 indices make 42. Stopping at 30 leaves out the last two, the progress bar's
    // frame and fill, so these must stay at the end of kIndices.
    const uint32_t indexCount = progress <= 1.0f ? 42 : 30;
    if (ScreenBatches && ScreenBatches->SetCurrentBatch(batch))
        ScreenBatches->AddPrimitives(v.data(), static_cast<uint32_t>(v.size()), kIndices, indexCount);
}
