// The attribute calculator: turns ability rows, equipment, cores, the full-link choice, promotion and stat enchantments
// into the numbers that screens show for a character, monster or summon. It writes into a grid that its caller owns and
// keeps nothing between calls; the battle server decides every outcome, so these numbers are for display only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "client/inventory/model/equipped_item_mok.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/rows_fwd.h"
#include "platform/base/named_enum.h"
#include "platform/base/shared.h"

namespace corvane {

class GameTables;
struct PCEquipSlotInfo;
struct PCEnchantAttrInfo;

// The rows of an attribute grid: absolute values, and rates or bonus fractions.
NAMED_ENUM(VALUE_TYPE, int32_t, ABS, RATE);

inline constexpr int kAttrColumns = 16;
// Indexed [VALUE_TYPE][ACTOR_ATTR_TYPE]. Rate attributes live in the RATE row only; every other attribute keeps its
// value in ABS and a bonus fraction (0.05 for 5 %) in RATE.
using AttrGrid = std::array<std::array<float, kAttrColumns>, 2>;

inline float& Cell(AttrGrid& grid, VALUE_TYPE row, ACTOR_ATTR_TYPE column) {
    return grid[static_cast<int>(row)][static_cast<int>(column)];
}
inline float Cell(const AttrGrid& grid, VALUE_TYPE row, ACTOR_ATTR_TYPE column) {
    return grid[static_cast<int>(row)][static_cast<int>(column)];
}

class ActorAttr {
public:
    static constexpr int ATTR_VERSION = 1;

    virtual ~ActorAttr() = default;

    virtual Shared<Table_BuffEffect> GetBuffEffectTable(std::string_view key) const = 0;

    // Everything, each absolute value finally scaled by its bonus fraction.
    void UpdateAttrPC(AttrGrid& grid, const Table_PC& pc, const ActorAbility& ability, int grade, int level,
                      std::string_view fullLinkBonusKey, const std::vector<EquippedItemMok>& items,
                      const Records<PCEquipSlotInfo>& slots, const Records<PCEnchantAttrInfo>& enchants,
                      const Shared<Table_PCPromotionBonus>& promotion) const;
    // The same, left unscaled.
    void UpdateAttrPCOnlyABS(AttrGrid& grid, const Table_PC& pc, const ActorAbility& ability, int grade, int level,
                             std::string_view fullLinkBonusKey, const std::vector<EquippedItemMok>& items,
                             const Records<PCEquipSlotInfo>& slots, const Records<PCEnchantAttrInfo>& enchants,
                             const Shared<Table_PCPromotionBonus>& promotion) const;
    // Level and promotion alone, scaled.
    void UpdateAttrBase(AttrGrid& grid, const Table_PC& pc, const ActorAbility& ability, int grade, int level,
                        const Shared<Table_PCPromotionBonus>& promotion) const;
    // The start grade takes no part: monsters and summons grow by level alone.
    void UpdateAttrMonster(AttrGrid& grid, const Table_MonsterAbility& ability, int startGrade, int level) const;
    void UpdateAttrSummon(AttrGrid& grid, const Table_SummonAbility& ability, int startGrade, int level) const;

    static void InitAttrAll(AttrGrid& grid);
    static bool IsRateValue(ACTOR_ATTR_TYPE type);
    static bool IsRateValue(int type) { return IsRateValue(static_cast<ACTOR_ATTR_TYPE>(type)); }

    // The values of an equipment level as stored: rates stay fractions. Levels outside 0 to 10 have none.
    static int GetEquippedItemAttrValueCount(const Table_ItemEquip& equip, int enchantLevel);
    static double GetEquippedItemAttrValue(const Table_ItemEquip& equip, int enchantLevel, int index);

    static void UpdateEquippedItemAttrPC(AttrGrid& grid, const EquippedItemMok& item);
    // The key takes no part; it is there for the callers that pass their full-link choice.
    void UpdateEquippedCorePC(AttrGrid& grid, const Table_PC& owner, const PCEquipSlotInfo& slot,
                              std::string_view unusedKey = {}) const;
    // Without a core row the bonus counts in full, as the full-link bonus does.
    void UpdateEquippedCorePC_Sub(AttrGrid& grid, std::string_view bonusKey, const Table_PC& owner,
                                  const Table_PC* core) const;
    static void UpdateEnchantAttr(AttrGrid& grid, const PCEnchantAttrInfo& enchant);
    void UpdateEquippedItemBuffAttrPC(AttrGrid& grid, const EquippedItemMok& item) const;
    static void UpdateEquippedItemBuffAttrPC_Sub(AttrGrid& grid, BUFFEFFECT_TYPE type, float value);

    static ACTOR_ATTR_TYPE Convert_BuffEffectType_To_ActorAttrType(BUFFEFFECT_TYPE type);
    static ACTOR_ATTR_TYPE Convert_CoreLinkBonusType_To_ActorAttrType(CORE_LINK_BONUS type);

    // The share of a link bonus that a core gives its owner: 1 for the owner's own kind or a core unit, else a base by
    // the core's start grade, counted once more for a shared role and again for a shared class, at most 1.
    static float CoreShare(const Table_PC& owner, const Table_PC& core);

protected:
    explicit ActorAttr(const GameTables* tables) : _tables(tables) {}
    // Fails while no tables are bound.
    const GameTables& Tables() const;
    void BindTables(const GameTables& tables) { _tables = &tables; }
    void ForgetTables(const GameTables& tables) {
        if (_tables == &tables) _tables = nullptr;
    }

private:
    // One bonus of a link row, resolved: where it goes and its value at a full share.
    struct LinkBonus {
        VALUE_TYPE row;
        ACTOR_ATTR_TYPE attribute;
        float value;
    };
    // None for a missing row or a bonus that is no stat.
    std::optional<LinkBonus> ReadLinkBonus(std::string_view bonusKey) const;
    std::vector<LinkBonus> LinkBonuses(const Table_CoreLink& link) const;
    void AddCore(AttrGrid& grid, const Table_PC& owner, const PCEquipSlotInfo& slot,
                 const std::vector<LinkBonus>& bonuses) const;
    void AddEverything(AttrGrid& grid, const Table_PC& pc, const ActorAbility& ability, int grade, int level,
                       std::string_view fullLinkBonusKey, const std::vector<EquippedItemMok>& items,
                       const Records<PCEquipSlotInfo>& slots, const Records<PCEnchantAttrInfo>& enchants,
                       const Shared<Table_PCPromotionBonus>& promotion) const;
    static void SetBase(AttrGrid& grid, const ActorAbility& ability, int level);
    static void AddPromotion(AttrGrid& grid, const Table_PC& pc, int grade,
                             const Shared<Table_PCPromotionBonus>& promotion);
    static void ApplyBonusFractions(AttrGrid& grid);

    const GameTables* _tables = nullptr;
};

// The calculator that every caller shares, reading the game tables that it was bound to.
class AttrHandler final : public ActorAttr {
public:
    explicit AttrHandler(const GameTables& tables) : ActorAttr(&tables) {}

    Shared<Table_BuffEffect> GetBuffEffectTable(std::string_view key) const override;

    // Made on first use and kept for the whole run. The owner of the game tables binds them before the first update.
    static const AttrHandler& Instance();
    static void Bind(const GameTables& tables);
    // Lets go of the tables when they are the bound ones, as their owner goes.
    static void Forget(const GameTables& tables);

private:
    AttrHandler() : ActorAttr(nullptr) {}
    static AttrHandler& Mutable();
};

}  // namespace corvane
