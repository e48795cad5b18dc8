// Every name that the shipped missions, maps, scripts and effects give must lead somewhere: each mission of
// the story's list to its map, the mission after it, its clue screen and its sound; each map to its script,
// its meshes and the templates that its buildings and zones place; each script to the areas of its map,
// the texts it shows and the templates it counts, and an XML one also to its own actions and triggers, the
// events of its map's zones and keywords that the script engine knows; each multiplayer list to its maps,
// pictures and starts; each text's voice to the sound table; and each effect that the program or the data
// names to the effect table. Each failure names the file and the name.
#include "../TextFiles.h"
#include "ScriptCalls.h"

#include "Engine/Files/wkFileSystem.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Script/svrScriptCondition.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Script/svrScriptOperator.h"
#include "Stockpile/Xml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// The effects that the program starts by name: births, buildings, pings, rallies, influences and blows.
const char* const kProgramEffects[] = {
    "BirthAngelEvil",     "BirthAngelGood",  "BirthSpecialEvil", "BirthSpecialGood", "BirthWidowEvil",
    "BirthWidowGood",     "BuildingAcquire", "BuildingDeath",    "BuildingSmoke",    "BuildingSmokeEnd",
    "ConversionSmoke",    "Intervention",    "PingMap",          "SetupRally",       "Disease",
    "BurningTouchTarget", "PoisonTarget",    "SanctuaryTarget",  "burst_mini_owner", "BlastTank",
    "WoundUnitMelee",     "WoundUnitShoot"};

// The unit-type words of the scripts that are no template name.
const std::set<std::string> kUnitTypeWords = {"AnyUnit",    "AnyType",     "AnyHumanoid",
                                              "AnyVehicle", "AnyBuilding", "AnyScroll"};

class MissionLinks : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(units.Load()); }

    std::string Text(const std::string& path) const {
        wkOwned<wkIFileData> file = files.OpenFile(path);
        return file ? std::string(file->GetText(), file->GetSize()) : std::string();
    }
    Xml::Document Parse(const std::string& path, const char* root) const {
        Xml::Document document = Xml::Document::Parse(Text(path), path);
        EXPECT_TRUE(document) << path;
        EXPECT_TRUE(!document || document.Root().Name() == root) << path;
        return document;
    }
    bool Exists(const std::string& path) const { return files.OpenFile(path) != nullptr; }

    // The names of the files of a data folder with the ending, as the build installs them.
    static std::vector<std::string> FilesOf(const char* folder, const char* ending) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path("Data") / folder))
            if (entry.path().extension() == ending)
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::set<std::string> Sounds() const {
        std::set<std::string> names;
        const Xml::Document table = Parse("Sounds/sounds.xml", "sounds");
        for (Xml::Element sound : table.Root().Children("sound"))
            names.insert(sound.Attr<std::string>("name"));
        return names;
    }
    std::set<int> MessageIds() const {
        std::set<int> ids;
        const Xml::Document table = Parse("game/messages.xml", "root");
        for (Xml::Element message : table.Root().Children("msg"))
            ids.insert(message.Attr<int>("id", -1));
        return ids;
    }
    std::set<std::string> Zones(const Xml::Document& map) const {
        std::set<std::string> names;
        for (Xml::Element zone : map.Root().Children("zone"))
            names.insert(zone.Attr<std::string>("name"));
        return names;
    }
    bool IsTemplate(const std::string& name) const {
        return units.FindByName(name, false) || units.FindByName(name, true);
    }

    // Where a call names an area, a text or a unit type: the argument's place in the text form, its
    // attribute in the XML form, and what it names.
    enum class Names { Area, Text, UnitType };
    struct Use {
        const char* call;
        size_t place;
        const char* attribute;
        Names names;
    };
    static constexpr Use kUses[] = {
        {"unit_inarea", 0, "area", Names::Area},
        {"side_unit_count", 5, "area", Names::Area},
        {"unit_moveto", 4, "area", Names::Area},
        {"spawn_units", 0, "zone_name", Names::Area},
        {"zone_spawn", 7, "goto_area", Names::Area},
        {"hint", 0, "msgid", Names::Text},
        {"add_objective", 0, "id", Names::Text},
        {"add_objective", 2, "info_id", Names::Text},
        {"set_objective", 0, "msgid", Names::Text},
        {"killed", 0, "unit_type", Names::UnitType},
        {"unit_walked", 0, "unit_type", Names::UnitType},
        {"side_unit_count", 0, "unit_type", Names::UnitType},
        {"for_unit", 0, "unit_type", Names::UnitType},
        {"for_every_unit", 0, "unit_type", Names::UnitType},
        {"spawn_units", 1, "unit_template", Names::UnitType},
    };
    void ExpectLeadsSomewhere(const Xml::Document& map, const Use& use, const std::string& named) const {
        if (named.empty())
            return;
        switch (use.names) {
        case Names::Area:
            EXPECT_TRUE(Zones(map).count(named)) << use.call << ": no area " << named;
            break;
        case Names::Text:
            EXPECT_TRUE(MessageIds().count(std::stoi(named))) << use.call << ": no text " << named;
            break;
        case Names::UnitType:
            EXPECT_TRUE(kUnitTypeWords.count(named) || IsTemplate(named))
                << use.call << ": no unit type " << named;
            break;
        }
    }
    // The events that the map's zones wait for, to bring in their units or to hand them over.
    std::set<std::string> ZoneEvents(const Xml::Document& map) const {
        std::set<std::string> events;
        for (Xml::Element zone : map.Root().Children("zone"))
            for (Xml::Element property : zone.Children("property")) {
                const std::string key = property.Attr<std::string>("name");
                if (key == "spawn_on_event" || key == "change_side_on_event")
                    events.insert(property.Attr<std::string>("value"));
            }
        return events;
    }

    wkFileSystem files{"Data"};
    Tests::FileCore core{files};
    kaUnitTemplateManager units{&core};
};

