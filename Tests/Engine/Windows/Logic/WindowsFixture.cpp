/*
 * Replays pointer input at the centres of on-screen rectangles and answers questions about what
 * the recording painter kept. The constructor hands the manager its painter and a 1024 by 768
 * screen before a test can load a layout. Record shares one entry between the registered reaction
 * and the map that Runs and Last read. Draw operations pile up in the painter until Frame empties
 * the list, so after Frame the queries describe that frame alone.
 */
#include "WindowsFixture.h"

namespace Tests {

uint32_t RecordingPainter::FillOver(const WK_UI::Rect& rect) const {
    for (const Op& op : ops)
        if (op.kind == "fill" && op.rect == rect)
            return op.colour;
    return 0;
}

bool RecordingPainter::DrewText(const std::string& text) const {
    for (const Op& op : ops)
        if (op.kind == "text" && op.detail == text)
            return true;
    return false;
}

std::string RecordingPainter::DrawnWithin(const WK_UI::Rect& rect) const {
    std::string drawn;
    // Edges count as inside, but an operation that sticks out by one pixel is dropped whole.
    // Within {10, 10, 20, 20} a fill 20 wide at x 10 ends at 30 and is kept, one 21 wide is not.
    for (const Op& op : ops)
        if (op.rect.x >= rect.x && op.rect.y >= rect.y && op.rect.x + op.rect.width <= rect.x + rect.width &&
            op.rect.y + op.rect.height <= rect.y + rect.height)
            drawn += op.kind + " " + op.detail + " " + std::to_string(op.colour) + "\n";
    return drawn;
}

WindowsTest::WindowsTest() {
    manager.SetPainter(&painter);
    manager.SetScreenSize(1024, 768);
}

std::shared_ptr<WK_UI::IWindow> WindowsTest::Show(const std::string& file, int32_t flags) {
    std::shared_ptr<WK_UI::IWindow> window;
    EXPECT_TRUE(loader.Load(file, window, flags, 0)) << file;
    if (window)
        manager.Show(window);
    return window;
}

WK_UI::IWindow& WindowsTest::Find(const std::shared_ptr<WK_UI::IWindow>& root, const std::string& name) {
    WK_UI::IWindow* found = root ? root->FindChild(name) : nullptr;
    if (!found)
        throw std::runtime_error("no window " + name);
    return *found;
}

void WindowsTest::Record(const std::string& name, int result) {
    auto entry = std::make_shared<Recorded>();
    // Recording a name again starts a new entry at zero runs. The lambda holds its own share, so
    // its entry outlives a replacement in the map.
    recorded[name] = entry;
    registry.Register(new TestReaction(name, [entry, result](WK_UI::IWindow&, WK_UI::Message& message) {
        ++entry->runs;
        entry->last = message;
        return result;
    }));
}

int WindowsTest::Runs(const std::string& name) const {
    const auto found = recorded.find(name);
    return found == recorded.end() ? 0 : found->second->runs;
}

const WK_UI::Message& WindowsTest::Last(const std::string& name) const {
    // Throws std::out_of_range for a name that was never recorded, where Runs answers 0.
    return recorded.at(name)->last;
}

void WindowsTest::On(const std::string& name, TestReaction::Body body) {
    registry.Register(new TestReaction(name, std::move(body)));
}

bool WindowsTest::MoveTo(const WK_UI::IWindow& window) {
    const WK_UI::Rect rect = window.GetScreenRect();
    return manager.OnMouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
}

bool WindowsTest::ClickAt(int32_t x, int32_t y, int32_t button) {
    manager.OnMouseMove(x, y);
    const bool down = manager.OnMouseButton(button, true, x, y);
    const bool up = manager.OnMouseButton(button, false, x, y);
    // Clicks in a test are far apart unless the test says otherwise.
    clock.Advance(1.0);
    // Both results are taken beforehand, so the release is sent even when the press was refused.
    return down && up;
}

bool WindowsTest::Click(const WK_UI::IWindow& window, int32_t button) {
    const WK_UI::Rect rect = window.GetScreenRect();
    return ClickAt(rect.x + rect.width / 2, rect.y + rect.height / 2, button);
}

void WindowsTest::Frame() {
    manager.Update();
    manager.PostUpdate();
    painter.ops.clear();
    manager.Draw();
}

} // namespace Tests
