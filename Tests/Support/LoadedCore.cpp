/*
 * Resolves the module's create and destroy functions and keeps the module open, because the core's
 * code lives in it.
 */
#include "LoadedCore.h"

#include <gtest/gtest.h>

namespace Tests {

void LoadedCore::Load() {
    library = Platform::SharedLibrary::Open("wkCore.dll");
    ASSERT_TRUE(library) << Platform::SharedLibrary::LastError();
    const auto create = library->Find<wkCreateCoreInterfaceFunction>("CreateCoreInterface");
    destroy = library->Find<wkDestroyCoreInterfaceFunction>("DestroyCoreInterface");
    ASSERT_TRUE(create && destroy);
    core = create();
    ASSERT_TRUE(core);
}

void LoadedCore::Release() {
    if (core)
        destroy(core);
    // Cleared so that the destructor, after an explicit Release, does not destroy the core twice.
    core = nullptr;
}

} // namespace Tests
