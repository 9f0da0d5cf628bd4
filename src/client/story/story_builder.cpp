/*
 * Turns one dialog script row into a run of story nodes, each an object under the conversation.
 * Nodes are made in a fixed order: background, its name, entering actors, faces, still image,
 * activations, the line, the choice, leaving actors, the screen effect and the added effect.
 * `_last` follows the newest node, and that one alone receives the row's `NextDialogScript` as
 * `NextKey`. The last background is remembered from row to row, so one builder has to get the rows
 * of a story in order.
 */
#include "client/story/story_builder.h"

#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/story/actor_nodes.h"
#include "client/story/background_nodes.h"
#include "client/story/effect_nodes.h"
#include "client/story/story_assets.h"
#include "client/story/text_nodes.h"
#include "client/tables/model/story_rows.h"
#include "client/webapi/model/account_records.h"
#include "platform/base/log.h"
#include "platform/engine/core/template.h"

namespace corvane {
namespace {

// The six columns of one side of a row.
struct Side {
    Actor_Positions position;
    // The strings are references into the row, so a `Side` must not outlive the row it was cut
    // from.
    const std::string& image;
    const std::string& name;
    int32_t appear;
    const std::string& face;
    int32_t activation;
    int32_t off;
};

std::array<Side, 3> SidesOf(const Table_DialogScript& row) {
    // The order matters: index 0, 1, 2 means left, right, centre to `Dialog_Speaker`, to the
    // object names in `Activations` and to `_beforeFaceNodes`.
    return {{{Actor_Positions::LEFT, row.Char_ImageName_L, row.Char_Name_L, row.Char_AppearEffect_L,
              row.Char_ImageVarName_L, row.Char_SCGActivation_L, row.Char_OffEffect_L},
             {Actor_Positions::RIGHT, row.Char_ImageName_R, row.Char_Name_R, row.Char_AppearEffect_R,
              row.Char_ImageVarName_R, row.Char_SCGActivation_R, row.Char_OffEffect_R},
             {Actor_Positions::CENTER, row.Char_ImageName_C, row.Char_Name_C, row.Char_AppearEffect_C,
              row.Char_ImageVarName_C, row.Char_SCGActivation_C, row.Char_OffEffect_C}}};
}

bool Enters(const Side& side) {
    // An image without an appear effect makes no entrance: the row then only refers to the actor,
    // for its activation or its name.
    return !side.image.empty() && IsEffect<APPEAR_EFFECT>(side.appear);
}

bool Leaves(const Side& side) {
    return !side.image.empty() && IsEffect<OFF_EFFECT>(side.off);
}

}  // namespace

std::string StoryBuilder::ActorName(const std::string& rowName, const std::string& templateName) {
    // The row's own name wins; the template is loaded only when the row has an image but no name.
    if (!rowName.empty() || templateName.empty()) return rowName;
    return StoryAssets::LoadNovelActorName(templateName);
}

std::string StoryBuilder::SpeakerName(const Table_DialogScript& row) {
    // Any other number, -1 or 3 say, gives a line without a speaker name. With 1, the right side's
    // name is taken, or failing that the name in its template.
    if (row.Dialog_Speaker < 0 || row.Dialog_Speaker > 2) return {};
    const Side side = SidesOf(row)[row.Dialog_Speaker];
    return ActorName(side.name, side.image);
}

template <class T>
Ref<T> StoryBuilder::Add(const Ref<Object>& conversation, std::string_view objectName, const Table_DialogScript& row) {
    const Ref<Object> object = Object::Create(std::string(objectName), conversation);
    const Ref<T> node = object->Add<T>();
    node->key = row.Key;
    _last = node;
    return node;
}

Ref<Node> StoryBuilder::CreateNode(const Ref<Object>& conversation, const Table_DialogScript& row) {
    // Without this a row that makes no node would return the previous row's node and overwrite its
    // `NextKey`.
    _last = nullptr;
    // Rows with backgrounds A, A, empty, B make two nodes, for the first A and for B: an empty
    // name keeps the remembered one.
    if (!row.BG_ImageName.empty() &&
        (!_beforeSetBackground || _beforeSetBackground->BackGroundName() != row.BG_ImageName)) {
        _beforeSetBackground = Add<SetBackground>(conversation, "Set Background", row);
        _beforeSetBackground->SetBGName(row.BG_ImageName);
    }
    if (!row.BG_Name.empty()) {
        _beforeBgNameNode = Add<BgNameNode>(conversation, "BgNameNode", row);
        _beforeBgNameNode->bgName = row.BG_Name;
        _beforeBgNameNode->bgDesc = row.BG_Description;
    }
    EnterActors(conversation, row);
    Faces(conversation, row);
    if (!row.Add_ImageName.empty()) {
        const Ref<StaticImageNode> image = Add<StaticImageNode>(conversation, "StaticImageNode", row);
        image->SetTexName(row.Add_ImageName);
        image->appear_effect = static_cast<APPEAR_EFFECT>(row.Add_AppearEffect);
        image->off_effect = static_cast<OFF_EFFECT>(row.Add_OffEffect);
        if (IsEffect<OFF_EFFECT>(row.Add_OffEffect)) {
            image->image_action = StaticImageAction::delete_image;
            image->image_to_delete = row.Add_ImageName;
        }
    }
    Activations(conversation, row);
    if (!row.Script.empty()) {
        const Ref<DialogueNode> line = Add<DialogueNode>(conversation, "DialogueNode", row);
        line->text = row.Script;
        line->position = static_cast<Actor_Positions>(row.Dialog_Speaker);
        line->speaker_title = SpeakerName(row);
        line->actor = line->speaker_title;
    }
    Choice(conversation, row);
    ExitActors(conversation, row);
    if (IsEffect<SCREEN_EFFECT>(row.Screen_Effect)) {
        Add<CamEffectNode>(conversation, "CamEffectNode", row)->ScreenEffect =
            static_cast<SCREEN_EFFECT>(row.Screen_Effect);
    }
    Effect(conversation, row);
    // `Effect` may have moved `_last` to a node from a template, so the link is set after every
    // step has run.
    if (_last) _last->NextKey = row.NextDialogScript;
    return _last;
}

void StoryBuilder::EnterActors(const Ref<Object>& conversation, const Table_DialogScript& row) {
    const std::array<Side, 3> sides = SidesOf(row);
    for (size_t i = 0; i < sides.size(); ++i) {
        const Side& side = sides[i];
        if (!Enters(side)) continue;
        const Ref<EnterActorNode> enter = Add<EnterActorNode>(conversation, "Enter Actor", row);
        enter->actor_name = ActorName(side.name, side.image);
        enter->actor_prefab_name = side.image;
        enter->destination = side.position;
        enter->startPosition = static_cast<APPEAR_EFFECT>(side.appear);
        enter->new_faceimage = side.face;
        // Only the last actor to enter in a row holds the story until it has arrived.
        bool laterEnters = false;
        // If left and centre enter, left finds centre after it and gets true, while centre finds
        // none and gets false, so the story waits on centre.
        for (size_t j = i + 1; j < sides.size(); ++j) laterEnters = laterEnters || Enters(sides[j]);
        enter->nowFinish = laterEnters;
    }
}

void StoryBuilder::Faces(const Ref<Object>& conversation, const Table_DialogScript& row) {
    const std::array<Side, 3> sides = SidesOf(row);
    for (size_t i = 0; i < sides.size(); ++i) {
        // No image is asked for here, so a row can change a face by naming the face alone. An
        // entering actor gets its face here as well as in its enter node.
        if (sides[i].face.empty()) continue;
        const Ref<ChangeActorFaceNode> face = Add<ChangeActorFaceNode>(conversation, "Change ActorFace", row);
        face->new_faceimage = sides[i].face;
        face->destPosition = sides[i].position;
        _beforeFaceNodes[i] = face;
    }
}

void StoryBuilder::Activations(const Ref<Object>& conversation, const Table_DialogScript& row) {
    static constexpr std::array<std::string_view, 3> kNames = {
        "ActivationActorNode(activeL)", "ActivationActorNode(activeR)", "ActivationActorNode(activeC)"};
    const std::array<Side, 3> sides = SidesOf(row);
    for (size_t i = 0; i < sides.size(); ++i) {
        const Side& side = sides[i];
        // A leaving side gets no activation; any other side with an image gets one in each row,
        // even if its value has not changed.
        if (side.image.empty() || IsEffect<OFF_EFFECT>(side.off)) continue;
        const Ref<ActivationActorNode> light = Add<ActivationActorNode>(conversation, kNames[i], row);
        light->actor = ActorName(side.name, side.image);
        light->activation = static_cast<SCG_ACTIVATION>(side.activation);
        light->actor_pos = side.position;
    }
}

void StoryBuilder::Choice(const Ref<Object>& conversation, const Table_DialogScript& row) {
    // This also keeps `front()` below valid, as an empty string has no first character.
    if (row.SelectionIndex.empty()) return;
    const Ref<NovelChoiceNode> choice = Add<NovelChoiceNode>(conversation, "NovelChoiceNode", row);
    choice->choiceName = row.SelectionIndex;
    choice->choiceDest = row.SelectionIndex_Next;
    // The first character alone marks a naming choice. Such a row gets one more node, which runs
    // the name input callback; a pilot already named sets `DirectFinish` on the choice.
    if (row.SelectionIndex.front() != kNamingChoice) return;
    choice->DirectFinish = IsPilotNamed();
    Add<PerformActionsNode>(conversation, "Perform Actions", row)->Actions = showNameInput;
}

void StoryBuilder::ExitActors(const Ref<Object>& conversation, const Table_DialogScript& row) {
    const std::array<Side, 3> sides = SidesOf(row);
    for (size_t i = 0; i < sides.size(); ++i) {
        const Side& side = sides[i];
        if (!Leaves(side)) continue;
        const Ref<ExitActorNode> exit = Add<ExitActorNode>(conversation, "Exit Actor", row);
        exit->actor_name = ActorName(side.name, side.image);
        exit->exitEffect = static_cast<OFF_EFFECT>(side.off);
        exit->exitPosition = side.position;
        bool laterLeaves = false;
        for (size_t j = i + 1; j < sides.size(); ++j) laterLeaves = laterLeaves || Leaves(sides[j]);
        // With all three sides leaving, left and right get true and centre false.
        exit->nowFinish = laterLeaves;
    }
}

void StoryBuilder::Effect(const Ref<Object>& conversation, const Table_DialogScript& row) {
    if (row.Add_Effect.empty()) return;
    const Shared<Template> effect = StoryAssets::LoadNovelAddEffect(row.Add_Effect);
    if (!effect) return;
    const Ref<Object> instance = effect->Instantiate(conversation);
    instance->SetName("Add Effect(" + row.Add_Effect + ")");
    const Ref<Node> node = instance->Get<Node>();
    if (!node) {
        LogError("The effect template {} carries no story node", row.Add_Effect);
        // The instance already hangs under the conversation, so it has to go; `_last` is
        // untouched, and a node made earlier in the row still takes the link.
        instance->Destroy();
        return;
    }
    // This node came with its template and not from `Add`, so its key and `_last` are set by hand.
    node->key = row.Key;
    _last = node;
}

}  // namespace corvane
