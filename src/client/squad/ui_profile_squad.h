// A cell that shows one character as a member of a squad: its icon, name, level, grade and the number of the squad
// that holds it, with the sort keys that the lists of such cells order by. Drawn from an owned character, or from a
// table row for a character the account need not own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/shared.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Image;
class Label;
class Widget;
struct ClientPcInfo;
struct Table_PC;

class UIProFileSquad : public Component {
public:
    static void Describe(Binder<UIProFileSquad>& b);

    Ref<Image> _texPCIcon;
    Ref<Label> _lblName, _lblSquadNumber, _lblLevel;
    Ref<Image> _sprGrade;

    void Start() override;

    void SetSquadInfo(Shared<ClientPcInfo> pcInfo);
    void SetSquadInfo(const Table_PC& row, uint8_t level, uint8_t grade, int32_t squadNumber);
    // The squad number again, and every widget below rebuilt.
    void Notifiy();

    int32_t GetRank() const;
    int32_t GetLevel() const;
    int32_t GetUse() const { return 0; }
    std::string GetName() const;
    uint32_t GetFavor() const;
    int32_t GetHp() const;
    float GetAtt() const;
    float GetDef() const;
    float GetApply() const;
    float GetEvade() const;
    float GetCri() const;
    float GetActivePoint() const;
    uint64_t GetGetTime() const;
    uint64_t GetPCID() const;
    std::string GetTableIndex() const;
    const Shared<ClientPcInfo>& GetPcInfo() const { return _pcInfo; }

private:
    void ShowSquadNumber();
    void CacheWidgets();

    std::vector<Ref<Widget>> _uiWidgets;
    Shared<ClientPcInfo> _pcInfo;
};

}  // namespace corvane
