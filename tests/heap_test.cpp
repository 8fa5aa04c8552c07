// The min-heap's slot layouts and the heap sort against the standard library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <random>
#include <vector>

#include "program.h"

namespace {

// The heap lives in globals of the program, heap and heap_size, so each fixture test starts by
// emptying it, then fills it through insert or load and compares the slots in use. The Heapsort
// tests go without the fixture and rely on heap_size being 0 when they start.
class Heap : public ::testing::Test {
protected:
    void SetUp() override { heap_size = 0; }

    // Puts values into slots 1, 2, ... as they are, heap order being the caller's care.
    static void load(std::initializer_list<double> values)
    {
        heap_size = 0;
        for (double v : values)
            heap[++heap_size] = v;
    }

    // Slot 0 is no part of the heap; two pointers in the braces select vector's range constructor.
    static std::vector<double> slots() { return {heap + 1, heap + 1 + heap_size}; }
};

TEST_F(Heap, InsertClimbsAndRemoveMinSinks)
{
    for (double x : {5.0, 3.0, 8.0, 1.0})
        insert(x);
    // 1 starts in slot 4 and climbs past 5 in slot 2 and 3 in slot 1, each moving down one level.
    EXPECT_EQ(slots(), (std::vector<double>{1, 3, 8, 5}));

    // The last value, 5, refills the root's place: 3 moves up from slot 2, and 5 settles there.
    remove_min();
    EXPECT_EQ(slots(), (std::vector<double>{3, 5, 8}));
    EXPECT_EQ(min(), 3);
}

TEST_F(Heap, MinChildPicksTheSmallerChildTheRightOneOnATie)
{
    load({1, 2, 2});
    EXPECT_EQ(min_child(1), 3);
    load({1, 2, 3});
    EXPECT_EQ(min_child(1), 2);
    load({1, 3, 2});
    EXPECT_EQ(min_child(1), 3);
    load({1, 2});
    EXPECT_EQ(min_child(1), 2);
    // Slot 2's children would be slots 4 and 5, beyond heap_size: 0 stands for no child.
    EXPECT_EQ(min_child(2), 0);
}

// 0.0 and -0.0 compare equal but can be told apart, which shows which equal value moved.
TEST_F(Heap, AnEqualValueStopsTheHole)
{
    load({0.0});
    insert(-0.0);
    ASSERT_EQ(heap_size, 2);
    EXPECT_FALSE(std::signbit(heap[1])) << "the new value climbed past an equal parent";
    EXPECT_TRUE(std::signbit(heap[2]));

    // Taking out -1 leaves -0.0, the last value, to be placed against the 0.0 in slot 2.
    load({-1.0, 0.0, -0.0});
    remove_min();
    ASSERT_EQ(heap_size, 2);
    EXPECT_TRUE(std::signbit(heap[1])) << "the last value sank past an equal child";
    EXPECT_FALSE(std::signbit(heap[2]));
}

TEST_F(Heap, RemovingTheOnlyValueEmptiesTheHeap)
{
    insert(7);
    EXPECT_EQ(min(), 7);
    remove_min();
    EXPECT_EQ(heap_size, 0);
}

TEST(Heapsort, SortsLargestFirstLikeStdSortForEveryCountUpTo1000)
{
    std::mt19937 random(20261215);
    std::uniform_real_distribution<double> real(-1e6, 1e6);
    std::uniform_int_distribution<int> few(-5, 5); // many equal values
    // Count 0 covers the empty array, HEAP_MAX the largest one sorted.
    for (int count = 0; count <= HEAP_MAX; ++count) {
        std::vector<double> values(static_cast<std::size_t>(count));
        for (double &v : values)
            v = count % 2 == 0 ? real(random) : few(random);
        std::vector<double> expected = values;
        std::sort(expected.begin(), expected.end(), std::greater<double>());

        heapsort(values.data(), count);
        ASSERT_EQ(values, expected) << count << " values";
        ASSERT_EQ(heap_size, 0) << count << " values";
    }
}

TEST(Heapsort, LeavesMoreThan1000ValuesAndTheHeapUntouched)
{
    std::vector<double> values(HEAP_MAX + 1);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<double>(i % 7) - 3.5;
    const std::vector<double> entered = values;
    // The values run from -3.5 to 2.5, so any of them copied into a slot would lower the count of
    // 42s.
    std::fill(std::begin(heap), std::end(heap), 42.0);
    heap_size = 0;

    heapsort(values.data(), static_cast<int>(values.size()));

    EXPECT_EQ(values, entered);
    EXPECT_EQ(heap_size, 0);
    EXPECT_EQ(std::count(std::begin(heap), std::end(heap), 42.0), HEAP_MAX + 1);
}

} // namespace
