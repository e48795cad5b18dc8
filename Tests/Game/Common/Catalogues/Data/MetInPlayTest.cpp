// Every unit kind, ability, influence, item and scroll of the shipped catalogues can be met in play. The
// test starts from what the shipped missions and multiplayer maps place and follows what the rules let a
// player reach, until nothing new comes; whatever is left is named in the failure.
//
// What a map places: the town's buildings (a map building or object whose mesh is in the buildings table,
// as its own unit name or the table's type), the population that its spawn entries send, and the unit
// entries of its zones for the side of the zone's "playerside" (a zone without one is taken by whichever
// player reaches it first, so for either side). A zone's "widowzone" and "scrollzone" give its side a widow
// zone and a scroll zone. A script's "spawn_units" and "change_unit" make their template, "add_item" its
// item, "add_influence" its influence, and "change_specstatus" and "change_widowzone" switch on the
// special units and the widow zone; the test does not follow which player a script names, so these count
// for either side.
//
// What the rules then let a side reach, each link as the server makes it:
// - a builder (a unit named "Builder") buys a town building as one of its upgrades for the side; an own
//   building of degree d takes its upgrades when the side has a builder of degree d or more;
// - an own building produces the units and sells the items of its production list, and upgrades a unit of
//   the side into what it trains when that is one of the unit's upgrades;
// - a civilian joins a side that has a recruiter (an ability of the type "Recruit") as its first upgrade;
//   a unit with spirit turns neutral as its base type, alone or with a digit;
// - a side with coercion (an ability of the type "Coercion") takes over an enemy unit under its own name;
// - a side with the special units switched on and an own building of the base type "Religious" is sent
//   its special units; a side with a widow zone and soldiers gets widows and orphans;
// - a scroll zone makes its named templates or the side's five scrolls; a scroll picked up fills the item
//   slot of its kind, and the item of that slot places the unit it names;
// - a unit has its abilities, and a unit with a "MountTurret" ability sets up the turret that it names;
// - an ability lays the influence of its own name, an item its influences, a service building the
//   influence of its category; the units that stop to listen to an enthralling ability get "Listen",
//   hungry units "Disease", and a building that a builder of its side repairs "repair".
#include "../TextFiles.h"
#include "ScriptCalls.h"

#include "Engine/Core/wkIconCatalogue.h"
#include "Engine/Files/wkFileSystem.h"
#include "Game/Common/Catalogues/kaItemTemplateManager.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Abilities/svrUnitAbilityKind.h"
#include "Game/Server/Influences/kaInfluenceTemplateManager.h"
#include "Game/Server/Players/svrBuildingServices.h"
#include "Game/Server/Players/svrPlayerSpirit.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Script/svrScriptOperator.h"
#include "Stockpile/Xml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Past the scrolls of the good side, which have the highest ids.
constexpr uint32_t kIdsToScan = 1000;
// The scrolls that a scroll zone without names draws from, five of each side.
constexpr uint32_t kGoodScrolls = 400;
constexpr uint32_t kEvilScrolls = 126;
constexpr uint32_t kScrollsPerSide = 5;
// The unit that buys a town building, and the category of those that raise one.
constexpr const char* kBuyer = "Builder";
constexpr const char* kBuilderCat = "Builder";
constexpr const char* kReligious = "Religious";
// The influences that the server lays by name: hunger's illness and a builder's repair.
constexpr const char* kHunger = "Disease";
constexpr const char* kRepair = "repair";
// The ability types that lay "Listen" on the neutrals that they reach.
const std::set<std::string> kEnthralling = {"CrowdWorship", "Draft", "Perform", "Sanctuary"};

// The map properties that are not unit entries.
const std::set<std::string> kZoneWords = {
    "playerside", "bot", "color", "walk_group", "visibleids", "spawn_on_event", "change_side_on_event"};

enum Side : uint8_t { Neutral, Good, Evil };
constexpr Side kSides[] = {Good, Evil};

Side Other(Side side) {
    return side == Good ? Evil : Good;
}

bool IsBuilding(const kaUnitTemplate& t) {
    return t.behaviour == "building";
}

template <typename List>
std::vector<std::string> Names(const List& list) {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < list.GetCount(); ++i)
        names.push_back(list[i]);
    return names;
}

