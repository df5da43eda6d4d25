/*
 * Checks the conversion of plain structs to JSON text and back. A struct lists its members in
 * `JsonFields`, and that list drives both writing and reading, through nested structs and
 * containers too. Reading changes the record only when the whole text fits; otherwise it returns
 * false, names the offending member and leaves the record alone. Writing has no such result and
 * throws instead. `Sample` and `Item` supply the kinds of field that the tests go through.
 */
#include "engine/services/JsonRecord.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// `Shape` has no name table and is written as its number; `Mood` gets one further down and is
// written as text.
enum class Shape { Round = 0, Square = 1 };
enum class Mood { Calm = 0, Angry = 7 };

struct Item {
    std::string id;
    int adsWatched = 0;
    bool purchasedWithCoins = false;

    static constexpr auto JsonFields() {
        return std::tuple{engine::JsonField{"id", &Item::id},
                          engine::JsonField{"adsWatched", &Item::adsWatched},
                          engine::JsonField{"purchasedWithCoins", &Item::purchasedWithCoins}};
    }
};

// Several defaults are not zero, so a member that kept its value can be told from one that was
// reset.
struct Sample {
    std::string name = "Player";
    int level = 3;
    int64_t ticks = 0;
    float speed = 0.5f;
    bool on = true;
    Shape shape = Shape::Square;
    Mood mood = Mood::Calm;
    engine::Color tint{1.0f, 0.5f, 0.25f, 1.0f};
    std::vector<Item> items;
    std::deque<Item> moreItems;

    // The order here is the order of the members in the text. A member missing from the list is
    // neither written nor read.
    static constexpr auto JsonFields() {
        return std::tuple{
            engine::JsonField{"name", &Sample::name},   engine::JsonField{"level", &Sample::level},
            engine::JsonField{"ticks", &Sample::ticks}, engine::JsonField{"speed", &Sample::speed},
            engine::JsonField{"on", &Sample::on},       engine::JsonField{"shape", &Sample::shape},
            engine::JsonField{"mood", &Sample::mood},   engine::JsonField{"tint", &Sample::tint},
            engine::JsonField{"items", &Sample::items}, engine::JsonField{"moreItems", &Sample::moreItems}};
    }
};

}  // namespace

// The unnamed namespace is closed for this, since a specialisation has to stand in a scope that
// encloses the template's own namespace. It also has to come before the first conversion of a
// `Mood`.
template <>
struct engine::JsonEnumNames<Mood> {
    // Serves both directions, and the message for an unknown name lists the entries in this order.
    static constexpr std::pair<Mood, const char*> names[] = {{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}};
};

