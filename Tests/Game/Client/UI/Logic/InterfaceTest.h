// The interface on the real engine core without a window: the shipped layouts load through the core's
// loader, and the test plays the player's hands by clicking where a control is on screen and by
// pressing keys, as the window procedure would.
#pragma once

#include "Engine/Api/UI/IEventReaction.h"
#include "Engine/Api/UI/IWindow.h"
#include "Engine/Core/wkCore.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

class wkIReactionRegistry;
class wkIWindowManager;

namespace Tests {

class InterfaceTest : public testing::Test {
protected:
    InterfaceTest();
    ~InterfaceTest() override;

    wkIReactionRegistry& Registry() { return *core.GetReactionRegistry(); }
    wkIWindowManager& Manager() { return *core.GetWindowManager(); }

    // The named window below the root; fails the test when there is none.
    WK_UI::IWindow& Find(const WK_UI::IWindow* root, const std::string& name);
    template <typename T>
    T& Find(const WK_UI::IWindow* root, const std::string& name) {
        auto* found = dynamic_cast<T*>(&Find(root, name));
        if (!found)
            throw std::runtime_error(name + " is of another kind");
        return *found;
    }
    // A primary click in the middle of the window; true when the window system took it.
    bool Click(const WK_UI::IWindow& window);
    bool Press(int32_t scanCode);
    // One frame of the window system after `ms` milliseconds.
    void Frame(int32_t ms = 16);

    // A reaction that counts its runs; answers 1.
    void Record(const std::string& name);
    int Runs(const std::string& name) const;
    // A reaction with a body of the test's.
    void On(const std::string& name, std::function<int(WK_UI::IWindow&, WK_UI::Message&)> body);

    wkCore core;

private:
    std::map<std::string, std::shared_ptr<int>> runs;
};

} // namespace Tests
