// Ownership of engine objects that the caller must give back through their Release operation. Each
// module frees its own memory, so the engine's objects are never deleted from the game's side:
//
//     wkOwned<wkIFileData> data = core.GetFileSystem()->OpenFile("game/units.xml");
//     if (!data) return false;
//     Parse(data->GetText());   // released when `data` goes out of scope
#pragma once

#include <memory>

struct wkReleaser {
    template <typename T>
    void operator()(T* object) const {
        object->Release();
    }
};

template <typename T>
using wkOwned = std::unique_ptr<T, wkReleaser>;
