/*
 * Fills the table stores from JSON, either from a folder of source files or from one document
 * holding many tables, and writes some tables back out as JSON. Both ways in end at RowLoader,
 * which expands generators, checks the columns, maps each row to its type and, for the root store,
 * translates it. Tables are matched to sources by walking the fields of a table manager and
 * comparing field names without their first character, so "_Table_PC" takes "Table_PC". Order
 * matters: a text is translated through the localization rows present at that moment, so these
 * have to be loaded before the tables that use them.
 */
#include "tools/tables/store_builder.h"

#include <algorithm>
#include <map>
#include <span>
#include <vector>

#include "client/tables/model/rows.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "tools/tables/row_generator.h"

namespace corvane {
namespace {

constexpr std::string_view kLocalization = "Table_Localization";

// The columns that hold a text key in the source and the translated text in the store, and those of them in which
// "&n" becomes a line break.
struct TranslatedColumns {
    std::vector<std::string_view> Translated;
    // Has an effect only for columns that are in Translated as well, since Translate() passes over
    // all others.
    std::vector<std::string_view> LineBreaks;
};

// Tables that are not listed here are stored with their texts as written; Table_Localization
// itself is one of them. A column listed as translated becomes mandatory in the source, save for
// the exception in MayBeLeftOut().
const std::map<std::string_view, TranslatedColumns>& Translations() {
    static const std::map<std::string_view, TranslatedColumns> kTables = {
        {"Table_ItemConsumable", {{"DropDesc", "ItemDesc", "ItemName"}, {"ItemDesc"}}},
        {"Table_ItemEquip", {{"ItemDesc", "ItemDesc_Detail", "ItemName"}, {"ItemDesc", "ItemDesc_Detail"}}},
        {"Table_MapChapter", {{"ChapterName", "ChapterString"}, {}}},
        {"Table_MapStage",
         {{"StageName", "StageDesc", "VictoryDesc1", "VictoryDesc2", "VictoryDesc3", "DefeatDesc1", "DefeatDesc2",
           "DefeatDesc3"},
          {}}},
        {"Table_PC", {{"Name", "DialogJoin"}, {}}},
        {"Table_Monster", {{"Name", "Mob_Info"}, {"Mob_Info"}}},
        {"Table_Skill", {{"SkillName", "SkillDescriptionSimple", "SimpleDescChange_Wait", "DescChange_Wait"}, {}}},
        {"Table_Grid", {{"GridName"}, {}}},
        {"Table_BuffEffect",
         {{"Name", "BuffEffectType1_Desc", "BuffEffectType2_Desc", "BuffEffectType3_Desc", "BuffEffectType4_Desc",
           "BuffEffectType5_Desc"},
          {}}},
        {"Table_PCStory",
         {{"StartStoryDialog", "EndStoryDialog", "DgStartTriggerString1", "DgStartTriggerString2",
           "DgStartTriggerString3", "StoryFileName", "StoryFileDesc"},
          {}}},
        {"Table_MissionObject", {{"Mission_ObjectString"}, {}}},
        {"Table_Summon", {{"Name"}, {}}},
        {"Table_CharCollection", {{"Char_Name", "Char_Desc"}, {"Char_Desc"}}},
        {"Table_TroopCategory", {{"Squad_Name", "Squad_Desc"}, {}}},
        {"Table_Quest", {{"QuestTitle", "QuestDesc"}, {}}},
        {"Table_DailyStage",
         {{"Daily_MainName", "Daily_MainDesc", "DailySubName_1", "DailySubName_2", "DailySubName_3", "DailySubName_4",
           "DailySubDesc_1", "DailySubDesc_2", "DailySubDesc_3", "DailySubDesc_4"},
          {}}},
        {"Table_EventChapter", {{"Event_CategoryName", "Event_CategoryDesc"}, {}}},
        {"Table_Research", {{"Research_Name", "Research_Desc", "Research_ResultDesc"}, {}}},
        {"Table_CharSkin", {{"SkinName", "SkinDesc"}, {}}},
        {"Table_EventDesc", {{"Event_Title", "Event_Desc"}, {"Event_Desc"}}},
        {"Table_Tutorial", {{"GuideUi_Dialog"}, {}}},
        {"Table_TutorialDialog",
         {{"BG_Name", "BG_Description", "Char_Name_L", "Char_Name_R", "Char_Name_C", "Script", "SelectionIndex"}, {}}},
        {"Table_ShopDesc", {{"ProductName", "NPCDescription"}, {}}},
        {"Table_Announce", {{"Announce_Title", "Announce_Desc"}, {"Announce_Desc"}}},
    };
    return kTables;
}

// The choices of a tutorial dialogue may be left out; every other translated column must be given.
bool MayBeLeftOut(std::string_view table, std::string_view column) {
    return table == "Table_TutorialDialog" && column == "SelectionIndex";
}

bool Contains(std::span<const std::string_view> names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

// One source file's rows, with the columns that its "defaults" give every row.
struct SourceFile {
    Path Location;
    JsonValue Root;
    // Null when the file gives no defaults; AddRow() then reads the row alone.
    const JsonValue* Defaults = nullptr;
    // Not owned. LoadDocument() leaves Root empty and points this at a list inside the document it
    // is walking.
    const JsonValue* Rows = nullptr;
};

// Accepts a bare list of rows or an object with "rows" and optional "defaults". Parse errors are
// raised again with the path in front, because the parser sees only the text.
SourceFile ReadSourceFile(const Path& location) {
    const std::optional<std::string> text = ReadFile(location);
    Require(text, "{} cannot be read", location.string());
    SourceFile file{location, {}};
    try {
        file.Root = ParseJson(*text);
    } catch (const JsonError& error) {
        Fail("{}: {}", location.string(), error.what());
    }
    if (file.Root.IsArray()) {
        file.Rows = &file.Root;
        return file;
    }
    Require(file.Root.IsObject(), "{} holds neither a list of rows nor an object", location.string());
    for (const JsonMember& member : file.Root.Members()) {
        // Refuses other members, so that a misspelt "defaults" stops the build instead of leaving
        // its columns out of the rows.
        Require(member.name == "defaults" || member.name == "rows", "{}: \"{}\" is neither \"defaults\" nor \"rows\"",
                location.string(), member.name);
    }
    file.Defaults = file.Root.Find("defaults");
    file.Rows = file.Root.Find("rows");
    Require(file.Rows && file.Rows->IsArray(), "{} lacks its list of \"rows\"", location.string());
    Require(!file.Defaults || file.Defaults->IsObject(), "{}: \"defaults\" must be an object", location.string());
    return file;
}

// The files of each table, in the order in which their rows are stored.
std::map<std::string, std::vector<Path>, std::less<>> FindSources(const Path& folder) {
    Require(std::filesystem::is_directory(folder), "there is no folder {}", folder.string());
    std::vector<Path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) entries.push_back(entry.path());
    // A directory iterator gives entries in no fixed order; sorting makes the order of the stored
    // rows the same on each machine. The order is that of text, so a part "10.json" comes before
    // "2.json".
    std::ranges::sort(entries);
    std::map<std::string, std::vector<Path>, std::less<>> sources;
    for (const Path& entry : entries) {
        if (std::filesystem::is_directory(entry)) {
            std::vector<Path> parts;
            for (const auto& part : std::filesystem::directory_iterator(entry)) {
                if (part.path().extension() == ".json") parts.push_back(part.path());
            }
            std::ranges::sort(parts);
            // A folder named after a table holds that table's parts, and only their contents
            // matter, not their names. The same entry may also receive a single file.
            std::vector<Path>& files = sources[entry.filename().string()];
            files.insert(files.end(), parts.begin(), parts.end());
        } else if (entry.extension() == ".json") {
            std::vector<Path>& files = sources[entry.stem().string()];
            // Goes to the front, so the rows of Table_PC.json precede those of the parts in the
            // folder Table_PC, whichever of the two was met first.
            files.insert(files.begin(), entry);
        }
    }
    return sources;
}

// Finds the kind of a column from the C++ type of the field with that name; the row is made only
// to have fields to walk. GenerateRows() uses it to decide whether an interpolated text must
// become a number.
template <class Row>
ColumnKind KindOf(std::string_view column) {
    ColumnKind kind = ColumnKind::Other;
    Row row;
    ForEachField(row, [&](std::string_view name, const auto& member) {
        using T = std::remove_cvref_t<decltype(member)>;
        if (name != column) return;
        if constexpr (std::is_arithmetic_v<T>) {
            kind = ColumnKind::Number;
        } else if constexpr (std::same_as<T, std::string>) {
            kind = ColumnKind::Text;
        } else if constexpr (std::same_as<T, std::vector<std::string>>) {
            kind = ColumnKind::TextList;
        } else {
            // Whatever is neither arithmetic, a string nor a list of strings counts as a list of
            // numbers, so a field of a new type would land here too.
            kind = ColumnKind::NumberList;
        }
    });
    // Still Other when no field has the name. The generator then writes its texts as texts, and
    // AddRow() reports the unknown column together with the row's key.
    return kind;
}

// The steps that put one source's rows into a table. The root builder's steps (kRoot) also translate the text
// columns through the store's own Table_Localization rows added so far, give each character its default skin and
// fill the client tables; the plain loaders store the rows as mapped. `given` are the variables that generated rows
// see besides their loops.
template <bool kRoot>
class RowLoader {
public:
    RowLoader(CorvaneTable* store, ExprVariables given) : _store(store), _given(std::move(given)) {}

