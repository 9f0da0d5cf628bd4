/*
 * Runs the FIELDS and NAMED_ENUM macros and the checked access of Shared on small local types, so
 * that a change to the order, the names or the null check shows here.
 */
#include "platform/base/fields.h"

#include <gmock/gmock.h>

#include "platform/base/named_enum.h"
#include "platform/base/shared.h"

namespace corvane {
namespace {

struct Numbered {
    int Sequence = 7;
};
struct Sample : Numbered {
    int Second = 2;
    int First = 1;
    // The list runs against the order of declaration and ends with an inherited member, so the
    // list alone must decide the order of the visit.
    FIELDS(First, Second, Sequence)
};

// Next is given no value and so is 2; no enumerator is 0, which is why that value has an empty
// name below.
NAMED_ENUM(Status, int, Ok = 1, Next, Lost = -10);

TEST(Fields, AreVisitedInListOrderUnderTheirNames) {
    std::string seen;
    const Sample sample;
    ForEachField(sample, [&](std::string_view name, int value) { seen += fmt::format("{}={} ", name, value); });
    EXPECT_EQ(seen, "First=1 Second=2 Sequence=7 ");
}

TEST(NamedEnum, FollowsExplicitAndImplicitValues) {
    EXPECT_EQ(EnumName(Status::Next), "Next");
    EXPECT_EQ(ParseEnum<Status>("Lost"), Status::Lost);
    EXPECT_EQ(ParseEnum<Status>("lost"), std::nullopt);
    EXPECT_EQ(EnumName(Status{0}), "");
}

TEST(Shared, AnAbsentRecordIsACheckedError) {
    const Shared<Sample> none;
    EXPECT_THROW((void)none->First, CheckedError);
}

}  // namespace
}  // namespace corvane
