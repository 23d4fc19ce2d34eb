#pragma once
// A catalogue's plural rule: the C expression of its "Plural-Forms" header, in n, read once
// into a small tree and evaluated for each count.
#include <memory>
#include <string>
#include <string_view>

namespace trelm {

class PluralRule {
public:
    // English's rule: one form for 1, the other for everything else.
    PluralRule();
    ~PluralRule();
    PluralRule(PluralRule&&) noexcept;
    PluralRule& operator=(PluralRule&&) noexcept;

    // Reads "nplurals=N; plural=EXPR;"; false with `error` set on anything else.
    static bool parse(std::string_view header, PluralRule& out, std::string& error);

    // Number of forms the catalogue gives each plural text.
    int count() const { return count_; }
    // Index of the form for `n`, kept inside 0..count()-1.
    int formFor(unsigned long n) const;

    struct Node;

private:
    int count_ = 2;
    std::unique_ptr<Node> expr_;
};

}
