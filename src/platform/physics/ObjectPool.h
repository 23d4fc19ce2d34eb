#pragma once
// Makes objects side by side in chunks and reuses the slots of destroyed ones (internal to
// physics). Bullet walks every body several times a step; bodies made one by one between the
// game's own objects end up spread over the heap, and that spread alone slows its step.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace trelm {

template <class T, std::size_t ChunkSize = 64>
class ObjectPool {
public:
    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // A new T made from `args`, in the most recently freed slot or the next unused one.
    template <class... A>
    T* make(A&&... args) {
        if (free_.empty()) grow();
        Slot* slot = free_.back();
        T* t = ::new (static_cast<void*>(slot->bytes)) T(std::forward<A>(args)...);
        free_.pop_back();
        return t;
    }
    // Destroys `t`, which this pool made, and keeps its slot.
    void destroy(T* t) {
        if (!t) return;
        t->~T();
        free_.push_back(reinterpret_cast<Slot*>(t));
    }

    // Deleter for a unique_ptr to a pooled object.
    struct Delete {
        ObjectPool* pool = nullptr;
        void operator()(T* t) const { pool->destroy(t); }
    };
    using Ptr = std::unique_ptr<T, Delete>;
    template <class... A>
    Ptr makeUnique(A&&... args) {
        return Ptr(make(std::forward<A>(args)...), Delete{this});
    }

private:
    struct alignas(T) Slot {
        unsigned char bytes[sizeof(T)];
    };
    void grow() {
        chunks_.push_back(std::make_unique<Slot[]>(ChunkSize));
        Slot* chunk = chunks_.back().get();
        // Handed out front to back.
        for (std::size_t i = ChunkSize; i-- > 0;) free_.push_back(&chunk[i]);
    }

    std::vector<std::unique_ptr<Slot[]>> chunks_;
    std::vector<Slot*> free_;
};

}
