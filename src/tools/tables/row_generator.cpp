/*
 * Turns a generator object into rows of JSON text by walking its nested loops. The constructor of
 * Generation first reads the whole rule, expanding the loops into lists of values and finding
 * "where" and "row". Step() then recurses one loop per level, setting that loop's variable, and
 * below the last loop it tests "where" and writes one object. The map of variables is the state
 * that the levels share with the expressions.
 */
#include "tools/tables/row_generator.h"

#include <cmath>

#include "platform/base/error.h"
#include "platform/base/json_writer.h"
#include "platform/base/numbers.h"

namespace corvane {
namespace {

struct Loop {
    std::string Variable;
    std::vector<ExprValue> Values;
};

ExprValue LoopValue(const JsonValue& json) {
    if (json.IsText()) return json.AsText();
    return json.AsDouble();
}

// A whole number as written, or an expression over the builder's variables that gives one.
int64_t ReadBound(const JsonValue& bound, const ExprVariables& given) {
    // Only the builder's variables are known here, so a bound cannot depend on another loop. With
    // build_year 2024, "build_year - 1" gives 2023.
    if (!bound.IsText()) return bound.AsSigned();
    const ExprValue value = Evaluate(bound.AsText(), given);
    const double* number = std::get_if<double>(&value);
    Require(number && *number == std::floor(*number), "the bound '{}' must give a whole number, not '{}'",
            bound.AsText(), ToText(value));
    return static_cast<int64_t>(*number);
}

Loop ReadLoop(const JsonMember& member, const ExprVariables& given) {
    Loop loop{member.name, {}};
    const JsonValue& values = member.value;
    if (values.IsArray()) {
        for (const JsonValue& value : values.Items()) loop.Values.push_back(LoopValue(value));
    } else if (const JsonValue* from = values.Find("from"); from && values.Find("to")) {
        const int64_t to = ReadBound(*values.Find("to"), given);
        // Both ends are included: 1 to 59 gives 59 values. A "from" above "to" gives an empty
        // loop, and with it no rows at all.
        for (int64_t value = ReadBound(*from, given); value <= to; ++value)
            loop.Values.push_back(static_cast<double>(value));
    } else {
        Fail("the loop over '{}' needs a list or {{\"from\": first, \"to\": last}}", member.name);
    }
    return loop;
}

void WriteNumber(JsonWriter& writer, double number) {
    if (number == std::floor(number) && std::abs(number) < 1e15) {
        writer.Signed(static_cast<int64_t>(number));
    } else {
        writer.Real(number);
    }
}

// Copies at any depth without interpolating, so braces in a nested text stay as they are. A whole
// number is written as an integer, 5.0 as 5.
void Copy(JsonWriter& writer, const JsonValue& value) {
    if (value.IsNull()) {
        writer.Null();
    } else if (value.IsNumber()) {
        WriteNumber(writer, value.AsDouble());
    } else if (value.IsText()) {
        writer.Text(value.AsText());
    } else if (value.IsArray()) {
        writer.BeginArray();
        for (const JsonValue& item : value.Items()) Copy(writer, item);
        writer.EndArray();
    } else if (value.IsObject()) {
        writer.BeginObject();
        for (const JsonMember& member : value.Members()) {
            writer.Key(member.name);
            Copy(writer, member.value);
        }
        writer.EndObject();
    } else {
        writer.Bool(value.AsBool());
    }
}

// A text as the column wants it: a number column takes the number that the text reads as.
void WriteText(JsonWriter& writer, const std::string& text, bool asNumber) {
    if (!asNumber) return writer.Text(text);
    // "{100 * Level}" at Level 3 arrives here as "300" and is written as the number 300.
    const std::optional<double> number = TryParse<double>(text);
    if (!number) Fail("'{}' goes into a number column", text);
    WriteNumber(writer, *number);
}

// Interpolates a text that is the column's value or a direct item of its list; anything nested
// deeper goes through Copy() untouched.
void WriteColumn(JsonWriter& writer, ColumnKind kind, const JsonValue& value, const ExprVariables& variables) {
    if (value.IsText()) return WriteText(writer, Interpolate(value.AsText(), variables), kind == ColumnKind::Number);
    if (!value.IsArray()) return Copy(writer, value);
    writer.BeginArray();
    for (const JsonValue& item : value.Items()) {
        if (item.IsText()) {
            WriteText(writer, Interpolate(item.AsText(), variables), kind == ColumnKind::NumberList);
        } else {
            Copy(writer, item);
        }
    }
    writer.EndArray();
}

bool Holds(const ExprValue& test) {
    const double* number = std::get_if<double>(&test);
    Require(number, "\"where\" must give a number, not the text '{}'", ToText(test));
    return *number != 0;
}

// Keeps a reference to kindOf and pointers into the generator's JSON, so both must outlive it.
// GenerateRows() holds it just for one call.
class Generation {
public:
    Generation(const JsonValue& generator, const ColumnKindOf& kindOf, const ExprVariables& given)
        : _kindOf(kindOf), _variables(given) {
        const JsonValue* loops = generator.Find("foreach");
        Require(loops && loops->IsObject(), "\"foreach\" must name the loops");
        for (const JsonMember& member : loops->Members()) _loops.push_back(ReadLoop(member, given));
        for (const JsonMember& member : generator.Members()) {
            // Unknown members are refused, since a misspelt "where" would otherwise let every
            // combination through.
            Require(member.name == "foreach" || member.name == "where" || member.name == "row",
                    "a generator has \"foreach\", \"where\" and \"row\", not \"{}\"", member.name);
        }
        _where = generator.Find("where");
        _row = generator.Find("row");
        Require(_row && _row->IsObject(), "a generator needs its \"row\"");
    }

    // Moves the rows out, so it is meant for a single call.
    std::vector<std::string> Run() {
        Step(0);
        return std::move(_rows);
    }

private:
    void Step(size_t depth) {
        // The example in the header has 4 grades by 59 levels, 236 combinations; its "where" drops
        // Level 59 for Grades 2, 3 and 4, which leaves 233 rows. An empty "foreach" gives one row.
        if (depth < _loops.size()) {
            for (const ExprValue& value : _loops[depth].Values) {
                _variables[_loops[depth].Variable] = value;
                Step(depth + 1);
            }
            return;
        }
        // Tested before the columns are interpolated, so "where" can keep a combination away from
        // a row expression that would fault on it.
        if (_where && !Holds(Evaluate(_where->AsText(), _variables))) return;
        JsonWriter writer;
        writer.BeginObject();
        for (const JsonMember& column : _row->Members()) {
            writer.Key(column.name);
            WriteColumn(writer, _kindOf(column.name), column.value, _variables);
        }
        writer.EndObject();
        _rows.push_back(writer.Take());
    }

    const ColumnKindOf& _kindOf;
    // Starts as a copy of the builder's variables. A loop of the same name replaces one of them in
    // "where" and "row", but not in the bounds, which were read before.
    ExprVariables _variables;
    std::vector<Loop> _loops;
    const JsonValue* _where = nullptr;
    const JsonValue* _row = nullptr;
    std::vector<std::string> _rows;
};

}  // namespace

bool IsRowGenerator(const JsonValue& element) {
    return element.IsObject() && element.Find("foreach");
}

std::vector<std::string> GenerateRows(const JsonValue& generator, const ColumnKindOf& kindOf,
                                      const ExprVariables& given) {
    return Generation(generator, kindOf, given).Run();
}

}  // namespace corvane
