#include "platform/services/Analytics.h"

#include <algorithm>

namespace trelm {

Analytics::Analytics(Engine& engine) : engine_(engine) {}

Analytics::~Analytics() = default;

void Analytics::send(AnalyticsEvent event) { events_.push_back(std::move(event)); }

std::size_t Analytics::count(std::string_view name) const {
    return static_cast<std::size_t>(
        std::count_if(events_.begin(), events_.end(), [&](const AnalyticsEvent& e) { return e.name == name; }));
}

std::optional<std::string> Analytics::last(std::string_view name) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->name == name) return it->value;
    return std::nullopt;
}

void Analytics::setConsent(bool granted) { consent_ = granted; }

}