    template <class Row>
    void LoadRows(std::string_view name, DataTable<Row>& table, const SourceFile& file) {
        for (const JsonValue& element : file.Rows->Items()) {
            if (!IsRowGenerator(element)) {
                AddRow(name, table, file, element);
                continue;
            }
            std::vector<std::string> generated;
            try {
                // The generator is expanded completely before its first row is added, so a fault
                // in it adds none of its rows. Its message knows neither table nor file, hence the
                // catch.
                generated = GenerateRows(element, &KindOf<Row>, _given);
            } catch (const CheckedError& error) {
                Fail("{} {}: {}", name, file.Location.filename().string(), error.what());
            }
            // Generated rows take the same path as written ones: they are parsed again and get the
            // defaults, the column checks and the translation.
            for (const std::string& row : generated) AddRow(name, table, file, ParseJson(row));
        }
    }

private:
    template <class Row>
    void AddRow(std::string_view table, DataTable<Row>& rows, const SourceFile& file, const JsonValue& json) {
        using Made = std::conditional_t<kRoot, typename StoredRow<Row>::Type, Row>;
        Require(json.IsObject(), "{} {}: a row must be an object", table, file.Location.filename().string());
        // The Key must stand in the row itself; one in the defaults does not count, as it would be
        // the same for the whole file.
        const JsonValue* key = json.Find("Key");
        Require(key && key->IsText() && !key->AsText().empty(), "{} {}: a row lacks its Key", table,
                file.Location.filename().string());
        const std::string& rowKey = key->AsText();
        Shared<Made> row = MakeShared<Made>();
        // Defaults first, then the row into the same object, so that a column given in both ends
        // with the row's value. The messages carry the row's key even when the fault lies in the
        // defaults.
        for (const JsonValue* columns : {file.Defaults, &json}) {
            if (!columns) continue;
            for (const JsonMember& column : columns->Members()) {
                // Checked before the mapping, so that a misspelt column is named rather than lost.
                Require(Contains(kFieldNames<Made>, column.name), "{} '{}' {}: the table has no such column", table,
                        rowKey, column.name);
            }
            try {
                ReadJson(*columns, *row);
            } catch (const JsonError& error) {
                Fail("{} '{}': {}", table, rowKey, error.what());
            }
        }
        if constexpr (kRoot) {
            // Translation comes before the row is added, so the store receives it with its final
            // texts. The default skin comes last and is built from the finished character.
            Translate(table, rowKey, file, json, *row);
            _store->AddRow(rows, row);
            if constexpr (std::same_as<Row, Table_PC>) AddDefaultSkin(*row);
        } else {
            rows.Add(row);
        }
    }

