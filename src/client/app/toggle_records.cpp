// The stored form of the list settings: one record in the remoting binary form, as a header, the library that
// holds the record classes, the class with its members' names, kinds and values, one array record per flag array and
// the end mark. The reader knows the two record shapes and nothing else, so stored text can never make it build
// anything but those records, nor read beyond what it was given.
#include <cstring>
#include <map>
#include <span>
#include <vector>

#include "client/app/toggle_manager.h"
#include "platform/base/digest.h"

namespace corvane {
namespace {

// Flags is an array of booleans, written first as a reference and later as a record of its own;
// Flag and Number are written in place.
enum class Kind { Flags, Flag, Number };

struct Member {
    std::string_view name;
    Kind kind;
    size_t length = 0;
};

struct Shape {
    std::string_view className;
    std::span<const Member> members;
};

// Order and spelling are part of the stored form: Read() compares the names in turn, so a renamed
// or moved member makes text stored earlier undecodable. EncodeToggle() and the decoders rely on
// the same order.
constexpr Member kCharMembers[] = {{"Grade", Kind::Flags, 4}, {"Type", Kind::Flags, 3}, {"Role", Kind::Flags, 3},
                                   {"Mat", Kind::Flag},       {"Sort", Kind::Number},   {"SortOrder", Kind::Number}};
constexpr Member kItemMembers[] = {{"Grade", Kind::Flags, 4}, {"Type", Kind::Flags, 3}, {"Mat", Kind::Flag},
                                   {"PCLimit", Kind::Flag},   {"Sort", Kind::Number},   {"SortOrder", Kind::Number}};
constexpr Shape kCharShape{"CharToggleInfo", kCharMembers};
constexpr Shape kItemShape{"ItemToggleInfo", kItemMembers};

// Written but not compared on reading, so text that names another library or version still
// decodes.
constexpr std::string_view kLibraryName = "Corvane.Client, Version=1.0.0.0";

// Record kinds, member kinds and primitive kinds of the format.
constexpr uint8_t kHeaderRecord = 0;
constexpr uint8_t kClassWithMembersAndTypes = 5;
constexpr uint8_t kMemberReference = 9;
constexpr uint8_t kMessageEnd = 11;
constexpr uint8_t kLibraryRecord = 12;
constexpr uint8_t kArraySinglePrimitive = 15;
constexpr uint8_t kPrimitiveMember = 0;
constexpr uint8_t kPrimitiveArrayMember = 7;
constexpr uint8_t kBoolean = 1;
constexpr uint8_t kInt32 = 8;
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr size_t kLongestName = 512;

// One member's value, whichever its kind.
struct Value {
    // Only the field that fits the member's kind is filled; the others keep their defaults and are
    // not written.
    std::vector<bool> flags;
    bool flag = false;
    int32_t number = 0;
};
using Values = std::vector<Value>;

class Writer {
public:
    void Byte(uint8_t value) { _bytes.push_back(static_cast<char>(value)); }
    // Lowest byte first: 258 is written as 2, 1, 0, 0 and -1 as four bytes of 255.
    void Int(int32_t value) {
        for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
    }
    // Puts the length in front, seven bits to a byte from the lowest, with the top bit set while
    // more follow. A length of 14 is the single byte 14; 200 becomes 0xC8, 0x01. The loop tests at
    // its end so that an empty text still writes a length byte of 0.
    void Text(std::string_view text) {
        size_t length = text.size();
        do {
            const auto low = static_cast<uint8_t>(length & 0x7F);
            length >>= 7;
            Byte(length ? low | 0x80 : low);
        } while (length);
        _bytes.append(text);
    }
    std::string Take() { return std::move(_bytes); }

private:
    std::string _bytes;
};

uint8_t PrimitiveOf(const Member& member) {
    return member.kind == Kind::Number ? kInt32 : kBoolean;
}

// `values` must hold one entry per member of the shape, in the same order, since the two are
// matched by index.
std::string Encode(const Shape& shape, const Values& values) {
    Writer out;
    out.Byte(kHeaderRecord);
    for (int32_t field : {kRootId, -1, 1, 0}) out.Int(field);
    out.Byte(kLibraryRecord);
    out.Int(kLibraryId);
    out.Text(kLibraryName);
    out.Byte(kClassWithMembersAndTypes);
    out.Int(kRootId);
    out.Text(shape.className);
    out.Int(static_cast<int32_t>(shape.members.size()));
    for (const Member& member : shape.members) out.Text(member.name);
    for (const Member& member : shape.members) {
        out.Byte(member.kind == Kind::Flags ? kPrimitiveArrayMember : kPrimitiveMember);
    }
    for (const Member& member : shape.members) out.Byte(PrimitiveOf(member));
    out.Int(kLibraryId);
    // Array ids start after the library's id, 2, so the character record refers to Grade, Type and
    // Role as 3, 4 and 5. The second loop below counts from the same start over the same members,
    // which is what makes each reference meet its array.
    int32_t nextArrayId = kLibraryId + 1;
    for (size_t i = 0; i < shape.members.size(); ++i) {
        switch (shape.members[i].kind) {
            case Kind::Flags:
                out.Byte(kMemberReference);
                out.Int(nextArrayId++);
                break;
            case Kind::Flag: out.Byte(values[i].flag ? 1 : 0); break;
            case Kind::Number: out.Int(values[i].number); break;
        }
    }
    int32_t arrayId = kLibraryId + 1;
    for (size_t i = 0; i < shape.members.size(); ++i) {
        if (shape.members[i].kind != Kind::Flags) continue;
        out.Byte(kArraySinglePrimitive);
        out.Int(arrayId++);
        out.Int(static_cast<int32_t>(values[i].flags.size()));
        out.Byte(kBoolean);
        for (bool flag : values[i].flags) out.Byte(flag ? 1 : 0);
    }
    out.Byte(kMessageEnd);
    return ToBase64(out.Take());
}

struct Malformed {};

// Takes bytes off the front, and gives up at the first that does not fit.
class Reader {
public:
    explicit Reader(std::string_view bytes) : _rest(bytes) {}

