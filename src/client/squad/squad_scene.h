// The scene's own overlay and boxes as the squad screens use them: the wait overlay while a request is out, and a
// plain box with an OK button, both held by whichever scene is loaded.
#pragma once

#include <string>

namespace corvane {

void ShowSceneWait(bool show);
// A box with one OK button; with a title when one is given.
void ShowSceneOk(const std::string& text, const std::string& title = {});

}  // namespace corvane