    template <class Row>
    void Translate(std::string_view table, std::string_view key, const SourceFile& file, const JsonValue& json,
                   Row& row) const {
        const auto columns = Translations().find(table);
        if (columns == Translations().end()) return;
        const TranslatedColumns& translated = columns->second;
        // Looks at the JSON, not at the mapped row, where a column left out could not be told from
        // one given as an empty text.
        for (const std::string_view column : translated.Translated) {
            const bool given = json.Find(column) || (file.Defaults && file.Defaults->Find(column));
            Require(given || MayBeLeftOut(table, column), "{} '{}' {}: a translated column must be given", table, key,
                    column);
        }
        ForEachField(row, [&](std::string_view name, auto& member) {
            using T = std::remove_cvref_t<decltype(member)>;
            const bool lineBreaks = Contains(translated.LineBreaks, name);
            if (!Contains(translated.Translated, name)) return;
            // Handles a single text and a list of texts; for a list, each item is a key of its
            // own. Fields of other types are left alone.
            if constexpr (std::same_as<T, std::string>) {
                member = Localize(member, lineBreaks);
            } else if constexpr (std::same_as<T, std::vector<std::string>>) {
                for (std::string& text : member) text = Localize(text, lineBreaks);
            }
        });
    }

    // The break marks are replaced after the lookup, so they belong in the translated text:
    // "One&nTwo" becomes two lines. A key without a translation stays and gets the same
    // replacement.
    std::string Localize(const std::string& key, bool lineBreaks) const {
        const std::string text = GetLocalization(*_store, key);
        return lineBreaks ? Replace(text, "&n", "\n") : text;
    }

