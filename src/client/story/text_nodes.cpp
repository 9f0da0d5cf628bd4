/*
 * Runs the story nodes for text and flow. Run_Node starts a node's work, by a broadcast, a
 * callback, a coroutine or a scene call, and Finish_Node ends its turn and lets the story go on.
 * Most finishes first ask IsNodeRunning, so a late press or callback does nothing. Nodes that
 * listen on the bus or hold routines let go of them before the base class moves on.
 */
#include "client/story/text_nodes.h"

#include "client/app/event_messages.h"
#include "client/app/tutorial_manager.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/story/actor_manager.h"
#include "client/webapi/model/account_records.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/scenes.h"

namespace corvane {

REGISTER_COMPONENT(DialogueNode);
REGISTER_COMPONENT(NovelChoiceNode);
REGISTER_COMPONENT(PerformActionsNode);
REGISTER_COMPONENT(WaitNode);
REGISTER_COMPONENT(LoadSceneNode);
REGISTER_COMPONENT(ChangeConversationNode);
REGISTER_COMPONENT(CutsceneStateNode);
REGISTER_COMPONENT(ClearTextNode);

namespace {

std::string PilotName() {
    return Common::HasStore() ? Common::Store().GetUserNickName() : std::string();
}

}  // namespace

// The checks run from left to right, so neither the store nor the user record is touched before it
// is known to be there.
bool IsPilotNamed() {
    return Common::HasStore() && Common::Store().GetUserInfo() && Common::Store().GetUserInfo()->IsChangeNickName;
}

void DialogueNode::Describe(Binder<DialogueNode>& b) {
    b.OPTIONAL(actor).OPTIONAL(speaker_title).OPTIONAL(position).OPTIONAL(text);
}

void DialogueNode::OnCreate() {
    voice_clip = GetObject()->Get<AudioSource>();
}

// Line breaks are put in before formatting, and the name goes in as an argument, so braces or "&n"
// inside a name stay as typed. "Hi {0}&n{{ok}}" with the name Ann becomes "Hi Ann", a line break,
// and "{ok}".
std::string DialogueNode::LineFor(std::string_view text, std::string_view pilotName) {
    const std::string broken = Replace(text, "&n", "\n");
    try {
        return Format(broken, std::string(pilotName));
    } catch (const std::exception&) {
        // A line that is no format (a brace alone) is shown as it was written.
        return broken;
    }
}

void DialogueNode::Run_Node() {
    // Listening and both flags come before the broadcast, so a finish that is sent while the panel
    // is still handling the line is not lost or overwritten.
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::NovelTalkFinish);
    running = true;
    done_printing = false;
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::NovelTalk{
        .talk = LineFor(text, PilotName()), .speakerName = speaker_title, .position = position, .callBack = callBack});
    speaker = ActorManager::Get_Actor(actor);
    if (voice_clip && voice_clip->Clip) {
        voice_clip->Play();
    } else {
        no_voice_playing = true;
        done_voice_clip = true;
    }
}

// The first press completes the printing and tells the panel so; the next one finishes the node.
// If the panel has already reported the end of printing, a single press is enough.
void DialogueNode::Button_Pressed() {
    if (done_printing) return Finish_Node();
    done_printing = true;
    StopAllRoutines();
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::NovelTalkFinish{});
}

void DialogueNode::OnEvent(CVEventSystem::Msg::Base& msg) {
    if (msg.Type == CVEventSystem::eType::NovelTalkFinish && running) done_printing = true;
}

// Shared by finishing, stopping and destroying, so it may run more than once for the same node and
// must stay harmless when repeated.
void DialogueNode::Leave() {
    if (voice_clip) voice_clip->Stop();
    done_printing = false;
    done_voice_clip = false;
    running = false;
    CVEventSystem::Handler::RemoveListner(this);
}

void DialogueNode::Finish_Node() {
    if (!IsNodeRunning()) return;
    StopAllRoutines();
    // The node leaves the bus before the base goes on, so it no longer hears the events of the
    // line that follows.
    Leave();
    Node::Finish_Node();
}

void DialogueNode::Stop_Node() {
    Node::Stop_Node();
    Leave();
}

void DialogueNode::OnDestroy() {
    Leave();
}

void NovelChoiceNode::Describe(Binder<NovelChoiceNode>& b) {
    b.OPTIONAL(choiceName).OPTIONAL(choiceDest).OPTIONAL(DirectFinish);
}

