// A small behaviour-tree kit for the automatic choices and idle motions of characters: the auto-battle choice on the
// battle screen, the skill previews of the squad editor and the walks of the lodging rooms. A tree is a plain object
// graph that its owner builds once and ticks: Behave on the root with the owner, once per tick. There is no
// blackboard; every leaf reads and writes its owner directly, and a node resets itself whenever it finishes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace corvane {

enum class NodeStatus : int32_t { FAILURE, SUCCESS, RUNNING };

// The base of every owner of a tree; each leaf says which concrete owner it works with.
class BehaviourState {
public:
    virtual ~BehaviourState() = default;
};

class BehaviourNode {
public:
    virtual ~BehaviourNode() = default;

    // One tick: the node's own step, then its reset when it has finished with either result.
    NodeStatus Behave(BehaviourState* creature);
    void Reset(BehaviourState* creature);

    bool starting = true;
    int ticks = 0;

protected:
    virtual NodeStatus OnBehave(BehaviourState* creature) = 0;
    virtual void OnReset(BehaviourState* creature) = 0;
};

using NodePtr = std::shared_ptr<BehaviourNode>;

class Composite : public BehaviourNode {
public:
    Composite(std::string name, std::vector<NodePtr> nodes)
        : children(std::move(nodes)), compositeName(std::move(name)) {}

    std::vector<NodePtr> children;
    // A label for whoever reads the tree; no rule uses it.
    std::string compositeName;

protected:
    void ResetChildren(BehaviourState* creature);

    size_t currentChild = 0;
};

// The first child that succeeds; fails once every child has failed.
class Selector : public Composite {
public:
    using Composite::Composite;

protected:
    NodeStatus OnBehave(BehaviourState* creature) override;
    void OnReset(BehaviourState* creature) override;
};

// Every child in order; fails at the first that fails. A sequence has at least one child.
class Sequence : public Composite {
public:
    using Composite::Composite;

protected:
    NodeStatus OnBehave(BehaviourState* creature) override;
    void OnReset(BehaviourState* creature) override;
};

class Decorator : public BehaviourNode {
public:
    explicit Decorator(NodePtr node) : child(std::move(node)) {}

    NodePtr child;

protected:
    void OnReset(BehaviourState*) override {}
};

// Ticks its child for ever: it always succeeds, and starts the child again once it has finished.
class Repeater : public Decorator {
public:
    using Decorator::Decorator;

protected:
    NodeStatus OnBehave(BehaviourState* creature) override;
};

class Inverter : public Decorator {
public:
    using Decorator::Decorator;

protected:
    NodeStatus OnBehave(BehaviourState* creature) override;
};

// Succeeds whatever its child answers, once the child no longer runs.
class Succeeder : public Decorator {
public:
    using Decorator::Decorator;

protected:
    NodeStatus OnBehave(BehaviourState* creature) override;
};

class Leaf : public BehaviourNode {
protected:
    void OnReset(BehaviourState*) override {}
};

}  // namespace corvane
