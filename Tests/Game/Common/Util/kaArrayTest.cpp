/*
 * Runs kaArray through growth, removal, copying and failure, and compares contents with exact
 * values or with a std::vector that goes through the same changes. Capacities are compared too,
 * because when the array allocates, keeps or frees its buffer is part of the behaviour under test.
 * Strings, move-only pointers and Fragile serve as elements whose constructors and destructors
 * have to run. Fragile keeps its counters in static members shared by the tests, so the fixture
 * resets the copy budget before a test and looks for leftover instances after it.
 */
#include "Game/Common/Util/kaArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// Texts long enough to live on the heap, so that a lost or doubled string shows under the sanitizers.
std::string Text(int i) {
    return "a text long enough to need its own allocation, number " + std::to_string(i);
}

std::vector<std::string> Contents(const kaArray<std::string>& array) {
    return {array.begin(), array.end()};
}

// Counts its live instances; its copies throw std::bad_alloc once the budget of copies is spent.
struct Fragile {
    static inline int alive = 0;
    static inline int copiesLeft = 1 << 30;

    explicit Fragile(int value) : value(value) { ++alive; }
    Fragile(const Fragile& other) : value(other.value) {
        // The budget goes down after the comparison, so a budget of 4 lets four copies through and
        // the fifth throws. The throw comes before alive goes up, since no destructor runs for an
        // object whose constructor threw.
        if (copiesLeft-- <= 0)
            throw std::bad_alloc();
        ++alive;
    }
    // A move costs no budget and cannot throw.
    Fragile(Fragile&& other) noexcept : value(other.value) { ++alive; }
    ~Fragile() { --alive; }
    // Assignment makes no new object, so alive stays as it is.
    Fragile& operator=(const Fragile&) = default;
    Fragile& operator=(Fragile&&) noexcept = default;

    int value;
};

class FragileArray : public testing::Test {
protected:
    void SetUp() override { Fragile::copiesLeft = 1 << 30; }
    // The arrays and values of the test body are gone when this runs. A count above zero means a
    // leaked element, one below zero an element destroyed twice.
    void TearDown() override { EXPECT_EQ(Fragile::alive, 0); }
};

TEST(kaArray, GrowsByItsOwnRule) {
    kaArray<uint32_t> array;
    std::vector<std::pair<uint32_t, uint32_t>> growths; // count reached, capacity after
    for (uint32_t i = 0; i < 141; ++i) {
        const uint32_t before = array.GetCapacity();
        ASSERT_EQ(array.PushBack(i * 7), static_cast<int32_t>(i));
        if (array.GetCapacity() != before)
            growths.emplace_back(array.GetCount(), array.GetCapacity());
    }
    // The pairs fit n + 3n/8 + 32 in whole numbers, where n is the count reached: 34 + 12 + 32 =
    // 78 and 141 + 52 + 32 = 225.
    const std::vector<std::pair<uint32_t, uint32_t>> expected{{1, 33}, {34, 78}, {79, 140}, {141, 225}};
    EXPECT_EQ(growths, expected);
    for (uint32_t i = 0; i < array.GetCount(); ++i)
        ASSERT_EQ(array[i], i * 7);
}

TEST(kaArray, TextsGrowInsertAndEraseCleanly) {
    kaArray<std::string> names;
    std::vector<std::string> model;
    for (int i = 0; i < 100; ++i) {
        model.push_back(Text(i));
        ASSERT_EQ(names.PushBack(Text(i)), i);
    }
    // AppendSlot builds the element from the constructor arguments it is given, here fifty times
    // 'x', and returns its address.
    std::string* built = names.AppendSlot(50, 'x');
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(*built, std::string(50, 'x'));
    model.emplace_back(50, 'x');

    names.RemoveAt(0);
    model.erase(model.begin());
    // The first removal moved everything down by one, so index 40 now holds Text(41).
    names.RemoveAt(40);
    model.erase(model.begin() + 40);
    names.RemoveLast();
    model.pop_back();
    // The model drops its last element one line later, so back() still names the text that PopBack
    // hands out.
    EXPECT_EQ(names.PopBack(), model.back());
    model.pop_back();
    EXPECT_EQ(Contents(names), model);

    kaArray<std::string> copy(names);
    // A copy makes room for its elements alone: 97 of the 101 are left, and the spare capacity of
    // the source is not carried over.
    EXPECT_EQ(copy.GetCapacity(), names.GetCount());
    // Changes to the source must not show in the copy, as they would if both shared one buffer.
    names.RemoveAt(3);
    names.PushBack(Text(1000));
    EXPECT_EQ(Contents(copy), model);

    names.Clear();
    EXPECT_EQ(names.GetCount(), 0u);
    EXPECT_EQ(names.GetCapacity(), 0u);
    EXPECT_EQ(names.begin(), nullptr);
}