class MetInPlay : public ::testing::Test {
protected:
    void SetUp() override {
        EXPECT_CALL(core, GetIconManager()).WillRepeatedly(testing::Return(&icons));
        ASSERT_TRUE(units.Load());
        ASSERT_TRUE(items.Load(kaItemTemplateManager::kFileName, nullptr));
        const Xml::Document abilities = Parse("game/unit_abilities.xml");
        ASSERT_TRUE(abilities);
        for (Xml::Element ability : abilities.Root().Children("ability")) {
            const Xml::Element server = ability.Child("server");
            abilityTypes[ability.Attr<std::string>("name")] = server.Attr<std::string>("type");
            if (server.Has("turret"))
                turrets[ability.Attr<std::string>("name")] = server.Attr<std::string>("turret");
        }
        const Xml::Document influences = Parse(kaInfluenceTemplateManager::kFileName);
        ASSERT_TRUE(influences);
        for (Xml::Element influence : influences.Root().Children("influence"))
            influenceNames.push_back(influence.Attr<std::string>("name"));
        const Xml::Document table = Parse("game/buildings.xml");
        ASSERT_TRUE(table);
        for (Xml::Element building : table.Root().Children("building"))
            buildingTypes[building.Attr<std::string>("mesh")] = building.Attr<std::string>("type");
    }

    std::string Text(const std::string& path) const {
        wkOwned<wkIFileData> file = files.OpenFile(path);
        return file ? std::string(file->GetText(), file->GetSize()) : std::string();
    }
    Xml::Document Parse(const std::string& path) const { return Xml::Document::Parse(Text(path), path); }

    // The template that a unit of this side finds by the name: the evil side among the ids from 100 up,
    // the good side from the start, where it must not land on the evil side's; the town finds any.
    const kaUnitTemplate* Find(const std::string& name, Side side) const {
        const kaUnitTemplate* found = units.FindByName(name, side == Evil);
        if (found && side == Good && found->id >= kaUnitTemplate::kFirstEvilId && found->id < 200)
            return nullptr;
        return found;
    }

