// Every name that one shipped catalogue gives to find an entry of another must lead somewhere: the
// upgrades, trainings and products of the unit templates, the templates that the game makes by name
// (conversion, abandoning, coercion, the units that spirit sends, the units that scrolls call), the
// buildings of the map objects, the influences and the turret that abilities name, the models, icons
// and sounds of the templates, the items' icons and the texts of the messages that the server sends.
// Each failure names the entry.
#include "../TextFiles.h"

#include "Engine/Core/wkIconCatalogue.h"
#include "Engine/Files/wkFileSystem.h"
#include "Game/Client/Catalogues/kaMessagesManager.h"
#include "Game/Common/Catalogues/kaItemTemplateManager.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Influences/kaInfluenceTemplateManager.h"
#include "Stockpile/Xml.h"

#include <gtest/gtest.h>

#include <charconv>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Past the scrolls of the good side, which have the highest ids.
constexpr uint32_t kIdsToScan = 500;
constexpr uint32_t kFirstCivilian = 200;
constexpr uint32_t kAcquirableEnd = 300;
// A unit that turns neutral becomes its base type followed by nothing or one of these digits.
constexpr int kMaleVariants = 5;
constexpr int kFemaleVariants = 2;

enum class Side { Good, Evil, Either };

// The good side's scrolls have ids past every other range.
Side SideOf(const kaUnitTemplate& t) {
    if (t.id < kaUnitTemplate::kFirstEvilId || t.id >= kAcquirableEnd)
        return Side::Good;
    return t.id < kFirstCivilian ? Side::Evil : Side::Either;
}

bool IsBuilding(const kaUnitTemplate& t) {
    return t.behaviour == "building";
}

bool IsNumber(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The kinds of ability whose effect is an influence of the ability's own name.
const std::set<std::string> kInfluenceAbilities = {"Bless",        "CrowdWorship", "Draft",  "AngelGuardian",
                                                   "Perform",      "Sanctuary",    "WarCry", "Riot",
                                                   "BurningTouch", "Poison"};
// The influence that a building of each category gets when it becomes a player's.
const std::map<std::string, std::string> kBuildingInfluences = {
    {"FoodProd", "cook"}, {"Financial", "bank"}, {"Medical", "heal"}, {"UniversalTC", "UniversalTC"}};
// The influences that the game puts on units by name: hunger's sickness, a listener's pause, repairs.
const char* const kNamedInfluences[] = {"Disease", "Listen", "repair"};

std::vector<std::string> Names(const kaArray<std::string>& list) {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < list.GetCount(); ++i)
        names.push_back(list[i]);
    return names;
}

class CatalogueLinks : public ::testing::Test {
protected:
    void SetUp() override {
        // The items name their icons, which the engine's icon catalogue numbers.
        EXPECT_CALL(core, GetIconManager()).WillRepeatedly(testing::Return(&icons));
        ASSERT_TRUE(units.Load());
        ASSERT_TRUE(items.Load(kaItemTemplateManager::kFileName, nullptr));
    }

    void ForEach(const std::function<void(const kaUnitTemplate&)>& visit) const {
        for (uint32_t id = 0; id < kIdsToScan; ++id) {
            if (const kaUnitTemplate* t = units.FindById(id)) {
                SCOPED_TRACE(t->name + " (" + std::to_string(id) + ")");
                visit(*t);
            }
        }
    }

    // The template that a unit of this side finds by the name, as the game looks it up: the evil side
    // among the ids from 100 up, the good side from the start, where it must not land on the evil side.
    const kaUnitTemplate* Find(const std::string& name, Side side) const {
        const kaUnitTemplate* found = units.FindByName(name, side == Side::Evil);
        if (found && side == Side::Good && SideOf(*found) == Side::Evil)
            return nullptr;
        return found;
    }

    // For a template that either side may hold, the name must lead somewhere for both.
    template <typename Check>
    void OnEachSide(const kaUnitTemplate& t, Check check) const {
        const Side side = SideOf(t);
        for (Side s : {Side::Good, Side::Evil}) {
            if (side == Side::Either || side == s)
                check(s);
        }
    }

