/*
 * Turns one authored template into a flat list of nodes with their components, scripts and binds.
 * Expand sets up the shared _result and passes the root element to ExpandElement, which picks the
 * handler for a slot, a repeat, an include or a plain object; those call back into it for nested
 * elements, so a node is stored before its children. A Context travels down with the parameters,
 * the script in scope and, inside a kit, the children that its user gave. _result and _includes
 * serve one run of Expand at a time, so one expander takes templates one after another.
 */
#include "tools/content/template_expander.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/base/text.h"

namespace corvane::content {
namespace {

constexpr std::string_view kWithPrefix = "with.";
// The highest count= that ReadCount accepts: 1000 passes, 1001 is an error.
constexpr int kMostRepeats = 1000;

// The value of an `if` or `unless`: empty or "false" leaves it unset.
bool IsUnset(std::string_view condition) {
    // Only these two spellings count, so "0" or "False" leaves the condition set.
    return condition.empty() || condition == "false";
}

bool IsElement(const pugi::xml_node& node) {
    return node.type() == pugi::node_element;
}

bool IsWith(const pugi::xml_node& node) {
    return std::string_view(node.name()).starts_with(kWithPrefix);
}

// Removes an attribute and gives its value, or none.
std::optional<SourceValue> Take(Attributes& attributes, std::string_view name) {
    const auto found =
        std::find_if(attributes.begin(), attributes.end(), [&](const auto& a) { return a.first == name; });
    if (found == attributes.end()) return std::nullopt;
    // Moved out before the erase, which destroys the element or shifts its neighbour into its
    // place.
    SourceValue value = std::move(found->second);
    attributes.erase(found);
    return value;
}

void Set(Attributes& attributes, std::string_view name, SourceValue value) {
    for (auto& [key, existing] : attributes) {
        if (key == name) {
            // Replaced where it stands, so the attributes keep their order; only a new name goes
            // to the end.
            existing = std::move(value);
            return;
        }
    }
    attributes.emplace_back(std::string(name), std::move(value));
}

// Numbers that are left out stay 0, so "0 -120" gives 0, -120, 0. Each word must be used up to its
// end, as from_chars alone would take "12px" and stop after 12.
std::array<float, 3> ReadNumbers(const SourceValue& value) {
    std::array<float, 3> numbers{};
    const std::vector<std::string> words = SplitWords(value.text);
    RequireAt(words.size() <= numbers.size(), value.place, "'{}' has more than three numbers", value.text);
    for (size_t i = 0; i < words.size(); ++i) {
        const char* end = words[i].data() + words[i].size();
        const auto [stop, error] = std::from_chars(words[i].data(), end, numbers[i]);
        RequireAt(error == std::errc() && stop == end, value.place, "'{}' is not a number", words[i]);
    }
    return numbers;
}

int ReadCount(const SourceValue& value) {
    int count = 0;
    const char* end = value.text.data() + value.text.size();
    // from_chars reads a leading minus, so the lower bound needs its own test; the comparison with
    // end refuses "3x" and "2.5".
    const auto [stop, error] = std::from_chars(value.text.data(), end, count);
    RequireAt(error == std::errc() && stop == end && count >= 0 && count <= kMostRepeats, value.place,
              "a repeat's count is a whole number from 0 to {}", kMostRepeats);
    return count;
}

}  // namespace

// These describe the object itself. ExpandObject and ExpandInclude test for them before anything
// else, so a name added here is no longer available to component fields and kit parameters written
// as attributes.
bool IsObjectAttribute(std::string_view name) {
    static constexpr std::array kNames{"name", "tag", "layer", "active", "at", "scale", "rotate"};
    return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

ExpandedTemplate TemplateExpander::Expand(const TemplateSource& source) {
    ExpandedTemplate result{.name = source.name, .place = source.source->PlaceOf(source.body)};
    // The helpers append through this pointer, which is meant to hold only during this call. The
    // template's own name starts the include chain, so a kit that leads back to the template is
    // refused.
    _result = &result;
    _includes = {source.name};
    Context context{.source = &source};
    for (const TemplateParam& param : source.params) context.params[param.name] = {param.fallback, param.place};
    // The root has no parent, hence -1. As parents are stored before children, a single root is
    // nodes[0], which is where the writer starts.
    const std::vector<int> roots = ExpandElement(source.body, context, -1);
    RequireAt(roots.size() == 1, result.place, "a template has exactly one root object");
    // An object that no one named is called after its first component, which is what a tree of it shows.
    for (ExpandedNode& node : result.nodes) {
        if (!node.parts.empty()) SetDefault(node.object, "name", {node.parts.front().type, node.place});
    }
    _result = nullptr;
    return result;
}

SourceValue TemplateExpander::Substitute(std::string_view text, const Context& context,
                                         const SourcePlace& place) const {
    // A value that is one parameter keeps the place and scope where the parameter was given, so that errors point
    // there and a method name finds the script of the template that named it.
    if (text.starts_with("${") && text.ends_with('}') && text.find('}') == text.size() - 1) {
        // Cuts off the "${" and the "}": "${text}" has 7 characters, so substr(2, 4) gives "text".
        // A value like "${a}${b}" also starts and ends this way, but its first closing brace is
        // not its last, so it goes to the loop below.
        const auto found = context.params.find(text.substr(2, text.size() - 3));
        RequireAt(found != context.params.end(), place, "there is no parameter {}", text);
        SourceValue value = found->second;
        // A parameter's default is stored as written, so its $tokens are still to be resolved
        // here.
        value.text = _theme.Substitute(value.text, value.place);
        return value;
    }
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        // A $ without a brace is copied as it stands, because it may begin a theme token, and
        // those are resolved at the end over the joined text. With n = 2, "${n}/3" has its brace
        // at 3, so the name is substr(2, 1) and the result "2/3".
        if (text.substr(i, 2) != "${") {
            result += text[i];
            continue;
        }
        const size_t end = text.find('}', i);
        RequireAt(end != std::string_view::npos, place, "'{}' has an unclosed ${{", text);
        const auto found = context.params.find(text.substr(i + 2, end - i - 2));
        RequireAt(found != context.params.end(), place, "there is no parameter {}", text.substr(i, end - i + 1));
        // The inserted text is not searched for further ${...}, since the loop walks only the
        // original text. Setting i to the brace lets ++i step past it.
        result += found->second.text;
        i = end;
    }
    return {_theme.Substitute(result, place), place, context.script};
}

Attributes TemplateExpander::ReadAttributes(const pugi::xml_node& element, const Context& context) const {
    Attributes attributes;
    const SourcePlace place = context.PlaceOf(element);
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        // Every value is resolved before if= or unless= is looked at, so an unknown parameter is
        // an error even on an element that would be left out.
        attributes.emplace_back(attribute.name(), Substitute(attribute.value(), context, place));
    }
    return attributes;
}