void NovelChoiceNode::Run_Node() {
    // Remembers how this run ended, since Finish_Node is also reached from the panel's callback
    // and has to tell the two apart.
    _finishedDirectly = DirectFinish;
    if (DirectFinish) return Finish_Node();
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::NovelChocie{
        .name = choiceName, .dest = choiceDest, .endAction = choiceEndAction, .callback = Bind([this] {
                                                                                  ClickChoice();
                                                                              })});
}

void NovelChoiceNode::Finish_Node() {
    // A choice passed over (the pilot is named already) goes on in list order, whatever its destinations.
    if (choiceDest.empty() || _finishedDirectly) return Node::Finish_Node();
    // With destinations the base's step to the next node in the list is left out: the turn ends
    // here and the runner is told to start. If the turn cannot be ended, the runner is not
    // started.
    if (!EndTurn()) return;
    if (const Ref<ConversationManager> runner = Runner(); runner && runner->active) runner->Start_Node();
}

void PerformActionsNode::Run_Node() {
    _waitingForName = false;
    if (IsPilotNamed()) return Finish_Node();
    // Set before the action runs, because the action may lead to NameAccepted at once, and setting
    // it afterwards would block the presses again.
    _waitingForName = true;
    if (const Callback<> actions = Actions) actions();
}

void PerformActionsNode::Button_Pressed() {
    if (_waitingForName) return;
    Finish_Node();
}

void PerformActionsNode::NameAccepted() {
    _waitingForName = false;
    Finish_Node();
}

void PerformActionsNode::Finish_Node() {
    if (!IsNodeRunning()) return;
    StopAllRoutines();
    _waitingForName = false;
    Node::Finish_Node();
}

void WaitNode::Describe(Binder<WaitNode>& b) {
    b.OPTIONAL(waiting_for).OPTIONAL(wait_for_seconds);
}

void WaitNode::Run_Node() {
    // Clears a signal left from earlier, which would otherwise end this wait at once. Finish_Node
    // clears it again for the next wait.
    VNSceneManager::Waiting_till_true = false;
    StartRoutine(CoWait());
}

Routine WaitNode::CoWait() {
    if (waiting_for == Wait_Until::Time) {
        co_await Seconds(wait_for_seconds);
    } else {
        while (!VNSceneManager::Waiting_till_true) co_await NextFrame();
    }
    Finish_Node();
}

void WaitNode::Finish_Node() {
    if (!IsNodeRunning()) return;
    VNSceneManager::Waiting_till_true = false;
    Node::Finish_Node();
}

void LoadSceneNode::Describe(Binder<LoadSceneNode>& b) {
    b.OPTIONAL(level_to_load).OPTIONAL(async_loading);
}

void LoadSceneNode::Run_Node() {
    // A story may have changed the time scale, so the new scene starts at normal speed, except
    // during the battle tutorial.
    if (!TutorialManager::Instance()->IsBattleTutorial()) Time::SetScale(1);
    // A direct load returns without finishing the node; only the asynchronous one lets the
    // conversation go on while the scene loads.
    if (!async_loading) return Scenes::Load(level_to_load);
    Scenes::LoadAsync(level_to_load);
    Finish_Node();
}

void LoadSceneNode::Finish_Node() {
    if (!IsNodeRunning()) return;
    StopAllRoutines();
    Node::Finish_Node();
}

void ChangeConversationNode::Describe(Binder<ChangeConversationNode>& b) {
    b.OPTIONAL(conversation_to_start);
}

void ChangeConversationNode::Run_Node() {
    StartRoutine(CoHandOver());
}

Routine ChangeConversationNode::CoHandOver() {
    while (!ActorManager::NoneExiting()) co_await Seconds(0.1f);
    // Both references are taken before the old conversation ends, so starting the next one does
    // not depend on this node's fields. Without a next conversation the old one just ends.
    const Ref<ConversationManager> runner = Runner();
    const Ref<ConversationManager> next = conversation_to_start;
    // The old conversation ends without deciding where the game goes: the last one's end decides.
    if (runner) runner->Hand_Over();
    if (next) next->Start_Conversation();
}

void ChangeConversationNode::Finish_Node() {
    if (!IsNodeRunning()) return;
    StopAllRoutines();
    Node::Finish_Node();
}

void CutsceneStateNode::Describe(Binder<CutsceneStateNode>& b) {
    b.OPTIONAL(cutscenePause);
}

void CutsceneStateNode::Run_Node() {
    // The flag is static and outlives the node: it keeps its value until another such node sets
    // it.
    TimelinePaused = cutscenePause;
    Finish_Node();
}

}  // namespace corvane
