// The rules that every human player reads from "game/common.xml": what a residence adds to the housing
// capacity, how fast builders work, and what killing a unit costs. A value the file does not give stays 0.
#pragma once

#include <array>
#include <cstdint>

class wkIFileSystem;

class svrPlayerRules {
public:
    // A missing file or one that does not parse leaves every value 0.
    void Load(const wkIFileSystem& files);

    // Housing capacity that one residence adds.
    int32_t GetCapacity() const { return capacity; }
    // What the highest residence degree adds on top.
    int32_t GetExtraCapacity() const { return extraCapacity; }
    // Work rate of one builder of degree 1 to 3; 0 for any other degree.
    float GetBuilderRate(int32_t degree) const;
    // Index 0 combat, 1 civil, 2 neutral; 0 for any other index.
    float GetKillPenalty(int32_t index) const;

private:
    int32_t capacity = 0;
    int32_t extraCapacity = 0;
    std::array<float, 3> builderRates{};
    std::array<float, 3> killPenalties{};
};