TEST_F(MissionLinks, EveryMissionLeadsToItsMapItsNextMissionItsClueAndItsSound) {
    const Xml::Document flow = Parse("game/missions_flow.xml", "root");
    std::set<std::string> ids;
    for (Xml::Element mission : flow.Root().Children("game_over_option"))
        ids.insert(mission.Attr<std::string>("id"));
    const std::set<std::string> sounds = Sounds();
    std::set<std::string> entries;
    for (Xml::Element mission : flow.Root().Children("game_over_option")) {
        const std::string id = mission.Attr<std::string>("id");
        SCOPED_TRACE(id);
        EXPECT_TRUE(Exists("maps/" + id)) << "no map";
        const std::string next = mission.Attr<std::string>("next");
        EXPECT_TRUE(next.empty() || ids.count(next)) << "next " << next;
        const std::string clue = mission.Attr<std::string>("cluescreen");
        EXPECT_TRUE(clue.empty() || Exists(clue)) << "clue screen " << clue;
        const std::string clueSound = mission.Attr<std::string>("cluesound");
        EXPECT_TRUE(clueSound.empty() || sounds.count(clueSound)) << "clue sound " << clueSound;
        const std::string image = mission.Attr<std::string>("map_image_file");
        EXPECT_TRUE(image.empty() || Exists(image)) << "picture " << image;
        EXPECT_FALSE(mission.Attr<std::string>("name").empty());
        EXPECT_FALSE(mission.Attr<std::string>("description").empty());
        const std::string entry = mission.Attr<std::string>("entry_point");
        if (!entry.empty()) {
            EXPECT_TRUE(entries.insert(entry).second) << "a second entry point " << entry;
        }
    }
    EXPECT_TRUE(entries.count("storyline")) << "the story's list would start nothing";
    EXPECT_TRUE(entries.count("tutorial"));
}

