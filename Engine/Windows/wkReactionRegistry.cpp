#include "Engine/Windows/wkReactionRegistry.h"

#include "Engine/Api/UI/IWindow.h"

void wkReactionRegistry::Register(WK_UI::IEventReaction* reaction) {
    if (!reaction)
        return;
    reaction->registry = this;
    owned.emplace_back(reaction);
    newest[reaction->name] = reaction;
}

WK_UI::IEventReaction* wkReactionRegistry::Find(const std::string& name) const {
    const auto found = newest.find(name);
    return found == newest.end() ? nullptr : found->second;
}

int32_t wkReactionRegistry::Execute(const std::string& name, WK_UI::IWindow* window,
                                    const WK_UI::Message& message) {
    WK_UI::IEventReaction* reaction = Find(name);
    if (!reaction || !window)
        return 0;
    WK_UI::Message copy = message;
    if (!copy.GetWindow())
        copy.SetWindow(window);
    return reaction->Execute(*window, copy);
}

int32_t wkReactionRegistry::Execute(const std::string& name, WK_UI::IWindow* window, int32_t type,
                                    int32_t param1, int32_t param2, int32_t param3, int32_t param4) {
    return Execute(name, window, WK_UI::Message(type, param1, param2, param3, param4));
}

void wkReactionRegistry::Keep(std::unique_ptr<WK_UI::IEventReaction> reaction) {
    if (!reaction)
        return;
    reaction->registry = this;
    owned.push_back(std::move(reaction));
}
