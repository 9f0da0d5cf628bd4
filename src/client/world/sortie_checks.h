// The checks that refuse a sortie or an exploration with their message: a full roster or inventory, and resources
// short of a cost. Each returns true when it refused, after showing its box on the given screen.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/core/callback.h"

namespace corvane {

class Panel_Base;

namespace SortieChecks {

bool IsCheckPcInven(Panel_Base& panel, const std::string& title);
bool IsCheckItemInven(Panel_Base& panel, const std::string& title);
bool IsCheckEtcItemInven(Panel_Base& panel, const std::string& title);
// While battles repeat by themselves, a full inventory stops the repeat with one OK box.
bool IsCheckPcInvenRepeatAuto(Panel_Base& panel);
bool IsCheckItemInvenRepeatAuto(Panel_Base& panel);
bool IsCheckEtcItemInvenRepeatAuto(Panel_Base& panel);
// The amounts are what is needed, 0 or more; the box names each resource that is short. Its yes would open the
// shop on resources, and `afterShop` runs when the shop closes.
bool IsCheckNeedResource(Panel_Base& panel, int32_t metal, int32_t nutrient, int32_t power, Callback<> afterShop);
bool IsCheckNeedResourceRepeatAuto(Panel_Base& panel, int32_t metal, int32_t nutrient, int32_t power);
// Whether the player holds every amount that is 0 or more.
bool HoldsResources(int64_t metal, int64_t nutrient, int64_t power);

}  // namespace SortieChecks
}  // namespace corvane
