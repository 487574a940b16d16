#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/c_resource_handle.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/render/c_resource_object.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>

class mm_file_system;
class mm_resource_manager;

// GPU resource requests from threads that may not touch GL or the resource manager (the
// logic thread, loading workers). A request fills the caller's handle at once and queues an
// event; the owning state runs every queued event, in order, on the main thread
// (execute_all), where the events call its resource manager. It also keeps the shared
// meshes read from mesh files.
//
// Requests may come from several threads at once: the event queue and the mesh list each
// have a lock. A handle belongs to one requester, which alone passes it to requests.
//
// The requests for one handle run in the order they were made, whichever queue each went
// through and whenever the events taken from a queue (take_events) run: an event whose
// object still has an earlier request to run waits in the queue that meets it, and runs in
// a later call of that queue once its turn has come.
class c_resource_manager_deferred
{
public:
    class event;
    class event_create_object_texture;
    class event_create_object_texture_from_data;
    class event_create_object_atlas;
    class event_create_object_instance_buffer;
    class event_create_object_geometry;
    class event_create_object_target;
    class event_create_object_target_multisample;
    class event_update_object_geometry_vertex;
    class event_update_object_geometry_index;
    class event_update_object_instance_buffer_subdata;
    class event_update_object_texture;
    class event_update_object_texture_region;
    class event_destroy_object;

    // Bytes of an instance record.
    static constexpr uint32_t instance_stride = 64;

    c_resource_manager_deferred() = default;
    c_resource_manager_deferred(const c_resource_manager_deferred&) = delete;
    c_resource_manager_deferred& operator=(const c_resource_manager_deferred&) = delete;
    // Drops the mesh list's references and deletes the queued events unexecuted.
    ~c_resource_manager_deferred();

    // Create requests: each does nothing on a handle that is not empty.

    // A mipmapped, repeating texture from a file under "rom/".
    void create_object_texture(const mm_string& path, c_resource_handle& handle, uint32_t mag_filter);
    // A texture of one byte per texel, never shared; the pixels are copied. Fewer than
    // width x height bytes are refused and leave the handle empty. wrap 1 clamps at the edges.
    void create_object_texture_from_data(uint16_t width, uint16_t height, const mm_byte_buffer& pixels,
                                         c_resource_handle& handle, uint32_t min_filter, uint32_t wrap = 0);
    // The description is read at once on the caller's thread; its texture is requested.
    // atlas_t derives from c_resource_atlas_description.
    template <class atlas_t>
    void create_object_atlas(mm_file_system& files, const mm_string& path, c_resource_handle& handle)
    {
        if (handle.empty())
            create_atlas(files, path, handle, std::make_unique<atlas_t>());
    }
    // element_count records of 64 bytes.
    void create_object_instance_buffer(uint32_t element_count, c_resource_handle& handle);
    void create_object_geometry(c_resource_handle& handle);
    void create_object_target(uint32_t width, uint32_t height, uint32_t color_format, uint32_t depth_format,
                              c_resource_handle& handle);
    // Colour format 4, depth format 1, 4 samples.
    void create_object_target_multisample(uint32_t width, uint32_t height, c_resource_handle& handle);

    // Update requests: each does nothing on an empty handle or one of another kind, and
    // then leaves the caller's blocks with the caller. Otherwise the blocks are moved into
    // the queue (the caller's become empty) and reach the resource without a copy.

    // New vertices (of vertex_size bytes) and indices for a geometry handle; the counts
    // stay in `data`.
    template <uint32_t vertex_size>
    void update_object_geometry(const c_resource_handle& handle, mm_geometry_data<vertex_size>& data)
    {
        queue_geometry_update(handle, &data.vertices, data.vertex_count, vertex_size, &data.indices,
                              data.index_count);
    }
    template <uint32_t vertex_size>
    void update_object_geometry_vertices(const c_resource_handle& handle, mm_geometry_data<vertex_size>& data)
    {
        queue_geometry_update(handle, &data.vertices, data.vertex_count, vertex_size, nullptr, 0);
    }
    template <uint32_t vertex_size>
    void update_object_geometry_indices(const c_resource_handle& handle, mm_geometry_data<vertex_size>& data)
    {
        queue_geometry_update(handle, nullptr, 0, 0, &data.indices, data.index_count);
    }
    // New contents for the start of an instance buffer; a block larger than the buffer's
    // CPU copy is refused when the event runs.
    void update_object_instance_buffer_subdata(const c_resource_handle& handle, mm_byte_buffer& bytes);
    // A whole new one-byte-per-texel image; a block of fewer than width x height bytes is
    // refused and stays with the caller.
    void update_object_texture(const c_resource_handle& handle, uint32_t width, uint32_t height,
                               mm_byte_buffer& pixels);
    // One-byte texels for a rectangle of the texture, with the same refusal.
    void update_object_texture_region(const c_resource_handle& handle, uint32_t x, uint32_t y, uint32_t width,
                                      uint32_t height, mm_byte_buffer& pixels);

