/*
 * Runs a load in two stages: a builder first reads the files and makes the windows, and then the
 * reactions go to the registry and the load event goes out. A builder error ends the load before
 * the second stage, with `out` untouched.
 */
#include "Engine/Windows/wkLayoutLoader.h"

#include "Engine/Windows/wkLayoutBuilder.h"
#include "Engine/Windows/wkReactionRegistry.h"
#include "Engine/Windows/wkWindowManager.h"
#include "Stockpile/Log.h"

wkLayoutLoader::wkLayoutLoader(const wkIFileSystem& files, wkWindowManager& manager,
                               wkReactionRegistry& registry)
    : files(files), manager(manager), registry(registry) {}

namespace {

// Sends the load event through the tree, parents first, once the layout's reactions are registered.
void AnnounceLoad(wkWindow& window) {
    if (window.GetReaction(WK_UI::kEventLoad)) {
        WK_UI::Message loaded(WK_UI::kEventLoad, window.GetId());
        window.SendMessage(loaded);
    }
    // The loop walks its own list, since a load reaction may change the window's children; it may
    // also destroy the window, which is why that is tested before each child.
    const auto children = window.Children();
    for (const auto& child : children)
        if (!window.IsDestroyed())
            AnnounceLoad(*child);
}

} // namespace

bool wkLayoutLoader::Load(const std::string& file, std::shared_ptr<WK_UI::IWindow>& out, int32_t flags,
                          int32_t reserved) {
    if (reserved != 0) {
        SC_LOG(app, Error) << file << ":0: the layout load's reserved argument must be 0";
        return false;
    }
    wkLayoutBuilder builder(files, manager, (flags & kLayoutEvilSkin) != 0);
    std::shared_ptr<wkWindow> root;
    try {
        root = builder.Build(file);
    } catch (const wkLayoutError& error) {
        SC_LOG(app, Error) << "Layout not loaded: " << error.what();
        return false;
    }
    // Register takes a raw pointer, so the builder gives up its ownership with release.
    for (auto& reaction : builder.NamedReactions())
        registry.Register(reaction.release());
    for (auto& reaction : builder.HeldReactions())
        registry.Keep(std::move(reaction));
    root->Prepare();
    // Set before the load event, so the caller's pointer is already filled when load reactions
    // run.
    out = root;
    AnnounceLoad(*root);
    return true;
}
