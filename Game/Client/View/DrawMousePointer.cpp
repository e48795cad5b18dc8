#include "Game/Client/View/DrawMousePointer.h"

#include "Engine/Api/wkIBufferManager.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIMaterial.h"
#include "Engine/Api/wkIPicker.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/Overlay/clMaterialParams.h"
#include "Platform/Window.h"
#include "Stockpile/CfgVar.h"

namespace {

Cfg::Var<bool>
    cl_draw_our_mouse_cursor("cl_draw_our_mouse_cursor", false,
                             "Enable/Disable of the rendering of mouse pointer, beside of windows pointer");
Cfg::Var<unsigned> cl_our_mouse_cursor_size("cl_our_mouse_cursor_size", 32,
                                            "Size of the mouse pointer (w,h) in pixels");

constexpr const char* kPointerMaterial = "Draw_OurMousePointer";
// The texels as they are.
constexpr uint32_t kNoTint = 0xFFFFFFFF;
constexpr uint32_t kStripTriangles = 2;
// Whether the last draw hid the system's pointer, which the first one without the drawn pointer shows.
bool systemPointerHidden = false;

wkIMaterialManager* Materials() {
    wkIGraphicsDevice* device = g_core ? g_core->GetGraphicsDevice() : nullptr;
    return device ? device->GetMaterialManager() : nullptr;
}

// The material, found on the first draw and kept while the device's materials last; throws when the
// engine has none of that name.
wkIMaterial& PointerMaterial(wkIMaterialManager& materials) {
    static wkIMaterialManager* foundIn = nullptr;
    static wkIMaterial* material = nullptr;
    if (foundIn != &materials || !material) {
        foundIn = &materials;
        material = materials.FindMaterial(kPointerMaterial);
    }
    if (!material)
        ThrowMaterialNotFound(kPointerMaterial);
    return *material;
}

// Writes the strip into the pointer's vertex buffer, made on the first draw and again when the device
// no longer knows it; the buffer's id, or kNoBuffer.
int32_t WritePointerVertices(wkIBufferManager& buffers, const std::array<wkVertex_DT4, 4>& quad) {
    static wkIBufferManager* madeIn = nullptr;
    static int32_t id = wkIBufferManager::kNoBuffer;
    if (madeIn == &buffers && buffers.WriteVertices(id, 0, quad.data(), sizeof(quad)))
        return id;
    madeIn = &buffers;
    id = buffers.CreateVertexBuffer(sizeof(quad), wkVertex_DT4::kFormat);
    return buffers.WriteVertices(id, 0, quad.data(), sizeof(quad)) ? id : wkIBufferManager::kNoBuffer;
}

} // namespace

clPointerRect MousePointerRect(int cursorX, int cursorY) {
    clPointerRect rect;
    if (wkIPicker* picker = g_core->GetPicker())
        picker->ScreenToWorld(cursorX, cursorY, rect.x, rect.y);
    rect.size = static_cast<float>(cl_our_mouse_cursor_size.Value());
    return rect;
}

std::array<wkVertex_DT4, 4> MousePointerQuad(const clPointerRect& r) {
    const float s = r.size;
    return {{
        {r.x, r.y + s, 0.0f, 1.0f, kNoTint, 0.0f, 1.0f},
        {r.x, r.y, 0.0f, 1.0f, kNoTint, 0.0f, 0.0f},
        {r.x + s, r.y + s, 0.0f, 1.0f, kNoTint, 1.0f, 1.0f},
        {r.x + s, r.y, 0.0f, 1.0f, kNoTint, 1.0f, 0.0f},
    }};
}

bool SetPointerTexture(wkITexture* texture) {
    wkIMaterialManager* materials = Materials();
    return materials && materials->SetSharedTextureParam(clMaterialParam::kBaseTexture, texture);
}

bool DrawMousePointer(wkITexture* texture) {
    wkIGraphicsDevice* device = g_core->GetGraphicsDevice();
    Platform::Window* window = device ? device->GetPresentationWindow() : nullptr;
    if (!cl_draw_our_mouse_cursor || !texture) {
        // The pointer that this drawing hid comes back once the drawn one is switched off.
        if (window && systemPointerHidden)
            window->ShowCursor(true);
        systemPointerHidden = false;
        return false;
    }
    wkIMouse* mouse = g_core->GetMouse();
    wkIMaterialManager* materials = device ? device->GetMaterialManager() : nullptr;
    wkIBufferManager* buffers = g_core->GetBufferManager();
    if (!materials || !buffers || !mouse)
        return false;
    if (window) {
        window->ShowCursor(false);
        systemPointerHidden = true;
    }
    const auto quad = MousePointerQuad(MousePointerRect(mouse->GetX(), mouse->GetY()));
    wkIMaterial& material = PointerMaterial(*materials);
    SetPointerTexture(texture);
    const int32_t vertices = WritePointerVertices(*buffers, quad);
    if (vertices == wkIBufferManager::kNoBuffer || !material.BeginPass(0))
        return false;
    const bool drawn = buffers->Draw(vertices, wkIBufferManager::kNoBuffer, wkPrimitive::TriangleStrip, 0, 0,
                                     kStripTriangles);
    material.EndPass();
    return drawn;
}