TEST(kaArray, AnElementOfTheArrayCanBeAppendedWhileItGrows) {
    kaArray<std::string> names;
    names.PushBack(Text(0));
    // Filled to the last slot, the array must move to a larger buffer in the next PushBack while
    // the argument still refers to an element of the old one. That element has to stay readable
    // until it has been copied.
    while (names.GetCount() < names.GetCapacity())
        names.PushBack(Text(static_cast<int>(names.GetCount())));
    const uint32_t full = names.GetCount();
    ASSERT_EQ(names.PushBack(names[0]), static_cast<int32_t>(full));
    EXPECT_GT(names.GetCapacity(), full);
    EXPECT_EQ(names[full], Text(0));
    EXPECT_EQ(names[0], Text(0));
}

TEST(kaArray, FindsTheFirstEqualElement) {
    kaArray<uint32_t> ids;
    EXPECT_EQ(ids.IndexOf(5), -1);
    EXPECT_EQ(ids.AddUnique(5), 0);
    EXPECT_EQ(ids.AddUnique(9), 1);
    EXPECT_EQ(ids.AddUnique(5), 0);
    // PushBack does not look for duplicates, so the array becomes 5, 9, 9 and IndexOf(9) has to
    // give the lower index.
    ids.PushBack(9);
    EXPECT_EQ(ids.IndexOf(9), 1);
    EXPECT_EQ(ids.IndexOf(7), -1);
    EXPECT_EQ(ids.GetCount(), 3u);
}

TEST(kaArray, EmptyingKeepsTheBufferOnlyWhenAskedTo) {
    kaArray<std::string> names;
    names.PushBack(Text(0));
    names.RemoveAt(0);
    EXPECT_EQ(names.GetCount(), 0u);
    EXPECT_EQ(names.GetCapacity(), 33u);
    EXPECT_NE(names.begin(), nullptr);

    for (int i = 0; i < 5; ++i)
        names.PushBack(Text(i));
    // The capacity comes first, then the count: a count of 0 destroys the five strings, while the
    // unchanged capacity keeps the room.
    ASSERT_TRUE(names.Reallocate(names.GetCapacity(), 0));
    EXPECT_EQ(names.GetCount(), 0u);
    EXPECT_EQ(names.GetCapacity(), 33u);

    names.PushBack(Text(7));
    names.Clear();
    EXPECT_EQ(names.GetCapacity(), 0u);
    // Removing from an empty array does nothing; an unsigned count lowered from 0 would wrap to
    // its maximum.
    names.RemoveLast();
    EXPECT_EQ(names.GetCount(), 0u);
}

TEST(kaArray, ReallocateKeepsDestroysAndMakesElements) {
    kaArray<std::string> names;
    for (int i = 0; i < 5; ++i)
        names.PushBack(Text(i));
    // A capacity below the count is raised to it, so 2 becomes 3, and the last two strings are
    // destroyed.
    ASSERT_TRUE(names.Reallocate(2, 3));
    EXPECT_EQ(names.GetCapacity(), 3u);
    EXPECT_EQ(Contents(names), (std::vector<std::string>{Text(0), Text(1), Text(2)}));

    // The two added elements are made without a value, hence the empty strings.
    ASSERT_TRUE(names.Reallocate(10, 5));
    EXPECT_EQ(names.GetCapacity(), 10u);
    EXPECT_EQ(Contents(names), (std::vector<std::string>{Text(0), Text(1), Text(2), "", ""}));

    ASSERT_TRUE(names.Reallocate(0, 0));
    EXPECT_EQ(names.GetCapacity(), 0u);
    EXPECT_EQ(names.begin(), nullptr);
}

