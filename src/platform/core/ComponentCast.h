#pragma once
// The component look-ups' cast. Finding a T on an object tries every component it holds, and
// most tries fail; a failing dynamic_cast walks the class tree comparing type names, which made
// it the largest cost of a crowded frame. The answer only depends on the component's class, so
// each thread keeps it per (class, T): the first cast of a class asks dynamic_cast and notes the
// pointer offset (or that it is no T), and later ones read that back.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace trelm {

class Component;

namespace detail {

// Offsets from a component to its T part by the component's class: an open-addressed table
// keyed by the class's type_info address (one per class in a program, as the ABI makes it).
class CastMemo {
public:
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;  // that class is no T

    // The offset noted for `type`, or false when it has none yet.
    bool find(const std::type_info* type, std::ptrdiff_t& offset) const {
        if (slots_.empty()) return false;
        for (std::size_t i = home(type);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].type == type) {
                offset = slots_[i].offset;
                return true;
            }
            if (!slots_[i].type) return false;
        }
    }
    void add(const std::type_info* type, std::ptrdiff_t offset) {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        std::size_t i = home(type);
        while (slots_[i].type) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = {type, offset};
        ++used_;
    }

private:
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    std::size_t home(const std::type_info* type) const {
        const auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> 32) & (slots_.size() - 1);
    }
    void grow() {
        std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
        old.swap(slots_);
        used_ = 0;
        for (const Slot& s : old)
            if (s.type) add(s.type, s.offset);
    }
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

}

// `c` as a T, or nullptr: what dynamic_cast<T*>(c) gives, remembered by c's class.
template <class T>
T* componentCast(Component* c) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        thread_local detail::CastMemo memo;
        const std::type_info* type = &typeid(*c);
        std::ptrdiff_t offset = 0;
        if (!memo.find(type, offset)) {
            T* t = dynamic_cast<T*>(c);
            offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : detail::CastMemo::kNone;
            memo.add(type, offset);
        }
        return offset == detail::CastMemo::kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
}

}
