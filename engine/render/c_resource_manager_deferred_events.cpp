/*
 * Carries out queued resource requests against mm_resource_manager and GL, one execute per request
 * type. Create events obtain a resource and store its pointer in the handle object; update events
 * read the pointer from there, so they depend on the create event having run first. Texture and
 * instance-buffer updates write to GL at once when the resource already has a GL name, and
 * otherwise change the data kept in memory. Geometry updates only leave their data on the geometry
 * as pending and make no GL call here. The destroy event releases the resource before it deletes
 * the handle object.
 */
#include "engine/render/c_resource_manager_deferred_events.h"

#include "engine/render/mm_gl.h"
#include "engine/render/mm_gpu_stats.h"
#include "engine/render/mm_resource_manager.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace
{

// Requests are queued in order behind their create event, so one that finds no resource
// points at a requester's mistake: it is dropped, and said so in the debug log.
void log_dropped(const char* what)
{
    std::fprintf(stderr, "deferred resource request dropped: %s\n", what);
}

// The texture of an update event, or null (logged) when it has no GL object to write to.
mm_resource_texture* texture_to_update(c_resource_object_base* object, const char* what)
{
    // The cast is unchecked: the caller must pass an object that really is a
    // c_resource_object_texture. A null texture means no create event has filled the handle; a
    // zero gl_name means there is nothing to bind yet.
    mm_resource_texture* texture = static_cast<c_resource_object_texture*>(object)->texture;
    if (texture == nullptr || texture->gl_name == 0)
    {
        log_dropped(what);
        return nullptr;
    }
    return texture;
}

// A texture made from data in this same batch has no GL object until the manager creates it
// from its pending pixels: an update meanwhile goes into those pixels, or it would be lost.
// Only one-byte texels are pending this way; true when the update was taken.
bool update_pending_texels(c_resource_object_base* object, uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                           const mm_byte_buffer& pixels)
{
    mm_resource_texture* texture = static_cast<c_resource_object_texture*>(object)->texture;
    // These three tests pick out the waiting state: the texture exists, has no GL name and still
    // holds pending data. In any other state the caller goes on to the GL path.
    if (texture == nullptr || texture->gl_name != 0 || texture->pending == nullptr)
        return false;
    mm_texture_data& data = *texture->pending;
    // The sums are made in 64 bits so that they cannot wrap: in 32 bits x = 4294967295 with width
    // = 2 would give 1 and pass. A rectangle refused here is not written later either, because
    // texture_to_update then finds no GL name and drops it with a log line.
    if (data.kind != 1 || data.levels.size() != 1 || uint64_t(x) + width > data.width ||
        uint64_t(y) + height > data.height)
        return false;
    mm_byte_buffer& level = data.levels.get(0);
    // Source rows are width bytes apart and destination rows data.width apart, so each row is
    // copied by itself. With data.width 8, x 2 and y 3, row 1 lands at byte (3 + 1) * 8 + 2 = 34.
    // One texel is one byte, which is why no texel size appears.
    for (uint32_t row = 0; row < height; ++row)
        std::memcpy(level.data + (size_t(y) + row) * data.width + x, pixels.data + size_t(row) * width, width);
    return true;
}

} // namespace

// Builds the description from the requested path under the rom root and the three sampling values,
// then stores what get_texture returns. Until this has run the handle's texture is null, and
// updates for it are dropped.
void c_resource_manager_deferred::event_create_object_texture::execute(mm_resource_manager& resources,
                                                                       c_resource_manager_deferred&)
{
    mm_texture_description d;
    d.file = mm_file_path(mm_file_root_rom, path);
    d.mag_filter = mag_filter;
    d.min_filter = min_filter;
    d.wrap = wrap;
    static_cast<c_resource_object_texture*>(object)->texture = resources.get_texture(d);
}

void c_resource_manager_deferred::event_create_object_texture_from_data::execute(mm_resource_manager& resources,
                                                                                 c_resource_manager_deferred&)
{
    // An empty path under the plain root: never shared with another request.
    mm_texture_description d;
    d.file = mm_file_path(mm_file_root_absolute, "");
    d.mag_filter = mag_filter;
    d.min_filter = min_filter;
    d.wrap = wrap;
    mm_resource_texture* texture = resources.get_texture(d);
    // The handle gets its pointer before the pixels are set; later updates in the batch find the
    // texture through it and can change the pixels while they are still pending.
    static_cast<c_resource_object_texture*>(object)->texture = texture;
    // The request checked that the block holds width x height texels.
    texture->set_pixels(pixel_kind, width, height, pixels.data);
}

