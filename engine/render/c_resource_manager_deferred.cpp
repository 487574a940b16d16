/*
 * Lets threads that may not touch graphics resources ask for them: a request builds the object
 * behind the caller's handle and queues an event, which the main thread later runs against the
 * resource manager. An event takes a turn on its object when requested; one met too early is
 * parked in m_waiting until the earlier requests have run, here or through another queue. Meshes
 * read from files are shared by path through a counted list, and their geometries use the same
 * requests. The queue lock may be taken while the mesh lock is held, never the other way round.
 */
#include "engine/render/c_resource_manager_deferred.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred_events.h"
#include "engine/render/mm_mesh_file.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

// Takes no lock, so no other thread may still be making requests. Parked events are owned here as
// well and are deleted with those not yet run.
c_resource_manager_deferred::~c_resource_manager_deferred()
{
    m_meshes.clear();
    for (mm_queue<event*>* events : {&m_events, &m_waiting})
    {
        for (event* e : *events)
            delete e;
        events->clear();
    }
}

namespace
{

// The turn is taken when the request is made, not when it runs; this is what fixes the order of an
// object's requests across queues. An event without an object needs no turn.
void take_turn(c_resource_manager_deferred::event* e)
{
    if (e->object != nullptr)
        e->turn = e->object->take_turn();
}

// Runs the event and deletes it. A release deletes the object too: no later turn exists.
void run_event(c_resource_manager_deferred::event* e, mm_resource_manager& resources,
               c_resource_manager_deferred& deferred)
{
    c_resource_object_base* object = e->object;
    const bool release = e->is_release();
    e->execute(resources, deferred);
    // The turn ends only after execute, so the object's next request cannot start before this one
    // has finished.
    if (object != nullptr && !release)
        object->end_turn();
    delete e;
}

} // namespace

// Once pushed, the event belongs to the queue, and the main thread may run and delete it at any
// moment. Callers therefore fill it completely first and do not touch it afterwards.
void c_resource_manager_deferred::append(event* e)
{
    take_turn(e);
    std::lock_guard<std::mutex> lock(m_queue_lock);
    m_events.push_back(e);
}

// Turns are taken in argument order, so the first event runs before the second. The shared lock
// also keeps execute_all from taking only half of the pair, which could leave new vertices with
// old indices until the next call.
void c_resource_manager_deferred::append_pair(event* first, event* second)
{
    take_turn(first);
    take_turn(second);
    // Under one lock, so no other thread's request comes between them.
    std::lock_guard<std::mutex> lock(m_queue_lock);
    m_events.push_back(first);
    m_events.push_back(second);
}

// Events that ran are deleted while their pointers remain in `events`, so the caller must clear it
// without looking at them.
void c_resource_manager_deferred::run_in_turn(mm_queue<event*>& events, mm_resource_manager& resources)
{
    for (event* e : events)
    {
        if (e->may_run())
            run_event(e, resources, *this);
        else
            m_waiting.push_back(e);
    }
}

// Repeats the scan because running one event can free another that stands before it. With a
// release at position 0 waiting for an update at position 1, the first scan skips the release and
// runs the update, the second runs the release, and a third finds nothing and ends the loop.
bool c_resource_manager_deferred::run_waiting(mm_resource_manager& resources)
{
    bool ran = false;
    for (bool again = true; again;)
    {
        again = false;
        for (uint32_t i = 0; i < m_waiting.size();)
        {
            event* e = m_waiting.get(i);
            if (!e->may_run())
            {
                ++i;
                continue;
            }
            // Taken out before it runs, because run_event deletes it. The next event slides into
            // position i, so i is not advanced.
            m_waiting.erase(i);
            run_event(e, resources, *this);
            again = true;
            ran = true;
        }
    }
    return ran;
}

// The handle is complete before the event is queued, so the requester can use it in further
// requests without waiting for the main thread; those take later turns.
void c_resource_manager_deferred::fill_handle(c_resource_handle& handle, c_resource_object_base* object,
                                              event* create)
{
    handle.manager = this;
    handle.object = object;
    append(create);
}

void c_resource_manager_deferred::create_object_texture(const mm_string& path, c_resource_handle& handle,
                                                        uint32_t mag_filter)
{
    if (!handle.empty())
        return;
    auto* object = new c_resource_object_texture();
    fill_handle(handle, object, new event_create_object_texture(object, path, mag_filter));
}

