// Every name that the program's code gives to find something in the data must lead somewhere, and so
// must the data's names that the catalogue and mission checks do not follow: the controls that the code
// finds in the layouts and the layouts that it loads, the clips that units and abilities play on the
// models, the pictures that any data file names, the sounds that the code and the scripts play, and the
// texts that the server and the program show by number. Names in the code are read from its source: the
// calls that take a name, the constants that they pass and the texts that they format, so the check
// follows the code as it changes. Each failure names the file and the name.
#include "../TextFiles.h"
#include "ScriptCalls.h"
#include "SourceNames.h"

#include "Engine/Files/wkFileSystem.h"
#include "Engine/Graphics/wkModelCache.h"
#include "Game/Client/Catalogues/kaMessagesManager.h"
#include "Game/Client/Units/kaUnitClips.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Script/svrScriptOperator.h"
#include "Stockpile/Xml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// Past the scrolls of the good side, which have the highest ids.
constexpr uint32_t kIdsToScan = 1000;
// The clips that every model with clips plays: at rest and on the move.
const char* const kEveryModelsClips[] = {"idle", "walk", "run"};
// Where the layouts lie, and the constants that name one.
constexpr const char* kLayoutFolder = "UI/";
constexpr const char* kLayoutEnding = "Layout";
// The window system's own samples, which are no screens of the game.
constexpr const char* kSampleFolder = "UI/Samples/";
// The program's calls that take the number of a text of the catalogue first.
const char* const kTextByNumberCalls[] = {"ShowMessage", "CatalogueText", "GetMessage"};
// A text that names a picture ends so.
const std::regex kPicture(R"rx(\s[\w.]+="([^"]+\.(?:png|dds|tga|jpg|bmp))")rx", std::regex::icase);

bool FitsAny(const std::set<std::string>& names, const std::string& pattern) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return Tests::FitsPattern(name, pattern); });
}

class CodeLinks : public ::testing::Test {
protected:
    std::string Text(const std::string& path) const {
        wkOwned<wkIFileData> file = files.OpenFile(path);
        return file ? std::string(file->GetText(), file->GetSize()) : std::string();
    }
    bool Exists(const std::string& path) const { return files.OpenFile(path) != nullptr; }