    std::string Text(const std::string& path) const {
        wkOwned<wkIFileData> file = files.OpenFile(path);
        return file ? std::string(file->GetText(), file->GetSize()) : std::string();
    }

    wkFileSystem files{"Data"};
    wkIconCatalogue icons{files};
    Tests::FileCore core{files};
    kaUnitTemplateManager units{&core};
    kaItemTemplateManager items{&core};
};

TEST_F(CatalogueLinks, EveryUpgradeLeadsToATemplateOfTheSameKindOnEachSideThatHoldsIt) {
    ForEach([&](const kaUnitTemplate& t) {
        for (const std::string& name : Names(t.upgrades)) {
            OnEachSide(t, [&](Side side) {
                const kaUnitTemplate* to = Find(name, side);
                ASSERT_NE(to, nullptr) << "upgrade " << name << " for side " << int(side);
                EXPECT_EQ(IsBuilding(*to), IsBuilding(t)) << name;
                // A building is bought as its first upgrade and remodelled by its later ones.
                if (IsBuilding(t)) {
                    EXPECT_EQ(to->degree, t.degree + 1) << name;
                    EXPECT_EQ(to->baseType, t.baseType) << name << ": abandoning would lose its way back";
                }
            });
        }
    });
}

TEST_F(CatalogueLinks, EveryUnitUpgradeIsTaughtInABuildingOfItsSide) {
    ForEach([&](const kaUnitTemplate& t) {
        if (IsBuilding(t) || SideOf(t) == Side::Either)
            return;
        for (const std::string& name : Names(t.upgrades)) {
            bool taught = false;
            ForEach([&](const kaUnitTemplate& building) {
                if (IsBuilding(building) && SideOf(building) == SideOf(t) && building.id != t.id) {
                    for (const std::string& lesson : Names(building.canTrain))
                        taught = taught || lesson == name;
                }
            });
            EXPECT_TRUE(taught) << "no building of the side teaches " << name;
        }
    });
}

TEST_F(CatalogueLinks, TrainingsAndProductsNameTemplatesOfTheBuildingsOwnSide) {
    ForEach([&](const kaUnitTemplate& t) {
        for (const std::string& name : Names(t.canTrain)) {
            const kaUnitTemplate* taught = Find(name, SideOf(t));
            ASSERT_NE(taught, nullptr) << "trains " << name;
            EXPECT_FALSE(IsBuilding(*taught)) << name;
        }
        // A building trains the units and sells the items of one list.
        for (const std::string& name : Names(t.canProd)) {
            const kaUnitTemplate* made = Find(name, SideOf(t));
            EXPECT_TRUE((made && !IsBuilding(*made)) || items.FindByName(name)) << "produces " << name;
        }
    });
}

TEST_F(CatalogueLinks, AUnitWithSpiritCanTurnNeutralAndEveryCivilianCanJoinEitherSide) {
    ForEach([&](const kaUnitTemplate& t) {
        if (t.spirit <= 0)
            return;
        const bool female = t.name == "Widow" || t.name.find("Woman") != std::string::npos;
        for (int n = 0; n < (female ? kFemaleVariants : kMaleVariants); ++n) {
            const std::string name = t.baseType + (n == 0 ? "" : std::to_string(n));
            const kaUnitTemplate* civilian = units.FindByName(name, false);
            ASSERT_NE(civilian, nullptr) << "turns neutral as " << name;
            EXPECT_EQ(civilian->behaviour, "civilian") << name;
            EXPECT_GT(civilian->spirit, 0) << name;
        }
        if (t.behaviour != "civilian")
            return;
        // A civilian won over becomes its first upgrade on the winning side.
        ASSERT_GT(t.upgrades.GetCount(), 0u) << "joins no side";
        for (Side side : {Side::Good, Side::Evil}) {
            const kaUnitTemplate* recruit = Find(t.GetUpgrade(0), side);
            ASSERT_NE(recruit, nullptr) << t.GetUpgrade(0) << " on side " << int(side);
            EXPECT_EQ(SideOf(*recruit), side) << t.GetUpgrade(0);
        }
    });
}

