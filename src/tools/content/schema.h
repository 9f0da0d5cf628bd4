// What the game's components accept in templates, as the schema program describes them: the compiler knows the
// components only through this.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::content {

enum class FieldKind { Bool, Int, Float, Text, Vec2, Vec3, Vec4, Color, Enum, Object, Component, Asset, Action };

struct FieldSchema {
    std::string name;
    FieldKind kind = FieldKind::Text;
    bool isList = false;
    bool required = false;
    std::string component;  // for kind Component: the class the object must carry
    std::string extension;  // for kind Asset: ".sprite", ".template" and so on
    std::vector<std::string> enumerators;
};

struct ComponentSchema {
    std::string name;
    std::vector<std::string> bases;  // nearest first
    bool isAbstract = false;
    std::vector<FieldSchema> fields;  // inherited ones included
    std::vector<std::string> methods;

    const FieldSchema* FindField(std::string_view field) const;
    bool HasMethod(std::string_view method) const;
};

class Schema {
public:
    // A checked error when the text is not the schema program's output.
    static Schema Parse(std::string_view json);

    const ComponentSchema* Find(std::string_view component) const;
    // Whether `component` is `wanted` or derives from it.
    bool IsA(std::string_view component, std::string_view wanted) const;

private:
    std::map<std::string, ComponentSchema, std::less<>> _components;
};

}  // namespace corvane::content
