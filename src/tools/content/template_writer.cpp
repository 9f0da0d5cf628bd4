/*
 * Checks an expanded template against the component schema, the texts and the assets, and writes
 * it as plain XML in which objects refer to each other by number. A Writing does this for one
 * template: it numbers the nodes, converts the fields of every component, adds the binds, runs the
 * checks that had to wait, and then writes the tree. The order matters, since a reference may
 * point to an object whose components are not converted yet, and a bind may supply a required
 * field. The asset catalogue ignores the case of file names.
 */
#include "tools/content/template_writer.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include <pugixml.hpp>

#include "platform/base/text.h"

namespace corvane::content {
namespace {

struct FlatPart {
    const ComponentSchema* schema = nullptr;
    std::vector<std::pair<std::string, std::string>> fields;

    // Gives null for a field that was not written. The pointer lasts only until fields grows.
    std::string* Find(std::string_view name) {
        for (auto& [key, value] : fields) {
            if (key == name) return &value;
        }
        return nullptr;
    }
};

bool IsInteger(std::string_view text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An empty text makes from_chars fail, and the comparison with the end refuses "12a" or "1.5".
    return error == std::errc() && end == text.data() + text.size();
}

bool IsNumber(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Takes from one number up to `most`, so "0 -120" is accepted where three are allowed.
bool IsNumbers(std::string_view text, size_t most) {
    const std::vector<std::string> words = SplitWords(text);
    return !words.empty() && words.size() <= most &&
           std::all_of(words.begin(), words.end(), [](const std::string& word) { return IsNumber(word); });
}

bool IsColour(std::string_view text) {
    // The # and six or eight hex digits, hence 7 or 9 characters; "#fff" is refused. The search
    // starts at 1 to skip the #.
    return text.starts_with('#') && (text.size() == 7 || text.size() == 9) &&
           text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string_view::npos;
}

std::string_view KindName(FieldKind kind) {
    // Indexed by the kind's numeric value, so the names must stand in the order of FieldKind's
    // enumerators.
    static constexpr std::array kNames{
        "a bool",   "a whole number", "a number",  "a text",      "two numbers", "three numbers", "four numbers",
        "a colour", "a named value",  "an object", "a component", "an asset",    "a method call"};
    return kNames[static_cast<size_t>(kind)];
}

// One template on its way to the flat form.
class Writing {
public:
    Writing(const ExpandedTemplate& expanded, const Schema& schema, const TextTable& texts,
            const AssetCatalogue& assets)
        : _expanded(expanded), _schema(schema), _texts(texts), _assets(assets) {
        // Numbers are needed as soon as the first reference is converted, so they are all given
        // out before Run.
        NumberDepthFirst(0);
    }

    // Meant to be called once: it adds to _parts and moves _used into the result.
    FlatTemplate Run() {
        // Each node gets its list up front, and each list keeps the order of the expanded parts,
        // which CheckRequired relies on to match them by position.
        _parts.resize(_expanded.nodes.size());
        for (size_t node = 0; node < _expanded.nodes.size(); ++node) {
            _current = static_cast<int>(node);
            for (const ExpandedPart& part : _expanded.nodes[node].parts) _parts[node].push_back(ReadPart(part));
        }
        for (const ExpandedBind& bind : _expanded.binds) Bind(bind);
        // Waits until every node's components are known, because an object may refer to one that
        // comes later.
        for (const auto& [target, field, place] : _checks) CheckCarries(target, *field, place);
        // Comes after the binds, as a bind= counts as giving the field.
        for (size_t node = 0; node < _expanded.nodes.size(); ++node) CheckRequired(node);

        pugi::xml_document document;
        WriteNode(document, 0);
        std::ostringstream text;
        document.save(text, "  ", pugi::format_default | pugi::format_no_declaration);
        return {text.str(), std::move(_used)};
    }

private:
    // Gives each object its place in the written document: parent first, then each child with all
    // that is below it. A root with children A and B, where A holds C, gives root 0, A 1, C 2, B
    // 3. WriteNode must walk the same way, or the references point to the wrong objects.
    void NumberDepthFirst(int node) {
        _index[node] = static_cast<int>(_order.size());
        _order.push_back(node);
        for (const int child : _expanded.nodes[node].children) NumberDepthFirst(child);
    }

    std::string Reference(int node) { return fmt::format("#{}", _index.at(node)); }

    // The nearest object of that name: below the referring object, else below its parent, and so on up. So a kit's
    // own references stay within each copy of the kit.
    int FindObject(const SourceValue& value, std::string_view name) const {
        // Starts at the referring object itself. Each wider scope includes the narrower one, so
        // the nearest match is found before a namesake further off.
        for (int scope = _current; scope >= 0; scope = _expanded.nodes[scope].parent) {
            if (const int found = FindBelow(scope, name); found >= 0) return found;
        }
        FailAt(value.place, "{} has no object named {}", _expanded.name, name);
    }

    // Depth first, the node itself before its children, so among equal names the first in document
    // order wins. Gives -1 when there is none.
    int FindBelow(int node, std::string_view name) const {
        if (_expanded.nodes[node].Name() == name) return node;
        for (const int child : _expanded.nodes[node].children) {
            if (const int found = FindBelow(child, name); found >= 0) return found;
        }
        return -1;
    }

    const FlatPart* PartOfType(int node, std::string_view type) const {
        for (const FlatPart& part : _parts[node]) {
            // Asks IsA rather than comparing names, so a component derived from the wanted type
            // will do.
            if (_schema.IsA(part.schema->name, type)) return &part;
        }
        return nullptr;
    }

    void CheckCarries(int node, const FieldSchema& field, const SourcePlace& place) const {
        // A field that takes any object needs no component on it, so only the Component kind is
        // checked.
        if (field.kind != FieldKind::Component || PartOfType(node, field.component)) return;
        FailAt(place, "{} needs a {}, which {} does not have", field.name, field.component,
               _expanded.nodes[node].Name());
    }

    FlatPart ReadPart(const ExpandedPart& part) {
        const ComponentSchema* schema = _schema.Find(part.type);
        RequireAt(schema, part.place, "there is no component {}", part.type);
        RequireAt(!schema->isAbstract, part.place, "{} is abstract and cannot be added", part.type);
        FlatPart flat{schema};
        for (const auto& [key, value] : part.fields) {
            // An empty value counts as not written, so a kit can pass on a parameter that defaults
            // to "". If the field is required, CheckRequired still reports it.
            if (value.text.empty()) continue;
            // Handled before the schema lookup, so it is accepted on any component without being a
            // declared field.
            if (key == "enabled") {
                RequireAt(value.text == "true" || value.text == "false", value.place, "enabled is true or false");
                flat.fields.emplace_back(key, value.text);
                continue;
            }
            const FieldSchema* field = schema->FindField(key);
            RequireAt(field, value.place, "{} has no field {}", part.type, key);
            flat.fields.emplace_back(key, Convert(*field, value));
        }
        // In the order that the component declares its fields, whatever order a template and its styles gave them.
        const auto rank = [&](const std::string& key) {
            const FieldSchema* field = schema->FindField(key);
            // The distance from the start of the schema's list is the declared position, which
            // needs FindField to point into that list. "enabled" has no entry there and gets -1,
            // so it comes first.
            return field ? field - schema->fields.data() : -1;
        };
        std::stable_sort(flat.fields.begin(), flat.fields.end(),
                         [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
        return flat;
    }

    std::string Convert(const FieldSchema& field, const SourceValue& value) {
        // Actions go first because their calls are parted by ';', while lists are parted by '|'.
        if (field.kind == FieldKind::Action) return ConvertAction(value);
        if (!field.isList) return ConvertItem(field, value, value.text);
        std::vector<std::string> items;
        // Pieces are trimmed and converted one by one, so "#a | #b" becomes "#4|#7" if those are
        // the objects' numbers.
        for (const std::string& item : Split(value.text, '|')) items.push_back(ConvertItem(field, value, Trim(item)));
        return Join(items, "|");
    }

    std::string ConvertItem(const FieldSchema& field, const SourceValue& value, std::string_view item) {
        const auto check = [&](bool isRight) {
            RequireAt(isRight, value.place, "{} is {}, and '{}' is not", field.name, KindName(field.kind), item);
        };
        switch (field.kind) {
            case FieldKind::Bool: check(item == "true" || item == "false"); break;
            case FieldKind::Int: check(IsInteger(item)); break;
            case FieldKind::Float: check(IsNumber(item)); break;
            case FieldKind::Vec2: check(IsNumbers(item, 2)); break;
            case FieldKind::Vec3: check(IsNumbers(item, 3)); break;
            case FieldKind::Vec4: check(IsNumbers(item, 4)); break;
            case FieldKind::Color: check(IsColour(item)); break;
            case FieldKind::Enum: {
                const auto& names = field.enumerators;
                // A whole number passes without being compared with the names.
                RequireAt(IsInteger(item) || std::find(names.begin(), names.end(), item) != names.end(), value.place,
                          "{} is one of {}, and '{}' is not", field.name, Join(names, ", "), item);
                break;
            }
            case FieldKind::Text: CheckTextKey(value, item); break;
            case FieldKind::Object:
            case FieldKind::Component: return ConvertReference(field, value, item);
            case FieldKind::Asset: CheckAsset(field, value, item); break;
            // Convert sends actions to ConvertAction, so this case only completes the switch.
            case FieldKind::Action: break;
        }
        return std::string(item);
    }

    // A text may be a list of captions, as a drop-down's items are: each that is a key must be one.
    void CheckTextKey(const SourceValue& value, std::string_view text) const {
        for (const std::string& piece : Split(text, '|')) {
            const std::string_view caption = Trim(piece);
            // In "@menu.ok | Plain | @@home" only menu.ok is looked up: text without an @ is taken
            // literally, and so is one that starts with two.
            if (!caption.starts_with('@') || caption.starts_with("@@")) continue;
            RequireAt(_texts.Has(caption.substr(1)), value.place, "there is no text with the key \"{}\"",
                      caption.substr(1));
        }
    }

    void CheckAsset(const FieldSchema& field, const SourceValue& value, std::string_view name) {
        const std::string fileName = fmt::format("{}{}", name, field.extension);
        // Used only in the message: ".png" is shown as "png", and a field without an extension
        // says "file".
        const std::string_view kind = field.extension.empty() ? "file" : std::string_view(field.extension).substr(1);
        RequireAt(_assets.BundleOf(fileName), value.place, "there is no {} named {}", kind, name);
        // The file name is recorded with its extension, while the field's value stays the bare
        // name.
        _used.insert(fileName);
    }

    std::string ConvertReference(const FieldSchema& field, const SourceValue& value, std::string_view item) {
        RequireAt(item.starts_with('#') && item.size() > 1, value.place,
                  "{} refers to an object by its name, as #name; '{}' does not", field.name, item);
        const int target = FindObject(value, item.substr(1));
        // Whether the target has the right component is checked at the end of the reading, as its
        // own parts may not be converted yet.
        _checks.push_back({target, &field, value.place});
        return Reference(target);
    }

    // "OnBtnConfirm", "OnBtnTab(2)" or "#btnOther.Select(#lblName)", several parted by ';'.
    std::string ConvertAction(const SourceValue& value) {
        std::vector<std::string> calls;
        for (const std::string& written : Split(value.text, ';', EmptyPieces::Skip)) {
            const std::string_view call = Trim(written);
            // Without a bracket, find gives npos, and min turns that into the end of the call.
            const size_t bracket = std::min(call.find('('), call.size());
            RequireAt(bracket == call.size() || call.ends_with(')'), value.place, "'{}' is not a method call", call);
            std::string_view target = call.substr(0, bracket);
            std::string argument(bracket < call.size() ? call.substr(bracket + 1, call.size() - bracket - 2) : "");
            // Any argument that starts with # is taken as an object's name and must be found.
            if (argument.starts_with('#')) argument = Reference(FindObject(value, argument.substr(1)));
            const auto [receiver, type] = Receiver(value, target);
            // For a bare method name find gives npos, and npos + 1 wraps to 0, so the whole target
            // is kept.
            const std::string_view method = target.substr(target.find('.') + 1);
            const std::string suffix = bracket < call.size() ? fmt::format("({})", argument) : "";
            calls.push_back(fmt::format("{}:{}.{}{}", Reference(receiver), type, method, suffix));
        }
        return Join(calls, ";");
    }

    // The object and component type that take a call: the script in scope, or one named "#name.Method".
    std::pair<int, std::string> Receiver(const SourceValue& value, std::string_view target) const {
        if (!target.starts_with('#')) {
            RequireAt(value.scope >= 0, value.place, "{} has no script around it to call", target);
            // The scope comes with the value, so a method name passed into a kit calls the script
            // of the template that passed it, even if the kit has a script too.
            const ExpandedScript& script = _expanded.scripts[value.scope];
            const ComponentSchema* schema = _schema.Find(script.type);
            RequireAt(schema, value.place, "there is no component {}", script.type);
            RequireAt(schema->HasMethod(target), value.place, "{} has no method {}", script.type, target);
            return {script.node, script.type};
        }
        const size_t dot = target.find('.');
        RequireAt(dot != std::string_view::npos, value.place, "'{}' names no method", target);
        const int receiver = FindObject(value, target.substr(1, dot - 1));
        const std::string_view method = target.substr(dot + 1);
        // Searches the expanded parts, as _parts may still be empty for this object. The first
        // component with the method takes the call. An unknown type is passed over here and
        // reported by ReadPart.
        for (const ExpandedPart& part : _expanded.nodes[receiver].parts) {
            const ComponentSchema* schema = _schema.Find(part.type);
            if (schema && schema->HasMethod(method)) return {receiver, part.type};
        }
        FailAt(value.place, "no component of {} has the method {}", target.substr(1, dot - 1), method);
    }

    void Bind(const ExpandedBind& bind) {
        const ExpandedScript& script = _expanded.scripts[bind.script];
        std::vector<FlatPart>& parts = _parts[script.node];
        // The result is used without a test, relying on the expander having put a component of the
        // script's type on every node that it lists as scripted.
        const auto part =
            std::find_if(parts.begin(), parts.end(), [&](const FlatPart& p) { return p.schema->name == script.type; });
        const FieldSchema* field = part->schema->FindField(bind.field);
        RequireAt(field, bind.place, "{} has no field {}", script.type, bind.field);
        RequireAt(field->kind == FieldKind::Object || field->kind == FieldKind::Component, bind.place,
                  "{} is {}, which cannot be bound to an object", bind.field, KindName(field->kind));
        _checks.push_back({bind.target, field, bind.place});
        const std::string reference = Reference(bind.target);
        // On a list field, further binds add up in the order they were expanded, such as
        // "#2|#3|#4". On any other field a second bind is an error, and so is a bind on top of a
        // value already written as an attribute.
        if (std::string* existing = part->Find(bind.field)) {
            RequireAt(field->isList, bind.place, "{} is bound twice", bind.field);
            *existing += "|" + reference;
        } else {
            part->fields.emplace_back(bind.field, reference);
        }
    }

    void CheckRequired(size_t node) {
        const std::vector<ExpandedPart>& written = _expanded.nodes[node].parts;
        for (size_t i = 0; i < written.size(); ++i) {
            // The same position in both lists is the same component; the expanded one is needed
            // for its place in the source.
            FlatPart& part = _parts[node][i];
            for (const FieldSchema& field : part.schema->fields) {
                RequireAt(!field.required || part.Find(field.name), written[i].place, "{} needs its field {} bound",
                          part.schema->name, field.name);
            }
        }
    }

    // Only attributes with a fixed format are checked; name and tag pass as they are.
    void CheckObjectAttribute(const std::string& key, const SourceValue& value) const {
        const auto check = [&](bool isRight, std::string_view what) {
            RequireAt(isRight, value.place, "{} is {}, and '{}' is not", key, what, value.text);
        };
        if (key == "layer") check(IsInteger(value.text), "a whole number");
        if (key == "active") check(value.text == "true" || value.text == "false", "true or false");
        if (key == "at" || key == "scale" || key == "rotate") check(IsNumbers(value.text, 3), "up to three numbers");
    }

    // Writes the object's attributes, then its components as child elements, and the child objects
    // after those, in the order used by NumberDepthFirst.
    void WriteNode(pugi::xml_node parent, int node) {
        const ExpandedNode& source = _expanded.nodes[node];
        pugi::xml_node element = parent.append_child("Object");
        for (const auto& [key, value] : source.object) {
            CheckObjectAttribute(key, value);
            element.append_attribute(key.c_str()) = value.text.c_str();
        }
        for (const FlatPart& part : _parts[node]) {
            pugi::xml_node component = element.append_child(part.schema->name.c_str());
            for (const auto& [key, value] : part.fields) component.append_attribute(key.c_str()) = value.c_str();
        }
        for (const int child : source.children) WriteNode(element, child);
    }

    // A reference whose target still has to be checked for the component that the field asks for.
    struct Carrying {
        int target;
        const FieldSchema* field;
        SourcePlace place;
    };

    const ExpandedTemplate& _expanded;
    const Schema& _schema;
    const TextTable& _texts;
    const AssetCatalogue& _assets;
    std::vector<int> _order;
    // From a node's index in the expanded template to its number in the written one.
    std::map<int, int> _index;
    int _current = 0;  // the object whose values are being read
    std::vector<std::vector<FlatPart>> _parts;
    std::vector<Carrying> _checks;
    std::set<std::string> _used;
};

}  // namespace

void AssetCatalogue::Add(std::string_view fileName, std::string_view bundle) {
    // Names are stored in lower case, so lookups ignore case. Adding a name again replaces its
    // bundle.
    _bundles[ToLower(fileName)] = bundle;
}

// Null means the file is not known, which is how CheckAsset tells a missing asset.
const std::string* AssetCatalogue::BundleOf(std::string_view fileName) const {
    const auto found = _bundles.find(ToLower(fileName));
    return found == _bundles.end() ? nullptr : &found->second;
}

FlatTemplate TemplateWriter::Write(const ExpandedTemplate& expanded) const {
    // A new Writing for each template, so numbers, checks and used assets do not carry over.
    return Writing(expanded, _schema, _texts, _assets).Run();
}

}  // namespace corvane::content
