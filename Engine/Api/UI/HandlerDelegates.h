// Reactions that run a member function of a screen object, so that one object can register several
// named behaviours without a class for each:
//
//     registry.Register(new WK_UI::NoparamsHandlerDelegate<Lobby>("LobbyCancel", this, &Lobby::Cancel));
//
// The owner is not owned; it outlives the registry's use of the delegate by contract.
#pragma once

#include "Engine/Api/UI/IEventReaction.h"

#include <functional>

namespace WK_UI {

// What a delegate built without a member function throws when it runs.
class EmptyHandlerCall : public std::bad_function_call {
public:
    const char* what() const noexcept override { return "call to empty boost::function"; }
};

template <typename T>
class StdHandlerDelegate : public IEventReaction {
public:
    using Handler = std::function<int(T&, IWindow&, Message&)>;

    StdHandlerDelegate(std::string name, T* owner, int (T::*member)(IWindow&, Message&))
        : IEventReaction(std::move(name)), owner(owner) {
        if (member)
            handler = member;
    }

    // Throws EmptyHandlerCall when built without a member function.
    int Execute(IWindow& window, Message& message) override {
        if (!handler)
            throw EmptyHandlerCall();
        return handler(*owner, window, message);
    }

private:
    T* owner;
    Handler handler;
};

template <typename T>
class NoparamsHandlerDelegate : public IEventReaction {
public:
    using Handler = std::function<int(T&)>;

    NoparamsHandlerDelegate(std::string name, T* owner, int (T::*member)())
        : IEventReaction(std::move(name)), owner(owner) {
        if (member)
            handler = member;
    }

    // The window and the message are not the member's business. Throws EmptyHandlerCall when built
    // without a member function.
    int Execute(IWindow&, Message&) override {
        if (!handler)
            throw EmptyHandlerCall();
        return handler(*owner);
    }

private:
    T* owner;
    Handler handler;
};

} // namespace WK_UI