    // The data files below a folder of the finished Data/, as paths below it.
    static std::vector<std::string> DataFiles(const std::string& folder, const std::string& ending) {
        std::vector<std::string> names;
        const std::filesystem::path root = "Data";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            std::string extension = entry.path().extension().string();
            std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
            if (extension == ending)
                names.push_back(std::filesystem::relative(entry.path(), root).generic_string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // The names of the controls of every layout; a row of a repeated control stands as "%1%".
    std::set<std::string> ControlNames() const {
        std::set<std::string> names;
        const std::regex control(R"rx(<(\w+)\b[^>]*?\sname="([^"]+)")rx");
        for (const std::string& file : DataFiles("UI", ".xml")) {
            const std::string text = Text(file);
            for (auto it = std::sregex_iterator(text.begin(), text.end(), control);
                 it != std::sregex_iterator(); ++it) {
                if ((*it)[1] != "style")
                    names.insert(std::regex_replace((*it)[2].str(), std::regex("%i"), "%1%"));
            }
        }
        return names;
    }

    std::set<std::string> Sounds() const {
        std::set<std::string> names;
        const Xml::Document table = Xml::Document::Parse(Text("Sounds/sounds.xml"), "sounds");
        EXPECT_TRUE(table);
        for (Xml::Element sound : table.Root().Children("sound"))
            names.insert(sound.Attr<std::string>("name"));
        return names;
    }

    wkFileSystem files{"Data"};
    Tests::FileCore core{files};
};

TEST_F(CodeLinks, EveryControlThatTheCodeFindsByNameIsInALayoutAndEveryLayoutItLoadsExists) {
    const std::set<std::string> controls = ControlNames();
    ASSERT_GT(controls.size(), 100u);
    int found = 0;
    const std::vector<Tests::SourceFile> sources = Tests::SourceFiles("Game/Client");
    const std::set<std::string> known = Tests::KnownConstants(sources);
    for (const Tests::SourceFile& file : sources) {
        for (const std::string& name : Tests::NamesGivenTo(file, "FindChild", 0, known)) {
            ++found;
            EXPECT_TRUE(controls.count(name)) << file.name << ": no control " << name;
        }
        for (const std::string& pattern : Tests::FormatPatterns(file, "FindChild", 0))
            EXPECT_TRUE(controls.count(pattern) || FitsAny(controls, pattern))
                << file.name << ": no control " << pattern;
        for (const auto& [constant, value] : Tests::StringConstants(file.text)) {
            if (constant.ends_with(kLayoutEnding) && value.ends_with(".xml")) {
                const std::string path = value.find('/') == std::string::npos ? kLayoutFolder + value : value;
                EXPECT_TRUE(Exists(path)) << file.name << ": no layout " << path;
            }
        }
    }
    EXPECT_GT(found, 100);
}

TEST_F(CodeLinks, EveryScreenWhoseControlsHaveTipsHasATooltipWindowToShowThem) {
    const std::regex screen(R"(\n  <window\b)");
    const std::regex include(R"rx(<include file="([^"]+)")rx");
    int screens = 0;
    for (const std::string& file : DataFiles("UI", ".xml")) {
        const std::string text = Text(file);
        if (file.rfind(kSampleFolder, 0) == 0 || !std::regex_search(text, screen))
            continue;
        // Its own controls and those of the templates it includes, one level down as the layouts do.
        std::string whole = text;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), include); it != std::sregex_iterator();
             ++it)
            whole += Text((*it)[1]);
        if (whole.find(" tooltip=\"") == std::string::npos)
            continue;
        ++screens;
        EXPECT_NE(text.find("onLoad=\"RegisterToolTip\""), std::string::npos) << file;
    }
    EXPECT_GT(screens, 5);
}

TEST_F(CodeLinks, EachOfTheMainMenusButtonsShowsAPictureOfItsOwn) {
    const std::string text = Text("UI/options.xml");
    const size_t from = text.find("name=\"MainPanel\"");
    ASSERT_NE(from, std::string::npos);
    const std::string panel = text.substr(from, text.find("\n    </window>", from) - from);
    const std::regex icon(R"rx(<image name="(\w+)Icon"[^>]*\simage="([^"]+)")rx");
    std::map<std::string, std::string> shownBy;
    for (auto it = std::sregex_iterator(panel.begin(), panel.end(), icon); it != std::sregex_iterator();
         ++it) {
        EXPECT_TRUE(Exists((*it)[2])) << (*it)[1] << ": " << (*it)[2];
        const auto [at, fresh] = shownBy.emplace((*it)[2], (*it)[1]);
        EXPECT_TRUE(fresh) << (*it)[1] << " and " << at->second << " show " << (*it)[2];
    }
    EXPECT_GE(shownBy.size(), 8u);
}

TEST_F(CodeLinks, EveryModelHasTheClipsThatItsUnitsAndTheirAbilitiesPlay) {
    kaUnitTemplateManager units(&core);
    ASSERT_TRUE(units.Load());
    wkModelCache models(files.Resolver());
    std::map<std::string, std::string> abilityClips;
    const Xml::Document abilities = Xml::Document::Parse(Text("game/unit_abilities.xml"), "abilities");
    ASSERT_TRUE(abilities);
    for (Xml::Element ability : abilities.Root().Children("ability")) {
        const Xml::Element clip = ability.Child("client").Child("animation");
        if (clip.Has("name"))
            abilityClips[ability.Attr<std::string>("name")] = clip.Attr<std::string>("name");
    }
    ASSERT_FALSE(abilityClips.empty());
    int figures = 0;
    for (uint32_t id = 0; id < kIdsToScan; ++id) {
        const kaUnitTemplate* t = units.FindById(id);
        if (!t)
            continue;
        SCOPED_TRACE(t->name + " (" + std::to_string(id) + "), model " + t->modelName);
        if (t->hasTurret) {
            EXPECT_TRUE(models.Find(t->turretModel)) << "no turret model " << t->turretModel;
        }
        const std::shared_ptr<wkModel> model = models.Find(t->modelName);
        ASSERT_TRUE(model) << "no model";
        if (model->GetShape() != wkModelShape::Skinned && model->GetShape() != wkModelShape::Vehicle)
            continue;
        for (const char* clip : kEveryModelsClips)
            EXPECT_GE(model->FindClip(clip), 0) << clip;
        if (model->GetShape() != wkModelShape::Skinned)
            continue;
        ++figures;
        for (const kaStateClip& state : kStateClips) {
            const bool fallsBack = state.state == StatePraying && model->FindClip(kPrayFallbackClip) >= 0;
            if ((!state.meleeOnly || t->melee) && !fallsBack) {
                EXPECT_GE(model->FindClip(state.clip), 0) << state.clip;
            }
        }
        for (uint32_t i = 0; i < t->abilities.GetCount(); ++i) {
            const auto clip = abilityClips.find(t->GetAbilityName(i));
            if (clip != abilityClips.end()) {
                EXPECT_GE(model->FindClip(clip->second), 0) << t->GetAbilityName(i) << ": " << clip->second;
            }
        }
    }
    EXPECT_GT(figures, 20);
}

TEST_F(CodeLinks, EveryPictureThatADataFileNamesExists) {
    int found = 0;
    for (const char* ending : {".xml", ".smd"}) {
        for (const std::string& file : DataFiles("", ending)) {
            if (file.starts_with("UI/Samples/"))
                continue;
            const std::string text = Text(file);
            for (auto it = std::sregex_iterator(text.begin(), text.end(), kPicture);
                 it != std::sregex_iterator(); ++it) {
                ++found;
                EXPECT_TRUE(Exists((*it)[1])) << file << ": no picture " << (*it)[1];
            }
        }
    }
    EXPECT_GT(found, 100);
}

TEST_F(CodeLinks, EverySoundThatTheCodeAScriptOrAnAbilityPlaysIsInTheSoundTable) {
    const std::set<std::string> sounds = Sounds();
    ASSERT_FALSE(sounds.empty());
    // The calls that play or load a sound by name; the session's, the unit's and the sound system's own
    // take the name in different places, so any text that they are given is a name.
    const char* const calls[] = {"PlaySound", "PlaySample", "CreateSound"};
    constexpr size_t place = Tests::kEveryArgument;
    const std::vector<Tests::SourceFile> sources = Tests::SourceFiles("Game/Client");
    const std::set<std::string> known = Tests::KnownConstants(sources);
    int found = 0;
    for (const Tests::SourceFile& file : sources) {
        for (const char* call : calls) {
            for (const std::string& name : Tests::NamesGivenTo(file, call, place, known)) {
                ++found;
                EXPECT_TRUE(sounds.count(name)) << file.name << ": " << call << " " << name;
            }
            for (const std::string& pattern : Tests::FormatPatterns(file, call, place))
                EXPECT_TRUE(FitsAny(sounds, pattern)) << file.name << ": no sound " << pattern;
        }
    }
    EXPECT_GT(found, 3);
    // What the scripts play, in either form, by the operator's own parameter.
    const std::unique_ptr<svrScriptOperator> playSound(g_scriptManager.CreateOperator("play_sound"));
    ASSERT_TRUE(playSound);
    const auto& params = playSound->GetParams();
    const auto soundParam =
        std::find_if(params.begin(), params.end(), [](const auto& p) { return p.name == "sound"; });
    ASSERT_NE(soundParam, params.end());
    for (const std::string& file : DataFiles("Scripts", ".crs"))
        for (const auto& arguments : Tests::TextCallsOf(Text(file), "play_sound")) {
            const size_t at = static_cast<size_t>(soundParam - params.begin());
            if (at < arguments.size() && !arguments[at].empty()) {
                EXPECT_TRUE(sounds.count(arguments[at])) << file << ": " << arguments[at];
            }
        }
    for (const std::string& file : DataFiles("Scripts", ".xml")) {
        Tests::Calls played;
        if (const Xml::Document script = Xml::Document::Parse(Text(file), file))
            Tests::XmlCallsOf(script.Root(), "play_sound", {"sound"}, played);
        for (const auto& arguments : played)
            if (!arguments[0].empty()) {
                EXPECT_TRUE(sounds.count(arguments[0])) << file << ": " << arguments[0];
            }
    }
    // The sounds that a template gives its abilities.
    kaUnitTemplateManager units(&core);
    ASSERT_TRUE(units.Load());
    for (uint32_t id = 0; id < kIdsToScan; ++id) {
        const kaUnitTemplate* t = units.FindById(id);
        if (!t)
            continue;
        for (const auto& [ability, names] : t->abilitySounds)
            for (const std::string& name : names)
                EXPECT_TRUE(sounds.count(name)) << t->name << ", " << ability << ": " << name;
    }
}

TEST_F(CodeLinks, EveryEffectThatTheProgramStartsOrStopsByNameIsInTheEffectTable) {
    std::set<std::string> effects;
    const Xml::Document table = Xml::Document::Parse(Text("Effects/effects.xml"), "effects");
    ASSERT_TRUE(table);
    for (Xml::Element effect : table.Root().Children("effect"))
        effects.insert(effect.Attr<std::string>("name"));
    // The session's, the units' and the view's calls that take an effect's name.
    const char* const calls[] = {"AttachEffect",     "PlaceEffect",       "CreateEffect",
                                 "StartEffect",      "StopEffectsByName", "StartWorldEffect",
                                 "StopWorldEffect",  "FindEffectByName",  "PlayUnitEventEffect",
                                 "StartMuzzleEffect"};
    const std::vector<Tests::SourceFile> sources = Tests::SourceFiles("Game/Client");
    const std::set<std::string> known = Tests::KnownConstants(sources);
    int found = 0;
    for (const Tests::SourceFile& file : sources)
        for (const char* call : calls)
            for (const std::string& name : Tests::NamesGivenTo(file, call, Tests::kEveryArgument, known)) {
                ++found;
                EXPECT_TRUE(effects.count(name)) << file.name << ": " << call << " " << name;
            }
    EXPECT_GT(found, 15);
}

TEST_F(CodeLinks, EveryTextThatTheServerOrTheProgramShowsByNumberIsInTheCatalogue) {
    kaMessagesManager messages(core);
    ASSERT_TRUE(messages.Load());
    std::map<std::string, int> named;
    // The server's messages to a player: its enumeration of them and the abilities' own.
    const std::string players =
        Tests::ReadWholeFile(std::filesystem::path(SC_SOURCE_DIR) / "Game/Server/Players/svrPlayer.h");
    const size_t from = players.find("enum class MessageId");
    ASSERT_NE(from, std::string::npos);
    const std::string list = players.substr(from, players.find("};", from) - from);
    const std::regex entry(R"((\w+)\s*=\s*(\d+))");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), entry); it != std::sregex_iterator(); ++it)
        named.emplace("svrPlayer.h: " + (*it)[1].str(), std::stoi((*it)[2]));
    const std::string kinds = Tests::ReadWholeFile(std::filesystem::path(SC_SOURCE_DIR) /
                                                   "Game/Server/Abilities/svrUnitAbilityKind.h");
    const std::regex ability(R"(constexpr MessageId (\w+)\{(\d+)\})");
    for (auto it = std::sregex_iterator(kinds.begin(), kinds.end(), ability); it != std::sregex_iterator();
         ++it)
        named.emplace("svrUnitAbilityKind.h: " + (*it)[1].str(), std::stoi((*it)[2]));
    ASSERT_GT(named.size(), 40u);
    // The program's own: its constants of texts, the first of each range of them, and whatever constant
    // it hands to a call that shows or fetches a text by number.
    for (const Tests::SourceFile& file : Tests::SourceFiles("Game/Client")) {
        for (const char* ending : {"Text", "Texts"})
            for (const auto& [constant, id] : Tests::NumberConstants(file.text, ending))
                named.emplace(file.name + ": " + constant, id);
        for (const char* call : kTextByNumberCalls)
            for (const auto& [constant, id] : Tests::NumbersGivenTo(file.text, call))
                named.emplace(file.name + ": " + constant, id);
    }
    std::string text;
    int colour = 0;
    for (const auto& [name, id] : named) {
        EXPECT_TRUE(messages.GetMessage(id, text, colour) && !text.empty()) << name << " (" << id << ")";
    }
}

} // namespace