// Gives an index rather than a reference, because a later push_back may move the nodes. Callers
// look the node up again after expanding anything.
int TemplateExpander::NewNode(int parent, const SourcePlace& place) {
    const int index = static_cast<int>(_result->nodes.size());
    _result->nodes.push_back({.parent = parent, .place = place});
    if (parent >= 0) _result->nodes[parent].children.push_back(index);
    return index;
}

void TemplateExpander::AddBind(const Context& context, const SourceValue& field, int target) {
    // The value's own scope goes first, so a bind handed to a kit as a parameter reaches the
    // script where it was given, not one inside the kit.
    const int script = field.scope >= 0 ? field.scope : context.script;
    RequireAt(script >= 0, field.place, "bind=\"{}\" has no script around it to bind to", field.text);
    _result->binds.push_back({script, field.text, target, field.place});
}

// Gives the indices of the topmost nodes it made: none for a Param or an unmet condition, one for
// an object or include, and any number for a slot or repeat. Param turns up here because a
// template's body is its root element, parameters included.
std::vector<int> TemplateExpander::ExpandElement(const pugi::xml_node& element, const Context& context, int parent) {
    const std::string_view tag = element.name();
    if (tag == "Param") return {};
    // ExpandChildren and ExpandInclude handle <with.Name> themselves, so one that arrives here has
    // no object of its own, such as one directly inside a repeat.
    RequireAt(!IsWith(element), context.PlaceOf(element), "<{}> adds a component, so it belongs inside an object", tag);
    if (tag == "Slot") return ExpandSlot(context, parent);
    if (tag == "Repeat") return ExpandRepeat(element, context, parent);

    Attributes attributes = ReadAttributes(element, context);
    if (const auto condition = Take(attributes, "if")) {
        if (IsUnset(condition->text)) return {};
    }
    if (const auto condition = Take(attributes, "unless")) {
        if (!IsUnset(condition->text)) return {};
    }
    std::string name(tag);
    if (tag == "Include") {
        const auto included = Take(attributes, "template");
        RequireAt(included && !included->text.empty(), context.PlaceOf(element), "<Include> names a template=");
        name = included->text;
        // Without this check an unknown name would fall through to ExpandObject and be taken for a
        // component.
        RequireAt(_library.Find(name), included->place, "there is no template {} to include", name);
    }
    // Looked up by the included name, so <Include template="Button" style="primary"/> gets the
    // same defaults as <Button style="primary"/>.
    ApplyStyle(name, attributes, context, context.PlaceOf(element));
    // The library is asked first, so a kit or template hides a component of the same name.
    if (const TemplateSource* included = _library.Find(name)) {
        return {ExpandInclude(*included, element, std::move(attributes), context, parent)};
    }
    return {ExpandObject(name, element, std::move(attributes), context, parent)};
}

