#pragma once
// Non-owning handle to an object or component. It reads as none once its target is removed,
// and dereferencing a none handle raises a content error instead of crashing.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/ContentError.h"

namespace trelm {

// Every object and component carries one; handles watch it to learn when the target is gone.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    // A copy is a new target with its own life, never an alias of the original.
    Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    // Ends the life: every handle to this target now reads as none.
    void end() { token_.reset(); }
    const std::shared_ptr<char>& token() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

namespace detail {
// While a component type is checked for references its declaration leaves out, every handle
// made notes where it lives; the check keeps those inside the component it built.
inline thread_local std::vector<const void*>* refCensus = nullptr;
inline void noteRef(const void* at) {
    if (refCensus) refCensus->push_back(at);
}
}

template <class T>
class Ref {
public:
    Ref() { detail::noteRef(this); }
    Ref(std::nullptr_t) { detail::noteRef(this); }
    Ref(T* target) {
        detail::noteRef(this);
        reset(target);
    }
    Ref(T& target) {
        detail::noteRef(this);
        reset(&target);
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_), label_(other.label_) {
        detail::noteRef(this);
    }

    Ref(const Ref& other) : ptr_(other.ptr_), life_(other.life_), label_(other.label_) { detail::noteRef(this); }
    // Assignment keeps this handle's label, so a field stays named whatever is stored in it.
    Ref& operator=(const Ref& other) {
        ptr_ = other.ptr_;
        life_ = other.life_;
        if (!label_) label_ = other.label_;
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        ptr_ = nullptr;
        life_.reset();
        return *this;
    }

    // The target, or nullptr once it is gone.
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    // The target; raises a content error when it is gone or was never set.
    T& operator*() const { return require(); }
    T* operator->() const { return &require(); }
    T& require() const {
        if (T* p = get()) return *p;
        throw ContentError(std::string("missing reference") + (label_ ? std::string(" '") + label_ + "'" : std::string()));
    }
    explicit operator bool() const { return get() != nullptr; }
    // Whether it was ever given a target, gone or not: a destroyed target is not "no target".
    bool assigned() const { return ptr_ != nullptr; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    // Names the handle in content-error messages (the field it lives in).
    void setLabel(const char* label) { label_ = label; }
    const char* label() const { return label_; }

private:
    template <class U>
    friend class Ref;
    void reset(T* target) {
        ptr_ = target;
        if (target) life_ = target->lifetime().token();
        else life_.reset();
    }
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
    const char* label_ = nullptr;
};

}