    // The other reads all come through here, so this one size check covers them. The returned view
    // points into the caller's bytes and must not outlive them.
    std::string_view Take(size_t count) {
        if (count > _rest.size()) throw Malformed();
        const std::string_view taken = _rest.substr(0, count);
        _rest.remove_prefix(count);
        return taken;
    }
    uint8_t Byte() { return static_cast<uint8_t>(Take(1)[0]); }
    int32_t Int() {
        uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) value |= static_cast<uint32_t>(Byte()) << shift;
        return static_cast<int32_t>(value);
    }
    // Only 0 and 1 count as flags; a byte such as 2 makes the whole record malformed.
    bool Flag() {
        const uint8_t value = Byte();
        if (value > 1) throw Malformed();
        return value == 1;
    }
    std::string_view Text() {
        size_t length = 0;
        for (int shift = 0;; shift += 7) {
            // Allows five length bytes, at shifts 0, 7, 14, 21 and 28, so a long run of
            // continuation bits cannot push the shift past the width of the type.
            if (shift > 28) throw Malformed();
            const uint8_t part = Byte();
            length |= static_cast<size_t>(part & 0x7F) << shift;
            if (!(part & 0x80)) break;
        }
        if (length > kLongestName) throw Malformed();
        return Take(length);
    }
    void Expect(uint8_t value) {
        if (Byte() != value) throw Malformed();
    }
    void ExpectInt(int32_t value) {
        if (Int() != value) throw Malformed();
    }
    void ExpectText(std::string_view text) {
        if (Text() != text) throw Malformed();
    }
    bool AtEnd() const { return _rest.empty(); }

private:
    std::string_view _rest;
};

// Follows the order of Encode() and throws Malformed at the first difference. The ids may be any
// numbers, as long as the later uses of the root's and the library's agree with the first.
Values Read(const Shape& shape, std::string_view bytes) {
    Reader in(bytes);
    in.Expect(kHeaderRecord);
    const int32_t rootId = in.Int();
    in.ExpectInt(-1);
    in.ExpectInt(1);
    in.ExpectInt(0);
    in.Expect(kLibraryRecord);
    const int32_t libraryId = in.Int();
    in.Text();
    in.Expect(kClassWithMembersAndTypes);
    in.ExpectInt(rootId);
    in.ExpectText(shape.className);
    in.ExpectInt(static_cast<int32_t>(shape.members.size()));
    for (const Member& member : shape.members) in.ExpectText(member.name);
    for (const Member& member : shape.members) {
        in.Expect(member.kind == Kind::Flags ? kPrimitiveArrayMember : kPrimitiveMember);
    }
    for (const Member& member : shape.members) in.Expect(PrimitiveOf(member));
    in.ExpectInt(libraryId);

    Values values(shape.members.size());
    std::map<int32_t, size_t> arrayMember;  // by the id that the class's reference names
    for (size_t i = 0; i < shape.members.size(); ++i) {
        switch (shape.members[i].kind) {
            case Kind::Flags: {
                in.Expect(kMemberReference);
                const int32_t id = in.Int();
                // Two members naming one id, or an array claiming the root's id, would leave it
                // unclear where the flags belong.
                if (id == rootId || !arrayMember.emplace(id, i).second) throw Malformed();
                break;
            }
            case Kind::Flag: values[i].flag = in.Flag(); break;
            case Kind::Number: values[i].number = in.Int(); break;
        }
    }
    // The arrays may come in any order, as each finds its member by id. Erasing the entry
    // afterwards means that a repeated array is refused and that the loop ends once every
    // reference has been met.
    while (!arrayMember.empty()) {
        in.Expect(kArraySinglePrimitive);
        const auto found = arrayMember.find(in.Int());
        if (found == arrayMember.end()) throw Malformed();
        const Member& member = shape.members[found->second];
        // The stored count must equal the shape's, 4 or 3, which is what lets FlagsOf() copy
        // without checking bounds.
        in.ExpectInt(static_cast<int32_t>(member.length));
        in.Expect(kBoolean);
        for (size_t n = 0; n < member.length; ++n) values[found->second].flags.push_back(in.Flag());
        arrayMember.erase(found);
    }
    in.Expect(kMessageEnd);
    if (!in.AtEnd()) throw Malformed();
    return values;
}

std::optional<Values> Decode(const Shape& shape, std::string_view text) {
    // `bytes` has to stay alive through Read(), whose Reader only views it; the returned values
    // own their data.
    const std::optional<std::string> bytes = FromBase64(text);
    if (!bytes) return std::nullopt;
    try {
        return Read(shape, *bytes);
    } catch (const Malformed&) {
        return std::nullopt;
    }
}

template <size_t N>
Value FlagsValue(const std::array<bool, N>& flags) {
    return {.flags = std::vector<bool>(flags.begin(), flags.end())};
}

template <size_t N>
std::array<bool, N> FlagsOf(const Value& value) {
    std::array<bool, N> flags{};
    std::copy(value.flags.begin(), value.flags.end(), flags.begin());
    return flags;
}

// Members 4 and 5 are Sort and SortOrder in both shapes.
bool HasUsableSort(const Values& values) {
    // Both shapes have six members, so index 4 exists in anything Read() returned. A negative Sort
    // rejects the whole record, while 0 is accepted.
    return values[4].number >= 0;
}

}  // namespace