TEST_F(CatalogueLinks, BuildingsGoBackToTheTownAndSoldiersCanBeTakenOver) {
    ForEach([&](const kaUnitTemplate& t) {
        if (IsBuilding(t)) {
            // Abandoning hands the building to the town as the template of its base type.
            OnEachSide(t, [&](Side side) {
                const kaUnitTemplate* town = Find(t.baseType, side);
                ASSERT_NE(town, nullptr) << "abandoned as " << t.baseType;
                EXPECT_TRUE(IsBuilding(*town) && town->degree == 0 && SideOf(*town) == Side::Either);
            });
            return;
        }
        // A soldier that can be coerced changes side under its own name; affliction makes the civilian
        // of its base type.
        if (t.baseCat == "Soldier" && SideOf(t) == Side::Good) {
            EXPECT_NE(Find(t.name, Side::Evil), nullptr) << "no namesake on the evil side";
        }
        if (t.spirit > 0 && SideOf(t) != Side::Either) {
            EXPECT_NE(units.FindByName(t.baseType, false), nullptr) << "afflicted as " << t.baseType;
        }
    });
}

TEST_F(CatalogueLinks, TheTemplatesThatTheGameMakesByNameExist) {
    struct Named {
        const char* name;
        bool numberCat; // the base cat word is a chance or a countdown
    };
    // Widows and orphans on a soldier's death, and what high or low spirit sends; one per side.
    const Named good[] = {{"Widow", true}, {"Orphan", true},   {"PrayerWarrior", true}, {"Saint", true},
                          {"Angel", true}, {"Soldier", false}, {"CivilianMan", false}};
    const Named evil[] = {{"Widow", true}, {"Orphan", true},     {"LostSoul", true}, {"EvilSpirit", true},
                          {"Imp", true},   {"Hellraiser", true}, {"Demon", true},    {"Soldier", false}};
    for (const auto& [names, side] :
         {std::pair{std::vector<Named>(std::begin(good), std::end(good)), Side::Good},
          std::pair{std::vector<Named>(std::begin(evil), std::end(evil)), Side::Evil}}) {
        for (const Named& named : names) {
            const kaUnitTemplate* t = Find(named.name, side);
            ASSERT_NE(t, nullptr) << named.name;
            if (named.numberCat) {
                EXPECT_TRUE(IsNumber(t->baseCat)) << named.name << ": " << t->baseCat;
            }
        }
    }
    // The scroll zones draw one of five scrolls of the side by id.
    for (uint32_t first : {400u, 126u}) {
        for (uint32_t id = first; id < first + 5; ++id) {
            const kaUnitTemplate* scroll = units.FindById(id);
            ASSERT_NE(scroll, nullptr) << id;
            EXPECT_TRUE(scroll->isScroll && scroll->scrollKind != ScrollKind::None) << id;
        }
    }
    const kaUnitTemplate* imp = units.FindByName("Imp", false);
    ASSERT_NE(imp, nullptr);
    const kaUnitTemplate* turret = units.FindByName("Turret", false);
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(SideOf(*turret), Side::Either) << "the turret is built for either side";
}

TEST_F(CatalogueLinks, SomeTemplateHasEachTraitThatTheGameTreatsApart) {
    std::map<std::string, int> traits;
    ForEach([&](const kaUnitTemplate& t) {
        const bool vehicle = t.baseType == "Vehicle";
        traits["splash damage"] += t.splashRange > 0 && t.splashDiv > 0;
        traits["a kill in one blow"] += t.damage < 0;
        traits["untouchable"] += t.armor == -1;
        traits["an aircraft"] += vehicle && t.baseCat == "Airborne";
        traits["a turret"] += vehicle && t.baseCat == "Turret";
        traits["a vehicle that carries people"] += vehicle && t.containerNum > 0;
        traits["a teleport"] += t.baseCat == "Teleport";
        traits["a building never given up"] += IsBuilding(t) && t.noAbandon;
        traits["a scroll"] += t.isScroll && t.scrollKind != ScrollKind::None;
        traits["a pseudo-building"] += t.isPseudoBuilding;
    });
    for (const auto& [trait, count] : traits)
        EXPECT_GT(count, 0) << "nothing is " << trait;
}