// Takes the texture path from the handle's own description, so the description must be present,
// with its texture name filled in, before this event runs. The filters and wrap are fixed here,
// not chosen by the request.
void c_resource_manager_deferred::event_create_object_atlas::execute(mm_resource_manager& resources,
                                                                     c_resource_manager_deferred&)
{
    auto* atlas = static_cast<c_resource_object_atlas*>(object);
    mm_texture_description d;
    d.file = mm_file_path(mm_file_root_rom, atlas->description->texture_name());
    d.mag_filter = 1;
    d.min_filter = 2;
    d.wrap = 0;
    atlas->texture = resources.get_texture(d);
}

// The new buffer goes into the resources.buffers pool, and the handle keeps only a pointer, which
// its release later gives back to that same pool.
void c_resource_manager_deferred::event_create_object_instance_buffer::execute(mm_resource_manager& resources,
                                                                               c_resource_manager_deferred&)
{
    static_cast<c_resource_object_instance_buffer*>(object)->buffer =
        resources.buffers.add(new mm_resource_buffer_instance(element_count, stride));
}

void c_resource_manager_deferred::event_create_object_geometry::execute(mm_resource_manager& resources,
                                                                        c_resource_manager_deferred&)
{
    static_cast<c_resource_object_geometry*>(object)->geometry = resources.create_geometry();
}

// The handle's target stays null until this runs; size and formats are passed on exactly as the
// request holds them.
void c_resource_manager_deferred::event_create_object_target::execute(mm_resource_manager& resources,
                                                                      c_resource_manager_deferred&)
{
    static_cast<c_resource_object_target*>(object)->target =
        resources.create_target(width, height, color_format, depth_format, "mm_resource_target");
}

void c_resource_manager_deferred::event_create_object_target_multisample::execute(mm_resource_manager& resources,
                                                                                  c_resource_manager_deferred&)
{
    static_cast<c_resource_object_target_multisample*>(object)->target = resources.create_target_multisample(
        width, height, color_format, depth_format, samples, "mm_resource_target_multisample");
}

void c_resource_manager_deferred::event_update_object_geometry_vertex::execute(mm_resource_manager& resources,
                                                                               c_resource_manager_deferred&)
{
    mm_resource_geometry* geometry = static_cast<c_resource_object_geometry*>(object)->geometry;
    if (geometry == nullptr)
    {
        log_dropped("geometry vertices for a geometry that does not exist");
        return;
    }
    // The geometry is put under watch on each new block of data, whether or not an earlier one is
    // still pending.
    resources.geometry.watch(geometry);
    // Swapping avoids a copy and leaves the previous pending block in this event, which frees it
    // when deleted. If two vertex updates run before the data is used, the second one wins. Count
    // and stride must change together with the block they describe.
    std::swap(vertices, geometry->pending_vertices);
    geometry->pending_vertex_count = vertex_count;
    geometry->pending_vertex_stride = stride;
}

void c_resource_manager_deferred::event_update_object_geometry_index::execute(mm_resource_manager& resources,
                                                                              c_resource_manager_deferred&)
{
    mm_resource_geometry* geometry = static_cast<c_resource_object_geometry*>(object)->geometry;
    if (geometry == nullptr)
    {
        log_dropped("geometry indices for a geometry that does not exist");
        return;
    }
    resources.geometry.watch(geometry);
    // Indices are replaced independently of the vertices, so a request for one leaves the other's
    // pending data and count as they are.
    std::swap(indices, geometry->pending_indices);
    geometry->pending_index_count = index_count;
}

