#pragma once

#include "engine/render/mm_resource_geometry.h"
#include "engine/render/mm_resource_buffer.h"
#include "engine/render/mm_resource_pool.h"
#include "engine/render/mm_resource_program.h"
#include "engine/render/mm_resource_target.h"
#include "engine/render/mm_resource_task.h"
#include "engine/render/mm_resource_texture.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

// The GPU resources of one application state. Requests give a CPU-side object at once;
// its GL objects are made later on the GL thread, and given back a few at a time after the
// state is left. No lock: the owner serialises requests and batch operations.
//
// Members are destroyed in reverse order: the three task queues (tasks to delete first),
// then the programs, geometry, buffers, targets and textures pools.
class mm_resource_manager
{
public:
    mm_resource_pool textures;
    // All four render-target kinds.
    mm_resource_pool targets;
    // Vertex, index and instance buffers.
    mm_resource_pool buffers;
    mm_resource_pool geometry;
    mm_resource_pool programs;
    mm_queue_owned<mm_resource_task> queued_tasks;
    mm_queue_owned<mm_resource_task> executed_tasks;
    mm_queue_owned<mm_resource_task> tasks_to_delete;

    mm_resource_manager() = default;
    mm_resource_manager(const mm_resource_manager&) = delete;
    mm_resource_manager& operator=(const mm_resource_manager&) = delete;

    // Requests; each returns the resource with one reference taken for the caller.

    mm_resource_texture* get_texture(const mm_texture_description& description);
    // A texture with the same root, the same non-empty path and the same codes, pending or
    // live, is shared; one with an empty path (filled by set_pixels) never is.
    mm_resource_texture* find_or_create_texture(const mm_texture_description& description);
    mm_resource_target* create_target(uint32_t width, uint32_t height, uint32_t color_format,
                                      uint32_t depth_format, const char* name);
    mm_resource_target_mipmapped* create_target_mipmapped(uint32_t width, uint32_t height, uint32_t levels,
                                                          const char* name);
    // The caller then adds the colour attachments.
    mm_resource_target_multiple* create_target_multiple(uint32_t width, uint32_t height, uint32_t depth_format,
                                                        const char* name);
    mm_resource_target_multisample* create_target_multisample(uint32_t width, uint32_t height,
                                                              uint32_t color_format, uint32_t depth_format,
                                                              uint32_t samples, const char* name);
    mm_resource_buffer_index* create_index_buffer(uint32_t count);
    mm_resource_geometry* create_geometry();
    // Programs are never shared.
    mm_resource_program* create_program(const mm_file_path& source);

    void release_buffer(mm_resource* r) { buffers.release(r); }
    void release_geometry(mm_resource* r) { geometry.release(r); }
    // Uploads the buffer's CPU copy again at the next flush.
    void watch_resource(mm_resource* r) { buffers.watch(r); }

    // Batch operations, on the GL thread.

    // Executes the oldest queued task and keeps it as executed; false when none is queued.
    bool run_next_task(mm_file_system& files);
    // Every queued task, then every pending resource (targets, textures, buffers,
    // geometry, programs).
    void create_pending(mm_file_system& files);
    // One unit of what create_pending does, in the same order: the oldest queued task, else
    // the first pending resource of the first pool that has one. False when none is left.
    bool create_next(mm_file_system& files);
    // Units still to create (queued tasks and pending resources), and those plus the units
    // already done (executed tasks and live resources).
    uint32_t count_pending() const;
    uint32_t count_total() const;
    // Once per frame while a state runs: releases and creates the targets, buffers,
    // geometry and programs, runs the update lists (programs, buffers, geometry), then one
    // release_one. Textures move only through that release_one.
    void flush_and_release(mm_file_system& files);
    // Finishes and deletes one task to delete, else releases the first resource of the
    // first non-empty release list (targets, textures, buffers, geometry, programs).
    // False when nothing is left.
    bool release_one();
    void release_all();
    // A state's teardown: queued tasks are deleted, executed ones wait to be finished, and
    // every pool hands all its resources to its release list whatever their references.
    // Holders must not use their pointers afterwards.
    void collect_released();

private:
    // The order in which pools are created and released.
    mm_resource_pool* const m_pool_order[5] = {&targets, &textures, &buffers, &geometry, &programs};
};