    // Queues the release of the handle's resource and the deletion of its object, and
    // empties the handle. An empty handle queues nothing.
    void destroy_object(c_resource_handle& handle);

    // On the main thread, once per frame: runs every event queued so far, in order, then
    // deletes them, and those that waited here for a turn that has come. Requests made
    // meanwhile wait for the next call.
    void execute_all(mm_resource_manager& resources);
    // execute_all for several queues at once, queue by queue; then what waited in any of
    // them for a turn another gave, until none can run. A handle may be made through one
    // queue and given back through another (a world's texture made by a game state,
    // released with the world).
    static void execute_all(std::initializer_list<c_resource_manager_deferred*> queues,
                            mm_resource_manager& resources);
    // On the main thread: runs events taken from a queue (take_events), in order, as
    // execute_all runs its own, and empties `events`. Those whose turn has not come wait in
    // this queue.
    void execute_events(mm_queue<event*>& events, mm_resource_manager& resources);

    // Events waiting for execute_all.
    uint32_t queued_count();
    // Events that met their queue before their turn and wait for it.
    uint32_t waiting_count() const;
    // Moves every queued event, in order, to the back of `out`, whose holder then owns them
    // and runs them on the main thread in that order through a queue's execute_events.
    void take_events(mm_queue<event*>& out);

    // Shared meshes. Reference counts are plain integers changed under the mesh list's
    // lock: holders take and drop their references only through these two calls.

    // Gives the holder a reference to the mesh of "rom/" + path, reading the file only for
    // the first holder of that path. A holder that already refers to a mesh is left alone.
    // A file that cannot be read gives an empty mesh, shared like any other.
    void load_mesh(mm_file_system& files, const mm_string& path, mm_shared_data<c_resource_mesh>& holder);
    // Drops the holder's reference. When only the mesh list's own reference remains, the
    // geometries of its parts are destroyed through the queue and the mesh leaves the list.
    void release_mesh(mm_shared_data<c_resource_mesh>& holder);
    // Fills an empty mesh from its file; each sub-mesh becomes a geometry requested through
    // the queue. Damaged parts of a file never reach the GPU (see mm_mesh_file).
    void read_mesh_file(mm_file_system& files, const mm_string& path, c_resource_mesh& mesh);

    // Meshes in the list.
    uint32_t mesh_count();

private:
    void append(event* e);
    void append_pair(event* first, event* second);
    // Runs the events whose turn has come, in order, and keeps the others in m_waiting.
    void run_in_turn(mm_queue<event*>& events, mm_resource_manager& resources);
    // Runs what waits and may now run, until nothing more can; whether anything ran.
    bool run_waiting(mm_resource_manager& resources);
    void fill_handle(c_resource_handle& handle, c_resource_object_base* object, event* create);
    void create_atlas(mm_file_system& files, const mm_string& path, c_resource_handle& handle,
                      std::unique_ptr<c_resource_atlas_description> description);
    void queue_geometry_update(const c_resource_handle& handle, mm_byte_buffer* vertices, uint32_t vertex_count,
                               uint32_t stride, mm_byte_buffer* indices, uint32_t index_count);

    std::mutex m_queue_lock;
    // Owns the events.
    mm_queue<event*> m_events;
    // Owned events that came before their turn, in the order met; main thread only.
    mm_queue<event*> m_waiting;
    // Held while a file is read too, so that one path is read once.
    std::mutex m_mesh_lock;
    mm_queue<mm_shared_data<c_resource_mesh>> m_meshes;
};
