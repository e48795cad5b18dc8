#include "Tests/Stockpile/LuaEval.h"
#include "Tests/Support/LogCapture.h"

#include "Stockpile/CfgVar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

using Scripting::Value;
using Tests::Eval;
using Tests::RunLua;

TEST(CfgVar, ASettingTakesTheUsersValueOrPublishesItsDefault) {
    RunLua(R"(cfg.t_take_width = "1280")");
    const Cfg::Var<int> width("t_take_width", 1024, "Screen width, pixels");
    const Cfg::Var<int> height("t_take_height", 768, "Screen height, pixels");

    EXPECT_EQ(width.Value(), 1280);
    EXPECT_TRUE(width.IsChanged());
    EXPECT_EQ(height.Value(), 768);
    EXPECT_FALSE(height.IsChanged());
    EXPECT_EQ(Eval("cfg.t_take_height"), Value(lua_Integer{768}));
    EXPECT_EQ(Eval("rawget(cfg.values_, 't_take_width')"), Value(lua_Integer{1280}));
}

TEST(CfgVar, AUserValueThatDoesNotFitIsLoggedAndTheDefaultStays) {
    Tests::LogCapture capture;
    RunLua(R"(cfg.t_misfit = "0.5")");
    const Cfg::Var<int> misfit("t_misfit", 3);

    EXPECT_EQ(misfit.Value(), 3);
    EXPECT_EQ(capture.Matching(Log::Warning, {"'t_misfit'", "\"0.5\""}).size(), 1u);
}

std::optional<std::string> Convert(Cfg::ValueType type, const Value& from) {
    const auto as = [&from]<typename T>(T value) -> std::optional<std::string> {
        if (!Cfg::ValueFromLua(from, value))
            return std::nullopt;
        return Cfg::ValueToString(value);
    };
    switch (type) {
    case Cfg::ValueType::Bool:
        return as(false);
    case Cfg::ValueType::Int:
        return as(0);
    case Cfg::ValueType::Unsigned:
        return as(0u);
    case Cfg::ValueType::Float:
        return as(0.0f);
    case Cfg::ValueType::String:
        return as(std::string());
    case Cfg::ValueType::Window:
        return as(Cfg::WindowHandle{});
    }
    return std::nullopt;
}

TEST(CfgVar, LuaValuesAndQuotedTextConvertToTheSettingsType) {
    using enum Cfg::ValueType;
    const std::optional<std::string> refused;
    const struct {
        Value from;
        Cfg::ValueType type;
        std::optional<std::string> expected;
    } cases[] = {
        {"true", Bool, "true"},
        {"1", Bool, "true"},
        {"0", Bool, "false"},
        {"No", Bool, "false"},
        {"maybe", Bool, refused},
        {lua_Integer{2}, Bool, "true"},
        {"0.5", Float, "0.5"},
        {" 1e3 ", Float, "1000"},
        {"1,5", Float, refused},
        {lua_Number{0.25}, Float, "0.25"},
        {"42", Unsigned, "42"},
        {"-1", Unsigned, refused},
        {lua_Integer{-1}, Unsigned, refused},
        {lua_Integer{4294967295}, Unsigned, "4294967295"},
        {lua_Integer{4294967296}, Unsigned, refused},
        {"-3", Int, "-3"},
        {"0.5", Int, refused},
        {lua_Number{3.0}, Int, "3"},
        {lua_Number{3.5}, Int, refused},
        {lua_Number{1e300}, Int, refused},
        {std::monostate{}, Int, refused},
        {lua_Number{0.5}, String, "0.5"},
        {lua_Integer{7}, String, "7"},
        {true, String, "true"},
        {"text", Window, refused},
    };
    for (const auto& [from, type, expected] : cases)
        EXPECT_EQ(Convert(type, from), expected) << "type " << static_cast<int>(type);
}

TEST(CfgVar, AssigningInLuaChangesTheLiveSettingAndReadingGivesItsPresentValue) {
    Tests::LogCapture capture;
    Cfg::Var<float> volume("t_live_volume", 1.0f, "Music volume, 0 to 1");
    volume.AddValidator([](float, float& next) {
        next = std::clamp(next, 0.0f, 1.0f);
        return true;
    });

    RunLua("cfg.t_live_volume = '0.25'");
    EXPECT_EQ(volume.Value(), 0.25f);
    RunLua("cfg.t_live_volume = 3");
    EXPECT_EQ(volume.Value(), 1.0f);
    EXPECT_EQ(Eval("cfg.t_live_volume"), Value(lua_Number{1.0}));

    volume.Set(0.5f);
    EXPECT_EQ(Eval("cfg.t_live_volume"), Value(lua_Number{0.5}));
    EXPECT_EQ(Eval("rawget(cfg, 't_live_volume')"), Value(std::monostate{}));

    EXPECT_FALSE(Scripting::DoString(Scripting::GetMainState(), "cfg.t_live_volume = 'loud'", true));
    EXPECT_EQ(volume.Value(), 0.5f);
    EXPECT_EQ(capture.Matching(Log::Error, {"cfg.t_live_volume", "\"loud\""}).size(), 1u);

    RunLua("cfg.t_live_unknown = 5");
    EXPECT_EQ(Eval("rawget(cfg, 't_live_unknown')"), Value(lua_Integer{5}));
}

