/*
 * Drives a real engine core by hand, standing in for the program's main loop and window procedure.
 * The constructor publishes the core through g_core and sets a fixed screen size, so the
 * coordinates that Click works out stay the same from run to run. Time moves when Click or Frame
 * advances the timer. Reactions made by On and Record go into the core's registry, where the
 * interface finds them by name, and Runs reads back how often a recorded one ran.
 */
#include "InterfaceTest.h"

#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/App/WinMain.h"
#include "Stockpile/Folders.h"

namespace Tests {

namespace {

class BodyReaction : public WK_UI::IEventReaction {
public:
    using Body = std::function<int(WK_UI::IWindow&, WK_UI::Message&)>;
    BodyReaction(std::string name, Body body) : IEventReaction(std::move(name)), body(std::move(body)) {}
    int Execute(WK_UI::IWindow& window, WK_UI::Message& message) override { return body(window, message); }

private:
    Body body;
};

constexpr int32_t kScreenWidth = 1024;
constexpr int32_t kScreenHeight = 768;

} // namespace

InterfaceTest::InterfaceTest() : core({Folders::DataFolder(), Folders::UserFolder()}) {
    g_core = &core;
    core.GetTimer()->Hold();
    Manager().SetScreenSize(kScreenWidth, kScreenHeight);
}

// Members of a derived fixture are destroyed before this body runs and core after it, so g_core
// still points at a live core while menus and boxes go away.
InterfaceTest::~InterfaceTest() {
    Manager().Hide(nullptr);
    g_core = nullptr;
}

WK_UI::IWindow& InterfaceTest::Find(const WK_UI::IWindow* root, const std::string& name) {
    WK_UI::IWindow* found = root ? root->FindChild(name) : nullptr;
    if (!found)
        throw std::runtime_error("no window " + name);
    return *found;
}

bool InterfaceTest::Click(const WK_UI::IWindow& window) {
    const WK_UI::Rect rect = window.GetScreenRect();
    const int32_t x = rect.x + rect.width / 2;
    const int32_t y = rect.y + rect.height / 2;
    Manager().OnMouseMove(x, y);
    const bool down = Manager().OnMouseButton(kMousePrimary, true, x, y);
    // The release is sent even if the press was refused, so no button stays down for the next
    // click.
    const bool up = Manager().OnMouseButton(kMousePrimary, false, x, y);
    // Clicks in a test are far apart, so none is a double click.
    core.GetTimer()->Advance(1.0);
    return down && up;
}

bool InterfaceTest::Press(int32_t scanCode) {
    return Manager().OnKey(scanCode, false, false);
}

void InterfaceTest::Frame(int32_t ms) {
    // Dividing by 1000.0 keeps the fraction: 16 ms becomes 0.016 s, where an integer division
    // would give 0.
    core.GetTimer()->Advance(ms / 1000.0);
    Manager().Update();
    Manager().PostUpdate();
}

void InterfaceTest::Record(const std::string& name) {
    auto count = std::make_shared<int>(0);
    // Recording a name again puts a fresh counter here, so Runs starts from 0; an earlier reaction
    // keeps its own counter alive through its copy of the pointer.
    runs[name] = count;
    On(name, [count](WK_UI::IWindow&, WK_UI::Message&) { return ++*count, 1; });
}

int InterfaceTest::Runs(const std::string& name) const {
    const auto found = runs.find(name);
    return found == runs.end() ? 0 : *found->second;
}

void InterfaceTest::On(const std::string& name, std::function<int(WK_UI::IWindow&, WK_UI::Message&)> body) {
    Registry().Register(new BodyReaction(name, std::move(body)));
}

} // namespace Tests
