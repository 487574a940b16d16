#pragma once

#include "engine/templates/mm_shared_data.h"

// Whether a record still exists. The record holds the first reference and marks the flag
// false when it is deleted; whoever names the record without owning it holds a further
// reference through mm_record_target, so it finds the record gone instead of reading freed
// memory, even when a new record now has its address.
class mm_record_life
{
public:
    mm_record_life() { alive.reset(new bool(true)); }
    ~mm_record_life() { *alive.get_unchecked() = false; }
    mm_record_life(const mm_record_life&) = delete;
    mm_record_life& operator=(const mm_record_life&) = delete;

    const mm_shared_data<bool>& handle() const { return alive; }

private:
    mm_shared_data<bool> alive;
};

// A reference to a record of type T, which has an mm_record_life named `life`.
template <typename T>
class mm_record_target
{
public:
    mm_record_target() = default;
    mm_record_target(T* record) : record(record)
    {
        if (record != nullptr)
            alive = record->life.handle();
    }

    // The record, or null when none was named or it has been deleted since.
    T* get() const { return record != nullptr && *alive.get_unchecked() ? record : nullptr; }
    // The address as it was named: for comparisons only, never to be followed.
    const T* named() const { return record; }

private:
    T* record = nullptr;
    mm_shared_data<bool> alive;
};
