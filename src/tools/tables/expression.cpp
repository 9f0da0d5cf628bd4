/*
 * Evaluates small expressions by recursive descent and fills their values into texts. The parser's
 * methods call one another from the loosest binding to the tightest (||, &&, comparison, sum,
 * product, unary, primary), and all eat from the front of one shared view, so reading and
 * calculating happen in a single pass with no tree between them. Truth values are the numbers 1
 * and 0. A value passes up unchanged while no operator touches it, which is how a text can be the
 * result of a whole expression. Interpolate() finds the braces in a text and hands what stands
 * between them to Evaluate().
 */
#include "tools/tables/expression.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "platform/base/date_time.h"
#include "platform/base/error.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"

namespace corvane {
namespace {

class Parser {
public:
    Parser(std::string_view text, const ExprVariables& variables) : _text(text), _rest(text), _variables(variables) {}

    // Anything left over after one full expression is a fault: "1 2" reads 1 and then stops at
    // '2'.
    ExprValue Whole() {
        ExprValue value = Or();
        Skip();
        if (!_rest.empty()) Fault("unexpected '{}'", _rest.front());
        return value;
    }

private:
    ExprValue Or() {
        ExprValue value = And();
        while (Take("||")) {
            // The right side is read before the left is tested, because reading it is what moves
            // _rest past it. So there is no short circuit: "Level == 0 || 10 / Level > 2" still
            // faults on the division when Level is 0.
            const bool right = Truth(And());
            value = Truth(value) || right ? 1.0 : 0.0;
        }
        return value;
    }
    ExprValue And() {
        ExprValue value = Comparison();
        while (Take("&&")) {
            const bool right = Truth(Comparison());
            value = Truth(value) && right ? 1.0 : 0.0;
        }
        return value;
    }
    ExprValue Comparison() {
        ExprValue left = Sum();
        // At most one comparison is read: "1 < 2 < 3" leaves "< 3" behind, which Whole() refuses.
        for (const std::string_view op : {"==", "!=", "<=", ">=", "<", ">"}) {
            if (!Take(op)) continue;
            const ExprValue right = Sum();
            // Equality compares the kind as well as the value, so 1 == "1" gives 0 without a
            // fault. The ordering operators further down accept numbers only.
            if (op == "==") return left == right ? 1.0 : 0.0;
            if (op == "!=") return left != right ? 1.0 : 0.0;
            const double a = Number(left), b = Number(right);
            if (op == "<=") return a <= b ? 1.0 : 0.0;
            if (op == ">=") return a >= b ? 1.0 : 0.0;
            if (op == "<") return a < b ? 1.0 : 0.0;
            return a > b ? 1.0 : 0.0;
        }
        return left;
    }
    ExprValue Sum() {
        double value = 0;
        ExprValue first = Product();
        // Without an operator the first operand goes back as it is, even a text; with one it must
        // be a number. The loop works from left to right, so 10 - 3 - 2 is 5.
        if (!Peek('+') && !Peek('-')) return first;
        value = Number(first);
        while (true) {
            if (Take("+")) {
                value += Number(Product());
            } else if (Take("-")) {
                value -= Number(Product());
            } else {
                return value;
            }
        }
    }
    ExprValue Product() {
        ExprValue first = Unary();
        if (!Peek('*') && !Peek('/') && !Peek('%')) return first;
        double value = Number(first);
        while (true) {
            if (Take("*")) {
                value *= Number(Unary());
            } else if (Take("/")) {
                value /= Divisor(Unary());
            } else if (Take("%")) {
                // fmod keeps the sign of the left side: -7 % 3 is -1, not 2.
                value = std::fmod(value, Divisor(Unary()));
            } else {
                return value;
            }
        }
    }
    ExprValue Unary() {
        // The operand is itself a unary, so signs stack ("--2" is 2) and bind tighter than the
        // binary operators: "!a == b" compares !a with b.
        if (Take("-")) return -Number(Unary());
        if (Take("!")) return Truth(Unary()) ? 0.0 : 1.0;
        return Primary();
    }
    ExprValue Primary() {
        Skip();
        if (Take("(")) {
            ExprValue value = Or();
            Expect(")");
            return value;
        }
        if (Take("[")) return Picked();
        if (!_rest.empty() && (std::isdigit(static_cast<unsigned char>(_rest.front())) || _rest.front() == '.')) {
            return NumberLiteral();
        }
        if (!_rest.empty() && _rest.front() == '"') return TextLiteral();
        // What remains must be a name. A '(' behind it makes it a function, so a loop variable may
        // be called "min" without hiding the function.
        const std::string_view name = Name();
        if (Take("(")) return Call(name);
        const auto variable = _variables.find(name);
        if (variable == _variables.end()) Fault("'{}' is no loop variable", name);
        return variable->second;
    }
    // A list literal, then the place to pick from it, counted from 0.
    ExprValue Picked() {
        // The whole list is evaluated, so a fault in an item that is not picked still counts. With
        // Grade 3, [10, 20, 30][Grade - 2] has place 1 and gives 20.
        std::vector<ExprValue> values;
        do values.push_back(Or());
        while (Take(","));
        Expect("]");
        if (!Take("[")) Fault("a list must be followed by the place to pick");
        const double place = Number(Or());
        Expect("]");
        // Tested before the cast to size_t, which would cut 0.5 down to 0. For three values, the
        // places -1, 0.5 and 3 are all refused.
        if (place < 0 || place >= static_cast<double>(values.size()) || place != std::floor(place)) {
            Fault("place {} is outside a list of {}", ToText(place), values.size());
        }
        return values[static_cast<size_t>(place)];
    }
    // The arguments are read before the name is looked at, and each must be a number. The counts
    // are checked per function, before args is indexed.
    ExprValue Call(std::string_view name) {
        std::vector<double> args;
        if (!Take(")")) {
            do args.push_back(Number(Or()));
            while (Take(","));
            Expect(")");
        }
        const auto arity = [&](size_t count) {
            if (args.size() != count) Fault("{} takes {} arguments", name, count);
        };
        if (name == "min" || name == "max") {
            arity(2);
            return name == "min" ? std::min(args[0], args[1]) : std::max(args[0], args[1]);
        }
        if (name == "floor") {
            arity(1);
            return std::floor(args[0]);
        }
        if (name == "days_in_month") {
            arity(2);
            return static_cast<double>(DateTime::DaysInMonth(static_cast<int>(args[0]), static_cast<int>(args[1])));
        }
        Fault("there is no function '{}'", name);
    }
    double NumberLiteral() {
        size_t length = 0;
        // The run of digits and dots is taken as one token, so "1.2.3" is judged as a whole.
        // Exponents are not part of it: "1e3" reads as 1 and leaves "e3" over.
        while (length < _rest.size() &&
               (std::isdigit(static_cast<unsigned char>(_rest[length])) || _rest[length] == '.')) {
            ++length;
        }
        const std::optional<double> number = TryParse<double>(_rest.substr(0, length));
        if (!number) Fault("'{}' is no number", _rest.substr(0, length));
        _rest.remove_prefix(length);
        return *number;
    }
    // There are no escapes: the text ends at the next quote and so cannot contain one.
    std::string TextLiteral() {
        const size_t end = _rest.find('"', 1);
        if (end == std::string_view::npos) Fault("a text is not closed");
        std::string text(_rest.substr(1, end - 1));
        _rest.remove_prefix(end + 1);
        return text;
    }
    std::string_view Name() {
        size_t length = 0;
        while (length < _rest.size() &&
               (std::isalnum(static_cast<unsigned char>(_rest[length])) || _rest[length] == '_')) {
            ++length;
        }
        if (length == 0 && _rest.empty()) Fault("it ends too soon");
        if (length == 0) Fault("unexpected '{}'", _rest.front());
        const std::string_view name = _rest.substr(0, length);
        _rest.remove_prefix(length);
        return name;
    }

