// The small rules of the character details screen: which squad member an arrow steps to, the step of favour a
// character has reached, and how full a gauge is drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace corvane::character {

// The character an arrow steps to from `current` through the squad's slots (0 for an empty slot): one slot back
// (direction -1) or forward (1), wrapping at both ends and passing over empty slots. From a character outside the
// squad, left starts at the last slot and right at the first. None when the squad holds nobody.
std::optional<uint64_t> StepSquadMember(const std::vector<uint64_t>& slots, uint64_t current, int direction);

// The text key of the favour step that the shown favour (0 to 100) has reached: wary, friendly, trusting, devoted.
int FavourStepText(uint32_t shownFavour);

// The share of a gauge, 0 to 1; a requirement of 0 (at the cap, or without a table row) draws it full.
float GaugeFill(double value, double need);

}  // namespace corvane::character
