// One record of the reusable list: its place in the list, which the list writes before it shows the record, and the
// keys that the list orders compare. A record answers 0 or the empty text for a key that it lacks.
#pragma once

#include <cstdint>
#include <string>

namespace corvane {

class IReuseCellData {
public:
    virtual ~IReuseCellData() = default;

    virtual int32_t Index() const = 0;
    virtual void SetIndex(int32_t index) = 0;

    virtual int32_t GetGrade() const = 0;
    virtual int32_t GetLevel() const = 0;
    virtual int32_t GetUse() const = 0;
    virtual std::string GetName() const = 0;
    virtual uint32_t GetFavor() const = 0;
    virtual int32_t GetHp() const = 0;
    virtual int32_t GetTargetType() const = 0;
    virtual float GetAtt() const = 0;
    virtual float GetDef() const = 0;
    virtual float GetApply() const = 0;
    virtual float GetEvade() const = 0;
    virtual float GetCri() const = 0;
    virtual float GetActivePoint() const = 0;
    virtual uint64_t GetGetTime() const = 0;
    virtual uint64_t GetPCID() const = 0;
};

}  // namespace corvane
