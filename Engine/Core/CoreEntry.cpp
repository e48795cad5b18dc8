// The exports of the module wkCore.
#include "Stockpile/Folders.h"
#include "Stockpile/Log.h"
#include "wkCore.h"

#include <exception>

extern "C" SC_EXPORT wkICore* CreateCoreInterface() {
    try {
        return new wkCore({Folders::DataFolder(), Folders::UserFolder()});
    } catch (const std::exception& error) {
        SC_LOG(app, Error) << "wkCore: the engine core cannot start: " << error.what();
        return nullptr;
    }
}

extern "C" SC_EXPORT void DestroyCoreInterface(wkICore* core) {
    delete static_cast<wkCore*>(core);
}
