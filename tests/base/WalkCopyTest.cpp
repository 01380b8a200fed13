/*
 * Checks that a walk goes over its own copy of a list, and that the copy lives no longer than the
 * walk.
 */
#include "base/WalkCopy.h"

#include <gmock/gmock.h>

#include <memory>

namespace vusk {
namespace {

using testing::ElementsAre;

TEST(WalkCopy, AWalkSeesTheListAsItStoodEvenWhenANestedWalkChangesIt) {
    std::vector<int> list{1, 2, 3};
    WalkCopy<int> walk;
    std::vector<int> outer;
    std::vector<int> inner;
    for (const int item : walk.Of(list)) {
        outer.push_back(item);
        if (item == 1) {
            // Growing the vector may move its items, which would break a loop running directly
            // over it.
            list.push_back(4);
            for (const int nested : walk.Of(list)) {
                inner.push_back(nested);
            }
            list.erase(list.begin());
        }
    }
    EXPECT_THAT(outer, ElementsAre(1, 2, 3));
    EXPECT_THAT(inner, ElementsAre(1, 2, 3, 4));

    // The list is now 2, 3, 4, and the copy outlasts the clearing.
    const auto copy = walk.Of(list);
    list.clear();
    EXPECT_THAT(std::vector(copy.rbegin(), copy.rend()), ElementsAre(4, 3, 2));
}

TEST(WalkCopy, LetsGoOfTheItemsWhenTheWalkEnds) {
    const auto unit = std::make_shared<int>(7);
    WalkCopy<std::shared_ptr<int>> walk;
    for (const auto& item : walk.Of({unit})) {
        EXPECT_EQ(item.use_count(), 2);
    }
    // The walk object is still alive here, so it must have dropped the item itself.
    EXPECT_EQ(unit.use_count(), 1);
}

} // namespace
} // namespace vusk
