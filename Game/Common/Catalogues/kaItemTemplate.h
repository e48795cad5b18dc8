// One kind of carried item: its type word, price, how long one use works and how often it can be used.
// A template makes the items that units carry in their slots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class kaBaseItem;

class kaItemTemplate {
public:
    // The angel kind of an item that summons none.
    static constexpr uint32_t kNoAngel = 6;

    kaItemTemplate() = default;
    virtual ~kaItemTemplate() = default;
    kaItemTemplate(const kaItemTemplate&) = delete;
    kaItemTemplate& operator=(const kaItemTemplate&) = delete;

    // A new item of this kind, with all its uses left.
    std::unique_ptr<kaBaseItem> CreateItem() const;

    uint32_t id = 0;
    // The item's key for look-ups by name and for kaBaseUnit::HasItem.
    std::string typeWord;
    int32_t iconId = 1;
    std::string displayName;
    std::string description;
    // A passive item works while it is carried and is never used up.
    bool passive = false;
    float cost = 0;
    float useDelay = 0; // seconds that one use works unless the user says otherwise
    float buyDelay = 0; // seconds before the selling building can sell it again
    uint32_t useTimes = 1;
    uint32_t angelType = kNoAngel;
};
