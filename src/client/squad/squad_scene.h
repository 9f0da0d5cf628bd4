// The scene's own overlay and boxes as the squad screens use them: the wait overlay while a request is out, and a
// plain box with an OK button, both held by whichever scene is loaded.
#pragma once

#include <cstdint>
#include <string>

namespace corvane {

void ShowSceneWait(bool show);
// Opens the character picker for a squad edit, on the back key's stack: to fill `cell` of the current squad, in place
// of `replaced` (0 for a free cell).
void OpenSquadPicker(uint64_t replaced, uint8_t cell);
// The same in place of a member, whose cell is its place in the current squad (255 when it is not in it).
void OpenSquadPickerInPlaceOf(uint64_t pcId);
// A box with one OK button; with a title when one is given.
void ShowSceneOk(const std::string& text, const std::string& title = {});

}  // namespace corvane
