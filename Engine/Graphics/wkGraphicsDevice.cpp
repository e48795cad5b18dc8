/*
 * Creates the window with its OpenGL context, passes that context between threads, and runs the
 * frame from clear to swap. Create leaves the context with its calling thread; Acquire and Release
 * then hand it on under ownerMutex, and the frame calls draw nothing on a thread without it.
 * BeginFrame clears the off-screen picture, and EndFrame finishes the material and post-effect
 * work, adds the overlay and copies the picture to the window. ReadPixels reads that same picture.
 */
#include "wkGraphicsDevice.h"

#include "Engine/Files/wkCodePage.h"
#include "Stockpile/Log.h"
#include "wkRenderSettings.h"

#include <epoxy/gl.h>

namespace {

constexpr int kRequiredGlVersion = 33; // OpenGL 3.3, as epoxy counts

// For kClearColour, 0xFF9DB8CF, the result is about (0.616, 0.722, 0.812, 1).
glm::vec4 Argb(uint32_t c) {
    return {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f,
            ((c >> 24) & 0xFF) / 255.0f};
}

} // namespace

std::unique_ptr<wkGraphicsDevice> wkGraphicsDevice::Create(const wkDeviceSettings& settings,
                                                           const wkPathResolver& data,
                                                           wkIEntityFactory& factory, std::string& error) {
    Platform::WindowSettings ws{"VESPERHOLD: Sablecrest", settings.width, settings.height,
                                settings.fullscreen, settings.hidden};
    auto window = Platform::Window::Create(ws, error);
    if (!window)
        return nullptr;
    // epoxy_gl_version asks the current context, so MakeCurrent has to succeed first.
    if (!window->MakeCurrent() || epoxy_gl_version() < kRequiredGlVersion) {
        error = "This display offers no OpenGL 3.3, which the game needs.";
        return nullptr;
    }
    window->SetVsync(settings.vsync);
    std::unique_ptr<wkGraphicsDevice> device(new wkGraphicsDevice(std::move(window), factory));
    if (!device->Start(data, error))
        return nullptr;
    return device;
}

// The callbacks read members such as sceneTarget, camera and owner when they are called.
// ownerMutex and owner are declared last and so built last: a callback that asks IsHeld must not
// run before construction ends. The calling thread becomes the owner because Create has just made
// the context current on it.
wkGraphicsDevice::wkGraphicsDevice(std::unique_ptr<Platform::Window> w, wkIEntityFactory& factory)
    : window(std::move(w)), factory(factory),
      postEffects({[this] { return InFrame(); }, [this]() -> const wkRenderTarget& { return sceneTarget; },
                   [this] { return frames; }}),
      materials({[this] { return InFrame(); }, [this] { sceneTarget.Bind(); },
                 [this] { return camera.ProjectionMatrix() * camera.ViewMatrix(); },
                 [this] { return glm::vec2(width, height); }}),
      buffers(materials, [this] { return IsHeld(); }), owner(std::this_thread::get_id()) {}

bool wkGraphicsDevice::Start(const wkPathResolver& data, std::string& error) {
    textures = std::make_unique<wkTextureManager>(data);
    if (!overlay.Start(wkGlShader::Load(data, "overlay.vert", "overlay.frag"),
                       wkGlShader::Load(data, "image.vert", "image.frag")) ||
        !materials.Start(data)) {
        error = "The game's shaders are missing or damaged; see the log.";
        return false;
    }
    if (!postEffects.Start(wkGlShader::Load(data, "post.vert", "post.frag"))) {
        error = "The game's shaders are missing or damaged; see the log.";
        return false;
    }
    return MakePictures(error);
}

// Brings the device's size, the camera's viewport and the off-screen pictures to the window's
// present size, since these must agree. Needs the context.
bool wkGraphicsDevice::MakePictures(std::string& error) {
    width = window->GetWidth();
    height = window->GetHeight();
    camera.SetViewport(width, height);
    if (!sceneTarget.Resize(width, height, true) || !postEffects.Resize(width, height)) {
        error = "The graphics driver refuses the off-screen pictures that the game draws into.";
        return false;
    }
    return true;
}

// Accepts no window but the one the device was created with. After a resize it remakes the
// pictures; at an unchanged size it returns without touching them.
int32_t wkGraphicsDevice::Init(Platform::Window* w) {
    if (!w || w != window.get())
        return kDeviceNoWindow;
    if (!IsHeld())
        return kDeviceNoContext;
    if (width == window->GetWidth() && height == window->GetHeight())
        return kDeviceOk;
    std::string error;
    if (!MakePictures(error)) {
        SC_LOG(app, Error) << "wkGraphicsDevice: " << error;
        return kDeviceNoWindow;
    }
    return kDeviceOk;
}

