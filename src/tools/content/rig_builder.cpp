#include "tools/content/rig_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <sstream>

#include "client/battle/model/creature_clips.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "tools/content/clip_contract.h"

namespace corvane::content {
namespace {

constexpr float kPartPixelsPerUnit = 100;
// Parts are drawn at a size that suits the world and rendered finer, so that a close camera stays sharp.
constexpr float kPartRenderScale = 2;
constexpr std::string_view kPaletteMark = "$p.";
constexpr std::string_view kRestState = "anim_idle1";
// A lobby model stands about two thirds of the screen tall.
constexpr float kLobbyScale = 3.4f;
// A picture's view keeps this share of its width clear at each side of the figure, and widens by at most this much.
constexpr float kFigureMargin = 0.03f;
constexpr float kMostWidening = 1.25f;
// The lids over a face's eyes: their piece, their bone, and when the idle shows them, shut for an eighth of a second.
constexpr std::string_view kLids = "Lids";
constexpr std::string_view kLidsBone = "lids";
constexpr std::string_view kBlinkKeys = "0: 0 | 1.9: 0 | 1.91: 1 | 2.03: 1 | 2.04: 0";

// A skill's no-delay form, played while its creature leaps between rows: the same motion and hits, without the runs
// of a dash, which the leap replaces.
constexpr std::pair<std::string_view, std::string_view> kMissForms[] = {
    {"anim_skill1", "anim_missskill1"},
    {"anim_skill2", "anim_missskill2"},
};
constexpr std::pair<std::string_view, std::string_view> kNoDelayForms[] = {
    {"anim_skill1", "anim_skill1_nodelay"},
    {"anim_skill2", "anim_skill2_nodelay"},
};
// The fields of the creature's named points, and the bones of the skeleton that are those points.
constexpr std::pair<std::string_view, std::string_view> kNamedPoints[] = {
    {"_name", "_name"},         {"_breast", "_Breast"},
    {"_hit1", "_hit1"},         {"_hit2", "_hit2"},
    {"_hit3", "_hit3"},         {"_fire1", "_fire1"},
    {"_damageFont", "_damage"}, {"_buff", "_buff"},
    {"_bubble", "_bubble"},     {"_melee", "_melee"},
    {"_buffIcon", "_buffIcon"}, {"_grab", "_grab"},
    {"_grabbed", "_grabbed"},   {"_skillconfirm", "_skillconfirm"},
    {"_turnAp", "_turnAp"},     {"_effectAttach", "_Breast"},
};
constexpr std::string_view kRunEvents[] = {"EventMoveMotionStart", "EventMoveMotionEnd", "EventMoveMotionBackStart",
                                           "EventMoveMotionBackEnd"};

// A state that a creature animator plays, or the sleeping pose that the creature triggers itself.
bool IsState(std::string_view name) {
    return !name.empty() &&
           (creature_clips::Among(creature_clips::kStateNames, name) || name == creature_clips::kSleepTrigger);
}

bool Among(std::string_view name, const auto& list) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

std::pair<float, float> ReadPair(const pugi::xml_node& element, const char* attribute, const SourcePlace& place) {
    const std::vector<std::string> words = SplitWords(element.attribute(attribute).value());
    if (words.empty()) return {0, 0};
    RequireAt(words.size() == 2, place, "{} holds two numbers", attribute);
    const auto number = [&](const std::string& word) {
        const auto value = TryParse<float>(word);
        RequireAt(value, place, "{} holds '{}', which is not a number", attribute, word);
        return *value;
    };
    return {number(words[0]), number(words[1])};
}

RigBone ReadBone(const XmlSource& source, const pugi::xml_node& element) {
    const SourcePlace place = source.PlaceOf(element);
    RigBone bone;
    bone.name = element.attribute("name").value();
    RequireAt(!bone.name.empty(), place, "a bone needs a name");
    bone.piece = element.attribute("piece").value();
    bone.slot = element.attribute("slot").value();
    bone.style = element.attribute("style").value();
    bone.buff = element.attribute("buff").value();
    RequireAt(bone.piece.empty() == (bone.slot.empty() && bone.style.empty()), place,
              "a bone with a picture names its piece and its slot or style");
    std::tie(bone.x, bone.y) = ReadPair(element, "at", place);
    bone.rotate = element.attribute("rotate").as_float();
    bone.order = element.attribute("order").as_int();
    bone.tint = element.attribute("tint").value();
    bone.wound = element.attribute("wound").as_bool();
    for (const pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element) bone.children.push_back(ReadBone(source, child));
    }
    return bone;
}

std::string Number(float value) {
    std::string text = fmt::format("{:.3f}", value);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

// A bone where the rest pose puts it, in the parts' pixels with y up.
struct PlacedBone {
    const RigBone* bone;
    float x, y, rotate;
};

void PlaceBones(const RigBone& bone, float x, float y, float rotate, std::vector<PlacedBone>& placed) {
    const float radians = rotate * std::numbers::pi_v<float> / 180;
    const float worldX = x + bone.x * std::cos(radians) - bone.y * std::sin(radians);
    const float worldY = y + bone.x * std::sin(radians) + bone.y * std::cos(radians);
    placed.push_back({&bone, worldX, worldY, rotate + bone.rotate});
    for (const RigBone& child : bone.children) PlaceBones(child, worldX, worldY, rotate + bone.rotate, placed);
}

// A part drawing as the character wears it: palette slots filled, and its size and joint read.
struct WornPart {
    std::string sprite;
    std::string svg;  // a whole SVG document, with the theme's tokens still in it
    float width = 0, height = 0, pivotX = 0.5f, pivotY = 0.5f;
};

struct PictureKind {
    std::string_view prefix;
    std::string_view bundle;  // empty: a bundle of the picture's own name
    int width, height;
    bool head;  // framed on the head, else on the chest and head
    bool texture;
    bool plate = true;              // drawn on its lit plate, else on nothing
    std::string_view bundlePrefix;  // a bundle of this and the character's id, when set
};

// Which pictures each kind of character has, and where the game looks for them.
constexpr PictureKind kTurnBarIcon{"TbarIcon_", "tbaricon", 128, 128, true, false};
constexpr PictureKind kCrewPictures[] = {
    kTurnBarIcon,
    {"PanelIcon_", "passivepanelicon", 128, 128, true, false},
    {"InvenIcon_", "pcinvenicon", 200, 250, false, false},
    {"FormationIcon_", "formationicon", 200, 250, false, false},
    {"Portrait_", "", 512, 640, false, true},
    // The story actor's figure, cut out, beside the portrait.
    {"Figure_", "", 512, 640, false, false, false, "Portrait_"},
};
constexpr PictureKind kSkinPictures[] = {kCrewPictures[0], kCrewPictures[1], kCrewPictures[2], kCrewPictures[3]};
constexpr PictureKind kFormPictures[] = {kCrewPictures[0], kCrewPictures[1]};
constexpr PictureKind kBossPictures[] = {kTurnBarIcon, kCrewPictures[4], kCrewPictures[5]};
constexpr PictureKind kOtherPictures[] = {kTurnBarIcon};

std::span<const PictureKind> PicturesOf(std::string_view kind, const SourcePlace& place) {
    if (kind == "crew") return kCrewPictures;
    if (kind == "skin") return kSkinPictures;
    if (kind == "form") return kFormPictures;
    if (kind == "boss") return kBossPictures;
    if (kind == "stray" || kind == "summon") return kOtherPictures;
    FailAt(place, "kind is crew, skin, form, boss, stray or summon, not '{}'", kind);
}

class CharacterBuilder {
public:
    CharacterBuilder(const XmlSource& rig, const RigLibrary& library, const Theme& theme, const ModelSchema& schema)
        : _rig(rig), _library(library), _theme(theme), _schema(schema), _root(rig.Root()), _place(rig.PlaceOf(_root)) {}

    RiggedCharacter Build() {
        RequireAt(std::string_view(_root.name()) == "Character", _place, "a rig file holds one <Character>");
        _id = _root.attribute("id").value();
        _name = _root.attribute("name").value();
        RequireAt(!_id.empty() && !_name.empty(), _place, "a character needs an id and a name");
        const std::string skeletonName = _root.attribute("skeleton").value();
        const RigBone* skeleton = _library.FindSkeleton(skeletonName);
        RequireAt(skeleton, _place, "there is no skeleton '{}'", skeletonName);
        _skeleton = *skeleton;
        for (const pugi::xml_node adjust : _root.children("Adjust")) Adjust(adjust);
        for (const pugi::xml_node spring : _root.children("Spring")) {
            const std::string bone = spring.attribute("bone").value();
            RequireAt(FindBone(_skeleton, bone), _rig.PlaceOf(spring), "the skeleton has no bone '{}'", bone);
            _springs.insert(bone);
        }
        ReadPalette();
        RiggedCharacter result;
        result.modelName = _root.attribute("model") ? _root.attribute("model").value() : "Model_" + _id;
        AddEyelids(result.parts);
        PlaceBones(_skeleton, 0, 0, 0, _placed);
        const std::string kind = _root.attribute("kind").as_string("crew");
        // Only the crew stand in the lobby, so only they are ever seen wounded there.
        const bool lobbyModel = kind == "crew" || kind == "skin";
        for (const PlacedBone& placed : _placed) {
            if (lobbyModel || !placed.bone->wound) WearPart(*placed.bone, result.parts);
        }
        result.id = _id;
        result.animationXml = WriteClips(result.modelName, result.references);
        _effects = EffectsOf(result.references);
        result.templateXml = WriteTemplate(result.modelName, result.modelName, _root.attribute("scale").as_float(1));
        if (lobbyModel) {
            result.lobbyModelXml = WriteTemplate("2DModel_" + _id, result.modelName, kLobbyScale, true);
            result.woundedLobbyModelXml =
                WriteTemplate("2DModel_" + _id + "_Damage", result.modelName, kLobbyScale, true, true);
        }
        for (const PictureKind& kind : PicturesOf(_root.attribute("kind").as_string("crew"), _place)) {
            result.pictures.push_back(DrawPicture(kind));
        }
        if (kind == "crew" || kind == "boss") result.storyActorXml = WriteStoryActor();
        return result;
    }

private:
    // A bone of the tree by name, const or not as the tree is.
    template <class Bone>
    static Bone* FindBone(Bone& bone, std::string_view name) {
        if (bone.name == name) return &bone;
        for (auto& child : bone.children) {
            if (Bone* found = FindBone(child, name)) return found;
        }
        return nullptr;
    }

    // <Adjust bone="head" at="16 52" rotate="0"/>: one character's own proportions on the shared skeleton.
    void Adjust(const pugi::xml_node& adjust) {
        const SourcePlace place = _rig.PlaceOf(adjust);
        RigBone* bone = FindBone(_skeleton, adjust.attribute("bone").value());
        RequireAt(bone, place, "the skeleton has no bone '{}'", adjust.attribute("bone").value());
        if (adjust.attribute("at")) std::tie(bone->x, bone->y) = ReadPair(adjust, "at", place);
        if (adjust.attribute("rotate")) bone->rotate = adjust.attribute("rotate").as_float();
    }

    pugi::xml_node Section(const char* name) const {
        const pugi::xml_node section = _root.child(name);
        RequireAt(section, _place, "the character has no <{}>", name);
        return section;
    }

    void ReadPalette() {
        for (const pugi::xml_attribute slot : Section("Palette").attributes()) _palette[slot.name()] = slot.value();
        _styles = Section("Parts");
    }

    // Each $p.slot of a part becomes the character's colour for that slot, which may itself be a theme $token.
    std::string FillPalette(const std::string& fileName, const std::string& svg) const {
        std::string filled;
        size_t from = 0;
        for (size_t at = svg.find(kPaletteMark); at != std::string::npos; at = svg.find(kPaletteMark, from)) {
            filled.append(svg, from, at - from);
            size_t end = at + kPaletteMark.size();
            while (end < svg.size() && (std::isalnum(static_cast<unsigned char>(svg[end])) || svg[end] == '_')) ++end;
            const std::string slot = svg.substr(at + kPaletteMark.size(), end - at - kPaletteMark.size());
            const auto colour = _palette.find(slot);
            RequireAt(colour != _palette.end(), _rig.PlaceOf(Section("Palette")),
                      "the palette has no slot '{}', which {} uses", slot, fileName);
            filled += colour->second;
            from = end;
        }
        filled.append(svg, from);
        return filled;
    }

    // The style of the bone's piece: its own, or the character's for its slot.
    std::string StyleOf(const RigBone& bone) const {
        if (!bone.style.empty()) return bone.style;
        const pugi::xml_attribute style = _styles.attribute(bone.slot.c_str());
        RequireAt(style, _rig.PlaceOf(_styles), "the parts name no style for the slot '{}'", bone.slot);
        return style.value();
    }

    void WearPart(const RigBone& bone, std::vector<SpriteArt>& sprites) {
        if (bone.piece.empty() || _worn.contains(bone.piece)) return;
        const std::string style = StyleOf(bone);
        if (style == "none") return;
        const std::string partName = bone.piece + "_" + style;
        const RigLibrary::Part* part = _library.FindPart(partName);
        RequireAt(part, _rig.PlaceOf(_styles), "there is no part {}.svg for the slot '{}'", partName, bone.slot);
        Wear(bone.piece, part->fileName, part->svg, sprites);
    }

    // A face of painted eyes gets lids that close over them: a drawing the size of the head's, each eye covered in
    // skin with its lash across, on a hidden bone of the head that the idle's blink shows for a moment. Lamp eyes,
    // which robots and visors wear, do not blink.
    void AddEyelids(std::vector<SpriteArt>& sprites) {
        RigBone* head = FindBone(_skeleton, "head");
        if (!head || head->piece.empty()) return;
        const std::string style = StyleOf(*head);
        const RigLibrary::Part* part = _library.FindPart(head->piece + "_" + style);
        if (!part) return;
        const XmlSource source(part->fileName, part->svg);
        const pugi::xml_node svg = source.Root();
        std::string lids;
        for (const pugi::xpath_node found : svg.select_nodes("//ellipse[@fill='$p.eye'][not(@fill-opacity)]")) {
            const pugi::xml_node eye = found.node();
            const float cx = eye.attribute("cx").as_float(), cy = eye.attribute("cy").as_float();
            const float rx = eye.attribute("rx").as_float(), ry = eye.attribute("ry").as_float();
            lids += fmt::format(R"svg(<ellipse cx="{}" cy="{}" rx="{}" ry="{}" fill="$p.skin"/>)svg", Number(cx),
                                Number(cy), Number(rx + 0.9f), Number(ry + 0.8f));
            lids += fmt::format(R"svg(<path d="M{} {} Q{} {} {} {}" stroke="$p.eye" stroke-width="1.3" fill="none" )svg"
                                R"svg(stroke-linecap="round"/>)svg",
                                Number(cx - rx - 0.6f), Number(cy + 0.4f), Number(cx), Number(cy + ry * 0.8f),
                                Number(cx + rx + 0.6f), Number(cy + 0.4f));
        }
        if (lids.empty()) return;
        const std::string drawing = fmt::format(
            R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" data-pivot="{}">{}</svg>)svg",
            svg.attribute("width").value(), svg.attribute("height").value(), svg.attribute("data-pivot").value(), lids);
        Wear(std::string(kLids), part->fileName, drawing, sprites);
        head->children.push_back(RigBone{
            .name = std::string(kLidsBone), .piece = std::string(kLids), .order = head->order + 1, .hidden = true});
    }

    void Wear(const std::string& piece, const std::string& fileName, const std::string& drawing,
              std::vector<SpriteArt>& sprites) {
        WornPart worn{.sprite = _id + "_" + piece, .svg = FillPalette(fileName, drawing)};
        const XmlSource source(fileName, worn.svg);
        const pugi::xml_node svg = source.Root();
        worn.width = svg.attribute("width").as_float();
        worn.height = svg.attribute("height").as_float();
        RequireAt(worn.width > 0 && worn.height > 0 && svg.attribute("data-pivot"), source.PlaceOf(svg),
                  "a part needs a width, a height and its joint in data-pivot");
        std::tie(worn.pivotX, worn.pivotY) = ReadPair(svg, "data-pivot", source.PlaceOf(svg));

        SpriteArt art = std::move(RenderSvg(fileName, worn.sprite, Rescaled(source), _theme).front());
        art.pivotX = worn.pivotX;
        art.pivotY = worn.pivotY;
        art.pixelsPerUnit = kPartPixelsPerUnit * kPartRenderScale;
        sprites.push_back(std::move(art));
        _worn.emplace(piece, std::move(worn));
    }

    // The part's drawing, to be rendered finer than it is drawn.
    static std::string Rescaled(const XmlSource& source) {
        pugi::xml_document copy;
        pugi::xml_node root = copy.append_copy(source.Root());
        root.remove_attribute("data-scale");
        root.append_attribute("data-scale") = Number(kPartRenderScale).c_str();
        std::ostringstream text;
        copy.save(text, "", pugi::format_raw);
        return text.str();
    }

    // The model: an animator over the skeleton's objects, each bone with its part. A lobby model adds its touch
    // boxes: the whole figure, and the head for the special touch.
    std::string WriteTemplate(const std::string& name, const std::string& clips, float scale, bool touchable = false,
                              bool wounded = false) const {
        pugi::xml_document document;
        pugi::xml_node model = document.append_child("Animator");
        model.append_attribute("name") = name.c_str();
        model.append_attribute("clips") = clips.c_str();
        model.append_attribute("play") = std::string(kRestState).c_str();
        if (scale != 1) model.append_attribute("scale") = Number(scale).c_str();
        model.append_child("with.SortingGroup");
        pugi::xml_node animator = model.append_child("with.CreatureAnimator");
        if (const std::string bullet = CountedFireBullet(); !bullet.empty()) {
            animator.append_attribute("_fireEffectName") = bullet.c_str();
            animator.append_attribute("_firetTime") = _root.attribute("fireInterval").as_string("0.12");
        }
        if (!_effects.empty()) {
            model.append_child("with.CreatureFxEffect").append_attribute("_listFxEffect") = _effects.c_str();
        }
        if (_schema.namedPoints) AddNamedPoints(name, model);
        WriteBone(_skeleton, model, wounded);
        if (touchable) AddTouchBoxes(model);
        std::ostringstream text;
        document.save(text, "  ");
        return text.str();
    }

    // The creature's named points, each the skeleton's bone of that name; the root is the model itself.
    void AddNamedPoints(const std::string& name, pugi::xml_node model) const {
        pugi::xml_node points = model.append_child("with.CreatureSpecialPosition");
        points.append_attribute("_root") = ("#" + name).c_str();
        for (const auto& [field, bone] : kNamedPoints) {
            if (FindBone(_skeleton, bone)) {
                points.append_attribute(std::string(field).c_str()) = ("#" + std::string(bone)).c_str();
            }
        }
    }

    // The story actor's template, Portrait_<id>: the cut-out figure with the actor marker that names it, and a
    // "face" layer over the head's top corner for the expression that a story shows.
    std::string WriteStoryActor() const {
        const std::string name = "Portrait_" + _id;
        const auto [centreX, centreY, height] = Framing(false);
        const auto [headX, headY, headHeight] = Head();
        // The head's top corner, in the figure's units: the figure is 640 pixels of the framing's height high.
        const float scale = 640 / height / kPartPixelsPerUnit;
        const float faceX = (headX - centreX + headHeight * 0.55f) * scale;
        const float faceY = (headY - centreY + headHeight * 0.45f) * scale;
        pugi::xml_document document;
        pugi::xml_node root = document.append_child("Object");
        root.append_attribute("name") = name.c_str();
        pugi::xml_node marker = root.append_child("with.Actor");
        marker.append_attribute("actor_name") = _name.c_str();
        marker.append_attribute("actor_prefabname") = name.c_str();
        pugi::xml_node figure = root.append_child("SpriteRenderer");
        figure.append_attribute("name") = "figure";
        figure.append_attribute("sprite") = ("Figure_" + _id).c_str();
        pugi::xml_node face = root.append_child("SpriteRenderer");
        face.append_attribute("name") = "face";
        face.append_attribute("order") = "1";
        face.append_attribute("at") = (Number(faceX) + " " + Number(faceY)).c_str();
        std::ostringstream text;
        document.save(text, "  ");
        return text.str();
    }

    void AddTouchBoxes(pugi::xml_node model) const {
        const auto [headX, headY, headHeight] = Head();
        const float top = (headY + headHeight / 2) / kPartPixelsPerUnit;
        pugi::xml_node body = model.append_child("with.BoxCollider");
        body.append_attribute("center") = ("0 " + Number(top / 2)).c_str();
        body.append_attribute("size") = (Number(top * 0.45f) + " " + Number(top)).c_str();
        // The model's marker names the head as its second touch area and the point over it as the balloon's.
        pugi::xml_node marker = model.append_child("with.Actor");
        marker.append_attribute("_specialTouch") = "#_touch";
        marker.append_attribute("_TextBalloonPos") = "#_bubble";
        pugi::xml_node head = model.append_child("BoxCollider");
        head.append_attribute("name") = "_touch";
        head.append_attribute("at") =
            (Number(headX / kPartPixelsPerUnit) + " " + Number(headY / kPartPixelsPerUnit)).c_str();
        const std::string side = Number(headHeight / kPartPixelsPerUnit);
        head.append_attribute("size") = (side + " " + side).c_str();
    }

    void WriteBone(const RigBone& bone, pugi::xml_node parent, bool wounded) const {
        if (bone.wound && !wounded) return;
        // A buff's group: the creature animator shows the children of its object while the buff lasts.
        if (!bone.buff.empty()) {
            parent = parent.append_child("Object");
            parent.append_attribute("name") = ("Buff_" + bone.name).c_str();
            parent.append_child("with.BuffSelfEffect").append_attribute("index") = bone.buff.c_str();
        }
        const auto worn = _worn.find(bone.piece);
        pugi::xml_node object = parent.append_child(worn == _worn.end() ? "Object" : "SpriteRenderer");
        object.append_attribute("name") = bone.name.c_str();
        object.append_attribute("at") =
            (Number(bone.x / kPartPixelsPerUnit) + " " + Number(bone.y / kPartPixelsPerUnit)).c_str();
        if (bone.rotate != 0) object.append_attribute("rotate") = Number(bone.rotate).c_str();
        if (worn != _worn.end()) {
            object.append_attribute("sprite") = worn->second.sprite.c_str();
            object.append_attribute("order") = bone.order;
            if (!bone.tint.empty()) object.append_attribute("color") = bone.tint.c_str();
            if (_springs.contains(bone.name)) AddSpring(worn->second, object);
        }
        if (!bone.buff.empty() || bone.hidden) object.append_attribute("active") = "false";
        for (const RigBone& child : bone.children) WriteBone(child, object, wounded);
    }

    // A piece that swings behind the body, such as a scarf or coat tails: its free end lies across the drawing from
    // its joint.
    static void AddSpring(const WornPart& part, pugi::xml_node object) {
        const float tipX = (1 - 2 * part.pivotX) * part.width / kPartPixelsPerUnit;
        const float tipY = (1 - 2 * part.pivotY) * part.height / kPartPixelsPerUnit;
        object.append_child("with.SpringBone").append_attribute("tip") = (Number(tipX) + " " + Number(tipY)).c_str();
    }

    // "{name}" in a clip's event becomes the character's attribute of that name, such as its name or its count of
    // shots, so that one clip serves every character.
    std::string FillValues(std::string_view text, const SourcePlace& place) const {
        std::string filled;
        for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{')) {
            const size_t close = text.find('}', open);
            RequireAt(close != std::string_view::npos, place, "'{}' opens a value with no end", text);
            const std::string key(text.substr(open + 1, close - open - 1));
            const pugi::xml_attribute value = _root.attribute(key.c_str());
            RequireAt(value, place, "a clip asks for the character's {}, which it does not give", key);
            filled.append(text.substr(0, open)).append(value.value());
            text.remove_prefix(close + 1);
        }
        return filled.append(text);
    }

    // The character's clips from the shared ones, each under the name of the state it plays.
    std::string WriteClips(const std::string& modelName, std::vector<ClipReference>& references) const {
        pugi::xml_document document;
        pugi::xml_node set = document.append_child("Animations");
        set.append_attribute("default") = std::string(kRestState).c_str();
        const pugi::xml_node chosen = Section("Clips");
        const SourcePlace place = _rig.PlaceOf(chosen);
        const auto play = [&](const char* state, const pugi::xml_node& clip) {
            pugi::xml_node copy = set.append_copy(clip);
            copy.attribute("name").set_value(state);
            if (copy.attribute("then")) {
                copy.remove_attribute("then");
                copy.append_attribute("next") = std::string(kRestState).c_str();
            }
            for (pugi::xml_node event : copy.children("Event")) {
                for (pugi::xml_attribute value : event.attributes())
                    value.set_value(FillValues(value.value(), place).c_str());
            }
        };
        for (const pugi::xml_attribute state : chosen.attributes()) {
            RequireAt(IsState(state.name()), place, "'{}' is no state of a creature", state.name());
            const pugi::xml_node clip = _library.FindClip(state.value());
            RequireAt(clip, place, "there is no clip '{}'", state.value());
            play(state.name(), clip);
        }
        // A skill whose clip has a "_miss" companion in the library plays it when every target dodges.
        for (const auto& [skill, miss] : kMissForms) {
            const pugi::xml_attribute source = chosen.attribute(std::string(skill).c_str());
            if (!source || chosen.attribute(std::string(miss).c_str())) continue;
            if (const pugi::xml_node clip = _library.FindClip(std::string(source.value()) + "_miss")) {
                play(std::string(miss).c_str(), clip);
            }
        }
        AddNoDelayForms(set);
        AddLobbyTouches(set);
        if (_worn.contains(std::string(kLids))) AddBlink(set);
        const ClipContract contract{_schema.animatorEvents, CountedFireBullet()};
        CheckClipContract(set, modelName, contract, place);
        references = ReferencesOf(set, modelName, contract, place);
        std::ostringstream text;
        document.save(text, "  ");
        return text.str();
    }

    // The effects that the clips show, each once, as the battle pools them before the model first needs them.
    static std::string EffectsOf(const std::vector<ClipReference>& references) {
        std::vector<std::string> effects;
        for (const ClipReference& reference : references) {
            if (reference.bundle != kEffectBundle) continue;
            const std::string name = reference.asset.substr(0, reference.asset.rfind('.'));
            if (std::find(effects.begin(), effects.end(), name) == effects.end()) effects.push_back(name);
        }
        return Join(effects, "|");
    }

    // Each skill without a no-delay form of its own gets one made from it.
    static void AddNoDelayForms(pugi::xml_node set) {
        for (const auto& [skill, quick] : kNoDelayForms) {
            const pugi::xml_node clip = set.find_child_by_attribute("Clip", "name", std::string(skill).c_str());
            if (!clip || set.find_child_by_attribute("Clip", "name", std::string(quick).c_str())) continue;
            pugi::xml_node copy = set.append_copy(clip);
            copy.attribute("name").set_value(std::string(quick).c_str());
            for (pugi::xml_node event = copy.child("Event"); event;) {
                const pugi::xml_node next = event.next_sibling("Event");
                if (Among(event.attribute("name").value(), kRunEvents)) copy.remove_child(event);
                event = next;
            }
        }
    }

    // The eyes close for a moment near the end of each breath of the idle.
    static void AddBlink(pugi::xml_node set) {
        pugi::xml_node idle = set.find_child_by_attribute("Clip", "name", std::string(kRestState).c_str());
        if (!idle) return;
        pugi::xml_node track = idle.append_child("Track");
        track.append_attribute("target") = std::string(kLidsBone).c_str();
        track.append_attribute("property") = "active";
        track.append_attribute("keys") = std::string(kBlinkKeys).c_str();
    }

    // A touch in the lobby plays the cheer on the body and the flinch on the head, unless the rig names its own.
    static void AddLobbyTouches(pugi::xml_node set) {
        for (const auto& [touch, like] :
             {std::pair{"touch_body", "anim_victory"}, std::pair{"touch_special", "anim_hit1"}}) {
            const pugi::xml_node clip = set.find_child_by_attribute("Clip", "name", like);
            if (!clip || set.find_child_by_attribute("Clip", "name", touch)) continue;
            set.append_copy(clip).attribute("name").set_value(touch);
        }
    }

    // The bullet of counted fire: the character's `fire`, with its values filled.
    std::string CountedFireBullet() const {
        const pugi::xml_attribute fire = _root.attribute("fire");
        return fire ? FillValues(fire.value(), _place) : std::string();
    }

    RigPicture DrawPicture(const PictureKind& kind) const {
        const std::string name = std::string(kind.prefix) + _id;
        auto [centreX, centreY, height] = Framing(kind.head);
        float width = height * static_cast<float>(kind.width) / static_cast<float>(kind.height);
        std::vector<PlacedBone> drawn;
        std::copy_if(_placed.begin(), _placed.end(), std::back_inserter(drawn), [&](const PlacedBone& placed) {
            return _worn.contains(placed.bone->piece) && placed.bone->buff.empty() && !placed.bone->hidden &&
                   !placed.bone->wound;
        });
        // The crew's cards (inventory and formation icons); the story's portrait and figure keep the head's framing,
        // which places the story's face layer.
        if (!kind.head && !kind.texture && kind.plate) FitAcross(drawn, centreX, width, height);
        std::string svg = fmt::format(
            R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" viewBox="{} {} {} {}"{}>)svg",
            kind.width, kind.height, Number(centreX - width / 2), Number(-centreY - height / 2), Number(width),
            Number(height), kind.texture ? R"svg( data-texture="true")svg" : "");
        svg += Plate(centreX - width / 2, -centreY - height / 2, width, height, kind.plate);
        std::stable_sort(drawn.begin(), drawn.end(),
                         [](const PlacedBone& a, const PlacedBone& b) { return a.bone->order < b.bone->order; });
        for (const PlacedBone& placed : drawn) svg += Placed(placed);
        svg += "</svg>";
        SpriteArt art = std::move(RenderSvg(_rig.FileName(), name, svg, _theme).front());
        if (!kind.bundlePrefix.empty()) return {std::string(kind.bundlePrefix) + _id, std::move(art)};
        return {kind.bundle.empty() ? name : std::string(kind.bundle), std::move(art)};
    }

    struct Frame {
        float x, y, height;
    };

    // The head's drawing where the rest pose puts it: its middle and its height.
    Frame Head() const {
        const auto found = std::find_if(_placed.begin(), _placed.end(),
                                        [](const PlacedBone& placed) { return placed.bone->name == "head"; });
        RequireAt(found != _placed.end() && _worn.contains(found->bone->piece), _place,
                  "the character's pictures are framed on a bone 'head' with a part");
        const WornPart& part = _worn.at(found->bone->piece);
        return {found->x, found->y + part.height * (0.5f - part.pivotY), part.height};
    }

    // Pictures are framed on the head; `frame` widens the view for a figure whose head is small.
    Frame Framing(bool head) const {
        const Frame measure = Head();
        const float frameHeight = _root.attribute("frame").as_float(1) * measure.height;
        if (head) return {measure.x, measure.y, frameHeight * 1.35f};
        return {measure.x, measure.y - frameHeight * 0.85f, frameHeight * 3.1f};
    }

    // A figure wider than its head's framing (a tank on the back, a long sprayer) is not cut at the edge: the view
    // widens, by a quarter at most, and then slides so that as much of the figure shows as it can, the head still in
    // view.
    void FitAcross(const std::vector<PlacedBone>& drawn, float& centreX, float& width, float& height) const {
        float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
        for (const PlacedBone& placed : drawn) {
            const WornPart& part = _worn.at(placed.bone->piece);
            const float radians = -placed.rotate * std::numbers::pi_v<float> / 180;
            const float x0 = -part.pivotX * part.width, y0 = -(1 - part.pivotY) * part.height;
            for (const auto& [u, v] : {std::pair{x0, y0},
                                       {x0 + part.width, y0},
                                       {x0, y0 + part.height},
                                       {x0 + part.width, y0 + part.height}}) {
                const float x = placed.x + u * std::cos(radians) - v * std::sin(radians);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (left > right) return;
        const float margin = width * kFigureMargin;
        const float needed = right - left + 2 * margin;
        if (needed > width) {
            const float grow = std::min(needed / width, kMostWidening);
            width *= grow;
            height *= grow;
        }
        const float half = width / 2;
        // Slide towards the figure's middle as far as it needs, but never so far that the head leaves the view.
        const float lowest = right + margin - half, highest = left - margin + half;
        const float fitted = lowest > highest ? (left + right) / 2 : std::clamp(centreX, lowest, highest);
        const float headRoom = std::max(half - Head().height / 2, 0.0f);
        centreX = std::clamp(fitted, centreX - headRoom, centreX + headRoom);
    }

    std::string Plate(float x, float y, float width, float height, bool backdrop) const {
        const std::string glow = _palette.contains("glow") ? _palette.at("glow") : "$cyan.500";
        return fmt::format(
            R"svg(<defs><radialGradient id="plateGlow" cx="0.5" cy="0.42" r="0.62">)svg"
            R"svg(<stop offset="0" stop-color="{0}" stop-opacity="0.55"/><stop offset="1" stop-color="{0}" )svg"
            R"svg(stop-opacity="0"/></radialGradient><linearGradient id="plateBack" x1="0" y1="0" x2="0" y2="1">)svg"
            R"svg(<stop offset="0" stop-color="$slate.700"/><stop offset="1" stop-color="$slate.950"/></linearGradient>)svg"
            R"svg(<filter id="far"><feColorMatrix type="matrix" values="0.72 0 0 0 0 0 0.72 0 0 0 0 0 0.78 0 0 0 0 0 1 0"/>)svg"
            R"svg(</filter></defs>{5})svg",
            glow, Number(x), Number(y), Number(width), Number(height),
            backdrop ? fmt::format(R"svg(<rect x="{0}" y="{1}" width="{2}" height="{3}" fill="url(#plateBack)"/>)svg"
                                   R"svg(<rect x="{0}" y="{1}" width="{2}" height="{3}" fill="url(#plateGlow)"/>)svg",
                                   Number(x), Number(y), Number(width), Number(height))
                     : std::string());
    }

    std::string Placed(const PlacedBone& placed) const {
        const WornPart& part = _worn.at(placed.bone->piece);
        const XmlSource source(part.sprite, part.svg);
        std::ostringstream inner;
        for (const pugi::xml_node child : source.Root().children()) child.print(inner, "", pugi::format_raw);
        return fmt::format(R"svg(<g transform="translate({} {}) rotate({}) translate({} {})"{}>{}</g>)svg",
                           Number(placed.x), Number(-placed.y), Number(-placed.rotate),
                           Number(-part.pivotX * part.width), Number(-(1 - part.pivotY) * part.height),
                           placed.bone->tint.empty() ? "" : R"svg( filter="url(#far)")svg", inner.str());
    }

    const XmlSource& _rig;
    const RigLibrary& _library;
    const Theme& _theme;
    const ModelSchema& _schema;
    pugi::xml_node _root;
    SourcePlace _place;
    std::string _id, _name;
    std::map<std::string, std::string> _palette;
    pugi::xml_node _styles;
    RigBone _skeleton;
    std::vector<PlacedBone> _placed;
    std::map<std::string, WornPart> _worn;  // by piece
    std::set<std::string> _springs;         // bones that swing
    std::string _effects;                   // the effects its clips show, for the model's effect list
};

}  // namespace

void RigLibrary::AddSkeletons(const XmlSource& source) {
    for (const pugi::xml_node skeleton : source.Root().children("Skeleton")) {
        const SourcePlace place = source.PlaceOf(skeleton);
        const std::string name = skeleton.attribute("name").value();
        const pugi::xml_node top = skeleton.first_child();
        RequireAt(!name.empty() && top, place, "a skeleton has a name and one bone at its top");
        RequireAt(_skeletons.emplace(name, ReadBone(source, top)).second, place, "another skeleton is named {}", name);
    }
}

void RigLibrary::AddPart(const std::string& fileName, const std::string& name, std::string svg) {
    _parts[name] = {fileName, std::move(svg)};
}

void RigLibrary::AddClips(std::shared_ptr<const XmlSource> source) {
    for (const pugi::xml_node clip : source->Root().children("Clip")) {
        const std::string name = clip.attribute("name").value();
        RequireAt(_clips.emplace(name, clip).second, source->PlaceOf(clip), "another clip is named '{}'", name);
    }
    _clipSources.push_back(std::move(source));
}

const RigBone* RigLibrary::FindSkeleton(const std::string& name) const {
    const auto found = _skeletons.find(name);
    return found == _skeletons.end() ? nullptr : &found->second;
}

const RigLibrary::Part* RigLibrary::FindPart(const std::string& name) const {
    const auto found = _parts.find(name);
    return found == _parts.end() ? nullptr : &found->second;
}

pugi::xml_node RigLibrary::FindClip(const std::string& name) const {
    const auto found = _clips.find(name);
    return found == _clips.end() ? pugi::xml_node() : found->second;
}

RiggedCharacter BuildCharacter(const XmlSource& rig, const RigLibrary& library, const Theme& theme,
                               const ModelSchema& schema) {
    return CharacterBuilder(rig, library, theme, schema).Build();
}

}  // namespace corvane::content
