/*
 * Holds the unit histories in one list per sex and side plus one for heroes, with pools of indices
 * into those lists and a table of status lines. SetSource must run before the constructor, which
 * clears everything and loads at once. Loading fills the lists first and the pools last, because
 * the pools are built from the list sizes. Look-ups never fail: they fall back to a record or text
 * of "-".
 */
#include "Game/Common/Catalogues/kaHistoriesManager.h"

#include "Game/Common/Catalogues/kaDataFile.h"
#include "Stockpile/Log.h"
#include "Stockpile/Xml.h"

#include <utility>

namespace {

struct Source {
    wkICore* core = nullptr;
    std::string fileName;
};

// A local static is built on first use, so SetSource works whatever the order of static
// initialisation.
Source& TheSource() {
    static Source source;
    return source;
}

// The file fills slots 0 to 8 only, so this last slot keeps the "-" that Clear puts there.
constexpr uint32_t kStatusForNoMatch = 9;

// Status text by the unit's side (rows) and the other side (columns, 3 = none).
constexpr uint32_t kStatusBySides[3][4] = {
    {9, 3, 4, 0},
    {5, 9, 7, 1},
    {6, 8, 9, 2},
};

} // namespace

void kaHistoriesManager::SetSource(wkICore* core, std::string fileName) {
    TheSource() = {core, std::move(fileName)};
}

kaHistoriesManager::kaHistoriesManager() {
    Clear();
    Load();
}

void kaHistoriesManager::Clear() {
    for (auto& list : lists)
        list.Clear();
    for (auto& pool : pools)
        pool.Clear();
    statusTexts.fill(std::string());
    statusTexts[kStatusForNoMatch].assign(1, '-');
}

bool kaHistoriesManager::Load() {
    const Source& source = TheSource();
    if (!source.core)
        return false;
    const auto text = kaDataFile::Read(source.core, source.fileName);
    if (!text) {
        SC_LOG(app, Warning) << "Cannot open the unit histories '" << source.fileName << "'";
        return false;
    }
    return LoadFromText(*text, source.fileName);
}

bool kaHistoriesManager::LoadFromText(std::string_view text, std::string_view fileName) {
    const auto document = kaDataFile::Parse(text, fileName);
    if (!document)
        return false;
    // Cleared only after the text has parsed, so a faulty file leaves the previous catalogue
    // intact.
    Clear();
    for (Xml::Element sex : document->Root().Children("sex"))
        ReadSex(sex);
    ReadStatus(document->Root());
    FillPools();
    return true;
}

void kaHistoriesManager::ReadSex(const Xml::Element& sex) {
    if (!sex.Has("type"))
        return;
    const std::string type = sex.Attr<std::string>("type");
    // Any type other than "F" counts as male, though the record keeps the word as written.
    const bool female = type == "F";
    for (Xml::Element side : sex.Children("side")) {
        const std::string sideName = side.Attr<std::string>("name");
        // ListCount marks an unknown side, whose stories are skipped. Heroes of both sexes share
        // one list.
        List list = ListCount;
        if (sideName == "neutral")
            list = female ? ListFemaleNeutral : ListMaleNeutral;
        else if (sideName == "good")
            list = female ? ListFemaleGood : ListMaleGood;
        else if (sideName == "evil")
            list = female ? ListFemaleEvil : ListMaleEvil;
        else if (sideName == "hero")
            list = ListHero;
        if (list == ListCount)
            continue;
        for (Xml::Element hist : side.Children("hist")) {
            // Entries without a name take no index, so indices count only the stored stories.
            if (!hist.Has("name"))
                continue;
            lists[list].PushBack({hist.Attr<std::string>("name"), hist.Attr<std::string>("age", "-"), type,
                                  hist.Attr<std::string>("ms", "-"), hist.Attr<std::string>("story", "-")});
        }
    }
}

// Texts are assigned by position in the file; when there are fewer than nine, the remaining slots
// stay empty.
void kaHistoriesManager::ReadStatus(const Xml::Element& root) {
    uint32_t index = 0;
    for (Xml::Element status : root.Children("status")) {
        if (index == kFileStatusTexts)
            break;
        statusTexts[index++] = status.Attr<std::string>("str");
    }
}

// Appends, so the pools must be empty beforehand. The table is needed because pools and lists are
// ordered differently: MaleGood is pool 1 but list 2.
void kaHistoriesManager::FillPools() {
    constexpr List kPoolLists[PoolCount] = {ListMaleNeutral,   ListMaleGood,   ListMaleEvil,
                                            ListFemaleNeutral, ListFemaleGood, ListFemaleEvil};
    for (uint32_t pool = 0; pool < PoolCount; ++pool) {
        const uint32_t size = lists[kPoolLists[pool]].GetCount();
        for (uint32_t i = 0; i < size; ++i)
            pools[pool].PushBack(static_cast<int32_t>(i));
    }
}

void kaHistoriesManager::RefillPools() {
    for (auto& pool : pools)
        pool.Clear();
    FillPools();
}

const kaArray<UnitHistoryRecord>* kaHistoriesManager::ListOf(uint8_t side, bool female) const {
    switch (side) {
    case 0:
        return &lists[female ? ListFemaleNeutral : ListMaleNeutral];
    case 1:
        return &lists[female ? ListFemaleGood : ListMaleGood];
    case 2:
        return &lists[female ? ListFemaleEvil : ListMaleEvil];
    default:
        return nullptr;
    }
}

// For a hero, side and sex are ignored. The reference points into the catalogue and must not be
// kept across a reload.
const UnitHistoryRecord& kaHistoriesManager::GetHistory(uint8_t side, uint32_t index, bool female,
                                                        bool hero) const {
    const kaArray<UnitHistoryRecord>* list = hero ? &lists[ListHero] : ListOf(side, female);
    if (!list || index >= list->GetCount())
        return emptyRecord;
    return (*list)[index];
}

// Side 1 with other side 0 gives text 5, and with kNoSide text 1; equal sides give slot 9, the
// "-".
const std::string& kaHistoriesManager::GetStatusIndex(uint8_t a, uint8_t b) const {
    if (a > 2 || b > kNoSide)
        return statusTexts[kStatusForNoMatch];
    return statusTexts[kStatusBySides[a][b]];
}
