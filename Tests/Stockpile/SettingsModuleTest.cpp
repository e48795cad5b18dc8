/*
 * Opens a library at run time and checks that settings cross its border both ways: the library
 * reads and changes the program's setting, and the program finds one that the library defines. The
 * setting registry is the state they share.
 */
#include "Tests/Support/LogCapture.h"

#include "Platform/SharedLibrary.h"
#include "Stockpile/CfgVar.h"

#include <gtest/gtest.h>

namespace {

// Starts as true, which the first read through the library must return; the test puts that value
// back at its end.
Cfg::Var<bool> program_flag("program_flag", true, "A setting that the program defines");

TEST(SettingsModule, ALibraryLoadedAtRunTimeFindsTheProgramsSettingByNameAndType) {
    Tests::LogCapture capture;
    auto library = Platform::SharedLibrary::Open("stockpile_test_module.dll");
    ASSERT_TRUE(library) << Platform::SharedLibrary::LastError();
    auto* read = library->Find<bool(bool*)>("ReadProgramFlag");
    auto* set = library->Find<bool(bool)>("SetProgramFlag");
    auto* findAsFloat = library->Find<bool()>("FindProgramFlagAsFloat");
    ASSERT_TRUE(read && set && findAsFloat);

    bool value = false;
    EXPECT_TRUE(read(&value));
    EXPECT_TRUE(value);
    EXPECT_TRUE(set(false));
    EXPECT_FALSE(program_flag.Value());
    EXPECT_FALSE(findAsFloat());
    // Asking for the bool as a float must fail and leave exactly one error.
    EXPECT_EQ(capture.Matching(Log::Error, {"'program_flag' have different type"}).size(), 1u);

    const auto* tick = Cfg::FindVar<unsigned>("module_tick_ms");
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->Value(), 100u);

    // Dropping the handle must take the library's setting out of the registry, so `tick` is not
    // used after this.
    library.reset();
    EXPECT_EQ(Cfg::Private::GetGlobalVars().count("module_tick_ms"), 0u);
    program_flag.Set(true);
}

} // namespace
