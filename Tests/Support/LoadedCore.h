// The engine core as the program gets it: the module loaded at run time by its Windows name, and the
// core that the module makes, destroyed again through the module.
//
//     LoadedCore engine;
//     ASSERT_NO_FATAL_FAILURE(engine.Load());
//     wkICore* core = engine.Get();
#pragma once

#include "Engine/Api/wkICore.h"
#include "Platform/SharedLibrary.h"

#include <memory>

namespace Tests {

class LoadedCore {
public:
    LoadedCore() = default;
    LoadedCore(const LoadedCore&) = delete;
    LoadedCore& operator=(const LoadedCore&) = delete;
    ~LoadedCore() { Release(); }

    // Loads the module and makes its core; a failure ends the test.
    void Load();
    // Destroys the core, if there is one; the module stays loaded while this lives.
    void Release();

    wkICore* Get() const { return core; }

private:
    std::unique_ptr<Platform::SharedLibrary> library;
    wkDestroyCoreInterfaceFunction* destroy = nullptr;
    wkICore* core = nullptr;
};

} // namespace Tests
