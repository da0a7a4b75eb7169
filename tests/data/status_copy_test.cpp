// A status's copy and the statuses that take its entries: whatever a copy is
// first used for, its values and the values of a status that took its
// entries read as the entries give them, and settings replace the entries of
// their numbers instead of adding more.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/Status.h"

namespace tovran {
namespace {

constexpr AttributeType A = AttributeType::Damage;
constexpr AttributeType B = AttributeType::Defense;
constexpr AttributeType D = AttributeType::HealthPoint;

StatusPtr Original() {
    auto s = std::make_shared<Status>();
    s->AddAttribute(A, 5);
    s->AddAttribute(B, 2);
    return s;
}

// A status with an entry of its own, its values read once (so that it knows
// where each of its numbers is before it takes more).
Status Taker() {
    Status s;
    s.AddAttribute(D, 9);
    EXPECT_EQ(s.GetAttribute(D), 9);
    return s;
}

TEST(StatusCopyTest, ACopyReadsAndSetsAsItsOriginalWhateverItIsFirstUsedFor) {
    struct Case {
        const char* name;
        std::function<void(const StatusPtr& copy, Status& taker)> use;
        // Where the copy's entries are read afterwards: the copy itself or the taker.
        bool inTaker;
        size_t takerOwn;
    };
    const std::vector<Case> cases = {
        {"read", [](const StatusPtr&, Status&) {}, false, 0},
        {"set first",
         [](const StatusPtr& copy, Status&) {
             copy->SetAttribute(D, 1);
             EXPECT_EQ(copy->GetAttribute(D), 1);
         },
         false, 0},
        {"shared into a status with entries",
         [](const StatusPtr& copy, Status& taker) { taker.AddShared(*copy); }, true, 1},
        {"added into a status with entries",
         [](const StatusPtr& copy, Status& taker) { taker.AddRange(copy); }, true, 1},
        {"shared into an empty status",
         [](const StatusPtr& copy, Status& taker) {
             taker.Clear();
             taker.AddShared(*copy);
         },
         true, 0},
        {"added into an empty status",
         [](const StatusPtr& copy, Status& taker) {
             taker.Clear();
             taker.AddRange(copy);
         },
         true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatusPtr original = Original();
        StatusPtr copy = original->Clone();
        Status taker = Taker();
        c.use(copy, taker);
        Status& read = c.inTaker ? taker : *copy;
        const size_t before = read.Count();
        EXPECT_EQ(read.GetAttribute(A), 5);
        EXPECT_EQ(read.GetAttribute(B), 2);
        if (c.inTaker) {
            EXPECT_EQ(read.Count(), c.takerOwn + 2);
            EXPECT_EQ(read.GetAttribute(D), c.takerOwn ? 9 : 0);
            EXPECT_EQ(read.At(c.takerOwn), copy->list[0]) << "taken, not copied again";
        }
        // A setting of a number the copy brought replaces its one entry.
        read.SetAttribute(A, 7);
        EXPECT_EQ(read.GetAttribute(A), 7);
        EXPECT_EQ(read.Count(), before);
        EXPECT_EQ(read.At(before - 1)->ID, static_cast<int>(A));
        EXPECT_EQ(read.GetAttribute(B), 2);
        EXPECT_EQ(original->GetAttribute(A), 5);
        EXPECT_EQ(original->Count(), 2u);
    }
}

// An empty slot put into a copy before its values are read: the status that
// shares the copy's entries leaves it out, the one that adds them keeps it in
// its place, and in both the numbers after it are where they are.
TEST(StatusCopyTest, AnEmptySlotInAFreshCopyIsLeftOutOrKeptInPlace) {
    struct Case {
        const char* name;
        bool shared;
    };
    for (const Case& c : {Case{"shared", true}, Case{"added", false}}) {
        SCOPED_TRACE(c.name);
        StatusPtr copy = Original()->Clone();
        copy->list.insert(copy->list.begin() + 1, nullptr);
        Status taker = Taker();
        if (c.shared)
            taker.AddShared(*copy);
        else
            taker.AddRange(copy);
        ASSERT_EQ(taker.Count(), c.shared ? 3u : 4u);
        EXPECT_EQ(taker.At(1), copy->list[0]);
        EXPECT_EQ(taker.At(c.shared ? 2 : 3), copy->list[2]);
        if (!c.shared) {
            EXPECT_EQ(taker.At(2), nullptr);
        }
        EXPECT_EQ(taker.GetAttribute(B), 2);
        taker.SetAttribute(B, 6);
        ASSERT_EQ(taker.Count(), c.shared ? 3u : 4u) << "the entry of B was replaced";
        EXPECT_EQ(taker.GetAttribute(B), 6);
        EXPECT_EQ(taker.GetAttribute(A), 5);
        EXPECT_EQ(taker.GetAttribute(D), 9);
        EXPECT_EQ(taker.At(taker.Count() - 1)->ID, static_cast<int>(B));
        EXPECT_EQ(taker.At(1)->ID, static_cast<int>(A));
    }
}

}  // namespace
}  // namespace tovran
