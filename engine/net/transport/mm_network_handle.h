#pragma once

#include "engine/foundation/memory/mm_relocatable.h"

#include <atomic>
#include <cstdint>

// A counted reference to a connection object: copying adds one, releasing (or destroying)
// takes one away, and the last release destroys the object.
template <class T>
class mm_network_handle
{
public:
    mm_network_handle() = default;
    // The first reference to a new object.
    explicit mm_network_handle(T* object) : m_record(object != nullptr ? new record{object, {1}} : nullptr) {}
    mm_network_handle(const mm_network_handle& other) : m_record(other.m_record)
    {
        if (m_record != nullptr)
            m_record->references.fetch_add(1);
    }
    mm_network_handle(mm_network_handle&& other) noexcept : m_record(other.m_record) { other.m_record = nullptr; }
    mm_network_handle& operator=(mm_network_handle other) noexcept
    {
        std::swap(m_record, other.m_record);
        return *this;
    }
    ~mm_network_handle() { release(); }

    // Drops this reference; the handle is empty afterwards.
    void release()
    {
        record* held = m_record;
        m_record = nullptr;
        if (held != nullptr && held->references.fetch_sub(1) == 1)
        {
            delete held->object;
            delete held;
        }
    }

    T* object() const { return m_record != nullptr ? m_record->object : nullptr; }
    uint32_t reference_count() const { return m_record != nullptr ? m_record->references.load() : 0; }
    explicit operator bool() const { return m_record != nullptr; }

private:
    struct record
    {
        T* object;
        std::atomic<uint32_t> references;
    };
    record* m_record = nullptr;
};

template <class T>
struct mm_is_trivially_relocatable<mm_network_handle<T>> : std::true_type
{
};
