/*
 * Keeps the English string beside the pattern and arguments it came from, so that shown() can
 * translate afresh for each draw item emit() makes.
 */
#include "platform/ui/Text.h"

#include "platform/core/Engine.h"
#include "platform/i18n/Translator.h"

namespace trelm {

void Text::setFormat(std::string pattern, std::vector<FormatArg> args) {
    // Has to come before the next line, which moves pattern and args away.
    text_ = formatText(pattern, args);
    parts_ = Parts{std::move(pattern), {}, 0, std::move(args)};
}

void Text::setPlural(std::string singular, std::string plural, long long n, std::vector<FormatArg> args) {
    text_ = formatText(n == 1 || n == -1 ? singular : plural, args);
    parts_ = Parts{std::move(singular), std::move(plural), n, std::move(args)};
}

std::string Text::shown() const {
    const Translator& tr = engine().service<Translator>();
    if (!parts_) return std::string(tr.text(text_));
    // An empty plural is the only mark of a plain pattern, so setPlural() given an empty plural is
    // shown through format(), without n.
    if (parts_->plural.empty()) return tr.format(parts_->pattern, parts_->args);
    return tr.formatPlural(parts_->pattern, parts_->plural, parts_->n, parts_->args);
}

void Text::emit(const UiNode& node, std::vector<UiDrawItem>& out) const {
    const float size = fontSize_ * glm::abs(node.scale.y);
    if (text_.empty() || size <= 0) return;
    UiText t;
    t.rect = node.rect();
    t.text = shown();
    if (t.text.empty()) return;
    t.fontSize = size;
    t.color = drawnColor();
    t.opacity = node.alpha;
    t.align = align_;
    t.valign = valign_;
    t.wrap = wrap_;
    out.push_back({t, nullptr});
}

}
