// The registry of named reactions. It owns every reaction it was given until it ends, so that a window
// that still holds a replaced reaction never holds freed memory; the newest of a name is the one found.
#pragma once

#include "Engine/Api/UI/IEventReaction.h"
#include "Engine/Api/wkIReactionRegistry.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class wkReactionRegistry : public wkIReactionRegistry {
public:
    wkReactionRegistry() = default;
    ~wkReactionRegistry() override = default;

    void Register(WK_UI::IEventReaction* reaction) override;
    WK_UI::IEventReaction* Find(const std::string& name) const override;
    int32_t Execute(const std::string& name, WK_UI::IWindow* window, const WK_UI::Message& message) override;
    int32_t Execute(const std::string& name, WK_UI::IWindow* window, int32_t type, int32_t param1,
                    int32_t param2, int32_t param3, int32_t param4) override;
    // Owns an unnamed reaction that windows hold (a layout's event bindings) for the registry's life.
    void Keep(std::unique_ptr<WK_UI::IEventReaction> reaction);
    void SetState(const std::string& value) override { state = value; }
    const std::string& GetState() const override { return state; }

private:
    std::vector<std::unique_ptr<WK_UI::IEventReaction>> owned;
    std::unordered_map<std::string, WK_UI::IEventReaction*> newest;
    std::string state;
};
