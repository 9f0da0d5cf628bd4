/*
 * Implements how a tick travels down a tree and how statuses come back up. Behave wraps each
 * node's OnBehave and resets the node once it finishes, while composites keep currentChild between
 * ticks so that a running child is resumed. Resetting a composite resets its whole subtree.
 */
#include "client/battle/creatures/behaviour_tree.h"

namespace corvane {

NodeStatus BehaviourNode::Behave(BehaviourState* creature) {
    const NodeStatus result = OnBehave(creature);
    ++ticks;
    starting = false;
    if (result != NodeStatus::RUNNING) {
        starting = true;
        // Cleared before OnReset, which for a composite goes on into the children.
        ticks = 0;
        OnReset(creature);
    }
    return result;
}

void BehaviourNode::Reset(BehaviourState* creature) {
    starting = true;
    ticks = 0;
    OnReset(creature);
}

void Composite::ResetChildren(BehaviourState* creature) {
    currentChild = 0;
    for (const NodePtr& child : children) child->Reset(creature);
}

NodeStatus Selector::OnBehave(BehaviourState* creature) {
    while (currentChild < children.size()) {
        const NodeStatus result = children[currentChild]->Behave(creature);
        if (result == NodeStatus::SUCCESS) return NodeStatus::SUCCESS;
        // currentChild stays put, so the next tick resumes here and does not ask the failed
        // children again.
        if (result != NodeStatus::FAILURE) return NodeStatus::RUNNING;
        ++currentChild;
    }
    return NodeStatus::FAILURE;
}

void Selector::OnReset(BehaviourState* creature) {
    ResetChildren(creature);
}

NodeStatus Sequence::OnBehave(BehaviourState* creature) {
    while (currentChild < children.size()) {
        const NodeStatus result = children[currentChild]->Behave(creature);
        if (result == NodeStatus::FAILURE) return NodeStatus::FAILURE;
        if (result != NodeStatus::SUCCESS) return NodeStatus::RUNNING;
        ++currentChild;
    }
    // Reached when all children have succeeded, possibly within a single tick.
    return NodeStatus::SUCCESS;
}

void Sequence::OnReset(BehaviourState* creature) {
    ResetChildren(creature);
}

NodeStatus Repeater::OnBehave(BehaviourState* creature) {
    if (child->Behave(creature) != NodeStatus::RUNNING) {
        Reset(creature);
        child->Reset(creature);
    }
    // Hides the child's status: even a running child gives SUCCESS.
    return NodeStatus::SUCCESS;
}

NodeStatus Inverter::OnBehave(BehaviourState* creature) {
    switch (child->Behave(creature)) {
        case NodeStatus::FAILURE: return NodeStatus::SUCCESS;
        case NodeStatus::RUNNING: return NodeStatus::RUNNING;
        // Only SUCCESS is left here.
        default: return NodeStatus::FAILURE;
    }
}

NodeStatus Succeeder::OnBehave(BehaviourState* creature) {
    return child->Behave(creature) == NodeStatus::RUNNING ? NodeStatus::RUNNING : NodeStatus::SUCCESS;
}

}  // namespace corvane
