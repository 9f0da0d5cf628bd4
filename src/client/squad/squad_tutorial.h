// The squad and world screens' share of the tutorial: whether the squad-editing lesson's current step lets a cell be
// tapped, dragged, dropped on or filled, and the steps that the screens end and start at their fixed moments. Cells
// are the grid positions 0 to 8, as the requests name them.
#pragma once

#include "client/tables/model/enums.h"

namespace corvane::SquadTutorial {

// The current step belongs to the squad-editing lesson.
bool IsSquadEdit();
bool MayPick(int cell);
bool MayDrag(int cell);
bool MayDrop(int cell);
bool MayAdd(int cell);

// Starts the current step when it is of the group.
void Start(TUTORIAL_GUIDE_TYPE type);
// Ends the current step when it is of the group.
void End(TUTORIAL_GUIDE_TYPE type);
// Ends the step when it is of the group, then starts the next when that is of the group too.
void Advance(TUTORIAL_GUIDE_TYPE type);
// Closes the lesson's dialogue overlay, when it is open.
void UnloadOverlay();
// Enters the current step's battle on the battle connection, once its login has succeeded.
void EnterBattle();

}  // namespace corvane::SquadTutorial