void c_resource_manager_deferred::create_object_texture_from_data(uint16_t width, uint16_t height,
                                                                  const mm_byte_buffer& pixels,
                                                                  c_resource_handle& handle, uint32_t min_filter,
                                                                  uint32_t wrap)
{
    // The cast matters: two uint16_t values would multiply as int, and 65535 x 65535 = 4294836225
    // overflows that but fits in uint32_t.
    if (!handle.empty() || pixels.size < uint32_t(width) * height)
        return;
    auto* object = new c_resource_object_texture();
    auto* e = new event_create_object_texture_from_data(object, width, height, min_filter);
    e->wrap = wrap;
    e->pixels.resize(uint32_t(width) * height);
    if (e->pixels.size != 0)
        std::memcpy(e->pixels.data, pixels.data, e->pixels.size);
    fill_handle(handle, object, e);
}

// Relies on create_object_atlas having checked that the handle is empty. The description is loaded
// before the event is queued, since after that the main thread may be working on the same object.
void c_resource_manager_deferred::create_atlas(mm_file_system& files, const mm_string& path,
                                               c_resource_handle& handle,
                                               std::unique_ptr<c_resource_atlas_description> description)
{
    auto* object = new c_resource_object_atlas();
    object->description = std::move(description);
    object->description->load(files, path);
    fill_handle(handle, object, new event_create_object_atlas(object));
}

void c_resource_manager_deferred::create_object_instance_buffer(uint32_t element_count, c_resource_handle& handle)
{
    if (!handle.empty())
        return;
    auto* object = new c_resource_object_instance_buffer();
    fill_handle(handle, object, new event_create_object_instance_buffer(object, element_count));
}

void c_resource_manager_deferred::create_object_geometry(c_resource_handle& handle)
{
    if (!handle.empty())
        return;
    auto* object = new c_resource_object_geometry();
    fill_handle(handle, object, new event_create_object_geometry(object));
}

void c_resource_manager_deferred::create_object_target(uint32_t width, uint32_t height, uint32_t color_format,
                                                       uint32_t depth_format, c_resource_handle& handle)
{
    if (!handle.empty())
        return;
    auto* object = new c_resource_object_target();
    fill_handle(handle, object, new event_create_object_target(object, width, height, color_format, depth_format));
}

void c_resource_manager_deferred::create_object_target_multisample(uint32_t width, uint32_t height,
                                                                   c_resource_handle& handle)
{
    if (!handle.empty())
        return;
    auto* object = new c_resource_object_target_multisample();
    fill_handle(handle, object, new event_create_object_target_multisample(object, width, height));
}

void c_resource_manager_deferred::queue_geometry_update(const c_resource_handle& handle, mm_byte_buffer* vertices,
                                                        uint32_t vertex_count, uint32_t stride,
                                                        mm_byte_buffer* indices, uint32_t index_count)
{
    // dynamic_cast gives null both for an empty handle and for an object of another kind, so one
    // test covers both, before any block has left the caller.
    auto* object = dynamic_cast<c_resource_object_geometry*>(handle.object);
    if (object == nullptr)
        return;
    event_update_object_geometry_vertex* vertex_event = nullptr;
    event_update_object_geometry_index* index_event = nullptr;
    // A null block pointer means that this half of the geometry is not updated; with both null,
    // nothing is queued.
    if (vertices != nullptr)
    {
        vertex_event = new event_update_object_geometry_vertex(object, vertex_count, stride);
        std::swap(vertex_event->vertices, *vertices);
    }
    if (indices != nullptr)
    {
        index_event = new event_update_object_geometry_index(object, index_count);
        std::swap(index_event->indices, *indices);
    }
    if (vertex_event != nullptr && index_event != nullptr)
        append_pair(vertex_event, index_event);
    else if (vertex_event != nullptr)
        append(vertex_event);
    else if (index_event != nullptr)
        append(index_event);
}

void c_resource_manager_deferred::update_object_instance_buffer_subdata(const c_resource_handle& handle,
                                                                        mm_byte_buffer& bytes)
{
    auto* object = dynamic_cast<c_resource_object_instance_buffer*>(handle.object);
    if (object == nullptr)
        return;
    auto* e = new event_update_object_instance_buffer_subdata(object);
    // Swapped in before append, because the event may run as soon as it is queued.
    std::swap(e->bytes, bytes);
    append(e);
}