TEST(kaArray, AssignCopiesAndLetsTheOldBufferGo) {
    kaArray<std::string> names;
    for (int i = 0; i < 40; ++i)
        names.PushBack(Text(i));
    auto& alias = names;
    // Self-assignment keeps even the spare capacity, 78 since the 34th element. The assignment
    // from another array further down cuts the capacity to the count.
    names = alias;
    EXPECT_EQ(names.GetCount(), 40u);
    EXPECT_EQ(names.GetCapacity(), 78u);
    EXPECT_EQ(names[39], Text(39));

    kaArray<std::string> other;
    other.PushBack(Text(100));
    other.PushBack(Text(101));
    names = other;
    EXPECT_EQ(Contents(names), Contents(other));
    EXPECT_EQ(names.GetCapacity(), 2u);

    kaArray<std::string> filled(3, Text(5));
    EXPECT_EQ(Contents(filled), (std::vector<std::string>(3, Text(5))));
    EXPECT_EQ(filled.GetCapacity(), 3u);
}

TEST(kaArray, HoldsElementsThatCanOnlyBeMoved) {
    kaArray<std::unique_ptr<std::string>> owned;
    for (int i = 0; i < 80; ++i)
        owned.PushBack(std::make_unique<std::string>(Text(i)));
    // The later pointers move down, so index 10 then owns Text(11). One removed and one popped
    // leave 78 of 80.
    owned.RemoveAt(10);
    EXPECT_EQ(*owned[10], Text(11));
    EXPECT_EQ(*owned.PopBack(), Text(79));
    EXPECT_EQ(owned.GetCount(), 78u);
}

struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    virtual ~Counted() { --alive; }
};

struct CountedTwice : Counted {
    // Hides the counter of the base, so that both can be checked. A CountedTwice raises both, and
    // deleting it through a Counted* lowers both because the base destructor is virtual.
    static inline int alive = 0;
    CountedTwice() { ++alive; }
    ~CountedTwice() override { --alive; }
};

TEST(kaArray, DeleteAllDeletesThePointeesThroughTheirDestructors) {
    kaArray<Counted*> owned;
    owned.PushBack(new Counted);
    owned.PushBack(new CountedTwice);
    EXPECT_EQ(owned.IndexOf(owned[1]), 1);
    owned.DeleteAll();
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(CountedTwice::alive, 0);
    EXPECT_EQ(owned.GetCapacity(), 0u);
}

TEST_F(FragileArray, AFailedAppendLeavesTheArrayAsItWas) {
    kaArray<Fragile> array;
    const Fragile value(1);
    array.PushBack(Fragile(0));
    for (uint32_t filled : {2u, 33u}) { // with room to spare, then on a full buffer that must grow
        while (array.GetCount() < filled)
            array.PushBack(Fragile(static_cast<int>(array.GetCount())));
        const uint32_t capacity = array.GetCapacity();
        // With no copies left, both ways of appending report the failure by their result, -1 or
        // nullptr, and let no exception out.
        Fragile::copiesLeft = 0;
        EXPECT_EQ(array.PushBack(value), -1);
        EXPECT_EQ(array.AppendSlot(value), nullptr);
        Fragile::copiesLeft = 1 << 30;
        EXPECT_EQ(array.GetCount(), filled);
        EXPECT_EQ(array.GetCapacity(), capacity);
        EXPECT_EQ(array[filled - 1].value, static_cast<int>(filled - 1));
    }
    // The 33 elements and value itself.
    EXPECT_EQ(Fragile::alive, 34);
}

TEST_F(FragileArray, AFailedCopyDestroysWhatItMadeAndThrows) {
    kaArray<Fragile> array;
    for (int i = 0; i < 10; ++i)
        array.PushBack(Fragile(i));
    kaArray<Fragile> target;
    target.PushBack(Fragile(99));

    // Four of the ten copies succeed and have to be destroyed again when the fifth throws. The
    // budget is set anew before each attempt because the last one used it up.
    Fragile::copiesLeft = 4;
    EXPECT_THROW(kaArray<Fragile> copy(array), std::bad_alloc);
    Fragile::copiesLeft = 4;
    EXPECT_THROW(target = array, std::bad_alloc);
    Fragile::copiesLeft = 2;
    EXPECT_THROW((kaArray<Fragile>(5, Fragile(3))), std::bad_alloc);
    Fragile::copiesLeft = 1 << 30;

    // The assignment failed without touching the old element, so the new content has to be
    // complete before the old goes. Ten elements in array and this one make the 11 alive.
    ASSERT_EQ(target.GetCount(), 1u);
    EXPECT_EQ(target[0].value, 99);
    EXPECT_EQ(Fragile::alive, 11);
}

} // namespace