TEST_F(MissionLinks, EveryMapNamesAScriptMeshesAndTemplatesThatExist) {
    const std::vector<std::string> maps = FilesOf("maps", ".xml");
    ASSERT_FALSE(maps.empty());
    for (const std::string& name : maps) {
        SCOPED_TRACE(name);
        const Xml::Document map = Parse("maps/" + name, "map");
        if (!map)
            continue;
        const std::string script = map.Root().Attr<std::string>("script");
        EXPECT_TRUE(script.empty() || Exists("Scripts/" + script)) << "script " << script;
        for (Xml::Element block : map.Root().Children("block")) {
            for (Xml::Element building : block.Children("building")) {
                const std::string mesh = building.Attr<std::string>("mesh");
                EXPECT_TRUE(Exists("Models/" + mesh + ".glb")) << "mesh " << mesh;
                const std::string unit = building.Attr<std::string>("unit");
                EXPECT_TRUE(unit.empty() || IsTemplate(unit)) << "building " << unit;
            }
        }
        // A zone places a unit of the template before "_exact" at the cell of its value.
        const std::regex exact("(.+)_exact");
        for (Xml::Element zone : map.Root().Children("zone")) {
            for (Xml::Element property : zone.Children("property")) {
                std::smatch match;
                const std::string key = property.Attr<std::string>("name");
                if (std::regex_match(key, match, exact)) {
                    EXPECT_TRUE(IsTemplate(match[1])) << zone.Attr<std::string>("name") << ": " << key;
                }
            }
        }
    }
}

TEST_F(MissionLinks, EveryScriptNamesAreasOfItsMapTextsAndTemplatesThatExist) {
    int scripts = 0;
    for (const std::string& name : FilesOf("maps", ".xml")) {
        const Xml::Document map = Parse("maps/" + name, "map");
        const std::string file = map ? map.Root().Attr<std::string>("script") : std::string();
        if (file.empty() || !file.ends_with(".crs"))
            continue;
        SCOPED_TRACE(name + ", " + file);
        ++scripts;
        const std::string script = Text("Scripts/" + file);
        ASSERT_FALSE(script.empty());
        for (const Use& use : kUses)
            for (const auto& arguments : Tests::TextCallsOf(script, use.call))
                if (arguments.size() > use.place)
                    ExpectLeadsSomewhere(map, use, arguments[use.place]);
    }
    EXPECT_GT(scripts, 2);
}

// The XML form names the same things by attribute, and its actions and triggers by name; each keyword is
// one that the script engine knows, since an action or a trigger with an unknown one is dropped whole.
TEST_F(MissionLinks, EveryXmlScriptNamesKeywordsActionsTriggersAreasTextsAndTemplatesThatExist) {
    int scripts = 0;
    for (const std::string& name : FilesOf("maps", ".xml")) {
        const Xml::Document map = Parse("maps/" + name, "map");
        const std::string file = map ? map.Root().Attr<std::string>("script") : std::string();
        if (file.empty() || file.ends_with(".crs"))
            continue;
        SCOPED_TRACE(name + ", " + file);
        ++scripts;
        const Xml::Document script = Parse("Scripts/" + file, "script");
        if (!script)
            continue;
        std::set<std::string> actions, triggers;
        for (Xml::Element action : script.Root().Children("action"))
            actions.insert(action.Attr<std::string>("name"));
        for (Xml::Element trigger : script.Root().Children("trigger")) {
            triggers.insert(trigger.Attr<std::string>("name"));
            EXPECT_TRUE(actions.count(trigger.Attr<std::string>("action")))
                << "trigger " << trigger.Attr<std::string>("name") << ": no action "
                << trigger.Attr<std::string>("action");
        }
        const std::set<std::string> events = ZoneEvents(map);
        const auto check = [&](Xml::Element element, bool isOperator) {
            const std::string type = element.Attr<std::string>("type");
            const bool known =
                isOperator
                    ? std::unique_ptr<svrScriptOperator>(g_scriptManager.CreateOperator(type)) != nullptr
                    : std::unique_ptr<svrScriptCondition>(g_scriptManager.CreateCondition(type)) != nullptr;
            EXPECT_TRUE(known) << (isOperator ? "no operator " : "no condition ") << type;
            for (const Use& use : kUses)
                if (type == use.call && element.Has(use.attribute))
                    ExpectLeadsSomewhere(map, use, element.Attr<std::string>(use.attribute));
            const auto expectNamed = [&](const char* attribute, const std::set<std::string>& names,
                                         const char* what) {
                const std::string named = element.Attr<std::string>(attribute);
                EXPECT_TRUE(named.empty() || names.count(named)) << type << ": no " << what << " " << named;
            };
            if (type == "call" || type == "for_every_unit") {
                expectNamed("action", actions, "action");
                expectNamed("trigger", triggers, "trigger");
            } else if (type == "trigger_enable") {
                expectNamed("name", triggers, "trigger");
            } else if (type == "zone_spawn" || type == "zone_change_side") {
                expectNamed("event_id", events, "zone event");
            }
        };
        for (Xml::Element action : script.Root().Children("action"))
            for (Xml::Element op : action.Children("op"))
                check(op, true);
        std::vector<Xml::Element> conditions;
        for (Xml::Element trigger : script.Root().Children("trigger"))
            for (Xml::Element condition : trigger.Children("condition"))
                conditions.push_back(condition);
        while (!conditions.empty()) {
            const Xml::Element condition = conditions.back();
            conditions.pop_back();
            check(condition, false);
            for (Xml::Element child : condition.Children("condition"))
                conditions.push_back(child);
        }
    }
    EXPECT_GT(scripts, 0) << "the shipped game uses both forms";
}

