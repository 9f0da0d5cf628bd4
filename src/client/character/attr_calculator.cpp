/*
 * Unpacks the data store's Input into the argument lists of the wrapped calculator and passes the
 * core-link questions on to Common. It keeps only a reference to the calculator, which must
 * outlive it.
 */
#include "client/character/attr_calculator.h"

#include "client/rules/common.h"
#include "client/tables/model/rows.h"

namespace corvane {
namespace {

// Turns a null list into an empty one. The empty list is static, so the returned reference stays
// valid after the call.
template <class T>
const T& OrEmpty(const T* list) {
    static const T empty;
    return list ? *list : empty;
}

}  // namespace

// The lists may be null, but pcTable and paTable are dereferenced unchecked and must be set.
void ActorAttrCalculator::UpdateAttrPC(AttrGrid& grid, const Input& input) const {
    _calculator.UpdateAttrPC(grid, *input.pcTable, *input.paTable, input.grade, input.level, input.bonusCoreKeyString,
                             OrEmpty(input.equippedItemList), OrEmpty(input.coreSlotList), OrEmpty(input.enchantList),
                             input.bonusTable);
}

void ActorAttrCalculator::UpdateAttrBase(AttrGrid& grid, const Input& input) const {
    _calculator.UpdateAttrBase(grid, *input.pcTable, *input.paTable, input.grade, input.level, input.bonusTable);
}

void ActorAttrCalculator::UpdateAttrPCOnlyABS(AttrGrid& grid, const Input& input) const {
    _calculator.UpdateAttrPCOnlyABS(grid, *input.pcTable, *input.paTable, input.grade, input.level,
                                    input.bonusCoreKeyString, OrEmpty(input.equippedItemList),
                                    OrEmpty(input.coreSlotList), OrEmpty(input.enchantList), input.bonusTable);
}

std::vector<int32_t> ActorAttrCalculator::GetCoreValueState(const ClientPcInfo& pc) const {
    return Common::GetCoreValueState(pc);
}

// The cast drops any fraction, so 12.9 would become 12.
int32_t ActorAttrCalculator::GetTotalCoreValue(const ClientPcInfo& pc) const {
    return static_cast<int32_t>(Common::GetTotalCoreValue(pc));
}

float ActorAttrCalculator::GetFullLinkBonusValue(std::string_view fullLinkKey, CORE_LINK_BONUS kind) const {
    return Common::GetFullLinkBonusValue(fullLinkKey, kind);
}

}  // namespace corvane
