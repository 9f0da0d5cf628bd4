/*
 * Checks animation clips against the timing and events that the battle relies on, and lists the
 * assets they name. CheckClipContract runs a Checker over one model's set: first the essential
 * clips, then each clip by itself, then the rules that compare markers or clips with each other.
 * CheckEffectClips does a smaller check for an effect's own clips. ReferencesOf judges nothing and
 * only collects names with their bundles, for a later check. The tables at the top hold the state
 * and event names that these rules go by, and names are compared exactly.
 */
#include "tools/content/clip_contract.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "client/battle/model/creature_clips.h"

namespace corvane::content {
namespace {

// These spellings are matched letter by letter against the clip names, so they have to stay as
// they are.
constexpr std::string_view kHops[] = {"anim_fowardstep", "anim_backstep"};

// Polled to their end by the creature states.
constexpr std::string_view kHeldStates[] = {
    "anim_skill1",     "anim_skill2",     "anim_skill1_nodelay", "anim_skill2_nodelay",
    "anim_missskill1", "anim_missskill2", "anim_hit1",           "anim_hit2",
    "anim_die",        "anim_wait"};

// The states a no-delay form stands for.
constexpr std::pair<std::string_view, std::string_view> kNoDelay[] = {
    {"anim_skill1_nodelay", "anim_skill1"},
    {"anim_skill2_nodelay", "anim_skill2"},
};

// A span that the game measures between two markers.
constexpr std::pair<std::string_view, std::string_view> kPairs[] = {
    {"EventMoveMotionStart", "EventMoveMotionEnd"},
    {"EventMoveMotionBackStart", "EventMoveMotionBackEnd"},
    {"EventJumpMoveStart", "EventJumpMoveEnd"},
    {"EventGrabEnemyThrowStart", "EventGrabEnemyThrowEnd"},
    {"EventGrabMoveStart", "EventGrabMoveEnd"},
    {"EventGrabMoveBackStart", "EventGrabMoveBackEnd"},
    {"EventSummonJumpMoveStart", "EventSummonJumpMoveEnd"},
    {"EventSummonBackJumpMoveStart", "EventSummonBackJumpMoveEnd"},
    {"EventTimeScale", "EventTimeScaleEnd"},
    {"EventTimeScaleSlowly", "EventTimeScaleEndSlowly"},
};

// Where the game looks for what an event names.
struct Named {
    // An event listed here carries the asset's name in its text attribute, without the extension.
    // ReferencesOf adds the extension and the bundle: EventSoundPlaySFX with the text
    // "battle_swing" stands for "battle_swing.wav" in "sfx".
    std::string_view event;
    std::string_view bundle;
    std::string_view extension;
};
constexpr std::string_view kShots = "bulleteffect", kEffects = kEffectBundle, kSounds = "sfx";
constexpr std::string_view kTemplate = ".template", kSound = ".wav";
constexpr Named kNamed[] = {
    {"EventThrowProjectileFire1", kShots, kTemplate},
    {"EventThrowProjectileFire2", kShots, kTemplate},
    {"EventThrowProjectileFire3", kShots, kTemplate},
    {"EventThrowProjectileFire4", kShots, kTemplate},
    {"EventThrowProjectileNoDamageFire1", kShots, kTemplate},
    {"EventDelaySkillBullet", kShots, kTemplate},
    {"EventLineStartTime", kShots, kTemplate},
    {"EventHit", kEffects, kTemplate},
    {"EventGrabHit", kEffects, kTemplate},
    {"EventEffect", kEffects, kTemplate},
    {"EventThrowEffect", kEffects, kTemplate},
    {"EventBuffeffect", kEffects, kTemplate},
    {"EventSpawnSFXEffect", kEffects, kTemplate},
    {"EventSpawnSummonSFXEffect", kEffects, kTemplate},
    {"EventSoundPlaySFX", kSounds, kSound},
};

// Takes fixed arrays as well as vectors, of views or of strings.
bool Has(const auto& list, std::string_view name) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// The hits a clip lands on each target, as the targets count them.
int Hits(const pugi::xml_node& clip) {
    // A counted fire adds its whole count, while another event that hits adds one. A clip with a
    // counted fire of 3 and one EventThrowEffect lands 4. Only the no-delay rule in Check uses the
    // sum, so what matters is that both clips are counted alike.
    int hits = 0;
    for (const pugi::xml_node event : clip.children("Event")) {
        const std::string_view name = event.attribute("name").value();
        if (name == creature_clips::kCountedFire) {
            hits += event.attribute("int").as_int();
        } else if (Has(creature_clips::kHitEvents, name) || Has(creature_clips::kLaunchEvents, name) ||
                   name == "EventThrowEffect" || name == "EventThrowProjectileNoDamageFire1") {
            // An effect or a dodger's shot stands for hits of its own; one event is one of them here.
            ++hits;
        }
    }
    return hits;
}

// The time of the last event of that name, as the game reads it.
std::optional<float> LastTime(const pugi::xml_node& clip, std::string_view name) {
    // The last one in document order wins, even if its time is not the greatest: times 0.5 and
    // then 0.2 give 0.2. An empty result means that the event is absent, which differs from an
    // event at time 0.
    std::optional<float> time;
    for (const pugi::xml_node event : clip.children("Event")) {
        if (event.attribute("name").value() == name) time = event.attribute("time").as_float();
    }
    return time;
}

// Keeps references to the contract and the place and a view of the model's name, so it must not
// outlive the call that passed them.
class Checker {
public:
    Checker(const pugi::xml_node& set, std::string_view model, const ClipContract& contract, const SourcePlace& place)
        : _set(set), _model(model), _contract(contract), _place(place) {}

