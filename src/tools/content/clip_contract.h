// What the battle expects of a creature model's clips. The creature states poll and time themselves by them, so a
// clip that breaks this leaves a battle waiting for ever: the build refuses it, naming the model, the clip and the
// event.
//
// - The eight essential states are there: idle, move, die, both skills, the first flinch and both hops.
// - Every event is one that the creature animator answers, a method of its component in the schema.
// - Each hop carries EventJumpMoveStart and a later EventJumpMoveEnd: the hop is timed between them.
// - Paired markers come in pairs, the end no earlier than the start: a run in, a run back, a grab, a throw, a
//   summoner's leap, slow motion. A dash that runs in also runs back.
// - Skills, flinches, the fall and the wait hold their end: they neither loop nor hand over to another state, so that
//   whoever polls sees them finished.
// - The no-delay forms come for both skills or for neither, and land as many hits as the skill they stand for: the
//   targets count their hits on the skill's own clip.
// - A beam goes out: a clip that starts one has an EventLineDestory after it, with a time above 0.
// - Counted fire has a count above 0, and the model names the bullet it fires.
// - Every shot, effect and sound that an event names is in the bundle the game looks in (ReferencesOf).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "tools/content/source_error.h"
#include "tools/content/xml_source.h"

namespace corvane::content {

struct ClipContract {
    // The event names that the creature animator answers.
    std::vector<std::string> events;
    // The bullet that the model's counted fire shoots; empty when it names none.
    std::string countedFireBullet;
};

// `set` is a model's <Animations>, its clips named after their states.
void CheckClipContract(const pugi::xml_node& set, std::string_view model, const ClipContract& contract,
                       const SourcePlace& place);

// What the battle expects of an effect's own clips (an `.anim` of the effect bundle), whose events the effect animator
// answers for the creature that cast it:
// - every event is one of the effect animator's methods;
// - its hits land within the second an effect lives: the pool takes an effect back once its particles end, at most a
//   second after it was shown, and a hit after that would never land.
void CheckEffectClips(const XmlSource& clips, const std::vector<std::string>& events);

// The bundle of the effects that clips show.
inline constexpr std::string_view kEffectBundle = "fxeffect";

// A shot, an effect or a sound that a model's clip names, and the bundle that must hold it.
struct ClipReference {
    SourcePlace place;
    std::string what;   // "Model_Rook_N, clip anim_skill1: event EventHit"
    std::string asset;  // with its extension: "Hit.template", "battle_swing.wav"
    std::string bundle;
};

// Every shot, effect and sound the clips of `set` name, the model's counted fire among them. The build checks them
// once every bundle's contents are known.
std::vector<ClipReference> ReferencesOf(const pugi::xml_node& set, std::string_view model, const ClipContract& contract,
                                        const SourcePlace& place);

}  // namespace corvane::content
