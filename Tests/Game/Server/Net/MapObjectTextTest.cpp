// The value texts of the map objects that a network player applies at the level start.
#include "Game/Server/Players/svrMapObjectText.h"

#include <gtest/gtest.h>

namespace {

using namespace svrMapObjectText;

// Spaces around a field are dropped but those inside a name stay, and an empty field between two
// semicolons counts as an empty name instead of being skipped.
TEST(MapObjectText, AScrollZoneTakesSixNumbersAndAnyNames) {
    const auto zone = ParseScrollZone(" 12 ; 34;5000 ;60000; 0.5 ; 3 ; Scroll_Heal ;;  Scroll Fire ");
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->x, 12);
    EXPECT_EQ(zone->y, 34);
    EXPECT_EQ(zone->delayMs, 5000);
    EXPECT_EQ(zone->lifetimeMs, 60000);
    EXPECT_DOUBLE_EQ(zone->threshold, 0.5);
    EXPECT_EQ(zone->minUnits, 3);
    EXPECT_EQ(zone->templateNames, (std::vector<std::string>{"Scroll_Heal", "", "Scroll Fire"}));

    const auto bare = ParseScrollZone("1;2;3;4;5;6");
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->templateNames.empty());
}

// In order, the colours lack the prefix, lack digits, have a wrong digit, go on after a space, and
// exceed 32 bits by one. An empty field spoils a list of ids, unlike a list of names.
TEST(MapObjectText, TextsThatAreNotConsumedWholeGiveNothing) {
    for (const char* text : {"1;2;3;4;5", "1;2;3;4;x;6", "", "1;2;3;4;5;6 7"})
        EXPECT_FALSE(ParseScrollZone(text)) << text;
    for (const char* text : {"00FF00", "0x", "0xGG", "0x1 2", "0x100000000"})
        EXPECT_FALSE(ParseColor(text)) << text;
    for (const char* text : {"", "1;", ";1", "1;a"})
        EXPECT_FALSE(ParseVisibleIds(text)) << text;
    for (const char* text : {"12", "12;", "12;34;5", "x;y"})
        EXPECT_FALSE(ParseCell(text)) << text;
}

TEST(MapObjectText, ColoursAreHexadecimalAfterTheirPrefix) {
    EXPECT_EQ(ParseColor("0x00FF00"), 65280u);
    EXPECT_EQ(ParseColor(" 0xffffffff "), 0xffffffffu);
}

// 257 is 0x101 and keeps 1, and -1 keeps 255. The order stays, and so does the duplicate that this
// makes.
TEST(MapObjectText, VisibleIdsKeepTheirLowByte) {
    EXPECT_EQ(ParseVisibleIds("1; 257 ;-1;3"), (std::vector<uint8_t>{1, 1, 255, 3}));
}

// The sign is kept: the parser does not hold a cell to any map.
TEST(MapObjectText, AnExactCellIsTwoIntegers) {
    const auto cell = ParseCell(" 12 ; -34 ");
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->x, 12);
    EXPECT_EQ(cell->y, -34);
}

} // namespace
