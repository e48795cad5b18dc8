// The exports of the module wkCore.
#include "Engine/Api/wkIMaterial.h"
#include "Stockpile/Folders.h"
#include "Stockpile/Log.h"
#include "wkCore.h"

#include <exception>

namespace {

// The one core, for the exports that take none.
wkICore* theCore = nullptr;

} // namespace

extern "C" SC_EXPORT wkICore* CreateCoreInterface() {
    try {
        theCore = new wkCore({Folders::DataFolder(), Folders::UserFolder()});
        return theCore;
    } catch (const std::exception& error) {
        SC_LOG(app, Error) << "wkCore: the engine core cannot start: " << error.what();
        return nullptr;
    }
}

extern "C" SC_EXPORT void DestroyCoreInterface(wkICore* core) {
    if (core == theCore)
        theCore = nullptr;
    delete static_cast<wkCore*>(core);
}

// The materials of the core's graphics device; null before the device has a window.
extern "C" SC_EXPORT wkIMaterialManager* GetMaterialManager() {
    wkIGraphicsDevice* device = theCore ? theCore->GetGraphicsDevice() : nullptr;
    return device ? device->GetMaterialManager() : nullptr;
}
