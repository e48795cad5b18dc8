// The engine's window system as the core holds it: the reaction registry, the window manager and the
// layout loader, made together and ended together. The registry outlives the windows, which hold its
// reactions.
#pragma once

#include "Engine/Windows/wkLayoutLoader.h"
#include "Engine/Windows/wkReactionRegistry.h"
#include "Engine/Windows/wkWindowManager.h"

class wkWindowSystem {
public:
    wkWindowSystem(const wkIFileSystem& files, const wkITimer& timer)
        : manager(registry, &timer), loader(files, manager, registry) {}

    wkReactionRegistry& Registry() { return registry; }
    wkWindowManager& Manager() { return manager; }
    wkLayoutLoader& Loader() { return loader; }

private:
    wkReactionRegistry registry;
    wkWindowManager manager;
    wkLayoutLoader loader;
};
