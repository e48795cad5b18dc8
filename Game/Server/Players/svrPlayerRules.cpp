/*
 * Loads the shared game rules from an XML file into plain numbers and hands them out through
 * range-checked getters. Load overwrites only what it finds, so the getters work before it has run
 * or after it has failed.
 */
#include "Game/Server/Players/svrPlayerRules.h"

#include "Engine/Api/wkIFileSystem.h"
#include "Stockpile/Xml.h"

namespace {

constexpr const char* kRulesFile = "game/common.xml";

// Keeps the value when the attribute is missing or is not a number.
template <typename Stored, typename Parsed>
void ReadInto(const Xml::Element& element, const char* attribute, Stored& value) {
    // An attribute that reads as 0 still counts as present and replaces the earlier value.
    if (const auto parsed = element.Get<Parsed>(attribute))
        value = static_cast<Stored>(*parsed);
}

} // namespace

void svrPlayerRules::Load(const wkIFileSystem& files) {
    const wkOwned<wkIFileData> data = files.OpenFile(kRulesFile);
    if (!data)
        return;
    const Xml::Document document = Xml::Document::Parse({data->GetText(), data->GetSize()}, kRulesFile);
    if (!document)
        return;
    const Xml::Element root = document.Root();
    // If an element occurs more than once, the later one wins attribute by attribute: value1 of 1
    // and then 3 leaves 3, while a value2 given only in the first stays.
    for (const Xml::Element build : root.Children("build")) {
        ReadInto<float, double>(build, "value1", builderRates[0]);
        ReadInto<float, double>(build, "value2", builderRates[1]);
        ReadInto<float, double>(build, "value3", builderRates[2]);
    }
    for (const Xml::Element cap : root.Children("cap")) {
        ReadInto<int32_t, int>(cap, "value1", capacity);
        ReadInto<int32_t, int>(cap, "value2", extraCapacity);
    }
    for (const Xml::Element penalty : root.Children("kill_penalty")) {
        ReadInto<float, double>(penalty, "combat", killPenalties[0]);
        ReadInto<float, double>(penalty, "civil", killPenalties[1]);
        ReadInto<float, double>(penalty, "neutral", killPenalties[2]);
    }
}

float svrPlayerRules::GetBuilderRate(int32_t degree) const {
    // Degrees count from 1 but the array from 0, so degree 3 reads entry 2.
    return degree >= 1 && degree <= 3 ? builderRates[static_cast<size_t>(degree - 1)] : 0.0f;
}

float svrPlayerRules::GetKillPenalty(int32_t index) const {
    return index >= 0 && index <= 2 ? killPenalties[static_cast<size_t>(index)] : 0.0f;
}
