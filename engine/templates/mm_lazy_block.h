#pragma once

#include <memory>
#include <type_traits>
#include <utility>

// State that few records of a kind ever hold, kept out of the record until it is first
// written: while absent it reads as a default-made T, and the first edit makes it. Reading
// never makes it, so a reader on another thread than the writer adds no block of its own.
// Once made, the block is kept until the record goes (assignments reuse it).
template <typename T>
class mm_lazy_block
{
public:
    mm_lazy_block() = default;
    // A copy holds a block of its own only when the original had one.
    mm_lazy_block(const mm_lazy_block& other)
        requires std::is_copy_constructible_v<T>
        : block(other.block != nullptr ? std::make_unique<T>(*other.block) : nullptr)
    {
    }
    mm_lazy_block& operator=(const mm_lazy_block& other)
        requires std::is_copy_assignable_v<T>
    {
        if (&other != this)
            assign_unless_default(other.get());
        return *this;
    }
    mm_lazy_block(mm_lazy_block&&) noexcept = default;
    mm_lazy_block& operator=(mm_lazy_block&&) noexcept = default;

    const T& get() const { return block != nullptr ? *block : defaults(); }
    T& edit()
    {
        if (block == nullptr)
            block = std::make_unique<T>();
        return *block;
    }
    // Keeps `value` only when it differs from the defaults (T's operator==), so reading a
    // record back makes no block for settings left as they were, and a default value
    // handed on again and again to a record without a block makes none.
    void assign_unless_default(T&& value)
    {
        if (block != nullptr)
            *block = std::move(value);
        else if (!(value == defaults()))
            block = std::make_unique<T>(std::move(value));
    }
    void assign_unless_default(const T& value)
        requires std::is_copy_assignable_v<T>
    {
        if (block != nullptr)
            *block = value;
        else if (!(value == defaults()))
            block = std::make_unique<T>(value);
    }
    bool is_made() const { return block != nullptr; }

    // The defaults every absent block reads as.
    static const T& defaults()
    {
        static const T value{};
        return value;
    }

private:
    std::unique_ptr<T> block;
};
