// A record shown by the reusable list: its place in the list, which the list writes before showing it, and the sort
// keys that the list orders compare. A record that no order sorts by a key keeps the key's default.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace corvane {

class IReuseCellData {
public:
    virtual ~IReuseCellData() = default;

    int Index = 0;

    virtual int GetGrade() const { return 0; }
    virtual int GetLevel() const { return 0; }
    virtual int GetUse() const { return 0; }
    virtual std::string GetName() const { return {}; }
    virtual uint32_t GetFavor() const { return 0; }
    virtual int GetHp() const { return 0; }
    virtual int GetTargetType() const { return 0; }
    virtual float GetAtt() const { return 0; }
    virtual float GetDef() const { return 0; }
    virtual float GetApply() const { return 0; }
    virtual float GetEvade() const { return 0; }
    virtual float GetCri() const { return 0; }
    virtual float GetActivePoint() const { return 0; }
    virtual uint64_t GetGetTime() const { return 0; }
    virtual uint64_t GetPCID() const { return 0; }
};

using ReuseCellRecord = std::shared_ptr<IReuseCellData>;

}  // namespace corvane
