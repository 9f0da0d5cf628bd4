// A record shown by the reusable list: its place in the list, which the list writes before showing it, and the sort
// keys that the list orders compare. A record answers 0 or the empty text for a key that it lacks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace corvane {

class IReuseCellData {
public:
    virtual ~IReuseCellData() = default;

    virtual int32_t Index() const { return _index; }
    virtual void SetIndex(int32_t index) { _index = index; }

    virtual int32_t GetGrade() const { return 0; }
    virtual int32_t GetLevel() const { return 0; }
    virtual int32_t GetUse() const { return 0; }
    virtual std::string GetName() const { return {}; }
    virtual uint32_t GetFavor() const { return 0; }
    virtual int32_t GetHp() const { return 0; }
    virtual int32_t GetTargetType() const { return 0; }
    virtual float GetAtt() const { return 0; }
    virtual float GetDef() const { return 0; }
    virtual float GetApply() const { return 0; }
    virtual float GetEvade() const { return 0; }
    virtual float GetCri() const { return 0; }
    virtual float GetActivePoint() const { return 0; }
    virtual uint64_t GetGetTime() const { return 0; }
    virtual uint64_t GetPCID() const { return 0; }

private:
    int32_t _index = 0;
};

using ReuseCellRecord = std::shared_ptr<IReuseCellData>;

}  // namespace corvane
