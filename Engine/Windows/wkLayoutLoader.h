// Loads layout files (Docs/data.md, "Layouts") into windows. All of a file and its includes is read
// and checked before anything changes: a fault is logged with its file and line, and then no window is
// made and no reaction registered.
#pragma once

#include "Engine/Api/wkIWindowLoader.h"

#include <string>

class wkIFileSystem;
class wkReactionRegistry;
class wkWindowManager;

class wkLayoutLoader : public wkIWindowLoader {
public:
    wkLayoutLoader(const wkIFileSystem& files, wkWindowManager& manager, wkReactionRegistry& registry);

    bool Load(const std::string& file, std::shared_ptr<WK_UI::IWindow>& out, int32_t flags,
              int32_t reserved) override;

private:
    const wkIFileSystem& files;
    wkWindowManager& manager;
    wkReactionRegistry& registry;
};
