// The small expressions with which a table source generates its regular rows: arithmetic, comparisons, a few
// functions and picking from a list, over the values of the loop variables.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace corvane {

// A number or a text.
using ExprValue = std::variant<double, std::string>;
using ExprVariables = std::map<std::string, ExprValue, std::less<>>;

// Numbers: + - * / % ( ), comparisons < <= > >= == != (texts compare with == and != too), && || and !, a list such as
// [10, 20, 30][Grade - 2], and min(a, b), max(a, b), floor(x), days_in_month(year, month). A fault is a checked error.
ExprValue Evaluate(std::string_view expression, const ExprVariables& variables);

// Replaces each {expression} or {expression:pattern} (pattern as in "{0:00}") by its value; "{{" and "}}" are braces.
std::string Interpolate(std::string_view text, const ExprVariables& variables);

// A number is written as an integer when it is one.
std::string ToText(const ExprValue& value);

}  // namespace corvane
