/*
 * Checks that the map keeps insertion order through replacing, erasing and adding again.
 */
#include "base/OrderedMap.h"

#include <gmock/gmock.h>

namespace vusk {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(OrderedMap, ReplacingKeepsAPlaceAndErasingClosesTheGap) {
    OrderedMap<std::string, int> map{{"c", 1}, {"a", 2}, {"b", 3}};
    map["a"] = 20;
    EXPECT_EQ(map.erase("c"), 1U);
    EXPECT_EQ(map.erase("c"), 0U);
    EXPECT_THROW(map.at("c"), std::out_of_range);
    // An erased key returns at the end, not in its old place.
    map.insert_or_assign("c", 4);

    EXPECT_THAT(map, ElementsAre(Pair("a", 20), Pair("b", 3), Pair("c", 4)));
    // b moved up when c was erased, and lookup has to follow.
    EXPECT_EQ(map.at("b"), 3);
}

} // namespace
} // namespace vusk