TEST_F(CatalogueLinks, AbilitiesFindTheInfluencesAndTheTurretTheyCallByName) {
    kaInfluenceTemplateManager influences(nullptr);
    ASSERT_TRUE(influences.LoadFromText(Text(kaInfluenceTemplateManager::kFileName), "influence"));
    const Xml::Document abilities = Xml::Document::Parse(Text("game/unit_abilities.xml"), "abilities");
    ASSERT_TRUE(abilities);
    std::map<std::string, Xml::Element> server;
    for (Xml::Element ability : abilities.Root().Children("ability"))
        server.emplace(ability.Attr<std::string>("name"), ability.Child("server"));
    ForEach([&](const kaUnitTemplate& t) {
        for (const std::string& name : Names(t.abilities)) {
            ASSERT_TRUE(server.count(name)) << name;
            const std::string type = server.at(name).Attr<std::string>("type");
            if (kInfluenceAbilities.count(type)) {
                EXPECT_TRUE(influences.FindTemplate(name)) << name << " puts no influence of its name";
            }
            if (type == "MountTurret") {
                const std::string turret = server.at(name).Attr<std::string>("turret");
                OnEachSide(t, [&](Side side) {
                    const kaUnitTemplate* made = Find(turret, side);
                    ASSERT_NE(made, nullptr) << name << " builds " << turret;
                    EXPECT_TRUE(made->baseType == "Vehicle" && made->baseCat == "Turret") << turret;
                });
            }
        }
        const auto given = kBuildingInfluences.find(t.baseCat);
        if (IsBuilding(t) && given != kBuildingInfluences.end()) {
            EXPECT_TRUE(influences.FindTemplate(given->second)) << given->second;
        }
    });
    for (const char* name : kNamedInfluences)
        EXPECT_TRUE(influences.FindTemplate(name)) << name;
}

TEST_F(CatalogueLinks, EveryScrollFillsAnItemSlotWhoseItemCallsAUnitThatActsAtOnce) {
    ForEach([&](const kaUnitTemplate& t) {
        if (!t.isScroll || t.scrollKind == ScrollKind::None)
            return;
        const kaItemTemplate* item = items.FindByAngelType(static_cast<uint32_t>(t.scrollKind));
        ASSERT_NE(item, nullptr) << "no item for its slot";
        // Reading the item places the unit of its type word and starts that unit's first ability.
        const kaUnitTemplate* called = units.FindByName(item->typeWord, false);
        ASSERT_NE(called, nullptr) << item->typeWord;
        EXPECT_GT(called->abilities.GetCount(), 0u) << item->typeWord;
    });
}

TEST_F(CatalogueLinks, EveryMapObjectThatIsABuildingBecomesATownBuildingWithItsMesh) {
    const Xml::Document table = Xml::Document::Parse(Text("game\\buildings.xml"), "buildings");
    ASSERT_TRUE(table);
    int buildings = 0;
    for (Xml::Element building : table.Root().Children("building")) {
        const std::string mesh = building.Attr<std::string>("mesh");
        SCOPED_TRACE(mesh);
        ++buildings;
        EXPECT_TRUE(files.OpenFile("Models/" + mesh + ".glb")) << "no such mesh";
        const kaUnitTemplate* t = units.FindByName(building.Attr<std::string>("type"), false);
        ASSERT_NE(t, nullptr) << building.Attr<std::string>("type");
        EXPECT_TRUE(IsBuilding(*t) && SideOf(*t) == Side::Either && t->degree == 0);
        EXPECT_FALSE(t->GetUpgrade(0).empty()) << "a builder could not buy it";
        // Buying applies no influence and adds no housing, so what works for its owner comes later.
        for (Side side : {Side::Good, Side::Evil}) {
            const kaUnitTemplate* bought = Find(t->GetUpgrade(0), side);
            ASSERT_NE(bought, nullptr) << t->GetUpgrade(0);
            EXPECT_FALSE(kBuildingInfluences.count(bought->baseCat) || bought->baseCat == "Residential")
                << bought->name << " would never work: " << bought->baseCat;
        }
    }
    EXPECT_GT(buildings, 0);
}

