#pragma once

#include "engine/templates/mm_shared_data.h"

// Whether a scene record (object, ghost, rope, constraint) still exists. The record holds
// the first reference and marks the flag false when it is deleted; queued commands hold
// further references, so a command applied after its target's destroy command finds the
// target gone instead of reading freed memory, even when a new record now has its address.
// Records and commands live on the scene's owning thread, as the plain count requires.
class mm_physics_record_life
{
public:
    mm_physics_record_life() { alive.reset(new bool(true)); }
    ~mm_physics_record_life() { *alive.get_unchecked() = false; }
    mm_physics_record_life(const mm_physics_record_life&) = delete;
    mm_physics_record_life& operator=(const mm_physics_record_life&) = delete;

    const mm_shared_data<bool>& handle() const { return alive; }

private:
    mm_shared_data<bool> alive;
};

// A command's reference to a record.
template <typename T>
class mm_physics_target
{
public:
    mm_physics_target() = default;
    mm_physics_target(T* record) : record(record)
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
