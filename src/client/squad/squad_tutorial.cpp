/*
 * Passes each question and step change of the squad and world screens on to the one
 * TutorialManager. This layer keeps no state, so an answer holds only for the moment of the call.
 */
#include "client/squad/squad_tutorial.h"

#include "client/app/tutorial_manager.h"

namespace corvane::SquadTutorial {
namespace {

TutorialManager& Manager() {
    return *TutorialManager::Instance();
}

}  // namespace

bool IsSquadEdit() {
    return Manager().IsTutorial(TUTORIAL_GUIDE_TYPE::SQUAD_EDIT);
}

bool MayPick(int cell) {
    return Manager().IsSquadEditEnablePick(cell);
}

bool MayDrag(int cell) {
    return Manager().IsSquadEditEnableDrag(cell);
}

bool MayDrop(int cell) {
    return Manager().IsSquadEditEnableDragEnd(cell);
}

bool MayAdd(int cell) {
    return Manager().IsSquadEditEanbleAddChar(cell);
}

void Start(TUTORIAL_GUIDE_TYPE type) {
    Manager().CheckStartTutorial(type);
}

void End(TUTORIAL_GUIDE_TYPE type) {
    Manager().CheckEndTutorial(type);
}

void Advance(TUTORIAL_GUIDE_TYPE type) {
    // The end comes first, so that the start looks at whichever step the manager holds after it.
    End(type);
    Start(type);
}

void UnloadOverlay() {
    Manager().UnLoadSceneTutorial();
}

void EnterBattle() {
    Manager().SetTutorialBattle();
}

}  // namespace corvane::SquadTutorial
