// Declares one reaction of the catalogue: a stateless class of its own that passes its fixed name to
// the base and has Execute alone. The layouts fire it by that name.
#pragma once

#include "Engine/Api/UI/IEventReaction.h"

#define SC_CATALOGUE_REACTION(Class, Name)                                                                   \
    class Class : public ::WK_UI::IEventReaction {                                                           \
    public:                                                                                                  \
        Class() : IEventReaction(Name) {}                                                                    \
        int Execute(::WK_UI::IWindow& window, ::WK_UI::Message& message) override;                           \
    }
