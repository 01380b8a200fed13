/*
 * Pins down who hears an event when listeners come, go or die during its delivery. Listeners
 * append their letter to a shared string, which therefore records who was called and in what
 * order.
 */
#include "base/Event.h"

#include <gtest/gtest.h>

namespace vusk {
namespace {

struct Ear : Tracked {
    Ear(std::string& heard, char name) : heard(heard), name(name) {}
    void Hear() { heard += name; }

    std::string& heard;
    char name;
};

TEST(Event, DeliversToThoseWhoListenedWhenItWasRaised) {
    std::string heard;
    Ear a(heard, 'a'), b(heard, 'b'), c(heard, 'c');
    Event<> event;
    event.Add(&a, [&] {
        // This removes the running lambda itself, which goes on using its captures, so the
        // delivery has to keep it alive.
        event.RemoveAll(&a);
        event.Remove(&b, &Ear::Hear);
        event.Add(&c, &Ear::Hear);
    });
    event.Add(&b, &Ear::Hear);

    event.Raise();
    // b was removed and c added too late to affect this delivery; the next one reaches c alone.
    EXPECT_EQ(heard, "b");
    event.Raise();
    EXPECT_EQ(heard, "bc");
}

TEST(Event, SkipsAnOwnerThatWentDuringTheDelivery) {
    std::string heard;
    Tracked killer;
    auto victim = std::make_unique<Ear>(heard, 'v');
    Event<> event;
    // Unlike a removed listener, a destroyed owner must not be called, even in the delivery under
    // way.
    event.Add(&killer, [&] { victim.reset(); });
    event.Add(victim.get(), &Ear::Hear);

    event.Raise();
    EXPECT_EQ(heard, "");
}

TEST(Event, RemovesOneListenerAtATimeAndIgnoresStrangers) {
    std::string heard;
    Ear a(heard, 'a'), stranger(heard, 's');
    Event<> event;
    event.Add(&a, &Ear::Hear);
    event.Add(&a, &Ear::Hear);
    event.Remove(&stranger, &Ear::Hear);
    event.Remove(&a, &Ear::Hear);

    event.Raise();
    EXPECT_EQ(heard, "a");
}

TEST(Event, CanBeRaisedFromInsideAndLetsExceptionsThrough) {
    Tracked owner;
    Event<int> event;
    // Depths 0 to 2 raise again and depth 3 throws, so the exception crosses four nested
    // deliveries.
    event.Add(&owner, [&](int depth) { depth < 3 ? event.Raise(depth + 1) : throw std::range_error("deep"); });
    EXPECT_THROW(event.Raise(0), std::range_error);
}

} // namespace
} // namespace vusk