void c_resource_manager_deferred::update_object_texture(const c_resource_handle& handle, uint32_t width,
                                                        uint32_t height, mm_byte_buffer& pixels)
{
    auto* object = dynamic_cast<c_resource_object_texture*>(handle.object);
    // The product is formed in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits, and a block of
    // any size would pass.
    if (object == nullptr || pixels.size < uint64_t(width) * height)
        return;
    auto* e = new event_update_object_texture(object, width, height);
    std::swap(e->pixels, pixels);
    append(e);
}

void c_resource_manager_deferred::update_object_texture_region(const c_resource_handle& handle, uint32_t x,
                                                               uint32_t y, uint32_t width, uint32_t height,
                                                               mm_byte_buffer& pixels)
{
    auto* object = dynamic_cast<c_resource_object_texture*>(handle.object);
    if (object == nullptr || pixels.size < uint64_t(width) * height)
        return;
    auto* e = new event_update_object_texture_region(object, x, y, width, height);
    std::swap(e->pixels, pixels);
    append(e);
}

// After append the main thread may already have deleted the object, so only the handle is touched
// from there on. Emptying it makes a second call with the same handle do nothing.
void c_resource_manager_deferred::destroy_object(c_resource_handle& handle)
{
    if (handle.empty())
        return;
    append(new event_destroy_object(handle.object));
    handle.object = nullptr;
    handle.manager = nullptr;
}

void c_resource_manager_deferred::execute_all(mm_resource_manager& resources)
{
    mm_queue<event*> batch;
    {
        std::lock_guard<std::mutex> lock(m_queue_lock);
        batch = std::move(m_events);
        // Makes the member empty whatever state the move left it in, so that no event is run or
        // deleted twice.
        m_events.clear();
    }
    // Run outside the lock: requesters go on queueing for the next call meanwhile.
    execute_events(batch, resources);
}

// Suppose an update went through the second queue and the release after it through the first. The
// first queue meets the release too early and parks it, the second runs the update, and the loop
// below then runs the release.
void c_resource_manager_deferred::execute_all(std::initializer_list<c_resource_manager_deferred*> queues,
                                              mm_resource_manager& resources)
{
    for (c_resource_manager_deferred* queue : queues)
        queue->execute_all(resources);
    for (bool ran = true; ran;)
    {
        ran = false;
        // The call stands before the || so that a queue gets its scan even when an earlier one has
        // already run something.
        for (c_resource_manager_deferred* queue : queues)
            ran = queue->run_waiting(resources) || ran;
    }
}

void c_resource_manager_deferred::execute_events(mm_queue<event*>& events, mm_resource_manager& resources)
{
    // What waited may have been let through by another queue since: it runs before the later
    // requests of its objects here.
    run_waiting(resources);
    run_in_turn(events, resources);
    events.clear();
    // Events of this batch may have ended the turns that others, parked here or in the batch
    // itself, were waiting for.
    run_waiting(resources);
}

uint32_t c_resource_manager_deferred::waiting_count() const
{
    return m_waiting.size();
}

// The events keep the turns they took when requested, so running them later or through another
// queue does not change the order for their objects. Clearing m_events hands over ownership;
// otherwise both sides would delete them.
void c_resource_manager_deferred::take_events(mm_queue<event*>& out)
{
    std::lock_guard<std::mutex> lock(m_queue_lock);
    for (event* e : m_events)
        out.push_back(e);
    m_events.clear();
}

// Only a snapshot: other threads may queue more as soon as the lock is released.
uint32_t c_resource_manager_deferred::queued_count()
{
    std::lock_guard<std::mutex> lock(m_queue_lock);
    return m_events.size();
}

// The lock covers both the search and the read, so a second thread asking for the same path waits
// and then finds the finished mesh in the list instead of reading the file again.
void c_resource_manager_deferred::load_mesh(mm_file_system& files, const mm_string& path,
                                            mm_shared_data<c_resource_mesh>& holder)
{
    if (holder.get() != nullptr)
        return;
    std::lock_guard<std::mutex> lock(m_mesh_lock);
    for (const mm_shared_data<c_resource_mesh>& entry : m_meshes)
    {
        if (entry.get_unchecked()->path.equals(path))
        {
            holder.assign(entry);
            return;
        }
    }
    holder.reset(new c_resource_mesh());
    c_resource_mesh* mesh = holder.get_unchecked();
    mesh->path = path;
    read_mesh_file(files, path, *mesh);
    // The list holds a reference of its own, so a mesh with one holder has a count of 2.
    m_meshes.push_back(holder);
}

