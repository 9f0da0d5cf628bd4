// What the story layer answers the app shell: whether a cutscene can be told, and the story told over a battle.
#pragma once

namespace corvane {

struct ShellHooks;

void InstallStoryHooks(ShellHooks& hooks);

}  // namespace corvane