TEST(CfgVar, ANotMirroredSettingNeverTouchesLua) {
    RunLua("cfg.t_hidden = '9'");
    Cfg::Var<unsigned> hidden("t_hidden", 4, "Fog block size, cells", Cfg::NotMirrored);
    EXPECT_EQ(hidden.Value(), 4u);

    EXPECT_TRUE(hidden.Set(8));
    RunLua("cfg.t_hidden = '2'");
    EXPECT_EQ(hidden.Value(), 8u);
    EXPECT_EQ(Eval("rawget(cfg.values_, 't_hidden')"), Value(std::monostate{}));
    EXPECT_EQ(Eval("cfg.t_hidden"), Value(std::string("2")));
}

TEST(CfgVar, AReadOnlySettingLogsAndKeepsItsValue) {
    for (const uint32_t flags : {uint32_t{Cfg::ReadOnly}, uint32_t{Cfg::ReadOnly | Cfg::NotMirrored}}) {
        Tests::LogCapture capture;
        Cfg::Var<int> fixed("t_fixed", 1, "", flags);
        EXPECT_FALSE(fixed.Set(2));
        EXPECT_EQ(fixed.Value(), 1);
        const auto records =
            capture.Matching(Log::Info, {"'t_fixed': value is read only. Does not changed."});
        ASSERT_EQ(records.size(), 1u) << "flags " << flags;
        EXPECT_EQ(records[0].channel, "app");
        EXPECT_EQ(records[0].level, Log::Info);
    }
}

TEST(CfgVar, AReadOnlyWindowHandleIsSetWithItsFlagClearedForOneAssignment) {
    int window = 0;
    Cfg::Var<Cfg::WindowHandle> handle("t_window_handle", {}, "Main window", Cfg::ReadOnly);

    const uint32_t flags = handle.GetFlags();
    handle.SetFlags(flags & ~Cfg::ReadOnly);
    EXPECT_TRUE(handle.Set({&window}));
    handle.SetFlags(flags);

    EXPECT_FALSE(handle.Set({}));
    RunLua("cfg.t_window_handle = nil");
    EXPECT_EQ(handle.Value().native, &window);
    EXPECT_EQ(Eval("cfg.t_window_handle"), Value(static_cast<void*>(&window)));
}

TEST(CfgVar, EveryValidatorRunsAndOneRefusalKeepsTheValue) {
    Cfg::Var<std::string> name("t_validated", "Player");
    int secondRuns = 0;
    name.AddValidator([](const std::string&, std::string& next) { return !next.empty(); });
    name.AddValidator([&secondRuns](const std::string&, std::string&) { return ++secondRuns > 0; });

    EXPECT_FALSE(name.Set(""));
    EXPECT_EQ(secondRuns, 1);
    EXPECT_EQ(name.Value(), "Player");
    EXPECT_EQ(Eval("cfg.t_validated"), Value(std::string("Player")));

    EXPECT_TRUE(name.Set("Mara"));
    EXPECT_EQ(secondRuns, 2);

    name.AddValidator({});
    EXPECT_THROW(name.Set("Vell"), std::bad_function_call);
}

TEST(CfgVar, FindVarAnswersOnlyForTheRightNameAndType) {
    Tests::LogCapture capture;
    Cfg::Var<bool> cheats("t_find_cheats", false);

    EXPECT_EQ(Cfg::FindVar<bool>("t_find_cheats"), &cheats);
    EXPECT_EQ(Cfg::FindVar<float>("t_find_cheats"), nullptr);
    EXPECT_EQ(Cfg::FindVar<bool>("t_find_missing"), nullptr);

    const auto records = capture.Matching(Log::Error, {});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].text, "Variable with name 't_find_cheats' have different type");
    EXPECT_EQ(records[1].text, "Variable with name 't_find_missing' does not exists");
}

TEST(CfgVar, TheFirstVariableOfANameKeepsTheEntry) {
    Tests::LogCapture capture;
    Cfg::Var<int> first("t_twice", 1);
    {
        Cfg::Var<int> second("t_twice", 2);
        EXPECT_EQ(Cfg::FindVar<int>("t_twice"), &first);
        second.Set(5);
    }
    EXPECT_EQ(Cfg::FindVar<int>("t_twice"), &first);
    EXPECT_EQ(Eval("cfg.t_twice"), Value(lua_Integer{1}));
    EXPECT_EQ(capture.Matching(Log::Warning, {"'t_twice'", "already registered"}).size(), 1u);
}

TEST(CfgVar, ADestroyedSettingLeavesItsValueForTheNextOfItsName) {
    {
        Cfg::Var<std::string> map("t_again_map", "harbour");
        map.Set("old town");
    }
    EXPECT_EQ(Cfg::Private::GetGlobalVars().count("t_again_map"), 0u);
    const Cfg::Var<std::string> again("t_again_map", "harbour");
    EXPECT_EQ(again.Value(), "old town");
}

} // namespace
