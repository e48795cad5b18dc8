// The window system on its own, with a clock and a recording painter, driven as a player drives it:
// by clicking where a control is on screen and by typing.
#pragma once

#include "Engine/Api/UI/IWindow.h"
#include "Engine/Files/wkFileSystem.h"
#include "Engine/Windows/wkLayoutLoader.h"
#include "Engine/Windows/wkReactionRegistry.h"
#include "Engine/Windows/wkWindowManager.h"
#include "Tests/Support/ManualClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tests {

// Remembers what was drawn, in order; text is a fixed 7 pixels a character.
class RecordingPainter : public wkIWindowPainter {
public:
    struct Op {
        std::string kind; // fill, frame, image, text
        WK_UI::Rect rect;
        uint32_t colour;
        std::string detail; // the text or the image
    };
    std::vector<Op> ops;
    std::vector<WK_UI::Transform2D> transforms; // of the turned images, in order

    void FillRect(const WK_UI::Rect& rect, uint32_t argb) override {
        ops.push_back({"fill", rect, argb, ""});
    }
    void FrameRect(const WK_UI::Rect& rect, uint32_t argb, int32_t) override {
        ops.push_back({"frame", rect, argb, ""});
    }
    void DrawImage(const WK_UI::TextureRenderData& image, const WK_UI::Rect& rect, uint32_t tint) override {
        ops.push_back({"image", rect, tint, image.image});
    }
    void DrawFramedImage(const std::string& image, const WK_UI::Rect& rect, uint32_t tint,
                         const wkImageBorder&) override {
        ops.push_back({"frame image", rect, tint, image});
    }
    void DrawTransformedImage(const WK_UI::TextureRenderData& image, const WK_UI::Rect& rect, uint32_t tint,
                              const WK_UI::Transform2D& transform) override {
        ops.push_back({"turned image", rect, tint, image.image});
        transforms.push_back(transform);
    }
    void DrawText(const std::string& text, const WK_UI::Rect& rect, uint32_t argb,
                  const wkTextStyle&) override {
        ops.push_back({"text", rect, argb, text});
    }
    int32_t MeasureText(const std::string& text, const wkTextStyle&) const override {
        return static_cast<int32_t>(text.size()) * 7;
    }
    void PushClip(const WK_UI::Rect&) override {}
    void PopClip() override {}

    // The first fill drawn exactly over the rectangle, or 0.
    uint32_t FillOver(const WK_UI::Rect& rect) const;
    bool DrewText(const std::string& text) const;
    // What was drawn inside the rectangle, in order, as one text to compare.
    std::string DrawnWithin(const WK_UI::Rect& rect) const;
};

// A reaction made of a function, for the program's side of a test.
class TestReaction : public WK_UI::IEventReaction {
public:
    using Body = std::function<int(WK_UI::IWindow&, WK_UI::Message&)>;
    TestReaction(std::string name, Body body) : IEventReaction(std::move(name)), body(std::move(body)) {}
    int Execute(WK_UI::IWindow& window, WK_UI::Message& message) override { return body(window, message); }

private:
    Body body;
};

class WindowsTest : public testing::Test {
protected:
    WindowsTest();

    // Loads a shipped layout and shows it; fails the test when it does not load.
    std::shared_ptr<WK_UI::IWindow> Show(const std::string& file, int32_t flags = 0);
    WK_UI::IWindow& Find(const std::shared_ptr<WK_UI::IWindow>& root, const std::string& name);
    template <typename T>
    T& Find(const std::shared_ptr<WK_UI::IWindow>& root, const std::string& name) {
        auto* found = dynamic_cast<T*>(&Find(root, name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // Registers a reaction that counts its runs and keeps the last message; answers `result`.
    void Record(const std::string& name, int result = 1);
    int Runs(const std::string& name) const;
    const WK_UI::Message& Last(const std::string& name) const;
    void On(const std::string& name, TestReaction::Body body);

    // The player's hands. Each returns whether the window system took the input.
    bool MoveTo(const WK_UI::IWindow& window);
    bool Click(const WK_UI::IWindow& window, int32_t button = kMousePrimary);
    bool ClickAt(int32_t x, int32_t y, int32_t button = kMousePrimary);
    bool Type(const std::string& text) { return manager.OnText(text); }
    bool Press(int32_t scanCode, bool ctrl = false, bool shift = false) {
        return manager.OnKey(scanCode, ctrl, shift);
    }
    void Frame();

    ManualClock clock;
    wkFileSystem files{"Data"};
    wkReactionRegistry registry;
    wkWindowManager manager{registry, &clock};
    wkLayoutLoader loader{files, manager, registry};
    RecordingPainter painter;

private:
    struct Recorded {
        int runs = 0;
        WK_UI::Message last;
    };
    std::map<std::string, std::shared_ptr<Recorded>> recorded;
};

} // namespace Tests
