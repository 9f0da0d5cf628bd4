// The story nodes that carry the text and steer the flow: a line of dialogue, a choice, the action that opens the
// name input, and the small flow nodes (a wait, a scene load, a handover to another conversation, the cutscene
// player's pause, and a clear that clears nothing). A node shows nothing itself: it tells the dialog panel on the
// client event bus, and finishes when the reader's press or the panel's callback says so.
#pragma once

#include <string>
#include <vector>

#include "client/app/event_bus.h"
#include "client/story/actor.h"
#include "client/story/node.h"

namespace corvane {

class AudioSource;

// The pilot has chosen a name: the naming is passed over and a story may be skipped.
bool IsPilotNamed();

NAMED_ENUM(Dialogue_Source, int32_t, Text_From_Editor, Localized_Text_From_CSV, Text_From_String_Stat);
NAMED_ENUM(Wait_Until, int32_t, Time, Bool_is_True);

class DialogueNode : public Node, public CVEventSystem::Listener {
public:
    static void Describe(Binder<DialogueNode>& b);

    std::string actor;
    std::string speaker_title;
    Actor_Positions position = Actor_Positions::LEFT;
    Ref<AudioSource> voice_clip;
    // The line: "{0}" is the pilot's name, "&n" a line break, a literal brace is doubled.
    std::string text;
    bool done_printing = false;
    bool no_voice_playing = false;
    bool done_voice_clip = false;
    bool running = false;
    Ref<Actor> speaker;
    Callback<> callBack;

    void OnCreate() override;
    void OnDestroy() override;
    void Run_Node() override;
    void Finish_Node() override;
    void Button_Pressed() override;
    void Stop_Node() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    // The line as the reader sees it, the pilot's name as it was typed.
    static std::string LineFor(std::string_view text, std::string_view pilotName);

private:
    void Leave();
};

class NovelChoiceNode : public Node {
public:
    static void Describe(Binder<NovelChoiceNode>& b);

    std::vector<std::string> choiceName;
    std::vector<std::string> choiceDest;
    std::vector<int32_t> choiceEndAction;
    bool DirectFinish = false;

    void Run_Node() override;
    void Finish_Node() override;
    // The panel's callback once a choice is made.
    void ClickChoice() { Finish_Node(); }

private:
    bool _finishedDirectly = false;
};

// Runs its action and waits: the name input, whose successful reply presses the runner on.
class PerformActionsNode : public Node {
public:
    Callback<> Actions;

    void Run_Node() override;
    void Finish_Node() override;
    void Button_Pressed() override;
    // The name has been taken: the only press that passes an open name input.
    void NameAccepted();

private:
    bool _waitingForName = false;
};

class WaitNode : public Node {
public:
    static void Describe(Binder<WaitNode>& b);

    Wait_Until waiting_for = Wait_Until::Time;
    float wait_for_seconds = 1;

    void Run_Node() override;
    void Finish_Node() override;

private:
    Routine CoWait();
};

class LoadSceneNode : public Node {
public:
    static void Describe(Binder<LoadSceneNode>& b);

    std::string level_to_load;
    bool async_loading = false;

    void Run_Node() override;
    void Finish_Node() override;

private:
    Routine CoLoad(std::string scene);
};

// Hands the story over to another conversation once every leaving actor has gone.
class ChangeConversationNode : public Node {
public:
    static void Describe(Binder<ChangeConversationNode>& b);

    Ref<ConversationManager> conversation_to_start;

    void Run_Node() override;
    void Finish_Node() override;

private:
    Routine CoHandOver();
};

// Pauses or plays the cutscene player, which here is a flag that timelines read.
class CutsceneStateNode : public Node {
public:
    static void Describe(Binder<CutsceneStateNode>& b);
    static inline bool TimelinePaused = false;

    bool cutscenePause = false;

    void Run_Node() override;
};

class ClearTextNode : public Node {
public:
    void Run_Node() override { Finish_Node(); }
};

}  // namespace corvane