    void Check() const {
        // The essential clips are demanded first, so a missing one is reported as missing and not
        // as a broken rule about its events.
        for (const creature_clips::Essential& essential : creature_clips::kEssentials) {
            RequireAt(Clip(essential.state), _place, "{} has no clip for {} ({})", _model, essential.state,
                      essential.label);
        }
        for (const pugi::xml_node clip : _set.children("Clip")) CheckClip(clip);
        for (std::string_view hop : kHops) {
            const pugi::xml_node clip = Clip(hop);
            const std::optional<float> start = LastTime(clip, "EventJumpMoveStart");
            const std::optional<float> end = LastTime(clip, "EventJumpMoveEnd");
            // Stricter than the paired markers in CheckClip, which may share one time. A hop that
            // starts and ends at 0.1 passes there and is refused here, since it would last no
            // time.
            RequireAt(start && end && *end > *start, _place,
                      "{}, clip {}: the hop needs EventJumpMoveStart and a later EventJumpMoveEnd", _model, hop);
        }
        // Both present or both absent passes. Otherwise the message names the form that is there
        // first and the lacking one second.
        const bool first = Clip(kNoDelay[0].first);
        RequireAt(first == bool(Clip(kNoDelay[1].first)), _place,
                  "{}: clip {} comes without {}; the no-delay forms come for both skills", _model,
                  first ? kNoDelay[0].first : kNoDelay[1].first, first ? kNoDelay[1].first : kNoDelay[0].first);
        for (const auto& [quick, skill] : kNoDelay) {
            // Past the check above, the two forms are there together or not at all, so this skips
            // both or neither.
            if (!Clip(quick)) continue;
            RequireAt(Hits(Clip(quick)) == Hits(Clip(skill)), _place,
                      "{}, clip {}: it lands {} hits where {} lands {}; the targets count the skill's own", _model,
                      quick, Hits(Clip(quick)), skill, Hits(Clip(skill)));
        }
    }

private:
    // The lookup needs a null-terminated string, which a view does not promise, hence the copy.
    // With no such clip it returns an empty node, which tests false and has no events, so callers
    // can hand it on to LastTime. Of several clips with one name, the first is returned.
    pugi::xml_node Clip(std::string_view state) const {
        return _set.find_child_by_attribute("Clip", "name", std::string(state).c_str());
    }