// The parameters that name an area of the map, by the names that the operators and conditions declare.
bool NamesAnArea(const std::string& param) {
    return param.ends_with("area") || param == "zone_name";
}

// The places of the area parameters of an operator or a condition among the text form's arguments, with
// their names; none for any other word. A condition's first parameter, its negation, is the text form's
// "!" and takes no place among the arguments.
std::vector<std::pair<size_t, std::string>> AreaParams(const std::string& keyword) {
    std::vector<svrScriptParam> params;
    size_t unplaced = 0;
    if (const std::unique_ptr<svrScriptOperator> op(g_scriptManager.CreateOperator(keyword)); op) {
        params = op->GetParams();
    } else if (const std::unique_ptr<svrScriptCondition> condition(g_scriptManager.CreateCondition(keyword));
               condition) {
        params = condition->GetParams();
        unplaced = 1;
    }
    std::vector<std::pair<size_t, std::string>> areas;
    for (size_t i = unplaced; i < params.size(); ++i)
        if (NamesAnArea(params[i].name))
            areas.emplace_back(i - unplaced, params[i].name);
    return areas;
}

// Every call of either script form that names an area, by any operator or condition that has one.
TEST_F(MissionLinks, EveryAreaThatAScriptNamesIsAZoneOfItsMap) {
    int named = 0;
    for (const std::string& name : FilesOf("maps", ".xml")) {
        const Xml::Document map = Parse("maps/" + name, "map");
        const std::string file = map ? map.Root().Attr<std::string>("script") : std::string();
        if (file.empty())
            continue;
        SCOPED_TRACE(name + ", " + file);
        const std::set<std::string> zones = Zones(map);
        const std::string script = Text("Scripts/" + file);
        ASSERT_FALSE(script.empty());
        std::vector<std::pair<std::string, std::string>> areas; // the call, the area
        if (file.ends_with(".crs")) {
            std::set<std::string> words;
            const std::regex call(R"(\b([a-z_]+)\()");
            for (auto it = std::sregex_iterator(script.begin(), script.end(), call);
                 it != std::sregex_iterator(); ++it)
                words.insert((*it)[1]);
            for (const std::string& word : words)
                for (const auto& [place, param] : AreaParams(word))
                    for (const auto& arguments : Tests::TextCallsOf(script, word))
                        if (place < arguments.size())
                            areas.emplace_back(word, arguments[place]);
        } else if (const Xml::Document xml = Xml::Document::Parse(script, file)) {
            std::vector<Xml::Element> open = {xml.Root()};
            while (!open.empty()) {
                const Xml::Element element = open.back();
                open.pop_back();
                for (const auto& [place, param] : AreaParams(element.Attr<std::string>("type")))
                    areas.emplace_back(element.Attr<std::string>("type"),
                                       element.Attr<std::string>(param.c_str()));
                for (Xml::Element child : element.Children())
                    open.push_back(child);
            }
        }
        for (const auto& [call, area] : areas) {
            if (area.empty())
                continue;
            ++named;
            EXPECT_TRUE(zones.count(area)) << call << ": no area " << area;
        }
    }
    EXPECT_GT(named, 2);
}

