#pragma once
// Outside links: opens an https address in the platform's browser through an opener the app
// installs (SDL's URL opener on the desktop; headless only records). Never through a shell.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace trelm {

class Engine;

class Links {
public:
    // Longer addresses are refused; no page of the game needs one.
    static constexpr std::size_t kMaxLength = 2048;

    explicit Links(Engine& engine);

    // Opens `url` when it is an https address; anything else is refused and logged. True when
    // it was handed to the opener.
    bool open(std::string_view url);
    // Addresses handed to the opener so far.
    const std::vector<std::string>& opened() const { return opened_; }

    // Installs what actually opens an address (none: only recorded).
    void setOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }

    // Whether `url` may leave the game: "https://", a host, and only printable ASCII without
    // blanks, quotes or angle brackets, at most kMaxLength long. `why` says what is wrong.
    static bool acceptable(std::string_view url, std::string& why);

private:
    Engine& engine_;
    std::function<bool(const std::string&)> opener_;
    std::vector<std::string> opened_;
};

}
