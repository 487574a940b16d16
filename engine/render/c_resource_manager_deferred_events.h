/*
 * Defines the requests that c_resource_manager_deferred queues, as a family of classes behind one
 * execute call. A requester builds an event with its handle object and data, and the event keeps
 * both until it runs on the main thread. Before that, may_run compares the event's turn with the
 * object's count of finished requests, which keeps one object's requests in order even across
 * queues. Create events fill the handle, update events use what it holds, and the destroy event
 * ends its life.
 */
#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/c_resource_object.h"

#include <cstdint>

class mm_resource_manager;

// One queued request. It refers to its handle object, which it does not own (the destroy
// event aside), and owns the data it carries until it runs.
class c_resource_manager_deferred::event
{
public:
    c_resource_object_base* object;
    // Its place among the object's requests, taken when it was queued.
    uint32_t turn = 0;

    // The handle may be null, for a request tied to no object; may_run then lets it run at any
    // time.
    explicit event(c_resource_object_base* o) : object(o) {}
    event(const event&) = delete;
    event& operator=(const event&) = delete;
    // Virtual because events are deleted through this base type: the derived destructors free the
    // carried blocks and, for a destroy event, the handle object.
    virtual ~event() = default;

    // On the main thread.
    virtual void execute(mm_resource_manager& resources, c_resource_manager_deferred& deferred) = 0;
    // The event gives its resource back and deletes the handle object.
    virtual bool is_release() const { return false; }
    // Every request made for its object before it has run (one without an object always may).
    bool may_run() const { return object == nullptr || object->has_turn(turn); }
};

// Asks for a texture by file path. The path is held by value, so it lasts until the event runs;
// the fields with defaults may be changed before that.
class c_resource_manager_deferred::event_create_object_texture : public event
{
public:
    mm_string path;
    uint32_t mag_filter;
    uint32_t min_filter = 2;
    uint32_t wrap = 0;

    event_create_object_texture(c_resource_object_texture* o, const mm_string& file, uint32_t mag)
        : event(o), path(file), mag_filter(mag)
    {
    }
    void execute(mm_resource_manager& resources, c_resource_manager_deferred& deferred) override;
};

// Asks for a texture made from pixels in memory. The constructor does not fill the pixels: the
// requester must supply a block of width x height texels before the event runs.
class c_resource_manager_deferred::event_create_object_texture_from_data : public event
{
public:
    uint16_t width;
    uint16_t height;
    mm_byte_buffer pixels;
    uint32_t pixel_kind = 1;
    uint32_t mag_filter = 1;
    uint32_t min_filter;
    uint32_t wrap = 0;

    event_create_object_texture_from_data(c_resource_object_texture* o, uint16_t w, uint16_t h, uint32_t min)
        : event(o), width(w), height(h), min_filter(min)
    {
    }
    void execute(mm_resource_manager& resources, c_resource_manager_deferred& deferred) override;
};

// Carries only the handle, since the texture path comes from the description stored in the atlas
// object.
class c_resource_manager_deferred::event_create_object_atlas : public event
{
public:
    using event::event;
    void execute(mm_resource_manager& resources, c_resource_manager_deferred& deferred) override;
};

// Asks for a buffer of element_count elements of stride bytes each. This fixes the room that later
// data updates are checked against.
class c_resource_manager_deferred::event_create_object_instance_buffer : public event
{
public:
    uint32_t element_count;
    uint32_t stride = instance_stride;

    event_create_object_instance_buffer(c_resource_object_instance_buffer* o, uint32_t count)
        : event(o), element_count(count)
    {
    }
    void execute(mm_resource_manager& resources, c_resource_manager_deferred& deferred) override;
};

class c_resource_manager_deferred::event_create_object_geometry : public event
{
public:
    using event::event;
    void execute(mm_resource_manager& resources, c_resource_manager_deferred& deferred) override;
};

class c_resource_manager_deferred::event_create_object_target : public event
{
public:
    uint32_t width;
    uint32_t height;
    uint32_t color_format;
    uint32_t depth_format;