    double Number(const ExprValue& value) const {
        if (const double* number = std::get_if<double>(&value)) return *number;
        Fault("the text '{}' is used as a number", std::get<std::string>(value));
    }
    double Divisor(const ExprValue& value) const {
        const double number = Number(value);
        if (number == 0) Fault("it divides by 0");
        return number;
    }
    bool Truth(const ExprValue& value) const { return Number(value) != 0; }

    void Skip() {
        while (!_rest.empty() && std::isspace(static_cast<unsigned char>(_rest.front()))) _rest.remove_prefix(1);
    }
    bool Peek(char c) {
        Skip();
        return !_rest.empty() && _rest.front() == c;
    }
    // On failure only white space has been eaten, so callers can try one token after another at
    // the same place.
    bool Take(std::string_view token) {
        Skip();
        if (!_rest.starts_with(token)) return false;
        // "<" must not take the start of "<=", nor "!" that of "!=".
        if (token.size() == 1 && _rest.size() > 1 && _rest[1] == '=' &&
            std::string_view("<>!=").find(token[0]) != std::string_view::npos) {
            return false;
        }
        _rest.remove_prefix(token.size());
        return true;
    }
    void Expect(std::string_view token) {
        if (!Take(token)) Fault("'{}' is missing", token);
    }
    template <class... Args>
    [[noreturn]] void Fault(fmt::format_string<Args...> format, Args&&... args) const {
        // Quotes the full expression from _text, since _rest has already lost its front.
        Fail("in '{}': {}", _text, fmt::format(format, std::forward<Args>(args)...));
    }

