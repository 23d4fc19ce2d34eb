/*
 * Reads a catalogue's plural rule and works out which form a number takes. The header text is cut
 * into a form count and an expression, and a recursive descent parser turns the expression into a
 * tree of nodes, with one method for each precedence level calling the next tighter one. A null
 * node means failure and is passed up through the levels until the whole parse fails. The tree is
 * then evaluated for each number asked about, and the result is held within the form count.
 */
#include "platform/i18n/PluralRule.h"

#include <cctype>
#include <vector>

namespace trelm {

// Operators of the plural expression; ternary has three children, unary one, binary two.
struct PluralRule::Node {
    enum class Op { Number, N, Not, Mul, Div, Mod, Add, Sub, Lt, Le, Gt, Ge, Eq, Ne, And, Or, Cond };
    // A fresh node is the constant 0, so a number node needs only its value set.
    Op op = Op::Number;
    unsigned long value = 0;
    std::vector<std::unique_ptr<Node>> kids;

    // Works in unsigned arithmetic, so 0 - 1 wraps to the largest value. Comparisons and logic
    // give 0 or 1, which lets a plain test such as n != 1 serve as the form index.
    unsigned long eval(unsigned long n) const {
        auto k = [&](std::size_t i) { return kids[i]->eval(n); };
        switch (op) {
        case Op::Number: return value;
        case Op::N: return n;
        case Op::Not: return !k(0);
        case Op::Mul: return k(0) * k(1);
        // A zero divisor gives 0, here and for the remainder, because dividing by it would be
        // undefined behaviour.
        case Op::Div: { const unsigned long d = k(1); return d == 0 ? 0 : k(0) / d; }
        case Op::Mod: { const unsigned long d = k(1); return d == 0 ? 0 : k(0) % d; }
        case Op::Add: return k(0) + k(1);
        case Op::Sub: return k(0) - k(1);
        case Op::Lt: return k(0) < k(1);
        case Op::Le: return k(0) <= k(1);
        case Op::Gt: return k(0) > k(1);
        case Op::Ge: return k(0) >= k(1);
        case Op::Eq: return k(0) == k(1);
        case Op::Ne: return k(0) != k(1);
        case Op::And: return k(0) && k(1);
        case Op::Or: return k(0) || k(1);
        // Only the chosen branch is evaluated.
        case Op::Cond: return k(0) ? k(1) : k(2);
        }
        return 0;
    }
};

namespace {

using Node = PluralRule::Node;
using Op = Node::Op;
using NodePtr = std::unique_ptr<Node>;

// Recursive descent over C's precedence levels, the ones gettext's plural rules use.
class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}

    // The whole text must be used up: "n 1" parses n, stops at the 1 and fails, with the error
    // quoting the text from there.
    NodePtr parseAll(std::string& error) {
        NodePtr e = conditional();
        skip();
        if (!e || pos_ != s_.size()) {
            error = "cannot read the plural expression at \"" + std::string(s_.substr(std::min(pos_, s_.size()))) + "\"";
            return nullptr;
        }
        return e;
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
    int depth_ = 0;

    void skip() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    // Moves past the token only when it matches, though leading space is skipped either way. It
    // compares a bare prefix, so where one token begins another the longer must be tried first.
    bool take(std::string_view token) {
        skip();
        if (s_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }
    // Null children are left out and the rest keep their order, which eval() relies on to tell
    // left from right.
    static NodePtr make(Op op, NodePtr a = nullptr, NodePtr b = nullptr, NodePtr c = nullptr) {
        auto n = std::make_unique<Node>();
        n->op = op;
        for (NodePtr* k : {&a, &b, &c})
            if (*k) n->kids.push_back(std::move(*k));
        return n;
    }

    // Both branches call this method again, so "a ? 0 : b ? 1 : 2" groups as a ? 0 : (b ? 1 : 2).
    // Parentheses come back here too, so the depth counts both kinds of nesting. The failing
    // returns leave it raised, which does no harm as the parse is over.
    NodePtr conditional() {
        if (++depth_ > 64) return nullptr;  // a hostile catalogue cannot blow the stack
        NodePtr c = logicalOr();
        if (c && take("?")) {
            NodePtr a = conditional();
            if (!a || !take(":")) return nullptr;
            NodePtr b = conditional();
            if (!b) return nullptr;
            c = make(Op::Cond, std::move(c), std::move(a), std::move(b));
        }
        --depth_;
        return c;
    }
    NodePtr logicalOr() {
        NodePtr l = logicalAnd();
        while (l && take("||")) {
            NodePtr r = logicalAnd();
            if (!r) return nullptr;
            l = make(Op::Or, std::move(l), std::move(r));
        }
        return l;
    }
    NodePtr logicalAnd() {
        NodePtr l = equality();
        while (l && take("&&")) {
            NodePtr r = equality();
            if (!r) return nullptr;
            l = make(Op::And, std::move(l), std::move(r));
        }
        return l;
    }
    NodePtr equality() {
        NodePtr l = relational();
        while (l) {
            Op op;
            if (take("==")) op = Op::Eq;
            else if (take("!=")) op = Op::Ne;
            else break;
            NodePtr r = relational();
            if (!r) return nullptr;
            l = make(op, std::move(l), std::move(r));
        }
        return l;
    }
    NodePtr relational() {
        NodePtr l = additive();
        while (l) {
            Op op;
            // "<=" goes before "<"; otherwise "n<=1" would be taken as "<" and then fail at the
            // "=".
            if (take("<=")) op = Op::Le;
            else if (take(">=")) op = Op::Ge;
            else if (take("<")) op = Op::Lt;
            else if (take(">")) op = Op::Gt;
            else break;
            NodePtr r = additive();
            if (!r) return nullptr;
            l = make(op, std::move(l), std::move(r));
        }
        return l;
    }
    // The loop hangs each new operator above what was read so far, so 10-4-3 is (10-4)-3, which is
    // 3.
    NodePtr additive() {
        NodePtr l = multiplicative();
        while (l) {
            Op op;
            if (take("+")) op = Op::Add;
            else if (take("-")) op = Op::Sub;
            else break;
            NodePtr r = multiplicative();
            if (!r) return nullptr;
            l = make(op, std::move(l), std::move(r));
        }
        return l;
    }
    // Equal precedence runs left to right: for n = 123, n%100/10 is 23/10, which is 2.
    NodePtr multiplicative() {
        NodePtr l = unary();
        while (l) {
            Op op;
            if (take("*")) op = Op::Mul;
            else if (take("/")) op = Op::Div;
            else if (take("%")) op = Op::Mod;
            else break;
            NodePtr r = unary();
            if (!r) return nullptr;
            l = make(op, std::move(l), std::move(r));
        }
        return l;
    }
    NodePtr unary() {
        // Counted rather than recursed, so a run of '!' cannot blow the stack.
        int nots = 0;
        // Spaces between the marks are allowed, and a "!=" is left unread.
        for (skip(); pos_ < s_.size() && s_[pos_] == '!' && s_.substr(pos_, 2) != "!="; skip()) {
            ++pos_;
            ++nots;
        }
        // !!!x is !x: only the run's parity counts, so the tree stays shallow.
        if (nots > 2) nots = 2 - nots % 2;
        // A run of 5 has become 1 and a run of 4 has become 2. Two are kept rather than none
        // because !!5 is 1, not 5.
        NodePtr e = primary();
        for (; e && nots > 0; --nots) e = make(Op::Not, std::move(e));
        return e;
    }
    NodePtr primary() {
        skip();
        if (take("(")) {
            NodePtr e = conditional();
            return e && take(")") ? std::move(e) : nullptr;
        }
        if (take("n")) return make(Op::N);
        if (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
            auto n = make(Op::Number);
            // Reading stops once the value reaches 100000000, so it stays at 999999999 or less and
            // fits 32 bits. Digits left over make the whole parse fail.
            while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])) && n->value < 100000000)
                n->value = n->value * 10 + static_cast<unsigned long>(s_[pos_++] - '0');
            return n;
        }
        return nullptr;
    }
};