    // Screens take a character's looks from the skin it wears, so every character has one from the start.
    void AddDefaultSkin(const Table_PC& pc) {
        // A character with the key "X" gets the skin "default_X", which refers back to it through
        // Skin_Equip_Char and repeats its image and model columns.
        Shared<Table_CharSkin> skin = MakeShared<Table_CharSkin>(Table_CharSkin{
            .Key = "default_" + pc.Key,
            .Skin_Equip_Char = pc.Key,
            .Skin_Idx = -1,
            .SkinName = "default",
            .SkinDesc = "default",
            .PCModelID = pc.PCModelID,
            .PCModelID_CH = pc.PCModelID_CH,
            .PCFullbodyID = pc.PCFullbodyID,
            .PCLongIMGID = pc.PCLongIMGID,
            .PCInvenIconID = pc.PCInvenIconID,
            .PCTbarIconID = pc.PCTbarIconID,
            .PCTbarIconID_CH = pc.PCTbarIconID_CH,
            .PCETCIconID = pc.PCETCIconID,
            .PCETCIconID_CH = pc.PCETCIconID_CH,
            .PC2DModelID = pc.PC2DModelID,
            .SkinUnlockItem = {},
            .PC2DModelID_Damage = pc.PC2DModelID_Damage,
            .Skin_LobbyScript = pc.Skin_LobbyScript,
            .Req_Grade = 0,
        });
        // Added directly and not through AddRow(), so SkinName and SkinDesc keep the word
        // "default" and are not looked up as text keys.
        _store->_TableManager._Table_CharSkin.Add(skin);
    }

    // Null in the plain loaders, whose branch of AddRow() never touches it. The root loader needs
    // it for translating and adding rows.
    CorvaneTable* _store;
    ExprVariables _given;
};

// One JSON document of tables, {"Table_X": [rows], ...}: each member goes to the table of its name, in document order;
// a member that names no table of `tables` is skipped.
template <bool kRoot, class Tables>
void LoadDocument(Tables& tables, std::string_view text, const Path& location, RowLoader<kRoot>& loader) {
    SourceFile document{location, {}};
    try {
        document.Root = ParseJson(text);
    } catch (const JsonError& error) {
        Fail("{}: {}", location.string(), error.what());
    }
    Require(document.Root.IsObject(), "{} holds no object of tables", location.string());
    for (const JsonMember& member : document.Root.Members()) {
        // The members lead and the fields are searched for each, which is what keeps document
        // order. A document whose Table_PC stands before its Table_Localization is therefore
        // translated with whatever the store held earlier, and keys not found stay as they are.
        ForEachField(tables, [&](std::string_view field, auto& table) {
            if (field.substr(1) != member.name) return;
            Require(member.value.IsArray(), "{}: {} is no list of rows", location.string(), member.name);
            // Carries no defaults: in this form a row has to give all its columns itself. The
            // location is there for the messages.
            SourceFile rows{location, {}};
            rows.Rows = &member.value;
            loader.LoadRows(member.name, table, rows);
        });
    }
}

template <class Tables>
void LoadPlainFile(Tables& tables, const Path& file) {
    const std::optional<std::string> text = ReadFile(file);
    Require(text, "{} cannot be read", file.string());
    // No store and no variables: rows are kept untranslated, and a generator that names build_year
    // faults here.
    RowLoader<false> loader(nullptr, {});
    LoadDocument(tables, *text, file, loader);
}

// The folder form: each table's files, with their defaults and generated rows. The translation table is read first,
// since every other table is translated through it. The rows generated by date see the year of the build, so that
// the dated grids always reach from just before it to years after it.
class FolderBuilder {
public:
    FolderBuilder(const Path& folder, DateTime today)
        : _sources(FindSources(folder)),
          _given{{"build_year", static_cast<double>(today.Year())}},
          _store(MakeShared<CorvaneTable>()),
          _shop(MakeShared<CvShopTableManager>()) {}

