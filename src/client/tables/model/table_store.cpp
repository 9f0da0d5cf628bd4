// "data.bin" is a signature, then for each table its name, its list of columns, its row count and its rows' columns in
// order. Numbers are little-endian; a text or list is its 32-bit length and its elements. The client tables are not
// stored: they follow from the rows.
#include "client/tables/model/table_store.h"

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstring>

#include "client/tables/model/rows.h"

namespace corvane {
namespace {

// Write and Read copy the bytes of a number without swapping them, so the format is little-endian
// only where memory is.
static_assert(std::endian::native == std::endian::little, "numbers are copied as they lie in memory");

// Written like any other text, so the store opens with sixteen bytes: the length 12 in four, then
// the twelve letters.
constexpr std::string_view kSignature = "CorvaneTable";
// No column, and no element of a list, takes fewer bytes.
constexpr size_t kSmallestValue = sizeof(uint32_t);

template <class T>
concept Number = std::is_arithmetic_v<T>;

// The column operations stay out of line: there are over a thousand columns.
class StoreWriter {
public:
    template <Number T>
    [[gnu::noinline]] void Write(T number) {
        _bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
    }
    [[gnu::noinline]] void Write(std::string_view text) {
        WriteCount(text.size());
        _bytes += text;
    }
    // The elements go through the overload for their own type: numbers lie bare, while each text
    // brings its own length.
    template <class T>
    [[gnu::noinline]] void Write(const std::vector<T>& list) {
        WriteCount(list.size());
        for (const T& element : list) Write(element);
    }
    // The cast fixes the stored width. A size_t passed on as it is would take eight bytes on a
    // 64-bit build, while ReadCount takes four.
    void WriteCount(size_t count) { Write(static_cast<uint32_t>(count)); }

    // Moves the bytes out, so it must be the last call on a writer.
    std::string Take() { return std::move(_bytes); }

private:
    std::string _bytes;
};

// Walks a view that shrinks from the front and copies nothing up front, so the bytes given to it
// must outlive it.
class StoreReader {
public:
    explicit StoreReader(std::string_view bytes) : _rest(bytes) {}

    template <Number T>
    void Read(T& number) {
        if (_rest.size() < sizeof number) FailCutShort();
        std::memcpy(&number, _rest.data(), sizeof number);
        _rest.remove_prefix(sizeof number);
    }
    [[gnu::noinline]] void Read(std::string& text) {
        // An empty stored text leaves the target untouched. That suits the new rows of ReadRow; a
        // row read into twice would keep its old text.
        if (const std::string_view stored = ReadText(); !stored.empty()) text = stored;
    }
    template <class T>
    [[gnu::noinline]] void Read(std::vector<T>& list) {
        list.resize(ReadCount(kSmallestValue));
        for (T& element : list) Read(element);
    }

    // A count that the bytes left cannot hold fails before anything is allocated for it.
    size_t ReadCount(size_t smallestElement) {
        uint32_t count = 0;
        Read(count);
        // With 39 bytes left, nine elements of at least four bytes pass and ten fail. Passing only
        // bounds the allocation; each element still checks its own length as it is read.
        if (count * smallestElement > _rest.size()) FailCutShort();
        return count;
    }
    std::string_view ReadText() {
        const size_t length = ReadCount(1);
        const std::string_view text = _rest.substr(0, length);
        _rest.remove_prefix(length);
        return text;
    }
    bool AtEnd() const { return _rest.empty(); }

private:
    [[noreturn]] static void FailCutShort() { Fail("the table store is cut short"); }

    std::string_view _rest;
};

template <class Row>
void WriteTable(StoreWriter& writer, std::string_view name, const DataTable<Row>& table) {
    writer.Write(name);
    writer.Write(Row::kFieldList);
    writer.WriteCount(table.size());
    for (const Shared<Row>& row : table) {
        row->VisitFields([&](const auto&... columns) { (writer.Write(columns), ...); });
    }
}

template <class Row>
Shared<Row> ReadRow(StoreReader& reader) {
    Shared<Row> row = MakeShared<Row>();
    // The comma fold runs from left to right, which keeps the reads in stored order. As arguments
    // of one call they would have no fixed order.
    row->VisitFields([&](auto&... columns) { (reader.Read(columns), ...); });
    return row;
}

template <class Row>
void ReadTable(StoreReader& reader, std::string_view name, DataTable<Row>& table, CorvaneTable& store) {
    // Both texts are consumed in the order WriteTable wrote them, the name first.
    Require(reader.ReadText() == name && reader.ReadText() == Row::kFieldList,
            "the table store lacks {} as this version knows it", name);
    // For chapters, with nine columns, each row counts as at least 36 bytes.
    const size_t count = reader.ReadCount(kFieldCount<Row> * kSmallestValue);
    table.Reserve(count);
    for (size_t i = 0; i < count; ++i) store.AddRow(table, ReadRow<typename StoredRow<Row>::Type>(reader));
}

}  // namespace

// Both tables share the one row, so a change through either shows in both. The descriptions are
// made once the columns are read, as AddRow is given a finished row.
void CorvaneTable::AddBuff(const Shared<Table_BuffEffect_Client>& buff) {
    _TableManager._Table_BuffEffect.Add(buff);
    buff->InitBuffDesc();
    _Table_BuffEffect_Client.Add(buff);
}

void CorvaneTable::AddStory(const Shared<Table_PCStory>& story) {
    _TableManager._Table_PCStory.Add(story);
    auto file = std::ranges::find(_Table_PCStory_Client, story->StoryFileCategoryNo, &StoryFile::CategoryNo);
    // Inserting may move the files, so the old iterator is replaced by the one insert returns.
    if (file == _Table_PCStory_Client.end()) file = _Table_PCStory_Client.insert(file, {story->StoryFileCategoryNo});
    file->Stories.push_back(story);
}

std::string CorvaneTable::Encode() const {
    StoreWriter writer;
    writer.Write(kSignature);
    ForEachField(_TableManager, [&](std::string_view name, const auto& table) { WriteTable(writer, name, table); });
    return writer.Take();
}

Shared<CorvaneTable> CorvaneTable::Decode(std::string_view bytes) {
    StoreReader reader(bytes);
    Require(reader.ReadText() == kSignature, "this is not a table store");
    Shared<CorvaneTable> store = MakeShared<CorvaneTable>();
    // Visits the tables in the order Encode wrote them, so moving a table in FIELDS makes older
    // stores fail on its name.
    ForEachField(store->_TableManager,
                 [&](std::string_view name, auto& table) { ReadTable(reader, name, table, *store); });
    Require(reader.AtEnd(), "the table store goes on after its last table");
    return store;
}

}  // namespace corvane
