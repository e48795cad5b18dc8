/*
 * Parses short documents from memory and checks element walking, typed attributes and error
 * reports. A value that does not convert as a whole counts as missing, so the caller's fallback
 * applies. A document that failed tests as false and has an empty root.
 */
#include "Stockpile/Xml.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

TEST(Xml, TypedAttributesFallBackOnMissingOrMalformedValues) {
    const auto doc = Xml::Document::Parse(R"(<units>
        <unit name="Soldier" hp="120" speed="1.5" air="true" />
        <unit name="Tank" hp="x12" speed="2,5" air="0" />
        <other />
        <unit name="Bus" />
    </units>)",
                                          "units.xml");
    ASSERT_TRUE(doc) << doc.Error();

    std::vector<std::string> names;
    std::vector<int> hps;
    for (Xml::Element unit : doc.Root().Children("unit")) {
        names.push_back(unit.Attr<std::string>("name"));
        // Tank's "x12" is malformed and Bus has no hp at all; both give the fallback of -1.
        hps.push_back(unit.Attr<int>("hp", -1));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Soldier", "Tank", "Bus"}));
    EXPECT_EQ(hps, (std::vector<int>{120, -1, -1}));

    const Xml::Element soldier = doc.Root().Child("unit");
    EXPECT_FLOAT_EQ(soldier.Attr<float>("speed"), 1.5f);
    EXPECT_TRUE(soldier.Attr<bool>("air"));
    EXPECT_EQ(soldier.Line(), 2);
    // The next unit is Tank, whose "2,5" must give no value rather than the 2 before the comma.
    EXPECT_FALSE(soldier.NextSibling("unit").Get<float>("speed").has_value());
    // A child that is not there can still be asked for attributes and gives the fallback.
    EXPECT_FALSE(doc.Root().Child("missing").Attr<bool>("air", false));
}

TEST(Xml, NumbersIgnoreTheLocale) {
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string that the query returned.
    const std::string saved = before ? before : "C";
    // Under a decimal comma, a conversion that followed the locale would stop at the dot of "0.25"
    // and give 0.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    float value = 0;
    EXPECT_TRUE(Xml::ParseValue("0.25", value));
    EXPECT_FLOAT_EQ(value, 0.25f);
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Xml, AMalformedDocumentNamesItsSourceAndLine) {
    const auto doc = Xml::Document::Parse("<a>\n<b>\n</a>", "maps/test.xml");
    ASSERT_FALSE(doc);
    EXPECT_NE(doc.Error().find("maps/test.xml, line "), std::string::npos) << doc.Error();
    EXPECT_FALSE(doc.Root());
    EXPECT_FALSE(doc.IsWellFormed());
}

// Text that parses but holds no element fails as well, though it is well-formed.
TEST(Xml, ADocumentWithoutARootElementFailsButIsWellFormed) {
    const auto doc = Xml::Document::Parse("<?xml version=\"1.0\"?>\n<!-- nothing else -->", "a.xml");
    ASSERT_FALSE(doc);
    EXPECT_TRUE(doc.IsWellFormed());
    EXPECT_EQ(doc.Error(), "a.xml: no root element");
    EXPECT_FALSE(doc.Root());
    EXPECT_TRUE(Xml::Document::Parse("<a/>", "b.xml").IsWellFormed());
}

} // namespace
