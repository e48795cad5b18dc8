#include "wkGraphicsDevice.h"

#include "Engine/Files/wkCodePage.h"
#include "Stockpile/Log.h"
#include "wkRenderSettings.h"

#include <epoxy/gl.h>

#include <iterator>
#include <string_view>

namespace {

constexpr int kRequiredGlVersion = 33; // OpenGL 3.3, as epoxy counts
// The bits of bloom and motion blur in the order of kPostEffectNames, which cl_skip_heavy_effects
// leaves out.
constexpr uint32_t kHeavyEffects = 1u << 0 | 1u << 1;
static_assert(std::string_view(kPostEffectNames[0]) == "bloom" &&
              std::string_view(kPostEffectNames[1]) == "motion_blur");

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

wkGraphicsDevice::wkGraphicsDevice(std::unique_ptr<Platform::Window> w, wkIEntityFactory& factory)
    : window(std::move(w)), factory(factory),
      materials({[this] { return inFrame && HoldsContext(); }, [this] { sceneTarget.Bind(); },
                 [this] { return camera.ProjectionMatrix() * camera.ViewMatrix(); },
                 [this] { return glm::vec2(width, height); }}),
      buffers(materials, [this] { return HoldsContext(); }), owner(std::this_thread::get_id()) {}

bool wkGraphicsDevice::Start(const wkPathResolver& data, std::string& error) {
    width = window->GetWidth();
    height = window->GetHeight();
    camera.SetViewport(width, height);
    post = wkGlShader::Load(data, "post.vert", "post.frag");
    if (!post ||
        !overlay.Start(wkGlShader::Load(data, "overlay.vert", "overlay.frag"),
                       wkGlShader::Load(data, "image.vert", "image.frag")) ||
        !materials.Start(data)) {
        error = "The game's shaders are missing or damaged; see the log.";
        return false;
    }
    if (!sceneTarget.Resize(width, height, true) || !presented[0].Resize(width, height, false) ||
        !presented[1].Resize(width, height, false)) {
        error = "The graphics driver refuses the off-screen pictures that the game draws into.";
        return false;
    }
    glGenVertexArrays(1, &emptyVao);
    return true;
}

wkGraphicsDevice::~wkGraphicsDevice() {
    if (AcquireContext()) {
        post.reset();
        overlay.ReleaseGpu();
        materials.ReleaseGpu();
        buffers.ReleaseGpu();
        sceneTarget.Free();
        presented[0].Free();
        presented[1].Free();
        glDeleteVertexArrays(1, &emptyVao);
    }
}

bool wkGraphicsDevice::HoldsContext() const {
    std::lock_guard lock(ownerMutex);
    return owner == std::this_thread::get_id();
}

void wkGraphicsDevice::ReleaseContext() {
    std::lock_guard lock(ownerMutex);
    if (owner != std::this_thread::get_id())
        return;
    window->ReleaseCurrent();
    owner.reset();
}

bool wkGraphicsDevice::AcquireContext() {
    std::lock_guard lock(ownerMutex);
    if (owner == std::this_thread::get_id())
        return true;
    if (owner || !window->MakeCurrent())
        return false;
    owner = std::this_thread::get_id();
    return true;
}

int32_t wkGraphicsDevice::BeginFrame(uint32_t) {
    if (!HoldsContext())
        return kDeviceNoContext;
    sceneTarget.Bind();
    const glm::vec4 sky = Argb(kClearColour);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClearStencil(0);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    inFrame = true;
    return kDeviceOk;
}

void wkGraphicsDevice::EndFrame() {
    if (!HoldsContext())
        return;
    materials.EndCurrent();
    inFrame = false;
    sceneTarget.Bind();
    overlay.Flush(camera.ProjectionMatrix() * camera.ViewMatrix(), width, height);
    const uint32_t next = 1 - current;
    presented[next].Bind();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    const uint32_t running = wkRenderSettings::SkipHeavyEffects() ? effects & ~kHeavyEffects : effects;
    if (running) {
        post->Use();
        post->Set("uEffects", static_cast<int>(running));
        post->Set("uScene", 0);
        post->Set("uHistory", 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, presented[current].GetTexture());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneTarget.GetTexture());
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget.GetFramebuffer());
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    current = next;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, presented[current].GetFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    window->Swap();
}

std::optional<uint32_t> wkGraphicsDevice::EffectBit(const std::string& name) {
    for (size_t i = 0; i < std::size(kPostEffectNames); ++i)
        if (name == kPostEffectNames[i])
            return 1u << i;
    return std::nullopt;
}

bool wkGraphicsDevice::SetPostEffect(const std::string& name, bool on) {
    const auto bit = EffectBit(name);
    if (!bit)
        return false;
    effects = on ? effects | *bit : effects & ~*bit;
    return true;
}

bool wkGraphicsDevice::IsPostEffectOn(const std::string& name) const {
    const auto bit = EffectBit(name);
    return bit && (effects & *bit);
}

bool wkGraphicsDevice::ReadPixels(std::vector<uint8_t>& rgba) {
    if (!HoldsContext())
        return false;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, presented[current].GetFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    // OpenGL counts rows from the bottom; the picture's first row is its top.
    const size_t row = static_cast<size_t>(width) * 4;
    for (uint32_t y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + y * row, rgba.begin() + (y + 1) * row,
                         rgba.begin() + (height - 1 - y) * row);
    return true;
}

wkIFont* wkGraphicsDevice::GetFont(const std::string& name, uint32_t size) {
    const auto key = std::make_pair(wkCodePage::Fold1252(name), size);
    auto found = fonts.find(key);
    if (found == fonts.end())
        found = fonts.emplace(key, wkFont::Open(name, size, overlay)).first;
    return found->second.get();
}
