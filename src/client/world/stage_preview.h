// What a stage asks and gives, as the world map's detail panel and the sortie screen both show it: its missions with
// the ones won marked, its victory and defeat lines, and the pictures of the characters and items it may give.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/object.h"

namespace corvane {

class Image;
class Label;
struct Table_MapStage;

namespace StagePreview {

// The mission lines of the stage: the texts of the missions whose rows exist close up, while each line's star is
// the record's flag of the mission at that line's place.
void ShowMissions(const Table_MapStage& stage, const std::vector<Ref<Label>>& lines,
                  const std::vector<Ref<Object>>& wonMarks);
// The stage's victory or defeat lines, those of "0" left out, one to a line.
std::string Conditions(const std::string& first, const std::string& second, const std::string& third);
// The reward view's characters, then its items, on as many icons as there are; the rest are hidden.
void ShowRewards(const std::string& stageKey, const std::vector<Ref<Image>>& characters,
                 const std::vector<Ref<Image>>& items);
// One icon: the character's or item's picture (a material's too) and its name for a touch held on it; a key without a
// row shows the plain crate.
void ShowReward(const Ref<Image>& icon, const std::string& key);

}  // namespace StagePreview
}  // namespace corvane