// GPU objects can be freed only with the context current, so no other thread may hold it at this
// point. `window` is the first member and is therefore destroyed last, after those that used its
// context.
wkGraphicsDevice::~wkGraphicsDevice() {
    if (Acquire()) {
        postEffects.ReleaseGpu();
        overlay.ReleaseGpu();
        materials.ReleaseGpu();
        buffers.ReleaseGpu();
        if (textures)
            textures->ReleaseGpu();
        sceneTarget.Free();
    }
}

// Once true, the answer holds until the calling thread itself calls Release, as no other thread
// can clear its ownership.
bool wkGraphicsDevice::IsHeld() const {
    std::lock_guard lock(ownerMutex);
    return owner == std::this_thread::get_id();
}

// With no owner, both this and IsHeld are false: a free context blocks nobody, but has to be
// acquired before drawing.
bool wkGraphicsDevice::IsDrawBlocked() const {
    std::lock_guard lock(ownerMutex);
    return owner && *owner != std::this_thread::get_id();
}

void wkGraphicsDevice::Release() {
    std::lock_guard lock(ownerMutex);
    if (owner != std::this_thread::get_id())
        return;
    // Detached before the owner is cleared, under one lock: a context can be current on one thread
    // at a time, so another thread's Acquire must not get in between.
    window->ReleaseCurrent();
    owner.reset();
}

// Calls are not counted: after two by the holder, a single Release gives the context up.
bool wkGraphicsDevice::Acquire() {
    std::lock_guard lock(ownerMutex);
    if (owner == std::this_thread::get_id())
        return true;
    if (owner || !window->MakeCurrent())
        return false;
    owner = std::this_thread::get_id();
    return true;
}

int32_t wkGraphicsDevice::BeginFrame(uint32_t) {
    if (!IsHeld())
        return kDeviceNoContext;
    sceneTarget.Bind();
    const glm::vec4 sky = Argb(kClearColour);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClearStencil(0);
    // glClear obeys the write masks, so a mask left off by earlier drawing would let old depth or
    // stencil values survive.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    materials.ClearOccludedArea();
    inFrame = true;
    ++frames;
    return kDeviceOk;
}

void wkGraphicsDevice::EndFrame() {
    if (!IsHeld())
        return;
    // The callbacks given to both objects can ask InFrame, so inFrame is cleared after these
    // calls.
    materials.EndCurrent();
    postEffects.EndOfFrame();
    inFrame = false;
    sceneTarget.Bind();
    // The loading screen's thread draws its frames while the main thread loads the map, which places the
    // camera: a frame with nothing in the world leaves the camera to the main thread.
    const glm::mat4 viewProjection =
        overlay.HasWorldItems() ? camera.ProjectionMatrix() * camera.ViewMatrix() : glm::mat4(1.0f);
    overlay.Flush(viewProjection, width, height);
    // Both rectangles have the same size, so pixels are copied one to one, and the source stays
    // intact for ReadPixels.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget.GetFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const auto w = static_cast<GLint>(width), h = static_cast<GLint>(height);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    window->Swap();
}

bool wkGraphicsDevice::ReadPixels(std::vector<uint8_t>& rgba) {
    if (!IsHeld())
        return false;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget.GetFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    // OpenGL counts rows from the bottom; the picture's first row is its top.
    const size_t row = static_cast<size_t>(width) * 4;
    // With five rows, 0 swaps with 4 and 1 with 3, while row 2 stays in place.
    for (uint32_t y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + y * row, rgba.begin() + (y + 1) * row,
                         rgba.begin() + (height - 1 - y) * row);
    return true;
}

// The device owns the font. Entries are not removed from the map, so the pointer holds until the
// device is destroyed.
wkIFont* wkGraphicsDevice::GetFont(const std::string& name, uint32_t size) {
    const auto key = std::make_pair(wkCodePage::Fold1252(name), size);
    auto found = fonts.find(key);
    if (found == fonts.end())
        found = fonts.emplace(key, wkFont::Open(name, size, overlay)).first;
    return found->second.get();
}

std::vector<wkDisplayMode> wkGraphicsDevice::GetDisplayModes() const {
    std::vector<wkDisplayMode> modes;
    if (!window)
        return modes;
    for (const Platform::DisplayMode& mode : window->GetDisplayModes())
        modes.push_back({mode.width, mode.height});
    return modes;
}