    void CheckClip(const pugi::xml_node& clip) const {
        const std::string_view state = clip.attribute("name").value();
        // The mere presence of a next attribute is refused, whatever it holds, while loop may be
        // written out as false.
        if (Has(kHeldStates, state)) {
            RequireAt(!clip.attribute("loop").as_bool() && !clip.attribute("next"), _place,
                      "{}, clip {}: it must hold its end, neither looping nor going on to another state", _model,
                      state);
        }
        for (const pugi::xml_node event : clip.children("Event")) {
            const std::string_view name = event.attribute("name").value();
            RequireAt(Has(_contract.events, name), _place,
                      "{}, clip {}: event {} is none that the creature animator answers", _model, state, name);
            // A missing int attribute reads as 0, so a counted fire without a count is refused as
            // well. The bullet comes from the model and not from the event, so it is asked of the
            // contract.
            if (name == creature_clips::kCountedFire) {
                RequireAt(event.attribute("int").as_int() > 0, _place, "{}, clip {}: event {} fires no shot", _model,
                          state, name);
                RequireAt(!_contract.countedFireBullet.empty(), _place,
                          "{}, clip {}: event {} fires the model's bullet, and the model names none", _model, state,
                          name);
            }
        }
        for (const auto& [start, end] : kPairs) {
            const std::optional<float> from = LastTime(clip, start);
            const std::optional<float> to = LastTime(clip, end);
            // A clip with neither marker has nothing to measure. From here on at least one is
            // there, and a lone marker is refused.
            if (!from && !to) continue;
            // Equal times pass, for a span of no length. The message names the start first if the
            // clip has it, else the end.
            RequireAt(from && to && *to >= *from, _place, "{}, clip {}: event {} needs a later {}", _model, state,
                      from ? start : end, from ? end : start);
        }
        // The pair rule looks at the run in and the run back separately, and a clip without any
        // run back would satisfy it. This ties the two together: a run in that starts at 0.2 needs
        // a run back that starts after 0.2, such as at 0.6.
        if (const std::optional<float> run = LastTime(clip, "EventMoveMotionStart")) {
            const std::optional<float> back = LastTime(clip, "EventMoveMotionBackStart");
            RequireAt(back && *back > *run, _place,
                      "{}, clip {}: event EventMoveMotionStart runs in and nothing runs back", _model, state);
        }
        // The last EventLineStartTime is compared with the first EventLineDestory of the clip.
        // That event may come at the same time as the start, but its real attribute must be above
        // 0, and a missing one reads as 0.
        if (const std::optional<float> beam = LastTime(clip, "EventLineStartTime")) {
            const pugi::xml_node out = clip.find_child_by_attribute("Event", "name", "EventLineDestory");
            RequireAt(out && out.attribute("time").as_float() >= *beam && out.attribute("real").as_float() > 0, _place,
                      "{}, clip {}: event EventLineStartTime starts a beam that no later EventLineDestory ends", _model,
                      state);
        }
    }

    pugi::xml_node _set;
    std::string_view _model;
    const ClipContract& _contract;
    const SourcePlace& _place;
};

}  // namespace

// The Checker lives only for this call, so the references it keeps stay valid.
void CheckClipContract(const pugi::xml_node& set, std::string_view model, const ClipContract& contract,
                       const SourcePlace& place) {
    Checker(set, model, contract, place).Check();
}

void CheckEffectClips(const XmlSource& clips, const std::vector<std::string>& events) {
    // The longest an effect with particles stays out before its pool takes it back.
    constexpr float kEffectLife = 1;
    // Only these events are bound to the effect's life; others may come later.
    constexpr std::string_view kEffectHits[] = {"EventHit", "EventHitFxParamString"};
    for (const pugi::xml_node clip : clips.Root().children("Clip")) {
        for (const pugi::xml_node event : clip.children("Event")) {
            const std::string_view name = event.attribute("name").value();
            // The place is taken for each event, so an error points at the event itself and not
            // just at the file.
            const SourcePlace place = clips.PlaceOf(event);
            RequireAt(Has(events, name), place, "clip {}: event {} is none that the effect animator answers",
                      clip.attribute("name").value(), name);
            const float time = event.attribute("time").as_float();
            // The limit itself is too late: a hit at 0.99 s passes and one at 1 s is refused.
            RequireAt(!Has(kEffectHits, name) || time < kEffectLife, place,
                      "clip {}: event {} at {} s lands after the effect is gone ({} s)", clip.attribute("name").value(),
                      name, time, kEffectLife);
        }
    }
}

std::vector<ClipReference> ReferencesOf(const pugi::xml_node& set, std::string_view model, const ClipContract& contract,
                                        const SourcePlace& place) {
    std::vector<ClipReference> references;
    for (const pugi::xml_node clip : set.children("Clip")) {
        for (const pugi::xml_node event : clip.children("Event")) {
            const std::string_view name = event.attribute("name").value();
            const std::string text = event.attribute("text").value();
            const auto named = std::find_if(std::begin(kNamed), std::end(kNamed),
                                            [&](const Named& entry) { return entry.event == name; });
            // An event outside the table names no asset, and one with an absent or empty text has
            // nothing to look up. Neither is an error here.
            if (named == std::end(kNamed) || text.empty()) continue;
            // One entry for each use, so an asset named by two clips is listed twice, each with
            // its own description. An EventHit with the text "Hit" gives "Hit.template" in the
            // effect bundle.
            references.push_back({place,
                                  fmt::format("{}, clip {}: event {}", model, clip.attribute("name").value(), name),
                                  text + std::string(named->extension), std::string(named->bundle)});
        }
    }
    // The bullet belongs to the model and is listed once, after the clips' own references, whether
    // or not a clip has a counted fire.
    if (!contract.countedFireBullet.empty()) {
        references.push_back({place, fmt::format("{}: its counted fire", model),
                              contract.countedFireBullet + std::string(kTemplate), std::string(kShots)});
    }
    return references;
}

}  // namespace corvane::content