    // The maps that a player can play: the missions of the flow and the multiplayer lists' maps.
    std::vector<std::string> ShippedMaps() const {
        std::vector<std::string> maps;
        const Xml::Document flow = Parse("game/missions_flow.xml");
        EXPECT_TRUE(flow);
        for (Xml::Element mission : flow.Root().Children("game_over_option"))
            maps.push_back(mission.Attr<std::string>("id"));
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path("Data") / "maps")) {
            if (entry.path().extension() != ".smd")
                continue;
            const Xml::Document list = Parse("maps/" + entry.path().filename().string());
            for (Xml::Element map : list.Root().Children("map"))
                maps.push_back(map.Attr<std::string>("file"));
        }
        return maps;
    }

    void Meet(const kaUnitTemplate* t, Side side) {
        if (t && met.insert({t->id, side}).second)
            grown = true;
    }
    void Meet(const std::string& name, Side side) { Meet(Find(name, side), side); }
    void MeetItem(const std::string& name) {
        if (items.FindByName(name) && metItems.insert(name).second)
            grown = true;
    }

    void ReadMap(const std::string& name) {
        const Xml::Document map = Parse("maps/" + name);
        ASSERT_TRUE(map) << name;
        std::vector<Xml::Element> placed;
        for (Xml::Element block : map.Root().Children("block")) {
            for (Xml::Element building : block.Children("building"))
                placed.push_back(building);
            for (Xml::Element object : block.Children("object"))
                placed.push_back(object);
        }
        for (Xml::Element entity : placed) {
            const auto type = buildingTypes.find(entity.Attr<std::string>("mesh"));
            if (type != buildingTypes.end())
                Meet(entity.Has("unit") ? entity.Attr<std::string>("unit") : type->second, Neutral);
        }
        for (Xml::Element spawn : map.Root().Children("spawn"))
            Meet(spawn.Attr<std::string>("template"), Neutral);
        for (Xml::Element zone : map.Root().Children("zone"))
            ReadZone(zone);
        const std::string script = map.Root().Attr<std::string>("script");
        if (!script.empty())
            ReadScript(script);
    }

    void ReadZone(const Xml::Element& zone) {
        std::vector<Side> sides(std::begin(kSides), std::end(kSides));
        for (Xml::Element property : zone.Children("property")) {
            const std::string key = property.Attr<std::string>("name");
            const std::string value = property.Attr<std::string>("value");
            if (key == "playerside") {
                sides = {value == "good" ? Good : value == "evil" ? Evil : Neutral};
            } else if (key == "widowzone") {
                if (value == "1")
                    widowZones.insert(sides.begin(), sides.end());
            } else if (key == "scrollzone") {
                // Six numbers, then the names to choose from.
                std::vector<std::string> fields;
                std::string field;
                for (char c : value + ";") {
                    if (c != ';') {
                        if (c != ' ')
                            field += c;
                        continue;
                    }
                    fields.push_back(field);
                    field.clear();
                }
                std::vector<std::string> names;
                for (size_t i = 6; i < fields.size(); ++i)
                    if (!fields[i].empty())
                        names.push_back(fields[i]);
                for (Side side : sides)
                    scrollZones[side].push_back(names);
            } else if (!kZoneWords.count(key)) {
                const std::string unit = key.substr(0, key.find("_exact"));
                for (Side side : sides)
                    Meet(unit, side);
            }
        }
    }

    // The arguments of every call of the operator in the script, by the names of its parameters.
    Tests::Calls CallsOf(const std::string& file, const std::string& op,
                         const std::vector<std::string>& params) {
        const std::unique_ptr<svrScriptOperator> made(g_scriptManager.CreateOperator(op));
        EXPECT_TRUE(made) << op;
        if (!made)
            return {};
        std::vector<size_t> places;
        for (const std::string& param : params) {
            const auto& declared = made->GetParams();
            const auto found = std::find_if(declared.begin(), declared.end(),
                                            [&](const svrScriptParam& p) { return p.name == param; });
            EXPECT_NE(found, declared.end()) << op << ": " << param;
            places.push_back(static_cast<size_t>(found - declared.begin()));
        }
        const std::string text = Text("Scripts/" + file);
        Tests::Calls calls;
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".crs") == 0) {
            for (const auto& arguments : Tests::TextCallsOf(text, op)) {
                std::vector<std::string> chosen;
                for (size_t place : places)
                    chosen.push_back(place < arguments.size() ? arguments[place] : std::string());
                calls.push_back(chosen);
            }
        } else if (const Xml::Document script = Xml::Document::Parse(text, file)) {
            Tests::XmlCallsOf(script.Root(), op, params, calls);
        }
        return calls;
    }

    void ReadScript(const std::string& file) {
        for (const auto& call : CallsOf(file, "spawn_units", {"unit_template"}))
            for (Side side : kSides)
                Meet(call[0], side);
        for (const auto& call : CallsOf(file, "change_unit", {"unit_type"}))
            for (Side side : kSides)
                Meet(call[0], side);
        for (const auto& call : CallsOf(file, "add_item", {"item_type"}))
            MeetItem(call[0]);
        for (const auto& call : CallsOf(file, "add_influence", {"influence_name"}))
            scriptInfluences.insert(call[0]);
        for (const auto& call : CallsOf(file, "change_specstatus", {"status"}))
            if (!call[0].empty() && call[0] != "0")
                specials.insert(std::begin(kSides), std::end(kSides));
        if (!CallsOf(file, "change_widowzone", {"player_id"}).empty())
            widowZones.insert(std::begin(kSides), std::end(kSides));
    }

    // Whether a met unit of the side has an ability of the type; or, with `test`, passes it.
    template <typename Test>
    bool SideHas(Side side, Test test) const {
        for (const auto& [id, s] : met)
            if (s == side && test(*units.FindById(id)))
                return true;
        return false;
    }
    bool SideHasAbility(Side side, const std::string& type) const {
        return SideHas(side, [&](const kaUnitTemplate& t) {
            const std::vector<std::string> names = Names(t.abilities);
            return std::any_of(names.begin(), names.end(), [&](const std::string& a) {
                const auto found = abilityTypes.find(a);
                return found != abilityTypes.end() && found->second == type;
            });
        });
    }
    bool SideHasBuilder(Side side, int32_t degree) const {
        return SideHas(side, [&](const kaUnitTemplate& t) {
            return degree == 0 ? t.name == kBuyer : t.baseCat == kBuilderCat && t.degree >= degree;
        });
    }
    bool SideTrains(Side side, const std::string& name) const {
        return SideHas(side, [&](const kaUnitTemplate& t) {
            const std::vector<std::string> lessons = Names(t.canTrain);
            return IsBuilding(t) && std::find(lessons.begin(), lessons.end(), name) != lessons.end();
        });
    }

    // One pass of the rules over what has been met so far.
    void FollowTheRules() {
        const std::set<std::pair<uint32_t, Side>> now = met;
        for (const auto& [id, side] : now) {
            const kaUnitTemplate& t = *units.FindById(id);
            if (IsBuilding(t))
                FollowBuilding(t, side);
            else
                FollowUnit(t, side);
        }
        for (Side side : kSides) {
            if (specials.count(side) && SideHas(side, [](const kaUnitTemplate& t) {
                    return IsBuilding(t) && t.baseType == kReligious;
                })) {
                for (const char* name :
                     side == Good ? svrPlayerSpirit::kGoodSpecials : svrPlayerSpirit::kEvilSpecials)
                    Meet(units.FindByName(name, false), side);
            }
            if (widowZones.count(side) && SideHas(side, [](const kaUnitTemplate& t) {
                    return t.baseCat == svrPlayerSpirit::kSoldierWord;
                })) {
                Meet(svrPlayerSpirit::kWidow, side);
                Meet(svrPlayerSpirit::kOrphan, side);
            }
            for (const std::vector<std::string>& names : scrollZones[side]) {
                for (const std::string& name : names)
                    Meet(units.FindByName(name, false), side);
                const uint32_t first = side == Good ? kGoodScrolls : kEvilScrolls;
                for (uint32_t id = first; names.empty() && id < first + kScrollsPerSide; ++id)
                    Meet(units.FindById(id), side);
            }
        }
    }

    void FollowBuilding(const kaUnitTemplate& t, Side side) {
        if (side == Neutral) {
            for (Side buyer : kSides)
                if (SideHasBuilder(buyer, 0))
                    for (const std::string& name : Names(t.upgrades))
                        Meet(name, buyer);
            return;
        }
        if (SideHasBuilder(side, t.degree))
            for (const std::string& name : Names(t.upgrades))
                Meet(name, side);
        for (const std::string& name : Names(t.canProd)) {
            Meet(name, side);
            MeetItem(name);
        }
    }

    void FollowUnit(const kaUnitTemplate& t, Side side) {
        if (side == Neutral) {
            if (t.behaviour == "civilian")
                for (Side joiner : kSides)
                    if (SideHasAbility(joiner, "Recruit"))
                        Meet(t.GetUpgrade(0), joiner);
            return;
        }
        for (const std::string& name : Names(t.upgrades))
            if (SideTrains(side, name))
                Meet(name, side);
        if (t.spirit > 0) {
            const bool female =
                t.name == svrPlayerSpirit::kWidow || t.name.find("Woman") != std::string::npos;
            for (int n = 0; n < (female ? svrPlayerSpirit::kFemaleNames : svrPlayerSpirit::kMaleNames); ++n)
                Meet(units.FindByName(t.baseType + (n == 0 ? "" : std::to_string(n)), false), Neutral);
        }
        if (SideHasAbility(Other(side), "Coercion"))
            Meet(t.name, Other(side));
        for (const std::string& ability : Names(t.abilities)) {
            const auto turret = turrets.find(ability);
            if (turret != turrets.end())
                Meet(turret->second, side);
        }
        if (t.isScroll && t.scrollKind != ScrollKind::None) {
            if (const kaItemTemplate* item = items.FindByAngelType(static_cast<uint32_t>(t.scrollKind))) {
                MeetItem(item->typeWord);
                Meet(units.FindByName(item->typeWord, false), side);
            }
        }
    }

    void MeetEverythingReachable(const std::vector<std::string>& maps) {
        for (const std::string& map : maps)
            ReadMap(map);
        grown = true;
        while (grown) {
            grown = false;
            FollowTheRules();
        }
    }

    std::set<std::string> MetAbilities() const {
        std::set<std::string> names;
        for (const auto& [id, side] : met)
            for (const std::string& ability : Names(units.FindById(id)->abilities))
                names.insert(ability);
        return names;
    }

    std::set<std::string> MetInfluences() const {
        std::set<std::string> names = scriptInfluences;
        for (const std::string& ability : MetAbilities()) {
            names.insert(ability);
            if (kEnthralling.count(abilityTypes.at(ability)))
                names.insert(svrAbilityUnits::kListenInfluence);
        }
        for (const std::string& item : metItems)
            for (const std::string& influence : items.FindByName(item)->GetInfluenceNames())
                names.insert(influence);
        for (const auto& [id, side] : met) {
            const kaUnitTemplate& t = *units.FindById(id);
            if (t.foodUse > 0)
                names.insert(kHunger);
            if (side == Neutral || !IsBuilding(t))
                continue;
            for (const auto& service : svrBuildingServices::kServices)
                if (t.baseCat == service.category)
                    names.insert(service.influence);
            if (SideHasBuilder(side, 1))
                names.insert(kRepair);
        }
        return names;
    }

    wkFileSystem files{"Data"};
    wkIconCatalogue icons{files};
    Tests::FileCore core{files};
    kaUnitTemplateManager units{&core};
    kaItemTemplateManager items{&core};
    std::map<std::string, std::string> abilityTypes; // ability name -> server type
    std::map<std::string, std::string> turrets;      // ability name -> the turret it sets up
    std::vector<std::string> influenceNames;
    std::map<std::string, std::string> buildingTypes; // mesh -> town template

    std::set<std::pair<uint32_t, Side>> met;
    std::set<std::string> metItems;
    std::set<std::string> scriptInfluences;
    std::set<Side> specials;
    std::set<Side> widowZones;
    std::map<Side, std::vector<std::vector<std::string>>> scrollZones;
    bool grown = false;
};