    event_create_object_target(c_resource_object_target* o, uint32_t w, uint32_t h, uint32_t color, uint32_t depth)
        : event(o), width(w), height(h), color_format(color), depth_format(depth)
    {
    }
    void execute(mm_resource_manager& resources, c_resource_manager_deferred& deferred) override;
};

// The constructor takes only the size; samples and both formats keep the defaults below unless
// they are assigned before the event runs.
class c_resource_manager_deferred::event_create_object_target_multisample : public event
{
public:
    uint32_t width;
    uint32_t height;
    uint32_t samples = 4;
    uint32_t color_format = 4;
    uint32_t depth_format = 1;

    event_create_object_target_multisample(c_resource_object_target_multisample* o, uint32_t w, uint32_t h)
        : event(o), width(w), height(h)
    {
    }
    void execute(mm_resource_manager& resources, c_resource_manager_deferred& deferred) override;
};

// Swaps its block with the geometry's pending vertices, so it frees the data it replaced.
class c_resource_manager_deferred::event_update_object_geometry_vertex : public event
{
public:
    mm_byte_buffer vertices;
    // Count and stride describe the block above and are handed over with it, so all three must be
    // set to match.
    uint32_t vertex_count;
    uint32_t stride;

    event_update_object_geometry_vertex(c_resource_object_geometry* o, uint32_t count, uint32_t vertex_stride)
        : event(o), vertex_count(count), stride(vertex_stride)
    {
    }
    void execute(mm_resource_manager& resources, c_resource_manager_deferred& deferred) override;
};

// Swaps its block with the geometry's pending indices, as the vertex event does, and so ends up
// freeing the replaced block.
class c_resource_manager_deferred::event_update_object_geometry_index : public event
{
public:
    mm_byte_buffer indices;
    uint32_t index_count;

    event_update_object_geometry_index(c_resource_object_geometry* o, uint32_t count) : event(o), index_count(count)
    {
    }
    void execute(mm_resource_manager& resources, c_resource_manager_deferred& deferred) override;
};

class c_resource_manager_deferred::event_update_object_instance_buffer_subdata : public event
{
public:
    // Written from the start of the buffer. The size is checked when the event runs, not when it
    // is queued, because the buffer may not exist before then.
    mm_byte_buffer bytes;

    using event::event;
    void execute(mm_resource_manager& resources, c_resource_manager_deferred& deferred) override;
};

// Replaces the whole image of a texture, whether it already has a GL object or still waits for
// one.
class c_resource_manager_deferred::event_update_object_texture : public event
{
public:
    mm_byte_buffer pixels;
    // This and format, type and border go to GL as they are. They play no part when the image goes
    // into pending pixels, which are one byte per texel.
    uint32_t internal_format;
    uint32_t width;
    uint32_t height;
    uint32_t border = 0;
    uint32_t format;
    uint32_t type;

    event_update_object_texture(c_resource_object_texture* o, uint32_t w, uint32_t h);
    void execute(mm_resource_manager& resources, c_resource_manager_deferred& deferred) override;
};

// Replaces one rectangle of a texture. The pixels hold just the rectangle, row after row without
// gaps, not the full texture width.
class c_resource_manager_deferred::event_update_object_texture_region : public event
{
public:
    mm_byte_buffer pixels;
    // The rectangle's corner in texels, counted from the first row and column of the image; x +
    // width and y + height must stay within the texture.
    uint32_t x;
    uint32_t y;
    uint32_t width;
    uint32_t height;
    uint32_t format;
    uint32_t type;

    event_update_object_texture_region(c_resource_object_texture* o, uint32_t left, uint32_t bottom, uint32_t w,
                                       uint32_t h);
    void execute(mm_resource_manager& resources, c_resource_manager_deferred& deferred) override;
};

// Owns the handle object from the request on: run, it releases the resource and deletes
// the object; deleted unrun (the deferred manager goes first), it deletes the object.
class c_resource_manager_deferred::event_destroy_object : public event
{
public:
    using event::event;
    ~event_destroy_object() override;
    void execute(mm_resource_manager& resources, c_resource_manager_deferred& deferred) override;
    // Tells the queue's owner that the handle object is gone once this event has run, so the turn
    // cannot be ended on it.
    bool is_release() const override { return true; }
};