std::string EncodeToggle(const CharToggleInfo& info) {
    return Encode(kCharShape, {FlagsValue(info.Grade),
                               FlagsValue(info.Type),
                               FlagsValue(info.Role),
                               {.flag = info.Mat},
                               {.number = info.Sort},
                               {.number = info.SortOrder}});
}

std::string EncodeToggle(const ItemToggleInfo& info) {
    return Encode(kItemShape, {FlagsValue(info.Grade),
                               FlagsValue(info.Type),
                               {.flag = info.Mat},
                               {.flag = info.PCLimit},
                               {.number = info.Sort},
                               {.number = info.SortOrder}});
}

std::optional<CharToggleInfo> DecodeCharToggle(std::string_view text) {
    const std::optional<Values> values = Decode(kCharShape, text);
    if (!values || !HasUsableSort(*values)) return std::nullopt;
    const Values& v = *values;
    // Filled by position: the indexes follow the shape's members and the arguments follow the
    // struct's fields, so a change to one order needs the same change in the other.
    return CharToggleInfo{FlagsOf<4>(v[0]), FlagsOf<3>(v[1]), FlagsOf<3>(v[2]), v[3].flag, v[4].number, v[5].number};
}

std::optional<ItemToggleInfo> DecodeItemToggle(std::string_view text) {
    const std::optional<Values> values = Decode(kItemShape, text);
    if (!values || !HasUsableSort(*values)) return std::nullopt;
    const Values& v = *values;
    // Here index 2 is Mat and 3 is PCLimit, where the character record has Role and Mat.
    return ItemToggleInfo{FlagsOf<4>(v[0]), FlagsOf<3>(v[1]), v[2].flag, v[3].flag, v[4].number, v[5].number};
}

}  // namespace corvane
