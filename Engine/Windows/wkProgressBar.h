// A progress bar. The layout may name a reaction that it asks each frame for its progress in
// thousandths.
#pragma once

#include "Engine/Api/UI/IProgressBar.h"
#include "Engine/Windows/wkWindow.h"

class wkProgressBar : public wkWindow, public WK_UI::IProgressBar {
public:
    static constexpr int32_t kDefaultRange = 1000;
    static constexpr int32_t kPulledScale = 1000; // a pulling reaction answers 0..kPulledScale

    wkProgressBar(wkWindowContext& context, std::string name, int32_t id);

    void SetProgress(float fraction) override;
    int32_t GetPosition() const override { return position; }
    int32_t GetRange() const override { return range; }

    void SetRange(int32_t value);
    void SetPullReaction(std::string name) { pull = std::move(name); }
    void RestartProgress() override;
    void Tick() override;
    void DrawSelf(wkIWindowPainter& painter, const WK_UI::Rect& screen) const override;
    std::shared_ptr<wkWindow> Clone(int32_t newId) const override;

private:
    // The frame of the groove pictures: texels, and layout units on screen.
    static constexpr int32_t kGrooveTexels = 6;
    static constexpr int32_t kGrooveUnits = 3;

    int32_t range = kDefaultRange;
    int32_t position = 0;
    std::string pull;
};
