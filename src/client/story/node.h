// A story is a flat list of nodes, each a small component on a child object of its runner that does one thing (shows
// a line, brings an actor in, changes the background) and then says that it is done; the runner walks the list, and
// when the last node is done it decides where the game goes next.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "client/app/singleton.h"
#include "platform/base/named_enum.h"
#include "platform/engine/core/callback.h"
#include "platform/engine/core/component.h"

namespace corvane {

class ConversationManager;
struct S2C_BATTLE_LOGIN_SUCCESS;

class Node : public Component {
public:
    static void Describe(Binder<Node>& b);

    // "Next" names no row, so the runner goes on with the following node.
    static constexpr std::string_view kFollowing = "Next";

    bool go_to_next_node = true;
    // The key of the row that made the node: all nodes of a row share it, so a key names the row's first node.
    std::string key;
    std::string NextKey = std::string(kFollowing);
    int nodeCount = 0;

    virtual void Run_Node() {}
    // The node is done; the runner goes on, unless the node is no longer under way (stopped, or done already).
    virtual void Finish_Node();
    virtual void Button_Pressed() {}
    // Aborts the node: its own timed steps end, so that it does not finish later.
    virtual void Stop_Node();

    void Start() override;

    // The runner runs and stops a node through these, which note whether it is under way: a late callback (a caption
    // that fades after a skip, a shake that ends after a jump back) finds the node stopped and goes nowhere.
    void Run();
    void Stop();
    bool IsNodeRunning() const { return _nodeRunning; }

    // The runner whose list holds this node.
    Ref<ConversationManager> Runner() const;

protected:
    // Takes the node off its turn: true when it was under way, so that its finish is the one that counts.
    bool EndTurn();

private:
    bool _nodeRunning = false;
};

// The runner of one conversation: its nodes, in the order of its child objects, and the one now running.
class ConversationManager : public MonoSingleton<ConversationManager> {
public:
    static void Describe(Binder<ConversationManager>& b);

    // Set by another scene that owns the conversation: it is called back when the conversation ends, and makes no
    // decision of where the game goes.
    Callback<> callbackFinish;
    bool destroy_when_finished = false;
    // A conversation that takes over when this one ends.
    Ref<ConversationManager> start_conversation_when_done;
    std::vector<Ref<Node>> all_nodes;
    int cur_node = 0;
    bool active = false;
    bool finished_conversation = false;

    void Start() override;
    void OnDestroy() override;

    void Start_Conversation();
    void Start_Conversation_Partway_Through(int node_to_start);
    void Start_At_Node(const Ref<Node>& node);
    void Start_Node();
    void Start_Next_Node();
    void Go_Back_One_Node();
    Ref<Node> Get_Current_Node() const;
    void Button_Pressed();
    void Reset_Conversation();
    // Ends the conversation and decides what follows: the owner's callback, or the next scene.
    void Finish_Conversation();
    // Ends this conversation for another that has taken over; the last of them makes the decision.
    void Hand_Over();

    // The first node of the list with that key, or -1.
    int IndexOfKey(std::string_view nodeKey) const;
    // Takes every node among the child objects, depth first, and numbers them.
    void CollectNodes();
    bool IsInside(int index) const { return index >= 0 && index < static_cast<int>(all_nodes.size()); }

private:
    void HandlePakcetLoginSuccess(const S2C_BATTLE_LOGIN_SUCCESS& packet);
    bool _listening = false;
};

// The scene-wide holder of the running conversation; the dialog panel hands it every press.
class VNSceneManager : public MonoSingleton<VNSceneManager> {
public:
    static void Describe(Binder<VNSceneManager>& b);

    Ref<ConversationManager> starting_conversation;
    static inline Ref<ConversationManager> current_conversation;
    static inline Ref<VNSceneManager> scene_manager;
    // What a wait of kind `Bool_is_True` waits for; nothing sets it.
    static inline bool Waiting_till_true = false;
    bool fast_forwarding = false;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    // Hands a press to the running conversation.
    static void Button_Pressed();
    static void Back_Button_Pressed();
    void Start_Conversation(const Ref<Object>& holder);
    void Start_Conversation(const Ref<ConversationManager>& conversation);
    void Fast_Forward() { fast_forwarding = true; }
    void Stop_Fast_Forward() { fast_forwarding = false; }
    void Show_UI(bool) {}

private:
    Routine CoStartAfterAFrame();
};

NAMED_ENUM(EDialogMultiChoiceVariables, int32_t, Random, Test1MultiPath, Test2MultiPath, TryingThisToo);

// A small shared store of values, by name.
class DialogBlackboard {
public:
    // A missing key is a checked error.
    static float GetValueFor(EDialogMultiChoiceVariables variable);
    static void SetValue(EDialogMultiChoiceVariables variable, float value);

private:
    static inline std::map<EDialogMultiChoiceVariables, float> _values;
};

}  // namespace corvane