    BuiltTables Build() {
        CvTableManager& tables = _store->_TableManager;
        // The names are checked before any row is loaded, against the tables of both managers, so
        // a misspelt file name stops the build instead of being passed over.
        for (const auto& [name, files] : _sources) {
            bool known = false;
            const auto isNamed = [&](std::string_view field, auto&) { known = known || field.substr(1) == name; };
            ForEachField(tables, isNamed);
            ForEachField(*_shop, isNamed);
            Require(known, "{} names no table", files.front().string());
        }
        RowLoader<true> root(_store.get(), _given);
        // The localization table goes first whatever its place among the fields, and is left out
        // of the walk below, which would otherwise load its rows a second time.
        BuildTable(kLocalization, tables._Table_Localization, root);
        ForEachField(tables, [&](std::string_view field, auto& table) {
            if (field.substr(1) != kLocalization) BuildTable(field.substr(1), table, root);
        });
        // Shop tables go through the plain loader: they see build_year too, but are neither
        // translated nor added through the store.
        RowLoader<false> plain(nullptr, _given);
        ForEachField(*_shop, [&](std::string_view field, auto& table) { BuildTable(field.substr(1), table, plain); });
        return {_store, _shop};
    }

private:
    template <class Row, bool kRoot>
    void BuildTable(std::string_view name, DataTable<Row>& table, RowLoader<kRoot>& loader) {
        const auto files = _sources.find(name);
        // A table without sources just stays empty; only a source without a table is a fault.
        if (files == _sources.end()) return;
        for (const Path& location : files->second) loader.LoadRows(name, table, ReadSourceFile(location));
    }

    std::map<std::string, std::vector<Path>, std::less<>> _sources;
    // With a build in 2024, a loop from "build_year - 1" to "build_year + 19" covers 2023 to 2043,
    // 21 years.
    ExprVariables _given;
    Shared<CorvaneTable> _store;
    Shared<CvShopTableManager> _shop;
};

}  // namespace

BuiltTables BuildTables(const Path& sourceFolder, DateTime today) {
    return FolderBuilder(sourceFolder, today).Build();
}

// Loads into the root store, with translation and default skins. The text has no path, so
// "document" takes its place in the messages. No variables are given, so generators can use only
// their own loops.
void LoadJsonFile(CorvaneTable& store, std::string_view text) {
    RowLoader<true> loader(&store, {});
    LoadDocument(store._TableManager, text, "document", loader);
}

std::string GetLocalization(const CorvaneTable& store, std::string_view key) {
    const Shared<Table_Localization> text = store._TableManager._Table_Localization.Find(key);
    // A missing translation gives back the key, so the gap shows up in the text rather than as an
    // error.
    return text ? text->English : std::string(key);
}

void LoadJsonFile(CvTableManager& tables, const Path& file) {
    LoadPlainFile(tables, file);
}

void LoadJsonFile(CvShopTableManager& shop, const Path& file) {
    LoadPlainFile(shop, file);
}

// Writes one list per shop table under the name that LoadDocument() matches, without the first
// character of the field. A table with no rows still appears, as an empty list.
std::string BuildShopCatalogue(const CvShopTableManager& shop) {
    JsonWriter writer;
    writer.BeginObject();
    ForEachField(shop, [&](std::string_view field, const auto& table) {
        writer.Key(field.substr(1));
        writer.BeginArray();
        for (const auto& row : table) WriteJson(writer, *row);
        writer.EndArray();
    });
    writer.EndObject();
    return writer.Take();
}

// Takes just the first stored row of each of the two tables, so the order of the source files
// decides which one it is. An empty table leaves out its key, and front() is then never called on
// an empty list; with both empty the result is an empty object.
std::string BuildSideFile(const CorvaneTable& store) {
    JsonWriter writer;
    writer.BeginObject();
    const CvTableManager& tables = store._TableManager;
    if (!tables._Table_CharCollection.empty()) {
        writer.Key("Table_CharCollection");
        WriteJson(writer, *tables._Table_CharCollection.Rows().front());
    }
    if (!tables._Table_TroopCategory.empty()) {
        writer.Key("Table_TroopCategory");
        WriteJson(writer, *tables._Table_TroopCategory.Rows().front());
    }
    writer.EndObject();
    return writer.Take();
}

}  // namespace corvane
