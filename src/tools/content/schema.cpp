/*
 * Turns the schema's JSON into ComponentSchema records held by name, and answers lookups on them.
 * Parse reads the tree through Member, which stops with a checked error when a member is absent,
 * so no record is left half filled. Find and FindField then give pointers into the Schema's own
 * storage, which hold only while that Schema lives; null means there is no such name.
 */
#include "tools/content/schema.h"

#include <algorithm>

#include "platform/base/json_value.h"

namespace corvane::content {
namespace {

FieldKind KindNamed(std::string_view name) {
    static const std::map<std::string_view, FieldKind> kinds{
        {"Bool", FieldKind::Bool},           {"Int", FieldKind::Int},
        {"Float", FieldKind::Float},         {"Text", FieldKind::Text},
        {"Vec2", FieldKind::Vec2},           {"Vec3", FieldKind::Vec3},
        {"Vec4", FieldKind::Vec4},           {"Color", FieldKind::Color},
        {"Enum", FieldKind::Enum},           {"Object", FieldKind::Object},
        {"Component", FieldKind::Component}, {"Asset", FieldKind::Asset},
        {"Action", FieldKind::Action}};
    const auto found = kinds.find(name);
    Require(found != kinds.end(), "the schema names an unknown kind of field, {}", name);
    return found->second;
}

std::vector<std::string> Texts(const JsonValue& array) {
    std::vector<std::string> texts;
    for (const JsonValue& item : array.Items()) texts.push_back(item.AsText());
    return texts;
}

// The reference points into the tree it was given, so that tree must outlive it.
const JsonValue& Member(const JsonValue& object, std::string_view name) {
    const JsonValue* member = object.Find(name);
    Require(member, "the schema lacks the member {}", name);
    return *member;
}

// Needs the same members whatever the kind: an Int field still has to carry component, extension
// and enumerators, though its kind has no use for them.
FieldSchema ReadField(const JsonValue& json) {
    return {.name = Member(json, "name").AsText(),
            .kind = KindNamed(Member(json, "kind").AsText()),
            .isList = Member(json, "list").AsBool(),
            .required = Member(json, "required").AsBool(),
            .component = Member(json, "component").AsText(),
            .extension = Member(json, "extension").AsText(),
            .enumerators = Texts(Member(json, "enumerators"))};
}

}  // namespace

const FieldSchema* ComponentSchema::FindField(std::string_view field) const {
    const auto found =
        std::find_if(fields.begin(), fields.end(), [&](const FieldSchema& f) { return f.name == field; });
    return found == fields.end() ? nullptr : &*found;
}

bool ComponentSchema::HasMethod(std::string_view method) const {
    return std::find(methods.begin(), methods.end(), method) != methods.end();
}

Schema Schema::Parse(std::string_view json) {
    Schema schema;
    const JsonValue parsed = ParseJson(json);
    for (const JsonValue& entry : Member(parsed, "components").Items()) {
        ComponentSchema component{.name = Member(entry, "name").AsText(),
                                  .bases = Texts(Member(entry, "bases")),
                                  .isAbstract = Member(entry, "abstract").AsBool(),
                                  .methods = Texts(Member(entry, "methods"))};
        for (const JsonValue& field : Member(entry, "fields").Items()) component.fields.push_back(ReadField(field));
        // The key is copied out first, because the component keeps its own name and is moved in
        // the same call. Where two entries share a name, emplace leaves the first in place.
        std::string name = component.name;
        schema._components.emplace(std::move(name), std::move(component));
    }
    return schema;
}

const ComponentSchema* Schema::Find(std::string_view component) const {
    const auto found = _components.find(component);
    return found == _components.end() ? nullptr : &found->second;
}

// Looks through one flat list and does not climb from base to base, so bases must name the whole
// ancestry. Two equal names give true before anything is looked up, even if the schema lacks them.
bool Schema::IsA(std::string_view component, std::string_view wanted) const {
    if (component == wanted) return true;
    const ComponentSchema* schema = Find(component);
    return schema && std::find(schema->bases.begin(), schema->bases.end(), wanted) != schema->bases.end();
}

}  // namespace corvane::content
