/*
 * Builds an AnimationSet from its XML. Parse reads the clips one after another and hands each the
 * set's channel list, so tracks of different clips that move the same property of the same target
 * share one index. Events go in through AddEvent, which keeps them in time order. Decode wraps
 * Parse to put the set's name in front of an error.
 */
#include "platform/engine/animation/animation_clip.h"

#include <pugixml.hpp>

#include "platform/engine/animation/key_text.h"
#include "platform/engine/core/field_traits.h"

namespace corvane {
namespace {

// Anything that is not a number, a vector, a colour or a bool is a text, such as a sprite's name, and steps.
AnimationTrack::Key ReadKey(const KeyText& key, std::string_view property) {
    const std::string_view text = key.value;
    // A bool becomes 1 or 0 in all four components and steps, whatever ease the key names.
    if (text == "true" || text == "false") return {key.time, Vec4(text == "true"), Ease::Step};
    // Comes before the character test, which would take the "#" for a sign of text.
    if (text.starts_with('#')) {
        const Color color = ParseColor(text);
        return {key.time, {color.r, color.g, color.b, color.a}, key.ease};
    }
    // One character outside this list makes the value a text: "-1.5 2e1" is read as numbers,
    // "idle_2" as text.
    if (text.find_first_not_of("0123456789.-+e ") != std::string_view::npos) {
        return {key.time, Vec4(0), Ease::Step, std::string(text)};
    }
    return {key.time, property == "scale" ? Vec4(ParseScale(text), 0) : ParseVector(text), key.ease};
}

AnimationTrack ReadTrack(const pugi::xml_node& element, std::vector<AnimationSet::Channel>& channels) {
    const AnimationSet::Channel channel{element.attribute("target").value(), element.attribute("property").value()};
    // For an unknown channel the search ends at the list's size, which is the index it gets when
    // appended on the next line. With two channels known, a new one becomes number 2.
    AnimationTrack track{static_cast<int>(std::ranges::find(channels, channel) - channels.begin())};
    if (track.channel == std::ssize(channels)) channels.push_back(channel);
    for (const KeyText& key : SplitKeys(element.attribute("keys").value())) {
        track.keys.push_back(ReadKey(key, channel.property));
    }
    return track;
}

AnimationEvent ReadEvent(const pugi::xml_node& element) {
    AnimationEvent event;
    event.name = element.attribute("name").value();
    event.time = element.attribute("time").as_float();
    event.real = element.attribute("real").as_float();
    event.integer = element.attribute("int").as_int();
    event.text = element.attribute("text").value();
    event.objectName = element.attribute("object").value();
    return event;
}

Shared<AnimationClip> ReadClip(const pugi::xml_node& element, std::vector<AnimationSet::Channel>& channels) {
    const auto clip = MakeShared<AnimationClip>();
    clip->Name = element.attribute("name").value();
    clip->Length = element.attribute("length").as_float(1);
    clip->Loops = element.attribute("loop").as_bool();
    clip->Next = element.attribute("next").value();
    clip->BlendSeconds = element.attribute("blend").as_float();
    // Playback divides by the length, and AddEvent clamps to it, so this check has to come before
    // the events are read.
    Require(clip->Length > 0, "clip {} has no length", clip->Name);
    for (const pugi::xml_node& track : element.children("Track")) clip->Tracks.push_back(ReadTrack(track, channels));
    for (const pugi::xml_node& event : element.children("Event")) clip->AddEvent(ReadEvent(event));
    return clip;
}

}  // namespace

void AnimationClip::AddEvent(AnimationEvent event) {
    // An event beyond the end moves onto it, so that playing to the end still reaches it: 1.2 in a
    // clip of 0.8 becomes 0.8.
    event.time = std::clamp(event.time, 0.0f, Length);
    // The place after all events of the same time, so those fire in the order they were added.
    const auto place = std::ranges::upper_bound(Events, event.time, {}, &AnimationEvent::time);
    Events.insert(place, std::move(event));
}

Shared<AnimationSet> AnimationSet::Decode(Bundle&, std::string_view name, std::string_view bytes) {
    try {
        return Parse(bytes);
    } catch (const CheckedError& error) {
        Fail("animations {}: {}", name, error.what());
    }
}

Shared<AnimationSet> AnimationSet::Parse(std::string_view xml) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    Require(result, "malformed: {}", result.description());
    const pugi::xml_node root = document.document_element();
    const auto set = MakeShared<AnimationSet>();
    // Not checked against the clips: an unknown name makes Find give null, and Animator::Play then
    // does nothing.
    set->DefaultClip = root.attribute("default").value();
    set->RestoresRest = root.attribute("restore").as_bool(true);
    for (const pugi::xml_node& clip : root.children("Clip")) set->Clips.push_back(ReadClip(clip, set->Channels));
    return set;
}

Shared<AnimationClip> AnimationSet::Find(std::string_view name) const {
    // The first clip wins when two share a name.
    const auto found = std::ranges::find_if(Clips, [&](const auto& clip) { return clip->Name == name; });
    return found == Clips.end() ? nullptr : *found;
}

}  // namespace corvane
