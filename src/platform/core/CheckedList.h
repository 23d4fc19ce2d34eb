/*
 * Wraps a vector so that both forms of operator[] pass through check() before they touch an entry.
 * Iterators and items() reach the vector directly and are not checked. The label serves only the
 * error text; a list declared with Declare::field() can be given its field name through
 * setLabel().
 */
#pragma once
// A scene array: indexing past the end raises a content error naming the list and the index.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/ContentError.h"

namespace trelm {

template <class T>
class CheckedList {
public:
    CheckedList() = default;
    CheckedList(std::initializer_list<T> items) : items_(items) {}
    explicit CheckedList(std::vector<T> items) : items_(std::move(items)) {}

    // Entry i; raises a content error when i is past the end.
    T& operator[](std::size_t i) { return items_[check(i)]; }
    const T& operator[](std::size_t i) const { return items_[check(i)]; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void push_back(T item) { items_.push_back(std::move(item)); }
    void resize(std::size_t n) { items_.resize(n); }
    void clear() { items_.clear(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::vector<T>& items() { return items_; }
    const std::vector<T>& items() const { return items_; }

    // Keeps the pointer, not the text, so the string must outlive this list and any copy of it.
    void setLabel(const char* label) { label_ = label; }

private:
    std::size_t check(std::size_t i) const {
        // The index is unsigned, so a negative int arrives as a huge number and fails too. With 3
        // entries, 0 to 2 pass and 3 throws.
        if (i >= items_.size())
            throw ContentError("index " + std::to_string(i) + " past the end of " +
                               (label_ ? std::string("'") + label_ + "'" : std::string("a list")) + " (size " +
                               std::to_string(items_.size()) + ")");
        return i;
    }
    std::vector<T> items_;
    const char* label_ = nullptr;
};

}