std::vector<int> TemplateExpander::ExpandSlot(const Context& context, int parent) {
    std::vector<int> roots;
    // Without a user context the template was not included by anything, and its slot gives no
    // objects.
    if (!context.userContext) return roots;
    *context.slotFilled = true;
    for (const pugi::xml_node& child : context.user.children()) {
        if (!IsElement(child) || IsWith(child)) continue;
        // Expanded in the context of the including element, so parameters and script are those
        // seen where the child was written; only the parent comes from the kit. A kit with two
        // slots gets the children twice, as separate nodes.
        for (const int root : ExpandElement(child, *context.userContext, parent)) roots.push_back(root);
    }
    return roots;
}

std::vector<int> TemplateExpander::ExpandRepeat(const pugi::xml_node& element, const Context& context, int parent) {
    Attributes attributes = ReadAttributes(element, context);
    const auto count = Take(attributes, "count");
    const auto each = Take(attributes, "each");
    const auto step = Take(attributes, "step");
    const SourcePlace place = context.PlaceOf(element);
    RequireAt(count.has_value() != each.has_value(), place, "a repeat has either count= or each=");
    // The three known attributes are already taken out, so anything left is an error, if=
    // included.
    for (const auto& [key, value] : attributes) FailAt(value.place, "a repeat has no attribute {}", key);
    const std::vector<std::string> items = each ? Split(each->text, '|') : std::vector<std::string>();
    const int times = count ? ReadCount(*count) : static_cast<int>(items.size());
    const std::array<float, 3> offset = step ? ReadNumbers(*step) : std::array<float, 3>{};

    std::vector<int> roots;
    for (int i = 0; i < times; ++i) {
        // A fresh copy for each round, so a nested repeat hides the outer i, n and item only
        // within itself. A kit used inside does not see them unless they are passed as parameters.
        Context inner = context;
        inner.params["i"] = {std::to_string(i), place};
        inner.params["n"] = {std::to_string(i + 1), place};
        if (each) inner.params["item"] = {std::string(Trim(items[i])), each->place};
        for (const pugi::xml_node& child : element.children()) {
            if (!IsElement(child)) continue;
            for (const int root : ExpandElement(child, inner, parent)) {
                roots.push_back(root);
                if (!step) continue;
                Attributes& object = _result->nodes[root].object;
                const SourceValue* at = FindAttribute(object, "at");
                std::array<float, 3> position = at ? ReadNumbers(*at) : std::array<float, 3>{};
                // Added to the position that the root ended up with, so the steps of nested
                // repeats add up. With step="0 -120" and at="10 5", the third copy (i = 2) is at
                // 10, 5 - 240 = -235, 0. The first copy stays put, but its at is still written out
                // as three numbers.
                for (size_t axis = 0; axis < position.size(); ++axis) position[axis] += offset[axis] * i;
                Set(object, "at",
                    {fmt::format("{:g} {:g} {:g}", position[0], position[1], position[2]),
                     at ? at->place : step->place});
            }
        }
    }
    return roots;
}

void TemplateExpander::ApplyStyle(std::string_view tag, Attributes& attributes, const Context& context,
                                  const SourcePlace& place) const {
    const auto variant = Take(attributes, "style");
    for (auto& [key, value] : _theme.StyleFor(tag, variant ? variant->text : "", variant ? variant->place : place)) {
        // Only theme tokens are resolved here, not the context's parameters. A method name in a
        // style belongs to the script around the styled element.
        SetDefault(attributes, key, {_theme.Substitute(value.text, value.place), value.place, context.script});
    }
}

std::optional<ExpandedPart> TemplateExpander::ReadPart(const pugi::xml_node& element, const Context& context) const {
    ExpandedPart part{
        std::string(std::string_view(element.name()).substr(kWithPrefix.size())), {}, context.PlaceOf(element)};
    part.fields = ReadAttributes(element, context);
    if (const auto condition = Take(part.fields, "if")) {
        if (IsUnset(condition->text)) return std::nullopt;
    }
    ApplyStyle(part.type, part.fields, context, part.place);
    return part;
}

