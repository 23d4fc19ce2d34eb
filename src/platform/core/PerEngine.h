#pragma once
// "Static" fields held per engine. A class that needs one value for the whole run (the one
// instance of a single-instance script, the registered gameplay controller) declares
//   static inline PerEngine<Ref<TrelmPlay>> trelmPlayScript;
// and reaches it as trelmPlayScript(engine): each engine keeps its own value, made with V{} on
// first use and gone with the engine, so two engines in one process never see each other.
#include <memory>
#include <unordered_map>

namespace trelm {

class Engine;

// The storage behind every PerEngine field of one engine.
class EngineSlots {
public:
    EngineSlots() = default;
    EngineSlots(const EngineSlots&) = delete;
    EngineSlots& operator=(const EngineSlots&) = delete;

    // The value stored under `key` (made on first use). One key always holds one type.
    template <class V>
    V& get(const void* key) {
        auto it = slots_.find(key);
        if (it == slots_.end()) it = slots_.emplace(key, std::make_unique<Holder<V>>()).first;
        return static_cast<Holder<V>&>(*it->second).value;
    }
    // Drops every value (the engine does it last, after its objects and services).
    void clear() { slots_.clear(); }

private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <class V>
    struct Holder : Slot {
        V value{};
    };
    std::unordered_map<const void*, std::unique_ptr<Slot>> slots_;
};

// The slots of an engine (defined with Engine, so this header stays small).
EngineSlots& slotsOf(Engine& engine);

template <class V>
class PerEngine {
public:
    // This engine's value.
    V& operator()(Engine& engine) const { return slotsOf(engine).template get<V>(this); }
};

}
