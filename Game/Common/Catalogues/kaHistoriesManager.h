// The life stories of units: name, age and a short text, grouped by sex and side, plus the heroes' own
// stories and the status lines that tell whether a unit changed sides. One instance per process
// (kaHistories), built on first use from the histories file.
#pragma once

#include "Game/Common/Util/kaArray.h"

#include <loki/Singleton.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class wkICore;

namespace Xml {
class Element;
}

struct UnitHistoryRecord {
    std::string name = "-";
    std::string age = "-";
    std::string sex = "-";
    std::string ms = "-";
    std::string story = "-";
    bool operator==(const UnitHistoryRecord&) const = default;
};

class kaHistoriesManager {
public:
    static constexpr uint32_t kStatusTexts = 10;
    // The side argument of GetStatusIndex that stands for "no second side".
    static constexpr uint8_t kNoSide = 3;

    // The pools the server draws stories from, one per list except the heroes'.
    enum Pool : uint32_t {
        MaleNeutral,
        MaleGood,
        MaleEvil,
        FemaleNeutral,
        FemaleGood,
        FemaleEvil,
        PoolCount
    };

    static constexpr const char* kFileName = "Game\\histories.xml";

    // Where the singleton finds its file. Each deliverable sets it before the first use.
    static void SetSource(wkICore* core, std::string fileName = kFileName);

    // Loads from the source set above; a missing file leaves an empty catalogue.
    kaHistoriesManager();
    kaHistoriesManager(const kaHistoriesManager&) = delete;
    kaHistoriesManager& operator=(const kaHistoriesManager&) = delete;

    bool Load();
    bool LoadFromText(std::string_view text, std::string_view fileName);

    // The story at index in the list of that side and sex (or the heroes'), else a record of "-".
    const UnitHistoryRecord& GetHistory(uint8_t side, uint32_t index, bool female, bool hero) const;
    // The status line for a unit of side a that belongs, or belonged, to side b (kNoSide for none).
    const std::string& GetStatusIndex(uint8_t a, uint8_t b) const;

    // The indices not yet drawn from a pool; the server removes what it draws.
    kaArray<int32_t>& GetPool(Pool pool) { return pools[pool]; }
    const kaArray<int32_t>& GetPool(Pool pool) const { return pools[pool]; }
    // Puts every index of its list back into each pool, in ascending order, as after loading.
    void RefillPools();

private:
    enum List : uint32_t {
        ListMaleNeutral,
        ListFemaleNeutral,
        ListMaleGood,
        ListFemaleGood,
        ListMaleEvil,
        ListFemaleEvil,
        ListHero,
        ListCount
    };
    static constexpr uint32_t kFileStatusTexts = 9;

    void Clear();
    void ReadSex(const Xml::Element& sex);
    void ReadStatus(const Xml::Element& root);
    void FillPools();
    const kaArray<UnitHistoryRecord>* ListOf(uint8_t side, bool female) const;

    std::array<kaArray<UnitHistoryRecord>, ListCount> lists;
    std::array<std::string, kStatusTexts> statusTexts;
    UnitHistoryRecord emptyRecord;
    std::array<kaArray<int32_t>, PoolCount> pools;
};

using kaHistories = Loki::SingletonHolder<kaHistoriesManager>;