    std::string_view _text;
    // The part not read yet. It only ever shrinks from the front; the parser never goes back.
    std::string_view _rest;
    const ExprVariables& _variables;
};

}  // namespace

ExprValue Evaluate(std::string_view expression, const ExprVariables& variables) {
    return Parser(expression, variables).Whole();
}

std::string ToText(const ExprValue& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) return *text;
    const double number = std::get<double>(value);
    // 3.0 becomes "3" and 2.5 stays "2.5". The limit keeps the cast within the range of int64_t;
    // larger numbers and infinities take the line below.
    if (number == std::floor(number) && std::abs(number) < 1e15) return fmt::format("{}", static_cast<int64_t>(number));
    return fmt::format("{}", number);
}

std::string Interpolate(std::string_view text, const ExprVariables& variables) {
    std::string result;
    size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        // Doubled braces come first, or "{{" would be taken as the start of an expression.
        if ((c == '{' || c == '}') && at + 1 < text.size() && text[at + 1] == c) {
            result += c;
            at += 2;
            continue;
        }
        if (c == '}') Fail("in '{}': a '}}' has no '{{'", text);
        if (c != '{') {
            result += c;
            ++at;
            continue;
        }
        // The expression runs to the first '}', even one inside quotes, and its last ':' starts
        // the pattern.
        const size_t end = text.find('}', at);
        if (end == std::string_view::npos) Fail("in '{}': a '{{' is not closed", text);
        std::string_view inside = text.substr(at + 1, end - at - 1);
        std::string_view pattern;
        if (const size_t colon = inside.rfind(':'); colon != std::string_view::npos) {
            pattern = inside.substr(colon + 1);
            inside = inside.substr(0, colon);
        }
        const ExprValue value = Evaluate(inside, variables);
        if (pattern.empty()) {
            result += ToText(value);
        } else if (const double* number = std::get_if<double>(&value)) {
            // A whole number is formatted as an integer, so that the pattern in "{Level:00}" meets
            // 7 and not 7.0.
            result +=
                ToString(*number == std::floor(*number) ? FormatArg(static_cast<int64_t>(*number)) : FormatArg(*number),
                         pattern);
        } else {
            Fail("in '{}': a text takes no pattern", text);
        }
        at = end + 1;
    }
    return result;
}

}  // namespace corvane
