// Characters assembled from the one jointed rig. A skeleton is a tree of bones; a part is an SVG drawn with palette
// slots ($p.main, $p.trim, ...) so that one drawing serves every character; a clip is written once against the bone
// names. A character's .rig file picks a skeleton, a style of part for each slot, a palette and a clip for each state,
// and from it come the model's template and clips, its part sprites, and its portrait and icons, drawn from the same
// parts in their rest pose.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/content/clip_contract.h"
#include "tools/content/svg_art.h"
#include "tools/content/xml_source.h"

namespace corvane::content {

struct RigBone {
    std::string name;
    std::string piece;               // the part family: the sprite comes from <piece>_<style>.svg
    std::string slot;                // which of the character's styles it takes; empty for a point with no picture
    std::string style;               // or the one style it always takes
    std::string buff;                // shown only while this buff lasts on the creature
    float x = 0, y = 0, rotate = 0;  // from the parent's joint, in pixels of the parts, y up
    int order = 0;
    std::string tint;     // far limbs are drawn darker
    bool hidden = false;  // drawn only while a clip shows it, and never in the pictures
    bool wound = false;   // a mark of damage, worn only by the wounded lobby model
    std::vector<RigBone> children;
};

// The skeletons, parts and clips of content/characters/rig, which every character shares.
class RigLibrary {
public:
    // <Skeletons><Skeleton name="android"><Bone name="pelvis" piece="Pelvis" slot="body" at="0 92" order="20">...
    void AddSkeletons(const XmlSource& source);
    // One part drawing, named by its file's stem, such as "Torso_Plated".
    void AddPart(const std::string& fileName, const std::string& name, std::string svg);
    // <Clips><Clip name="walk" length="0.8" loop="true">...</Clip>...</Clips>, in the engine's clip form.
    void AddClips(std::shared_ptr<const XmlSource> source);

    const RigBone* FindSkeleton(const std::string& name) const;
    struct Part {
        std::string fileName;
        std::string svg;
    };
    const Part* FindPart(const std::string& name) const;
    pugi::xml_node FindClip(const std::string& name) const;

private:
    std::map<std::string, RigBone> _skeletons;
    std::map<std::string, Part> _parts;
    std::vector<std::shared_ptr<const XmlSource>> _clipSources;
    std::map<std::string, pugi::xml_node> _clips;
};

struct RigPicture {
    std::string bundle;
    SpriteArt art;
};

struct RiggedCharacter {
    std::string id;
    std::string modelName;     // Model_<id>
    std::string templateXml;   // the model's template, for the template library
    std::string animationXml;  // <Model_<id>>.anim
    // The crew's lobby model, 2DModel_<id>, for a bundle of that name: the same figure at the lobby's size, with a
    // box to touch over the whole body and a special touch, "_touch", over the head.
    std::string lobbyModelXml;
    // The same lobby model wounded, 2DModel_<id>_Damage: scorched, cracked and with torn wiring, for a crew member
    // whose health is low.
    std::string woundedLobbyModelXml;
    // The story actor, Portrait_<id>, for the bundle of that name: the crew's and the bosses'.
    std::string storyActorXml;
    std::vector<SpriteArt> parts;
    std::vector<RigPicture> pictures;  // portrait and icons
    // The shots, effects and sounds that its clips name, for the build to find in their bundles.
    std::vector<ClipReference> references;
};

// What the game's components let a model carry, as the schema describes them.
struct ModelSchema {
    // The clip events that the creature animator answers, its methods; the clips are held to the contract of
    // clip_contract.h.
    std::vector<std::string> animatorEvents;
    // The game has the component of a creature's named points, which the model then carries.
    bool namedPoints = false;
};

RiggedCharacter BuildCharacter(const XmlSource& rig, const RigLibrary& library, const Theme& theme,
                               const ModelSchema& schema);

}  // namespace corvane::content
