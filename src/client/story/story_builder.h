// Turns a cutscene's dialog-script rows into story nodes: for each row, in table order, a fixed sequence of nodes
// (background, caption, actors in, faces, still image, who is lit, the line, the choice, actors out, screen effect,
// effect template) under the conversation object. A row that makes no node leaves no trace, its jump included.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "client/story/actor.h"
#include "platform/engine/core/callback.h"

namespace corvane {

class Node;
class SetBackground;
class ChangeActorFaceNode;
class BgNameNode;
struct Table_DialogScript;

class StoryBuilder {
public:
    // The first choice text that marks the naming of the pilot.
    static constexpr std::string_view kNamingChoice = "\xEB\x82\xB4 \xEC\x9D\xB4\xEB\xA6\x84\xEC\x9D\x80\xE2\x80\xA6";

    // What the naming choice's action node runs: the panel's name input.
    Callback<> showNameInput;

    // The nodes of one row under `conversation`; the last of them, or none.
    Ref<Node> CreateNode(const Ref<Object>& conversation, const Table_DialogScript& row);

    // The display name of a side: the row's own, else the one its actor template carries.
    static std::string ActorName(const std::string& rowName, const std::string& templateName);
    // The name on the plate of the speaking side; empty for the pilot's own line.
    static std::string SpeakerName(const Table_DialogScript& row);

private:
    template <class T>
    Ref<T> Add(const Ref<Object>& conversation, std::string_view objectName, const Table_DialogScript& row);
    void EnterActors(const Ref<Object>& conversation, const Table_DialogScript& row);
    void ExitActors(const Ref<Object>& conversation, const Table_DialogScript& row);
    void Faces(const Ref<Object>& conversation, const Table_DialogScript& row);
    void Activations(const Ref<Object>& conversation, const Table_DialogScript& row);
    void Choice(const Ref<Object>& conversation, const Table_DialogScript& row);
    void Effect(const Ref<Object>& conversation, const Table_DialogScript& row);

    Ref<Node> _last;
    Ref<SetBackground> _beforeSetBackground;
    Ref<BgNameNode> _beforeBgNameNode;
    std::array<Ref<ChangeActorFaceNode>, 3> _beforeFaceNodes;
};

// An effect value that does something: neither none nor the end marker.
template <class Effect>
bool IsEffect(int32_t value) {
    return value != static_cast<int32_t>(Effect::NONE) && value != static_cast<int32_t>(Effect::__MAX__);
}

}  // namespace corvane