// The value after "key=" in a header of "key=value;" pairs, without the ';'.
bool field(std::string_view header, std::string_view key, std::string_view& value) {
    // "plural" also ends "nplurals": a key starts the header or follows a non-letter.
    std::size_t p = std::string_view::npos;
    // In "nplurals=2; plural=n != 1;" the first "plural" follows an 'n' and is passed over, and
    // the second is taken.
    for (std::size_t at = header.find(key); at != std::string_view::npos; at = header.find(key, at + 1)) {
        if (at > 0 && std::isalpha(static_cast<unsigned char>(header[at - 1]))) continue;
        std::size_t after = at + key.size();
        while (after < header.size() && header[after] == ' ') ++after;
        if (after < header.size() && header[after] == '=') {
            p = after + 1;
            break;
        }
    }
    if (p == std::string_view::npos) return false;
    // The expression may hold ';' only at its end, so the last one in the header closes it.
    std::size_t end = key == "plural" ? header.rfind(';') : header.find(';', p);
    // Without a closing ';' the last one may be the one after nplurals, which lies before the
    // value; the value then runs to the end of the header.
    if (end == std::string_view::npos || end < p) end = header.size();
    value = header.substr(p, end - p);
    return true;
}

}

// Builds n != 1 by hand: 1 takes form 0, and other numbers, 0 included, take form 1.
PluralRule::PluralRule() {
    expr_ = std::make_unique<Node>();
    expr_->op = Op::Ne;
    expr_->kids.push_back(std::make_unique<Node>());
    expr_->kids.back()->op = Op::N;
    expr_->kids.push_back(std::make_unique<Node>());
    expr_->kids.back()->value = 1;
}
// The destructor and moves are defined here because destroying a node through its unique_ptr needs
// the complete Node type.
PluralRule::~PluralRule() = default;
PluralRule::PluralRule(PluralRule&&) noexcept = default;
PluralRule& PluralRule::operator=(PluralRule&&) noexcept = default;

// The result is written only after both parts have been read, so a failure leaves the caller's
// rule unchanged.
bool PluralRule::parse(std::string_view header, PluralRule& out, std::string& error) {
    std::string_view count, expr;
    if (!field(header, "nplurals", count) || !field(header, "plural", expr)) {
        error = "plural rule lacks nplurals= or plural=";
        return false;
    }
    int forms = 0;
    for (char c : count) {
        if (c == ' ') continue;
        // The size test runs before another digit is added, so a long number is refused before it
        // can overflow.
        if (c < '0' || c > '9' || forms > 10) {
            error = "nplurals is not a small number";
            return false;
        }
        forms = forms * 10 + (c - '0');
    }
    // A count with no digits leaves 0 and is refused here.
    if (forms < 1 || forms > 6) {
        error = "nplurals must be 1 to 6";
        return false;
    }
    NodePtr tree = Parser(expr).parseAll(error);
    if (!tree) return false;
    out.count_ = forms;
    out.expr_ = std::move(tree);
    return true;
}

// Needs a rule that still has its tree; one that was moved from has none. A result past the last
// form gives the last one: with two forms, a result of 5 gives 1.
int PluralRule::formFor(unsigned long n) const {
    const unsigned long form = expr_->eval(n);
    return form < static_cast<unsigned long>(count_) ? static_cast<int>(form) : count_ - 1;
}

}