namespace {

using engine::JsonRecord;

TEST(JsonRecordTest, WritesOneCompactObjectInDeclarationOrder) {
    Sample s;
    // Far above 2^53, where a double no longer holds each whole number, so the value has to travel
    // as an integer.
    s.ticks = 637000000000000000;
    s.items.push_back({"skin_a", 2, true});
    EXPECT_EQ(JsonRecord::ToJson(s),
              R"({"name":"Player","level":3,"ticks":637000000000000000,"speed":0.5,"on":true,"shape":1,)"
              R"("mood":"Calm","tint":[1.0,0.5,0.25,1.0],"items":[{"id":"skin_a","adsWatched":2,)"
              R"("purchasedWithCoins":true}],"moreItems":[]})");
}

TEST(JsonRecordTest, RoundTripsEveryKindOfField) {
    Sample s;
    s.name = "Åsa \"quoted\"\n";
    // The smallest `int`, written as a subtraction because 2147483648 by itself does not fit an
    // `int`. The next line uses the largest 64-bit value.
    s.level = -2147483647 - 1;
    s.ticks = 9223372036854775807;
    s.speed = 0.1f;
    s.on = false;
    s.shape = Shape::Round;
    s.mood = Mood::Angry;
    s.tint = {0.2f, 0.6f, 1.0f, 0.5f};
    s.items = {{"a", 1, false}, {"B", 0, true}};
    s.moreItems = {{"c", 5, true}};
    Sample back;
    // Has to be replaced, not added to: two items are expected afterwards, and three would mean
    // that the old one stayed.
    back.items = {{"stale", 9, true}};
    std::string error;
    ASSERT_TRUE(JsonRecord::FromJson(back, JsonRecord::ToJson(s), error)) << error;
    EXPECT_EQ(JsonRecord::ToJson(back), JsonRecord::ToJson(s));
    // Compared exactly, so the text must carry enough digits to give back the same float.
    EXPECT_EQ(back.speed, 0.1f);
    EXPECT_EQ(back.items.size(), 2u);
}

TEST(JsonRecordTest, UnknownMembersIgnoredAndMissingOnesKeepTheirValues) {
    Sample s;
    // Differs from the default of 3, so the check below shows that a missing member keeps its
    // current value and does not fall back to the default.
    s.level = 42;
    std::string error;
    ASSERT_TRUE(JsonRecord::FromJson(s, R"({"name":"Bo","extra":{"deep":[1,2]},"ticks":5})", error)) << error;
    EXPECT_EQ(s.name, "Bo");
    EXPECT_EQ(s.ticks, 5);
    EXPECT_EQ(s.level, 42);
    EXPECT_TRUE(s.on);
}

TEST(JsonRecordTest, FailuresNameTheMemberAndLeaveTheRecordAsItWas) {
    struct Case {
        const char* text;
        const char* errorPart;
    };
    // 2147483648 is one more than an `int` holds, and 18446744073709551615 is more than a signed
    // 64-bit integer holds. Both are refused, not wrapped. Paths count from zero, so `items[1]` is
    // the second element.
    const Case cases[] = {
        {R"({"level":"3"})", "level: expected a 32-bit integer, found string"},
        {R"({"level":1.5})", "level: expected a 32-bit integer, found number"},
        {R"({"level":2147483648})", "level: number out of range"},
        {R"({"ticks":18446744073709551615})", "ticks: number out of range"},
        {R"({"on":1})", "on: expected true or false"},
        {R"({"name":null})", "name: expected a string, found null"},
        {R"({"speed":1e300})", "speed: number out of range for a float"},
        {R"({"mood":"Sleepy"})", "mood: expected one of Calm, Angry, found \"Sleepy\""},
        {R"({"shape":"Round"})", "shape: expected an enumeration value"},
        {R"({"tint":[1,2,3]})", "tint: expected a colour"},
        {R"({"tint":[1,2,"x",4]})", "tint[2]: expected a number"},
        {R"({"items":{}})", "items: expected an array, found object"},
        {R"({"items":[{"id":"a"},{"adsWatched":true}]})", "items[1].adsWatched: expected a 32-bit integer"},
        {R"([1,2])", "expected an object, found array"},
        {R"({"name":"a",})", "not valid JSON"},
        {R"({"name":"a"} x)", "not valid JSON"},
        {"", "not valid JSON"},
    };
    for (const Case& c : cases) {
        Sample s;
        // Gives the record content of its own, so that a half-finished read would show. In the
        // `items[1]` case the first element is valid, and still the old list has to remain.
        s.name = "Kept";
        s.items = {{"kept", 1, false}};
        const std::string before = JsonRecord::ToJson(s);
        std::string error;
        EXPECT_FALSE(JsonRecord::FromJson(s, c.text, error)) << c.text;
        // Only part of the message is compared, so its remaining words may change.
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.text << " gave: " << error;
        EXPECT_EQ(JsonRecord::ToJson(s), before) << c.text;
    }
}

TEST(JsonRecordTest, StringThatIsNotUtf8CannotBeWritten) {
    Sample s;
    // 0xff does not occur in UTF-8, so the name has no valid JSON text. The explicit length takes
    // exactly these two bytes.
    s.name = std::string("\xff\xfe", 2);
    EXPECT_THROW(JsonRecord::ToJson(s), engine::JsonError);
}

}  // namespace
