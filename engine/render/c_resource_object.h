#pragma once

#include "engine/foundation/text/mm_string.h"

#include <atomic>
#include <cstdint>
#include <memory>

class mm_file_system;
class mm_resource_buffer_instance;
class mm_resource_geometry;
class mm_resource_manager;
class mm_resource_target;
class mm_resource_target_multisample;
class mm_resource_texture;

// The object behind a deferred handle. It exists from the create request on; the resource
// it holds is null until the create event has run on the main thread, and the destroy
// event hands the resource back and deletes the object.
//
// Its requests may travel in different queues, and in batches that run later than the
// queue beside them (a render frame's), so each takes a turn when it is made and runs only
// at that turn: the object's requests run in the order they were made.
class c_resource_object_base
{
public:
    c_resource_object_base() = default;
    c_resource_object_base(const c_resource_object_base&) = delete;
    c_resource_object_base& operator=(const c_resource_object_base&) = delete;
    virtual ~c_resource_object_base() = default;

    // Gives the resource back to its pool, when there is one, and forgets it.
    virtual void release(mm_resource_manager& resources) = 0;

    // On the requester's thread, as a request is made: its turn.
    uint32_t take_turn() { return turns_taken.fetch_add(1, std::memory_order_relaxed); }
    // On the main thread: whether the request of that turn may run now, and its run done.
    bool has_turn(uint32_t turn) const { return turns_run == turn; }
    void end_turn() { ++turns_run; }

private:
    // A handle has one requester at a time, handed over under a lock, so the count needs no
    // ordering of its own.
    std::atomic<uint32_t> turns_taken{0};
    uint32_t turns_run = 0;
};

class c_resource_object_texture : public c_resource_object_base
{
public:
    mm_resource_texture* texture = nullptr;

    void release(mm_resource_manager& resources) override;
};

// A sprite-atlas description as the UI layer, above this one, defines it; the atlas handle
// object keeps it through this.
class c_resource_atlas_description
{
public:
    virtual ~c_resource_atlas_description() = default;
    // Reads the description file; failures leave an empty description.
    virtual void load(mm_file_system& files, const mm_string& path) = 0;
    // The path of the atlas texture under "rom/".
    virtual const mm_string& texture_name() const = 0;
};

class c_resource_object_atlas : public c_resource_object_base
{
public:
    std::unique_ptr<c_resource_atlas_description> description;
    mm_resource_texture* texture = nullptr;

    void release(mm_resource_manager& resources) override;
};

class c_resource_object_instance_buffer : public c_resource_object_base
{
public:
    mm_resource_buffer_instance* buffer = nullptr;

    void release(mm_resource_manager& resources) override;
};

class c_resource_object_geometry : public c_resource_object_base
{
public:
    mm_resource_geometry* geometry = nullptr;

    void release(mm_resource_manager& resources) override;
};

class c_resource_object_target : public c_resource_object_base
{
public:
    mm_resource_target* target = nullptr;

    void release(mm_resource_manager& resources) override;
};

class c_resource_object_target_multisample : public c_resource_object_base
{
public:
    mm_resource_target_multisample* target = nullptr;

    void release(mm_resource_manager& resources) override;
};
