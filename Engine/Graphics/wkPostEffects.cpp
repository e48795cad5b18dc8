/*
 * Runs the chosen effects over the frame's picture in one full-screen draw and copies the result
 * back into it. Begin marks the current frame, and End acts only when that mark matches. Two
 * result pictures take turns, so one pass can read the previous result while writing the next.
 */
#include "wkPostEffects.h"

#include "Engine/Api/wkIGraphicsDevice.h"
#include "wkRenderSettings.h"

#include <iterator>
#include <string_view>

namespace {

// The bits of bloom and motion blur in the order of kPostEffectNames, which cl_skip_heavy_effects
// leaves out.
constexpr uint32_t kHeavyEffects = 1u << 0 | 1u << 1;
// The mask relies on these two positions; reordering the names stops the build here.
static_assert(std::string_view(kPostEffectNames[0]) == "bloom" &&
              std::string_view(kPostEffectNames[1]) == "motion_blur");

} // namespace

bool wkPostEffects::Start(std::unique_ptr<wkGlShader> shader) {
    program = std::move(shader);
    if (!program)
        return false;
    glGenVertexArrays(1, &emptyVao);
    return true;
}

bool wkPostEffects::Resize(uint32_t width, uint32_t height) {
    // The resized pictures hold no earlier result, so the next pass must not mix one in.
    lastFrame.reset();
    return results[0].Resize(width, height, false) && results[1].Resize(width, height, false);
}

void wkPostEffects::ReleaseGpu() {
    program.reset();
    results[0].Free();
    results[1].Free();
    if (emptyVao)
        glDeleteVertexArrays(1, &emptyVao);
    emptyVao = 0;
}

bool wkPostEffects::Begin() {
    // A mark left by an earlier frame has another number and does not block a new pass.
    if (!frame.inFrame() || begunIn == frame.number())
        return false;
    begunIn = frame.number();
    return true;
}

void wkPostEffects::End() {
    if (!frame.inFrame() || begunIn != frame.number())
        return;
    begunIn.reset();
    // The mask applies to this pass only; the effects stay switched on for IsEffectOn. With bits 0
    // and 2 on, just bit 2 runs.
    const uint32_t running = wkRenderSettings::SkipHeavyEffects() ? effects & ~kHeavyEffects : effects;
    if (running)
        Apply(running);
}

void wkPostEffects::EndOfFrame() {
    // End returns early on a mark from another frame, so it is cleared here.
    End();
    begunIn.reset();
}

void wkPostEffects::Apply(uint32_t running) {
    const wkRenderTarget& scene = frame.target();
    const uint32_t next = 1 - last;
    // Motion blur mixes in the last frame's result; after a frame without one, the picture itself.
    const bool history = lastFrame && *lastFrame + 1 == frame.number();
    // Draws into the picture that is not being sampled, as reading a texture while rendering to it
    // is undefined.
    results[next].Bind();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program->Use();
    program->Set("uEffects", static_cast<int>(running));
    program->Set("uScene", 0);
    program->Set("uHistory", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, history ? results[last].GetTexture() : scene.GetTexture());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.GetTexture());
    // The draw takes no vertex data, but a core profile still needs a vertex array bound.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    last = next;
    lastFrame = frame.number();
    const auto w = static_cast<GLint>(scene.GetWidth()), h = static_cast<GLint>(scene.GetHeight());
    // The scene was the source of the draw, so the result reaches it by a copy afterwards.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, results[last].GetFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene.GetFramebuffer());
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Later draws of the frame land on the scene again, over the effects.
    scene.Bind();
    glEnable(GL_DEPTH_TEST);
}

std::optional<uint32_t> wkPostEffects::EffectBit(const std::string& name) {
    for (size_t i = 0; i < std::size(kPostEffectNames); ++i)
        if (name == kPostEffectNames[i])
            return 1u << i;
    return std::nullopt;
}

bool wkPostEffects::SetEffect(const std::string& name, bool on) {
    const auto bit = EffectBit(name);
    if (!bit)
        return false;
    // With bits 0 and 1 on, switching "motion_blur" off clears bit 1 and leaves 1.
    effects = on ? effects | *bit : effects & ~*bit;
    return true;
}

bool wkPostEffects::IsEffectOn(const std::string& name) const {
    const auto bit = EffectBit(name);
    return bit && (effects & *bit);
}