// Makes the node first so that children can name it as their parent, sorts the attributes between
// the object and a component, and expands the children last, with this object's script in scope.
int TemplateExpander::ExpandObject(std::string_view tag, const pugi::xml_node& element, Attributes attributes,
                                   const Context& context, int parent) {
    const SourcePlace place = context.PlaceOf(element);
    const int node = NewNode(parent, place);
    Context inner = context;
    const auto bind = Take(attributes, "bind");
    const auto script = Take(attributes, "script");
    if (script) {
        // Added before the attributes are read, because those of a plain Object go to
        // parts.back(). The tag's component is put in front later, so <Panel
        // script="Panel_Example"> ends up with Panel, then Panel_Example.
        _result->nodes[node].parts.push_back({script->text, {}, script->place});
        inner.script = static_cast<int>(_result->scripts.size());
        _result->scripts.push_back({node, script->text});
    }
    ExpandedPart part{std::string(tag), {}, place};
    for (auto& [key, value] : attributes) {
        if (IsObjectAttribute(key)) {
            Set(_result->nodes[node].object, key, std::move(value));
            continue;
        }
        // Also guarantees that parts is not empty when a plain Object's attributes go to
        // parts.back() below.
        RequireAt(tag != "Object" || script, value.place, "an object has no attribute {}; components go in <with.Name>",
                  key);
        // A bare method name written on the scripted object itself belongs to that script.
        if (value.scope == context.script) value.scope = inner.script;
        // On a plain object with a script, the attributes are the script's own fields.
        ExpandedPart& owner = tag == "Object" ? _result->nodes[node].parts.back() : part;
        owner.fields.emplace_back(key, std::move(value));
    }
    if (tag != "Object") {
        _result->nodes[node].parts.insert(_result->nodes[node].parts.begin(), std::move(part));
    }
    // Takes the outer context, so an object with both bind= and script= is bound to the script
    // around it, not to its own.
    if (bind) AddBind(context, *bind, node);
    ExpandChildren(element, inner, node);
    return node;
}

void TemplateExpander::ExpandChildren(const pugi::xml_node& element, const Context& context, int node) {
    for (const pugi::xml_node& child : element.children()) {
        if (!IsElement(child)) continue;
        if (IsWith(child)) {
            if (auto part = ReadPart(child, context)) _result->nodes[node].parts.push_back(std::move(*part));
            continue;
        }
        ExpandElement(child, context, node);
    }
}

int TemplateExpander::ExpandInclude(const TemplateSource& included, const pugi::xml_node& element,
                                    Attributes attributes, const Context& context, int parent) {
    const SourcePlace place = context.PlaceOf(element);
    // _includes holds the names being expanded at this moment, so a kit that leads back to itself
    // through others stops here instead of recursing without end.
    RequireAt(std::find(_includes.begin(), _includes.end(), included.name) == _includes.end(), place,
              "{} includes itself", included.name);
    bool slotFilled = false;
    // The kit starts without its user's parameters and script. The flag is shared by pointer
    // because ExpandObject and ExpandRepeat copy the context, and a slot found under any copy must
    // be reported here.
    Context inner{.source = &included, .user = element, .userContext = &context, .slotFilled = &slotFilled};
    Attributes object;
    std::optional<SourceValue> bind;
    for (auto& [key, value] : attributes) {
        if (IsObjectAttribute(key)) {
            object.emplace_back(key, std::move(value));
        } else if (key == "bind") {
            bind = std::move(value);
        } else {
            RequireAt(included.FindParam(key), value.place, "{} has no parameter {}", included.name, key);
            inner.params[key] = std::move(value);
        }
    }
    for (const TemplateParam& param : included.params) {
        if (inner.params.contains(param.name)) continue;
        RequireAt(!param.required, place, "{} needs the parameter {}", included.name, param.name);
        inner.params[param.name] = {param.fallback, param.place};
    }

    _includes.push_back(included.name);
    const std::vector<int> roots = ExpandElement(included.body, inner, parent);
    _includes.pop_back();
    // An unmet if= on the kit's own root element gives 0 objects and fails here, so a condition
    // for the whole kit goes on the including element.
    RequireAt(roots.size() == 1, place, "{} gives {} objects where one is needed", included.name, roots.size());
    const int root = roots.front();
    // Only a default: when the kit's root is itself an include, the inner kit has already given
    // its name. The user's attributes come next and overwrite what the kit wrote on its root.
    SetDefault(_result->nodes[root].object, "name", {included.name, place});
    for (auto& [key, value] : object) Set(_result->nodes[root].object, key, std::move(value));
    if (bind) AddBind(context, *bind, root);
    // A <with.Name> goes onto the kit's root but is read with the user's parameters. Other
    // children go under the root only if the body met no slot; otherwise ExpandSlot has placed
    // them.
    for (const pugi::xml_node& child : element.children()) {
        if (!IsElement(child)) continue;
        if (IsWith(child)) {
            if (auto part = ReadPart(child, context)) _result->nodes[root].parts.push_back(std::move(*part));
        } else if (!slotFilled) {
            ExpandElement(child, context, root);
        }
    }
    return root;
}

}  // namespace corvane::content
