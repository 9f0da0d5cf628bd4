// What a creature model's clips are called and what in them lands a hit, as the game plays them and the content
// compiler checks them: one list for both.
#pragma once

#include <array>
#include <string_view>

namespace corvane::creature_clips {

// The state (and trigger) name of each animation kind, by the kind's number; empty for a kind without one. The
// sleeping pose has no kind of its own: the creature sets its trigger itself.
inline constexpr std::array<std::string_view, 24> kStateNames = {
    "",
    "anim_idle1",
    "anim_idle2",
    "anim_move",
    "anim_victory",
    "anim_victory_to_idle",
    "anim_die",
    "anim_skill1",
    "anim_skill1_nodelay",
    "anim_skill2",
    "anim_skill2_nodelay",
    "anim_skill2_in",
    "anim_skill2_idle",
    "anim_skill2_out",
    "anim_hit1",
    "anim_hit2",
    "anim_fowardstep",
    "anim_backstep",
    "anim_grabbed",
    "",
    "anim_missskill1",
    "anim_missskill2",
    "anim_wait",
    "",
};
inline constexpr std::string_view kSleepTrigger = "anim_sleep";

// The states a battle model must have, in the order they are checked, with the label that names a missing one.
struct Essential {
    std::string_view state;
    std::string_view label;
};
inline constexpr std::array<Essential, 8> kEssentials = {{
    {"anim_idle1", "idle1"},
    {"anim_move", "move"},
    {"anim_die", "die"},
    {"anim_skill1", "skill1"},
    {"anim_skill2", "skill2"},
    {"anim_hit1", "hit1"},
    {"anim_fowardstep", "frontStep"},
    {"anim_backstep", "backStep"},
}};

// Events that land one hit on every target, and those that launch one shot from a fire point.
inline constexpr std::array<std::string_view, 4> kHitEvents = {"EventHit", "EventHitFxParam", "EventHitFxParamString",
                                                               "EventGrabHit"};
inline constexpr std::array<std::string_view, 4> kLaunchEvents = {
    "EventThrowProjectileFire1", "EventThrowProjectileFire2", "EventThrowProjectileFire3", "EventThrowProjectileFire4"};
// Counted fire: its integer is the number of shots.
inline constexpr std::string_view kCountedFire = "EventThrowProjectileFire";

template <class List>
constexpr bool Among(const List& list, std::string_view name) {
    for (std::string_view entry : list) {
        if (entry == name) return true;
    }
    return false;
}

}  // namespace corvane::creature_clips