void c_resource_manager_deferred::event_update_object_instance_buffer_subdata::execute(
    mm_resource_manager&, c_resource_manager_deferred&)
{
    mm_resource_buffer_instance* buffer = static_cast<c_resource_object_instance_buffer*>(object)->buffer;
    if (buffer == nullptr)
    {
        log_dropped("instance data for a buffer that does not exist");
        return;
    }
    // A block of exactly the allocated size is accepted; one byte more drops the whole request, so
    // a partial write never happens.
    if (bytes.size > buffer->allocated_bytes())
    {
        log_dropped("instance data larger than its buffer");
        return;
    }
    // Returning here keeps memcpy away from an empty block, whose pointer may be null, and saves a
    // pointless GL upload.
    if (bytes.size == 0)
        return;
    // The memory copy is written first and even without a GL buffer, so it holds the latest data
    // either way. Writing starts at offset 0: after 64 bytes into a 256-byte buffer, the last 192
    // keep their earlier contents.
    std::memcpy(buffer->data, bytes.data, bytes.size);
    if (buffer->gl_name == 0)
        return;
    // Uploads just the bytes that changed, read from the memory copy filled above. The binding is
    // cleared afterwards, so later code does not write to this buffer by accident.
    glBindBuffer(GL_UNIFORM_BUFFER, buffer->gl_name);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, GLsizeiptr(bytes.size), buffer->data);
    gl_drain_errors();
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    ++gpu_stats_instance()->uploads;
}

// Sets up a one-channel image of unsigned bytes, which matches the one byte per texel that execute
// relies on.
c_resource_manager_deferred::event_update_object_texture::event_update_object_texture(c_resource_object_texture* o,
                                                                                       uint32_t w, uint32_t h)
    : event(o), internal_format(GL_RED), width(w), height(h), format(GL_RED), type(GL_UNSIGNED_BYTE)
{
}

void c_resource_manager_deferred::event_update_object_texture::execute(mm_resource_manager&,
                                                                       c_resource_manager_deferred&)
{
    mm_resource_texture* waiting = static_cast<c_resource_object_texture*>(object)->texture;
    // The texture still waits for its GL object, so the new image replaces the pending one instead
    // of being dropped. Unlike a region update this may change the size, since width and height
    // are passed along with the pixels.
    if (waiting != nullptr && waiting->gl_name == 0 && waiting->pending != nullptr && waiting->pending->kind == 1)
    {
        waiting->set_pixels(1, width, height, pixels.data);
        return;
    }
    mm_resource_texture* texture = texture_to_update(object, "texture image for a texture without a GL object");
    if (texture == nullptr)
        return;
    // Respecifies level 0 of the existing GL texture, so the GL name held elsewhere stays valid
    // even when the size changes.
    glBindTexture(GL_TEXTURE_2D, texture->gl_name);
    // Rows are tightly packed: GL reads exactly width x height bytes, all of which the block
    // was checked to hold.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal_format), GLsizei(width), GLsizei(height), GLint(border), format,
                 type, pixels.data);
    // Four is GL's default alignment; it is put back because this is context state that other
    // uploads share. Left at 4 during the upload, a 5-byte row would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl_drain_errors();
    glBindTexture(GL_TEXTURE_2D, 0);
}

c_resource_manager_deferred::event_update_object_texture_region::event_update_object_texture_region(
    c_resource_object_texture* o, uint32_t left, uint32_t bottom, uint32_t w, uint32_t h)
    : event(o), x(left), y(bottom), width(w), height(h), format(GL_RED), type(GL_UNSIGNED_BYTE)
{
}

void c_resource_manager_deferred::event_update_object_texture_region::execute(mm_resource_manager&,
                                                                              c_resource_manager_deferred&)
{
    // Pending pixels are tried first, because a texture without a GL name would make the lookup
    // below log and drop the request.
    if (update_pending_texels(object, x, y, width, height, pixels))
        return;
    mm_resource_texture* texture = texture_to_update(object, "texture region for a texture without a GL object");
    if (texture == nullptr)
        return;
    glBindTexture(GL_TEXTURE_2D, texture->gl_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A rectangle outside the texture is refused by GL, which reads nothing then.
    glTexSubImage2D(GL_TEXTURE_2D, 0, GLint(x), GLint(y), GLsizei(width), GLsizei(height), format, type,
                    pixels.data);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl_drain_errors();
    glBindTexture(GL_TEXTURE_2D, 0);
}

c_resource_manager_deferred::event_destroy_object::~event_destroy_object()
{
    // Deletes the object only if execute has not run: execute sets the pointer to null, and
    // deleting null does nothing.
    delete object;
}

void c_resource_manager_deferred::event_destroy_object::execute(mm_resource_manager& resources,
                                                                c_resource_manager_deferred&)
{
    // The order matters: release needs the live object to find its resource, and the pointer is
    // cleared last so that the destructor does not delete the object again. Whoever ran this event
    // must not reach for its object afterwards.
    object->release(resources);
    delete object;
    object = nullptr;
}