TEST_F(CatalogueLinks, EveryTemplateHasItsModelItsPortraitAndItsSmallIcon) {
    units.ResolveIcons([&](int32_t icon) { return icons.GetIconRenderData(icon).has_value(); });
    ForEach([&](const kaUnitTemplate& t) {
        EXPECT_TRUE(files.OpenFile("Models/" + t.modelName + ".glb")) << "no model " << t.modelName;
        EXPECT_EQ(t.portraitIcon, kaUnitTemplate::kPortraitIconBase + int32_t(t.id));
        EXPECT_EQ(t.smallIcon, kaUnitTemplate::kSmallIconBase + int32_t(t.id));
        for (int32_t icon : {t.portraitIcon, t.smallIcon}) {
            const auto picture = icons.GetIconRenderData(icon);
            ASSERT_TRUE(picture);
            EXPECT_TRUE(files.OpenFile(picture->image)) << picture->image;
        }
    });
}

TEST_F(CatalogueLinks, EverySoundOfATemplateIsInTheSoundTable) {
    const Xml::Document table = Xml::Document::Parse(Text("Sounds/sounds.xml"), "sounds");
    ASSERT_TRUE(table);
    std::set<std::string> sounds;
    for (Xml::Element sound : table.Root().Children("sound"))
        sounds.insert(sound.Attr<std::string>("name"));
    ForEach([&](const kaUnitTemplate& t) {
        for (const std::string& name : t.sounds) {
            if (!name.empty()) {
                EXPECT_TRUE(sounds.count(name)) << name;
            }
        }
    });
}

// A unit's ability is heard as it starts, and a building of a side that is bought or remade in its
// place speaks once it stands: a template that left either out would start or stand in silence.
TEST_F(CatalogueLinks, EveryAbilityOfATemplateAndEveryBuildingOfASideHasItsSound) {
    ForEach([&](const kaUnitTemplate& t) {
        for (uint32_t i = 0; i < t.abilities.GetCount(); ++i) {
            const auto found = t.abilitySounds.find(t.abilities[i]);
            EXPECT_TRUE(found != t.abilitySounds.end() && !found->second.empty() && !found->second[0].empty())
                << t.name << " " << t.id << ": " << t.abilities[i];
        }
        if (IsBuilding(t) && SideOf(t) != Side::Either)
            EXPECT_FALSE(t.sounds[static_cast<uint32_t>(UnitSound::Misc)].empty()) << t.name << " " << t.id;
    });
}

TEST_F(CatalogueLinks, EveryItemHasItsIconInTheIconCatalogue) {
    uint32_t found = 0;
    for (uint32_t id = 0; id <= items.GetLastLoadedId(); ++id) {
        const kaItemTemplate* item = items.FindById(id);
        if (!item)
            continue;
        SCOPED_TRACE(item->typeWord);
        ++found;
        const auto picture = icons.GetIconRenderData(item->iconId);
        ASSERT_TRUE(picture) << "icon " << item->iconId;
        EXPECT_TRUE(files.OpenFile(picture->image)) << picture->image;
    }
    EXPECT_GT(found, 0u);
}

TEST_F(CatalogueLinks, EveryMessageThatTheServerSendsHasItsText) {
    // The ids that the server's players, units, commands and abilities send with PackMessage.
    const int sent[] = {8,  9,  10, 12, 13, 29, 33, 35, 36, 37, 38, 39, 40, 41, 42, 43, 45,
                        46, 47, 48, 49, 50, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63,
                        64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 79, 80, 81, 82};
    kaMessagesManager messages(core);
    ASSERT_TRUE(messages.Load());
    std::string text;
    int colour = 0;
    for (int id : sent) {
        EXPECT_TRUE(messages.GetMessage(id, text, colour)) << id;
        EXPECT_FALSE(text.empty()) << id;
    }
    // A scroll picked up into slot s announces one of twenty texts, and its use another.
    for (int slot = 0; slot < 5; ++slot) {
        for (int i = 0; i <= 20; ++i)
            EXPECT_TRUE(messages.GetMessage(50000 + 100 * slot + i, text, colour)) << slot << ", " << i;
    }
}

} // namespace
