/*
 * Reads a clip from written content into tracks and timed events. Read takes the events first,
 * then settles the length, and only then the tracks, because listed keys are spread over that
 * length. Each track name is resolved to a field of the node or of a component; fields made of
 * floats become one curve per float, and other fields become a track that switches between whole
 * values. Tracks point into the clip's properties by index, so the lists have to change together.
 */
#include "engine/animation/AnimationClip.h"

#include "base/Strings.h"
#include "engine/Engine.h"
#include "engine/animation/WrittenKeys.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace vusk::engine {
namespace {

bool TakeSuffix(std::string_view& text, char suffix) {
    const bool found = text.ends_with(suffix);
    text.remove_suffix(found ? 1 : 0);
    return found;
}

/// A letter for each float in a field that can blend; empty for any other.
std::string_view ChannelNames(const FieldInfo& field) {
    const std::type_info& type = field.ops->type;
    // A letter's place in the string is the place of its float in the field, which ReadChannel
    // relies on. The "." of a plain float can never be written as a channel, because names are
    // split at dots.
    const std::pair<const std::type_info*, std::string_view> blendable[] = {{&typeid(float), "."},
                                                                            {&typeid(Vec2), "xy"},
                                                                            {&typeid(Vec3), "xyz"},
                                                                            {&typeid(Vec4), "xyzw"},
                                                                            {&typeid(Color), "rgba"}};
    for (const auto& [known, names] : blendable) {
        if (type == *known) {
            return names;
        }
    }
    return {};
}

/// Reads "Type.field.channel", of which only the field is needed.
void ReadPropertyName(AnimatedProperty& property, std::string_view name, const ContentValue& where) {
    std::vector<std::string> parts = Split(name, '.');
    // A capital first letter followed by a dot marks a component type; otherwise the field is the
    // node's own. With a Color field tint, "Panel.tint.a" leads to channel 3 of tint on Panel,
    // while a name without a dot is taken as a field whatever its case.
    if (parts.size() > 1 && std::isupper(static_cast<unsigned char>(name.front()))) {
        property.componentType = Engine::Current().Types().Find(parts.front());
        if (!property.componentType) {
            where.Fail("there is no component called " + parts.front());
        }
        parts.erase(parts.begin());
    }
    const TypeInfo& type = property.componentType ? *property.componentType : TypeOf<Node>();
    property.field = type.FindField(parts.front());
    if (!property.field) {
        where.Fail(type.name + " has no field " + parts.front());
    }
    if (parts.size() > 1) {
        const std::size_t channel = ChannelNames(*property.field).find(parts[1]);
        // The size check matters because find would also accept "xy", or an empty part, as channel
        // 0.
        if (parts.size() > 2 || parts[1].size() != 1 || channel == std::string_view::npos) {
            where.Fail(parts.front() + " has no channel " + parts.back());
        }
        property.channel = static_cast<int>(channel);
    }
}

std::shared_ptr<const void> ReadFieldValue(const FieldInfo& field, const ContentValue& written) {
    const std::shared_ptr<void> value = field.ops->create();
    written.Blame([&] { field.ops->read(value.get(), written, {}); });
    return value;
}

float ReadChannel(const FieldInfo& field, int channel, const ContentValue& written) {
    const std::shared_ptr<const void> value = ReadFieldValue(field, written);
    float number = 0;
    // Takes the field to be floats laid end to end: channel 2 of a Vec3 starts at byte 8.
    std::memcpy(&number, static_cast<const std::byte*>(value.get()) + channel * sizeof(float), sizeof(float));
    return number;
}

/// Positions that are all written [x, y] leave the depth alone.
int WrittenChannelCount(const FieldInfo& field, const std::vector<WrittenKey>& keys) {
    const auto isFlat = [](const WrittenKey& key) { return key.value->IsList() && key.value->Items().size() == 2; };
    // A single key with three numbers is enough to make all three channels count.
    if (field.ops->type == typeid(Vec3) && std::all_of(keys.begin(), keys.end(), isFlat)) {
        return 2;
    }
    return static_cast<int>(ChannelNames(field).size());
}

int AddProperty(AnimationClip& clip, const AnimatedProperty& property) {
    clip.properties.push_back(property);
    return static_cast<int>(clip.properties.size()) - 1;
}

void AddNumberTracks(AnimationClip& clip, AnimatedProperty property, NumberTrack::Mode mode,
                     const std::vector<WrittenKey>& keys) {
    const bool isWholeField = !property.channel;
    const int first = property.channel.value_or(0);
    const int end = isWholeField ? WrittenChannelCount(*property.field, keys) : first + 1;
    // A whole field is split into one track per float, each with its own property entry: two Vec3
    // keys of three numbers give three curves of two keys. If the name gave a channel, the loop
    // runs once and each key holds a plain number.
    for (int channel = first; channel < end; ++channel) {
        std::vector<AnimationCurve::Key> curveKeys;
        for (const WrittenKey& key : keys) {
            const float value =
                isWholeField ? ReadChannel(*property.field, channel, *key.value) : ReadValue<float>(*key.value);
            curveKeys.push_back({key.time, value, key.easing});
        }
        property.channel = channel;
        clip.numberTracks.push_back({AnimationCurve(std::move(curveKeys)), mode, AddProperty(clip, property)});
    }
}

void AddSwitchTrack(AnimationClip& clip, const AnimatedProperty& property, const std::vector<WrittenKey>& keys) {
    SwitchTrack track;
    track.property = AddProperty(clip, property);
    for (const WrittenKey& key : keys) {
        track.keys.push_back({key.time, ReadFieldValue(*property.field, *key.value)});
    }
    clip.switchTracks.push_back(std::move(track));
}

void ReadTrack(AnimationClip& clip, std::string_view path, const ContentValue::Entry& track, Easing easing) {
    using enum NumberTrack::Mode;
    std::string_view name = track.key.Text();
    // The sign has to come off before the name is looked up: "tint.a*" multiplies channel a of
    // tint. Without a sign the track replaces the value.
    const NumberTrack::Mode mode = TakeSuffix(name, '+') ? Add : TakeSuffix(name, '*') ? Multiply : Replace;

    AnimatedProperty property;
    property.isOptional = TakeSuffix(path, '?');
    property.path = path;
    property.where = track.key.Where();
    ReadPropertyName(property, name, track.key);

    const auto listed = static_cast<float>(track.value.IsList() ? track.value.Items().size() : 0);
    // Without a length, all the listed keys would fall on time 0. Keys not written as a list count
    // as 0 here and pass.
    if (listed > 1 && clip.length == 0) {
        track.key.Fail("a list of keys needs the clip to have a length");
    }
    if (!ChannelNames(*property.field).empty()) {
        AddNumberTracks(clip, property, mode, ReadKeys(track.value, clip.length, easing));
    } else if (mode == Replace) {
        // Each listed value is shown for an equal share of the clip, the last one too.
        const float lastStart = listed > 0 ? clip.length * (listed - 1) / listed : 0;
        // Four values in a clip of length 2 put the last start at 2 * 3 / 4 = 1.5, so each is
        // shown for 0.5. A single value starts at 0.
        AddSwitchTrack(clip, property, ReadKeys(track.value, lastStart, easing));
    } else {
        track.key.Fail("only numbers, vectors and colours can be added or multiplied");
    }
}

void ReadTracks(AnimationClip& clip, const ContentValue& tracks, Easing easing) {
    // Written tracks replace the earlier ones as a whole. The properties are emptied too, since
    // the indices of the new tracks count from 0.
    clip.properties.clear();
    clip.numberTracks.clear();
    clip.switchTracks.clear();
    for (const auto& [path, properties] : tracks.Entries()) {
        for (const ContentValue::Entry& track : properties.Entries()) {
            ReadTrack(clip, path.Text(), track, easing);
        }
    }
}

/// Reads "PATH:Name(argument)?", of which only the name is needed.
ClipEvent ReadEvent(float time, const ContentValue& written) {
    ClipEvent event{.time = time, .path = ".", .action = {}, .argument = {}, .where = written.Where()};
    std::string_view call = written.Text();
    // The marks come off from the outside in: "Arm:Play(step)?" loses its "?" first, then the
    // argument "step", then the path "Arm", which leaves the action "Play". Without a path the
    // event keeps ".".
    event.isOptional = TakeSuffix(call, '?');
    if (const std::size_t open = call.find('('); open != std::string_view::npos && TakeSuffix(call, ')')) {
        event.argument = call.substr(open + 1);
        call = call.substr(0, open);
    }
    // The argument is already gone here, so a colon inside it, as in "Say(a:b)", is not taken for
    // the end of a path.
    if (const std::size_t colon = call.find(':'); colon != std::string_view::npos) {
        event.path = call.substr(0, colon);
        call.remove_prefix(colon + 1);
    }
    event.action = call;
    return event;
}

std::vector<ClipEvent> ReadEvents(const ContentValue& written) {
    std::vector<ClipEvent> events;
    for (const auto& [key, calls] : written.Entries()) {
        const float time = ReadNonNegative(key);
        // A single call is treated as a list of one.
        for (const ContentValue& call : calls.IsList() ? std::span(calls.Items()) : std::span(&calls, 1)) {
            events.push_back(ReadEvent(time, call));
        }
    }
    // Events at the same time keep their written order. Read depends on the sorting when it takes
    // the last event's time from the back.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return events;
}

float LastKeyTime(const ContentValue& tracks) {
    float last = 0;
    for (const auto& [path, properties] : tracks.Entries()) {
        for (const auto& [name, keys] : properties.Entries()) {
            // The length is not known yet, so 0 is passed and plain lists add nothing to it; only
            // times written with the keys count. Each track must yield at least one key for back()
            // to be valid.
            last = std::max(last, ReadKeys(keys, 0, Easing::Linear).back().time);
        }
    }
    return last;
}

} // namespace