// The map of the command bar's tests: a good builder, medic and soldiers, a watch house, a corner shop and
// a scroll zone of the messenger, against one thug.
TEST_F(MetInPlay, ASideMeetsOnlyWhatItsOwnPeopleAndBuildingsLeadTo) {
    MeetEverythingReachable({"command_bar.xml"});
    const auto Met = [&](const char* name, Side side) {
        const kaUnitTemplate* t = Find(name, side);
        return t && met.count({t->id, side});
    };
    // Bought, raised by a master builder whom the depot taught, and what the academy teaches.
    for (const char* name :
         {"Station", "Barracks", "Depot", "Academy", "MasterBuilder", "Architect", "Store"})
        EXPECT_TRUE(Met(name, Good)) << name;
    EXPECT_TRUE(Met("MessengerAngel", Good)) << "the messenger's scroll calls its angel";
    EXPECT_TRUE(Met("CivilianSoldier1", Neutral)) << "a soldier that loses heart";
    EXPECT_TRUE(metItems.count("BodyArmour")) << "the store sells it";
    // The barracks' volunteers become no preacher without a church; the thug has no builder, and no side
    // has a widow zone or a religious building.
    EXPECT_TRUE(Met("Volunteer", Good));
    for (const char* name : {"Preacher", "Widow", "PrayerWarrior", "Church", "Clinic" /* no office */})
        EXPECT_FALSE(Met(name, Good)) << name;
    for (const char* name : {"Station", "Saboteur", "Builder", "Widow", "LostSoul"})
        EXPECT_FALSE(Met(name, Evil)) << name;
    const std::set<std::string> influences = MetInfluences();
    EXPECT_TRUE(influences.count("UniversalTC") && influences.count("repair") && influences.count("Disease"));
    EXPECT_TRUE(influences.count("Riot")) << "the thug's own";
    EXPECT_FALSE(influences.count("bank")) << "no office to make a bank of";
    EXPECT_FALSE(influences.count("Listen")) << "nobody enthrals";
}

