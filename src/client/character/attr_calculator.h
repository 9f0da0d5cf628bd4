// Lends the attribute calculator and the core-link rules to the data store, which refills every owned character's
// grids through this interface.
#pragma once

#include "client/character/model/actor_attr.h"
#include "client/datastore/data_manager.h"

namespace corvane {

class ActorAttrCalculator final : public AttrCalculator {
public:
    explicit ActorAttrCalculator(const ActorAttr& calculator = AttrHandler::Instance()) : _calculator(calculator) {}

    void UpdateAttrPC(AttrGrid& grid, const Input& input) const override;
    void UpdateAttrBase(AttrGrid& grid, const Input& input) const override;
    void UpdateAttrPCOnlyABS(AttrGrid& grid, const Input& input) const override;
    std::vector<int32_t> GetCoreValueState(const ClientPcInfo& pc) const override;
    // Whole percentages, so the total is whole too.
    int32_t GetTotalCoreValue(const ClientPcInfo& pc) const override;
    float GetFullLinkBonusValue(std::string_view fullLinkKey, CORE_LINK_BONUS kind) const override;

private:
    const ActorAttr& _calculator;
};

}  // namespace corvane
