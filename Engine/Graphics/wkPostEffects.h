// The window device's post-effect pass (wkIPostEffects): End runs the effects that are on over the
// frame's picture, and puts the result back into it, so that what the frame draws afterwards lies on
// top. It keeps the result of the last pass, which motion blur mixes in.
#pragma once

#include "Engine/Api/wkIPostEffects.h"
#include "wkGlShader.h"
#include "wkRenderTarget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class wkPostEffects final : public wkIPostEffects {
public:
    // What the pass needs of the device.
    struct Frame {
        std::function<bool()> inFrame;                 // a frame is being drawn on the calling thread
        std::function<const wkRenderTarget&()> target; // the frame's picture
        std::function<uint64_t()> number;              // counts the frames begun
    };

    explicit wkPostEffects(Frame frame) : frame(std::move(frame)) {}
    // Takes the effects' program, false when there is none; the caller holds the context.
    bool Start(std::unique_ptr<wkGlShader> program);
    // Makes the pictures at the frame's size; false when the driver refuses them.
    bool Resize(uint32_t width, uint32_t height);
    void ReleaseGpu();

    bool Begin() override;
    void End() override;
    bool SetEffect(const std::string& name, bool on) override;
    bool IsEffectOn(const std::string& name) const override;
    void SwitchOff() override { effects = 0; }

    // The frame ended: a pass that was begun and not ended ends here.
    void EndOfFrame();

private:
    static std::optional<uint32_t> EffectBit(const std::string& name);
    void Apply(uint32_t running);

    Frame frame;
    std::unique_ptr<wkGlShader> program;
    wkRenderTarget results[2];         // the last pass's result and the next one's
    uint32_t last = 0;                 // the index of the last result
    std::optional<uint64_t> lastFrame; // the frame whose pass made it
    std::optional<uint64_t> begunIn;   // the frame whose pass runs
    uint32_t effects = 0;              // one bit per post effect, in the order of kPostEffectNames
    GLuint emptyVao = 0;
};