void c_resource_manager_deferred::release_mesh(mm_shared_data<c_resource_mesh>& holder)
{
    c_resource_mesh* mesh = holder.get();
    if (mesh == nullptr)
        return;
    std::lock_guard<std::mutex> lock(m_mesh_lock);
    for (uint32_t i = 0; i < m_meshes.size(); ++i)
    {
        mm_shared_data<c_resource_mesh>& entry = m_meshes.get(i);
        if (entry.get_block() != holder.get_block())
            continue;
        // Released first, so the count no longer includes this holder. With two holders it goes
        // from 3 to 2 and the mesh stays; the next release takes it from 2 to 1 and the mesh is
        // dropped. The list's reference keeps `mesh` valid through the steps below.
        holder.release();
        if (entry.get_block()->count < 2)
        {
            // The releases are only queued here, so geometry requests from loading that have not
            // run yet still come first.
            for (uint32_t p = 0; p < mesh->parts.count; ++p)
                destroy_object(mesh->parts.at(p)->geometry);
            mesh->parts.resize(0);
            mesh->loaded = 0;
            // Drops the list's reference, the last one: the mesh goes with it.
            m_meshes.erase(i);
        }
        return;
    }
    // A mesh of another list: only the holder's reference goes.
    holder.release();
}

void c_resource_manager_deferred::read_mesh_file(mm_file_system& files, const mm_string& path,
                                                 c_resource_mesh& mesh)
{
    mm_byte_buffer bytes;
    // A true result means failure: the mesh gets no parts, but load_mesh still lists it, so later
    // holders of the path do not try the file again.
    if (files.read_file(mm_file_path(mm_file_root_rom, path), bytes))
        return;
    mesh.loaded = 1;
    mm_mesh_file file;
    file.read(bytes);
    // The raw bytes are dropped before any geometry is built, so the steps below may use only what
    // `file` keeps itself.
    bytes.free();

    mesh.parts.resize(uint32_t(file.sub_meshes.size()));
    uint64_t budget = mm_mesh_file::max_geometry_bytes;
    for (uint32_t i = 0; i < mesh.parts.count; ++i)
    {
        const mm_mesh_file::sub_mesh& s = file.sub_meshes[i];
        c_resource_mesh_part& part = *mesh.parts.at(i);
        mm_aabb_f64& all = mesh.bounds;
        // Widens the mesh's box to take in this part: on one axis, -1 to 2 joined with 0 to 5
        // gives -1 to 5. Parts whose geometry is skipped below count too.
        all.min = {std::min(all.min.x, s.bounds.min.x), std::min(all.min.y, s.bounds.min.y),
                   std::min(all.min.z, s.bounds.min.z)};
        all.max = {std::max(all.max.x, s.bounds.max.x), std::max(all.max.y, s.bounds.max.y),
                   std::max(all.max.z, s.bounds.max.z)};
        part.bounds = s.bounds;
        part.level_of_detail = s.level_of_detail;
        // Every part has a geometry, so drawing code finds one; a damaged sub-mesh's stays
        // empty and draws nothing.
        create_object_geometry(part.geometry);
        uint64_t bytes_needed = file.geometry_bytes(s);
        // The budget is shared by all parts, and comparing before subtracting keeps it from
        // wrapping. With 100 bytes left and parts of 60, 50 and 30, the first leaves 40, the
        // second is skipped, and the third still fits and leaves 10.
        if (!file.usable(s) || bytes_needed > budget)
            continue;
        budget -= bytes_needed;
        part.index_count = s.index_count;
        mm_geometry_data<mm_mesh_file::vertex_bytes> data = file.geometry_of(s);
        update_object_geometry(part.geometry, data);
    }
}

// Waits while another thread is loading a mesh, since load_mesh holds this lock during the file
// read.
uint32_t c_resource_manager_deferred::mesh_count()
{
    std::lock_guard<std::mutex> lock(m_mesh_lock);
    return m_meshes.size();
}
