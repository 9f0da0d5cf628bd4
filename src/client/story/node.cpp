/*
 * Walks a conversation's nodes one at a time. The scene manager starts the first conversation a
 * frame late; Start_Node runs the node at cur_node, and that node's Finish_Node calls
 * Start_Next_Node, which picks the next index from NextKey or ends the conversation. The node's
 * running flag lets one finish count per run, and the runner's active flag keeps a reset
 * conversation from walking on. Presses reach the current node through the static
 * current_conversation.
 */
#include "client/story/node.h"

#include "client/app/event_manager.h"
#include "client/app/tutorial_manager.h"
#include "client/net/model/battle_session_messages.h"
#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"

namespace corvane {

REGISTER_COMPONENT(Node);
REGISTER_COMPONENT(ConversationManager);
REGISTER_COMPONENT(VNSceneManager);

void Node::Describe(Binder<Node>& b) {
    b.OPTIONAL(go_to_next_node).OPTIONAL(key).OPTIONAL(NextKey);
}

void Node::Start() {
    GetObject()->SetName(GetObject()->Name() + "(" + key + ")");
}

// A runner above the node wins even while another conversation is the current one; the static is
// the fallback for nodes placed outside a runner.
Ref<ConversationManager> Node::Runner() const {
    if (const Ref<ConversationManager> own = GetObject()->GetInParent<ConversationManager>()) return own;
    return VNSceneManager::current_conversation;
}

void Node::Run() {
    // The flag goes up before Run_Node because a node may finish inside that call. Raised
    // afterwards, EndTurn would refuse that finish and the story would stand still.
    _nodeRunning = true;
    Run_Node();
}

void Node::Stop() {
    _nodeRunning = false;
    Stop_Node();
}

bool Node::EndTurn() {
    if (!_nodeRunning) return false;
    _nodeRunning = false;
    return true;
}

void Node::Finish_Node() {
    if (!EndTurn()) return;
    const Ref<ConversationManager> runner = Runner();
    // With go_to_next_node off, the turn still ends but the runner stays on this node until
    // something else moves it.
    if (go_to_next_node && runner && runner->active) runner->Start_Next_Node();
}

void Node::Stop_Node() {
    StopAllRoutines();
    CancelAllCalls();
}

void ConversationManager::Describe(Binder<ConversationManager>& b) {
    b.OPTIONAL(destroy_when_finished).OPTIONAL(start_conversation_when_done);
}

void ConversationManager::Start() {
    if (all_nodes.empty()) CollectNodes();
    EventManager::BattleStartListening(this, &ConversationManager::HandlePakcetLoginSuccess);
    _listening = true;
}

void ConversationManager::OnDestroy() {
    // Start may never have run on this object, so listening is ended only if it began.
    if (_listening) EventManager::StopListening(this);
    MonoSingleton<ConversationManager>::OnDestroy();
}

void ConversationManager::CollectNodes() {
    all_nodes.clear();
    for (const Ref<Node>& node : GetObject()->GetAllInChildren<Node>(Search::All)) {
        // nodeCount is the node's index in all_nodes, and jumps copy it into cur_node. Code that
        // reorders the list must number it again.
        node->nodeCount = static_cast<int>(all_nodes.size());
        all_nodes.push_back(node);
    }
}

// The first match wins: if nodes 4, 5 and 6 share a key, a jump to that key enters at 4.
int ConversationManager::IndexOfKey(std::string_view nodeKey) const {
    for (const Ref<Node>& node : all_nodes) {
        if (node && node->key == nodeKey) return node->nodeCount;
    }
    return -1;
}

void ConversationManager::Start_Conversation() {
    const Ref<ConversationManager> running = VNSceneManager::current_conversation;
    // The other conversation is stopped before the static changes, so that none of its timed steps
    // can finish later and walk it on beside this one.
    if (running && running.Get() != this && running->active) running->Reset_Conversation();
    VNSceneManager::current_conversation = this;
    cur_node = 0;
    active = true;
    if (all_nodes.empty()) CollectNodes();
    if (all_nodes.empty()) return Finish_Conversation();
    Start_Node();
}

void ConversationManager::Start_Conversation_Partway_Through(int node_to_start) {
    VNSceneManager::current_conversation = this;
    cur_node = node_to_start;
    active = true;
    if (all_nodes.empty()) return Finish_Conversation();
    Start_Node();
}

void ConversationManager::Start_At_Node(const Ref<Node>& node) {
    for (const Ref<Node>& listed : all_nodes) {
        // A null node, or one from another runner's list, falls through to a start from the
        // beginning.
        if (node && listed == node) return Start_Conversation_Partway_Through(node->nodeCount);
    }
    Start_Conversation();
}

void ConversationManager::Start_Node() {
    if (!IsInside(cur_node)) return;
    const Ref<Node> node = all_nodes[cur_node];
    if (!node) return Start_Next_Node();
    // A node that cannot do its work (a template gone missing) is passed over, so that the story still ends.
    try {
        node->Run();
    } catch (const std::exception& failure) {
        LogError("The story node {} failed: {}", node->GetObject()->Path(), failure.what());
        // The qualified call runs the base finish and skips any override, which might fail in its
        // turn. The check matters when the node had finished before it threw: the runner has moved
        // on by then.
        if (node->IsNodeRunning()) node->Node::Finish_Node();
    }
}

void ConversationManager::Start_Next_Node() {
    if (!active) return;
    const Ref<Node> current = Get_Current_Node();
    const std::string next = current ? current->NextKey : std::string(Node::kFollowing);
    // An empty NextKey ends the conversation even with nodes left. This must come before the
    // lookup, since nodes without a key have an empty one and would match it.
    if (next.empty()) return Finish_Conversation();
    const int jump = IndexOfKey(next);
    // From node 3, a key whose first node is 7 leads to 7, while "Next" or an unknown key leads to
    // 4. Past the end of the list, the conversation finishes.
    cur_node = jump >= 0 ? jump : cur_node + 1;
    if (IsInside(cur_node)) return Start_Node();
    Finish_Conversation();
}

void ConversationManager::Go_Back_One_Node() {
    if (!active || cur_node <= 0) return;
    // The node is stopped before the index changes; a late finish from it would otherwise advance
    // the story from the earlier node.
    if (const Ref<Node> node = Get_Current_Node()) node->Stop();
    --cur_node;
    Start_Node();
}

Ref<Node> ConversationManager::Get_Current_Node() const {
    return IsInside(cur_node) ? all_nodes[cur_node] : nullptr;
}

void ConversationManager::Button_Pressed() {
    if (!active || !IsInside(cur_node)) return;
    if (const Ref<Node> node = all_nodes[cur_node]) node->Button_Pressed();
}

void ConversationManager::Reset_Conversation() {
    for (const Ref<Node>& node : all_nodes) {
        if (node) node->Stop();
    }
    active = false;
    cur_node = 0;
}

void ConversationManager::Hand_Over() {
    Reset_Conversation();
    finished_conversation = true;
}

void ConversationManager::HandlePakcetLoginSuccess(const S2C_BATTLE_LOGIN_SUCCESS&) {
    TutorialManager::Instance()->SetTutorialBattle();
}

void VNSceneManager::Describe(Binder<VNSceneManager>& b) {
    b.OPTIONAL(starting_conversation);
}

void VNSceneManager::OnCreate() {
    scene_manager = this;
    // A tutorial battle keeps the time scale it has; other story scenes begin at 1.
    if (!TutorialManager::Instance()->IsBattleTutorial()) Time::SetScale(1);
}

void VNSceneManager::Start() {
    StartRoutine(CoStartAfterAFrame());
}

Routine VNSceneManager::CoStartAfterAFrame() {
    // The scene finishes building the list, and the runner collects it, first.
    co_await NextFrame();
    if (starting_conversation) starting_conversation->Start_Conversation();
}

void VNSceneManager::OnDestroy() {
    // Another scene's manager may already have put itself in the static, so it is cleared only
    // while it still names this one.
    if (scene_manager.Get() == this) scene_manager = nullptr;
    MonoSingleton<VNSceneManager>::OnDestroy();
}

void VNSceneManager::Button_Pressed() {
    const Ref<ConversationManager> running = current_conversation;
    if (running && running->active) running->Button_Pressed();
}

void VNSceneManager::Back_Button_Pressed() {
    const Ref<ConversationManager> running = current_conversation;
    if (running && running->active) running->Go_Back_One_Node();
}

void VNSceneManager::Start_Conversation(const Ref<Object>& holder) {
    if (!holder) return;
    // A holder without a runner on it starts nothing.
    if (const Ref<ConversationManager> conversation = holder->Get<ConversationManager>()) {
        conversation->Start_Conversation();
    }
}

void VNSceneManager::Start_Conversation(const Ref<ConversationManager>& conversation) {
    if (conversation) conversation->Start_Conversation();
}

float DialogBlackboard::GetValueFor(EDialogMultiChoiceVariables variable) {
    const auto found = _values.find(variable);
    Require(found != _values.end(), "the blackboard holds no {}", EnumName(variable));
    return found->second;
}

void DialogBlackboard::SetValue(EDialogMultiChoiceVariables variable, float value) {
    _values[variable] = value;
}

}  // namespace corvane
