#pragma once
// The engine's hold on the game's content (GameContent.h): set once at start-up, before the first
// scene is built, and read by the scene builders and the scripts.
#include <memory>

#include "state/GameContent.h"

namespace trelm {

class Engine;

class ContentService {
public:
    explicit ContentService(Engine&) {}

    void set(std::shared_ptr<const GameContent> content) { content_ = std::move(content); }
    bool loaded() const { return content_ != nullptr; }
    // The content; a ContentError when none was set.
    const GameContent& content() const;

private:
    std::shared_ptr<const GameContent> content_;
};

}