TEST_F(MissionLinks, EveryMultiplayerMapHasItsMapItsPictureAndTheZonesOfItsStarts) {
    const std::vector<std::string> lists = FilesOf("maps", ".smd");
    ASSERT_FALSE(lists.empty());
    for (const std::string& list : lists) {
        const Xml::Document maps = Parse("maps/" + list, "root");
        for (Xml::Element entry : maps.Root().Children("map")) {
            const std::string file = entry.Attr<std::string>("file");
            SCOPED_TRACE(list + ", " + file);
            const Xml::Document map = Parse("maps/" + file, "map");
            const std::string image = entry.Attr<std::string>("image");
            EXPECT_TRUE(image.empty() || Exists(image)) << "picture " << image;
            const std::set<std::string> zones = map ? Zones(map) : std::set<std::string>();
            for (Xml::Element player : entry.Children("player")) {
                const std::string zone = player.Attr<std::string>("zone");
                EXPECT_TRUE(zones.count(zone)) << "no start " << zone;
            }
        }
    }
}

// The single-player list starts the story's first mission whatever row is picked, so each of its rows is
// that mission and says what the story's own list says of it.
TEST_F(MissionLinks, TheSinglePlayerListShowsOnlyTheStorysFirstMissionInItsOwnWords) {
    const Xml::Document flow = Parse("game/missions_flow.xml", "root");
    Xml::Element first;
    for (Xml::Element mission : flow.Root().Children("game_over_option"))
        if (mission.Attr<std::string>("entry_point") == "storyline")
            first = mission;
    ASSERT_TRUE(first);
    size_t rows = 0;
    for (const std::string& list : FilesOf("maps", ".smd")) {
        const Xml::Document maps = Parse("maps/" + list, "root");
        for (Xml::Element entry : maps.Root().Children("map")) {
            std::string type = entry.Attr<std::string>("type");
            std::transform(type.begin(), type.end(), type.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            if (type != "singleplayer")
                continue;
            SCOPED_TRACE(list);
            ++rows;
            EXPECT_EQ(entry.Attr<std::string>("file"), first.Attr<std::string>("id"));
            EXPECT_EQ(entry.Attr<std::string>("name"), first.Attr<std::string>("name"));
            EXPECT_EQ(entry.Attr<std::string>("description"), first.Attr<std::string>("description"));
            EXPECT_EQ(entry.Attr<std::string>("win_text"), first.Attr<std::string>("win_text"));
            EXPECT_EQ(entry.Attr<std::string>("lose_text"), first.Attr<std::string>("lose_text"));
        }
    }
    EXPECT_EQ(rows, 1u);
}

TEST_F(MissionLinks, EveryVoiceOfATextIsInTheSoundTable) {
    const std::set<std::string> sounds = Sounds();
    const Xml::Document table = Parse("game/messages.xml", "root");
    for (Xml::Element message : table.Root().Children("msg")) {
        const std::string sound = message.Attr<std::string>("sound");
        EXPECT_TRUE(sound.empty() || sounds.count(sound)) << message.Attr<int>("id") << ": " << sound;
    }
}

TEST_F(MissionLinks, EveryEffectThatTheProgramOrTheDataNamesIsInTheEffectTable) {
    std::set<std::string> effects;
    const Xml::Document table = Parse("Effects/effects.xml", "effects");
    for (Xml::Element effect : table.Root().Children("effect"))
        effects.insert(effect.Attr<std::string>("name"));
    for (const char* name : kProgramEffects)
        EXPECT_TRUE(effects.count(name)) << name;
    // The abilities' effects and the templates' muzzle flashes.
    const std::regex named(R"rx(<(effect|muzzle)\s+name="([^"]+)")rx");
    for (const char* file : {"game/unit_abilities.xml", "game/units.xml"}) {
        const std::string text = Text(file);
        ASSERT_FALSE(text.empty()) << file;
        int found = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), named); it != std::sregex_iterator();
             ++it) {
            ++found;
            EXPECT_TRUE(effects.count((*it)[2])) << file << ": " << (*it)[2];
        }
        EXPECT_GT(found, 0) << file;
    }
}

} // namespace