bool AnimationClip::IsClipKey(std::string_view key) {
    // These are the keys that Read looks up, so a key added there belongs here as well.
    return key == "length" || key == "loop" || key == "randomStart" || key == "ease" || key == "tracks" ||
           key == "events";
}

void AnimationClip::Read(const ContentValue& written) {
    const ContentValue* tracks = written.Find("tracks");
    if (const ContentValue* value = written.Find("events")) {
        events = ReadEvents(*value);
    }
    const float lastEventTime = events.empty() ? 0 : events.back().time;
    if (const ContentValue* value = written.Find("length")) {
        length = ReadNonNegative(*value);
        if (lastEventTime > length) {
            value->Fail("the event " + events.back().action + " lies after the clip's end");
        }
    } else {
        // Without a written length the clip can grow but never shrink: an earlier length of 2, a
        // last event at 0.5 and a last key at 3 give 3.
        length = std::max({length, lastEventTime, tracks ? LastKeyTime(*tracks) : 0});
    }
    if (const ContentValue* value = written.Find("loop")) {
        loops = value->AsBool();
    }
    if (const ContentValue* value = written.Find("randomStart")) {
        startsAtRandom = value->AsBool();
    }
    // A clip of no length has nothing to repeat, so looping is turned off even if it was set by an
    // earlier Read.
    loops = loops && length > 0;
    if (tracks) {
        // The easing is the default for the tracks of this same map; tracks kept from an earlier
        // Read are not changed by it.
        const ContentValue* ease = written.Find("ease");
        ReadTracks(*this, *tracks, ease ? ReadEasing(*ease) : Easing::Smooth);
    }
}

} // namespace vusk::engine