TEST_F(MetInPlay, EveryUnitKindAbilityInfluenceItemAndScrollCanBeMet) {
    MeetEverythingReachable(ShippedMaps());
    std::set<uint32_t> metIds;
    for (const auto& [id, side] : met)
        metIds.insert(id);
    std::vector<std::string> unmet;
    for (uint32_t id = 0; id < kIdsToScan; ++id) {
        const kaUnitTemplate* t = units.FindById(id);
        if (t && !metIds.count(id))
            unmet.push_back((t->isScroll ? "scroll " : "unit ") + t->name + " (" + std::to_string(id) + ")");
    }
    for (uint32_t id = 0; id <= items.GetLastLoadedId(); ++id)
        if (const kaItemTemplate* item = items.FindById(id); item && !metItems.count(item->typeWord))
            unmet.push_back("item " + item->typeWord);
    const std::set<std::string> abilities = MetAbilities();
    for (const auto& [name, type] : abilityTypes)
        if (!abilities.count(name))
            unmet.push_back("ability " + name);
    const std::set<std::string> influences = MetInfluences();
    for (const std::string& name : influenceNames)
        if (!influences.count(name))
            unmet.push_back("influence " + name);
    std::string list;
    for (const std::string& name : unmet)
        list += "\n  " + name;
    EXPECT_TRUE(unmet.empty()) << "no player can meet:" << list;
}

} // namespace
