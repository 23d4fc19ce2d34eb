/*
 * Fills a printf-style pattern in one pass from left to right, copying plain text and rebuilding
 * each conversion from its checked parts before snprintf sees it. The argument's stored type is
 * tested before use, so a missing or unsuitable argument gives "?".
 */
#include "platform/i18n/Format.h"

#include <cstdio>

namespace trelm {

std::string formatText(std::string_view pattern, const std::vector<FormatArg>& args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out += pattern[i];
            continue;
        }
        const std::size_t begin = i++;
        if (i < pattern.size() && pattern[i] == '%') {
            out += '%';
            continue;
        }
        // Reads digits at i and moves past them, stopping once the value reaches 1000, so "12345"
        // gives 1234 and leaves the 5. The value becomes 0 when there are no digits.
        auto digits = [&](int& value) {
            bool any = false;
            value = 0;
            while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9' && value < 1000) {
                value = value * 10 + (pattern[i++] - '0');
                any = true;
            }
            return any;
        };
        // A position: digits and '$'.
        std::size_t index = next;
        // Digits may be a position or a width, and only a '$' tells. "%2$s" takes args[1] and
        // leaves the running count alone; "%5d" goes back to this mark, takes the next argument
        // and reads 5 again as the width.
        const std::size_t mark = i;
        int position = 0;
        if (digits(position) && i < pattern.size() && pattern[i] == '$' && position > 0) {
            index = static_cast<std::size_t>(position - 1);
            ++i;
        } else {
            i = mark;
            ++next;
        }
        std::string spec = "%";
        while (i < pattern.size() && (pattern[i] == '0' || pattern[i] == '-')) spec += pattern[i++];
        int width = 0, precision = -1;
        if (digits(width)) spec += std::to_string(width);
        if (i < pattern.size() && pattern[i] == '.') {
            ++i;
            // A bare "." turns the -1 into 0, as in printf.
            digits(precision);
            spec += "." + std::to_string(precision);
        }
        // Length modifiers mean nothing here: every integer is passed as long long.
        while (i < pattern.size() && (pattern[i] == 'l' || pattern[i] == 'h' || pattern[i] == 'z')) ++i;
        if (i >= pattern.size()) {
            // The pattern ended inside a conversion, so its raw text is shown: "50%" stays "50%".
            out.append(pattern.substr(begin));
            break;
        }
        const char conv = pattern[i];
        const FormatArg* arg = index < args.size() ? &args[index] : nullptr;
        char buffer[128];
        if ((conv == 'd' || conv == 'i' || conv == 'u') && arg) {
            long long v = 0;
            if (const auto* n = std::get_if<long long>(arg)) v = *n;
            else if (const auto* f = std::get_if<double>(arg)) v = static_cast<long long>(*f);
            else { out += '?'; continue; }
            std::snprintf(buffer, sizeof buffer, (spec + "lld").c_str(), v);
            out += buffer;
        } else if (conv == 'f' && arg) {
            double v = 0;
            if (const auto* f = std::get_if<double>(arg)) v = *f;
            else if (const auto* n = std::get_if<long long>(arg)) v = static_cast<double>(*n);
            else { out += '?'; continue; }
            std::snprintf(buffer, sizeof buffer, (spec + "f").c_str(), v);
            out += buffer;
        } else if (conv == 's' && arg) {
            if (const auto* s = std::get_if<std::string>(arg)) out += *s;
            else if (const auto* n = std::get_if<long long>(arg)) out += std::to_string(*n);
            else out += '?';
        } else {
            // An unknown conversion letter or a missing argument ends here, and the letter is used
            // up with it.
            out += '?';
        }
    }
    return out;
}

}
