#pragma once

#include <memory>

// State that few records of a kind ever hold, kept out of the record until it is first
// written: while absent it reads as a default-made T, and the first edit makes it. Reading
// never makes it, so a reader on another thread than the writer adds no block of its own.
template <typename T>
class mm_lazy_block
{
public:
    const T& get() const { return block != nullptr ? *block : defaults(); }
    T& edit()
    {
        if (block == nullptr)
            block = std::make_unique<T>();
        return *block;
    }
    // Keeps `value` only when it differs from the defaults (T's operator==), so reading a
    // record back makes no block for settings left as they were.
    void assign_unless_default(T&& value)
    {
        if (block != nullptr)
            *block = std::move(value);
        else if (!(value == defaults()))
            block = std::make_unique<T>(std::move(value));
    }
    bool is_made() const { return block != nullptr; }

private:
    static const T& defaults()
    {
        static const T value{};
        return value;
    }

    std::unique_ptr<T> block;
};
