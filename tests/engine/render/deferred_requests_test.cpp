#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_resource_manager.h"

#include "mesh_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

// Requests and their execution on the CPU side: nothing here creates GL objects, so every
// resource stays pending (or is deleted from there).

namespace
{

class deferred_requests : public testing::Test
{
protected:
    // Geometry data of `vertices` 28-byte vertices whose first float is `mark`.
    static mm_geometry_data<28> geometry_data(uint32_t vertices, uint32_t indices, float mark)
    {
        mm_geometry_data<28> data(vertices, indices);
        std::memset(data.vertices.data, 0, data.vertices.size);
        std::memset(data.indices.data, 0, data.indices.size);
        std::memcpy(data.vertices.data, &mark, sizeof(mark));
        return data;
    }

    static float first_float(const mm_byte_buffer& bytes)
    {
        float f;
        std::memcpy(&f, bytes.data, sizeof(f));
        return f;
    }

    static mm_byte_buffer block(uint32_t size, uint8_t value)
    {
        mm_byte_buffer b;
        b.resize(size);
        std::memset(b.data, value, size);
        return b;
    }

    mm_file_system files;
    mm_resource_manager resources;
    c_resource_manager_deferred deferred;
};

class test_atlas : public c_resource_atlas_description
{
public:
    void load(mm_file_system&, const mm_string& path) override { m_name = path.concat_c_string(".txtr"); }
    const mm_string& texture_name() const override { return m_name; }

private:
    mm_string m_name;
};

TEST_F(deferred_requests, create_requests_fill_the_handle_at_once_and_the_resource_when_run)
{
    c_resource_handle texture, from_data, atlas, instances, geometry, target, multisample;
    deferred.create_object_texture(mm_string("graphics/a.txtr"), texture, 1);
    mm_byte_buffer pixels = block(6, 0x40);
    deferred.create_object_texture_from_data(3, 2, pixels, from_data, 0);
    deferred.create_object_atlas<test_atlas>(files, mm_string("graphics/atlas"), atlas);
    deferred.create_object_instance_buffer(3, instances);
    deferred.create_object_geometry(geometry);
    deferred.create_object_target(32, 16, 4, 1, target);
    deferred.create_object_target_multisample(8, 8, multisample);
    EXPECT_EQ(pixels.size, 6u) << "create requests copy their pixels";

    for (c_resource_handle* h : {&texture, &from_data, &atlas, &instances, &geometry, &target, &multisample})
    {
        ASSERT_NE(h->object, nullptr);
        EXPECT_EQ(h->manager, &deferred);
    }
    auto* texture_object = static_cast<c_resource_object_texture*>(texture.object);
    EXPECT_EQ(texture_object->texture, nullptr);
    EXPECT_EQ(deferred.queued_count(), 7u);

    // A create on a filled handle queues nothing and keeps the object.
    c_resource_object_base* before = geometry.object;
    deferred.create_object_geometry(geometry);
    deferred.create_object_texture(mm_string("graphics/b.txtr"), geometry, 1);
    EXPECT_EQ(geometry.object, before);
    EXPECT_EQ(deferred.queued_count(), 7u);

    deferred.execute_all(resources);
    EXPECT_EQ(deferred.queued_count(), 0u);

    mm_resource_texture* t = texture_object->texture;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->source.root, mm_file_root_rom);
    EXPECT_STREQ(t->source.path.c_str(), "graphics/a.txtr");
    EXPECT_EQ(t->mag_filter, 1u);
    EXPECT_EQ(t->min_filter, 2u);
    EXPECT_EQ(t->wrap, 0u);
    EXPECT_EQ(t->reference_count, 1);
    EXPECT_TRUE(resources.textures.pending.contains(t));

    mm_resource_texture* d = static_cast<c_resource_object_texture*>(from_data.object)->texture;
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->source.path.empty());
    EXPECT_EQ(d->min_filter, 0u);
    EXPECT_EQ(d->mag_filter, 1u);
    ASSERT_NE(d->pending, nullptr);
    EXPECT_EQ(d->pending->kind, 1u);
    EXPECT_EQ(d->pending->width, 3);
    EXPECT_EQ(d->pending->height, 2);
    EXPECT_EQ(d->pending->levels.at(0)->size, 6u);

    mm_resource_texture* a = static_cast<c_resource_object_atlas*>(atlas.object)->texture;
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->source.path.c_str(), "graphics/atlas.txtr");
    EXPECT_EQ(a->mag_filter, 1u);
    EXPECT_EQ(a->min_filter, 2u);

    mm_resource_buffer_instance* b = static_cast<c_resource_object_instance_buffer*>(instances.object)->buffer;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->count, 3u);
    EXPECT_EQ(b->stride, 64u);
    EXPECT_TRUE(resources.buffers.pending.contains(b));

    EXPECT_TRUE(resources.geometry.pending.contains(static_cast<c_resource_object_geometry*>(geometry.object)->geometry));

    mm_resource_target* r = static_cast<c_resource_object_target*>(target.object)->target;
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->width, 32u);
    EXPECT_EQ(r->color.format, 4u);
    EXPECT_EQ(r->depth.format, 1u);
    EXPECT_STREQ(r->name.c_str(), "mm_resource_target");
    mm_resource_target_multisample* m = static_cast<c_resource_object_target_multisample*>(multisample.object)->target;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->samples, 4u);
    EXPECT_EQ(m->color.format, 4u);
    EXPECT_EQ(m->depth.format, 1u);
    EXPECT_STREQ(m->name.c_str(), "mm_resource_target_multisample");

    // Destroys hand every resource back: all were pending, so they are deleted at once.
    for (c_resource_handle* h : {&texture, &from_data, &atlas, &instances, &geometry, &target, &multisample})
    {
        deferred.destroy_object(*h);
        EXPECT_EQ(h->object, nullptr);
        EXPECT_EQ(h->manager, nullptr);
    }
    deferred.execute_all(resources);
    for (mm_resource_pool* pool : {&resources.textures, &resources.targets, &resources.buffers, &resources.geometry})
    {
        EXPECT_TRUE(pool->pending.empty());
        EXPECT_TRUE(pool->released.empty());
    }
}

TEST_F(deferred_requests, refused_requests_queue_nothing_and_leave_the_callers_blocks)
{
    c_resource_handle empty, geometry, texture;
    deferred.create_object_geometry(geometry);
    mm_byte_buffer pixels = block(4, 1);
    deferred.create_object_texture_from_data(2, 2, pixels, texture, 0);
    mm_byte_buffer short_pixels = block(3, 1);
    c_resource_handle refused;
    deferred.create_object_texture_from_data(2, 2, short_pixels, refused, 0);
    EXPECT_EQ(refused.object, nullptr);
    ASSERT_EQ(deferred.queued_count(), 2u);

    mm_geometry_data<28> data = geometry_data(3, 3, 1.0f);
    uint8_t* vertices = data.vertices.data;
    mm_byte_buffer bytes = block(64, 2);
    mm_byte_buffer image = block(15, 3);

    deferred.update_object_geometry(empty, data);
    deferred.update_object_geometry_vertices(empty, data);
    deferred.destroy_object(empty);
    // Requests of another kind than the handle's.
    deferred.update_object_geometry(texture, data);
    deferred.update_object_instance_buffer_subdata(geometry, bytes);
    deferred.update_object_texture(geometry, 4, 4, image);
    // A block smaller than the image it should hold.
    deferred.update_object_texture(texture, 4, 4, image);
    deferred.update_object_texture_region(texture, 0, 0, 4, 4, image);

    EXPECT_EQ(deferred.queued_count(), 2u);
    EXPECT_EQ(data.vertices.data, vertices);
    EXPECT_EQ(data.indices.size, 6u);
    EXPECT_EQ(bytes.size, 64u);
    EXPECT_EQ(image.size, 15u);

    deferred.destroy_object(geometry);
    deferred.destroy_object(texture);
    deferred.execute_all(resources);
}

TEST_F(deferred_requests, geometry_updates_move_their_blocks_and_the_last_one_wins)
{
    c_resource_handle handle;
    deferred.create_object_geometry(handle);
    mm_geometry_data<28> first = geometry_data(4, 6, 1.0f);
    mm_geometry_data<28> second = geometry_data(5, 9, 2.0f);
    uint8_t* second_vertices = second.vertices.data;
    uint8_t* second_indices = second.indices.data;
    deferred.update_object_geometry(handle, first);
    deferred.update_object_geometry(handle, second);

    // The blocks left with the requests; the counts stay with the caller.
    EXPECT_EQ(second.vertices.data, nullptr);
    EXPECT_EQ(second.vertices.size, 0u);
    EXPECT_EQ(second.indices.data, nullptr);
    EXPECT_EQ(second.vertex_count, 5u);
    EXPECT_EQ(second.index_count, 9u);
    EXPECT_EQ(deferred.queued_count(), 5u);

    deferred.execute_all(resources);
    mm_resource_geometry* g = static_cast<c_resource_object_geometry*>(handle.object)->geometry;
    ASSERT_NE(g, nullptr);
    // The second request's own blocks, not copies; the first request's were freed.
    EXPECT_EQ(g->pending_vertices.data, second_vertices);
    EXPECT_EQ(g->pending_indices.data, second_indices);
    EXPECT_EQ(g->pending_vertex_count, 5u);
    EXPECT_EQ(g->pending_vertex_stride, 28u);
    EXPECT_EQ(g->pending_index_count, 9u);
    EXPECT_EQ(resources.geometry.update_list.queue.size(), 1u);
    EXPECT_TRUE(resources.geometry.update_list.contains(g));

    // The vertex-only and index-only forms move only their own block.
    mm_geometry_data<16> third(2, 3);
    deferred.update_object_geometry_vertices(handle, third);
    EXPECT_EQ(third.vertices.data, nullptr);
    EXPECT_NE(third.indices.data, nullptr);
    deferred.update_object_geometry_indices(handle, third);
    EXPECT_EQ(third.indices.data, nullptr);
    deferred.execute_all(resources);
    EXPECT_EQ(g->pending_vertex_count, 2u);
    EXPECT_EQ(g->pending_vertex_stride, 16u);
    EXPECT_EQ(g->pending_index_count, 3u);
    EXPECT_EQ(g->pending_indices.size, 6u);

    deferred.destroy_object(handle);
    deferred.execute_all(resources);
    EXPECT_TRUE(resources.geometry.pending.empty());
    EXPECT_TRUE(resources.geometry.update_list.queue.empty());
}

TEST_F(deferred_requests, instance_data_reaches_the_cpu_copy_only_when_it_fits)
{
    c_resource_handle handle;
    deferred.create_object_instance_buffer(2, handle);
    deferred.execute_all(resources);
    mm_resource_buffer_instance* b = static_cast<c_resource_object_instance_buffer*>(handle.object)->buffer;
    ASSERT_NE(b, nullptr);
    std::memset(b->data, 0, 128);

    // Before the buffer has a GL name the copy alone changes; the later create uploads it.
    mm_byte_buffer fits = block(128, 7);
    deferred.update_object_instance_buffer_subdata(handle, fits);
    EXPECT_EQ(fits.data, nullptr);
    mm_byte_buffer too_large = block(129, 9);
    deferred.update_object_instance_buffer_subdata(handle, too_large);
    testing::internal::CaptureStderr();
    deferred.execute_all(resources);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(b->data[0], 7);
    EXPECT_EQ(b->data[127], 7);
    EXPECT_NE(log.find("instance data larger than its buffer"), std::string::npos);

    deferred.destroy_object(handle);
    deferred.execute_all(resources);
}

TEST_F(deferred_requests, requests_from_several_threads_are_all_applied_in_order)
{
    constexpr int threads = 6;
    constexpr int cycles = 60;
    constexpr uint32_t updates = 40;
    test_data_folder data;
    data.put("rom/meshes/two.mesh", bytes_of(two_part_mesh()));
    std::vector<c_resource_handle> kept(threads);
    // The handles are the workers' until they are joined; the main thread sees the objects
    // through these.
    std::atomic<c_resource_object_geometry*> published[threads] = {};
    std::atomic<int> running{threads};
    std::vector<std::thread> workers;
    mm_shared_data<c_resource_mesh> meshes[threads];
    for (int t = 0; t < threads; ++t)
    {
        workers.emplace_back([&, t] {
            // Short-lived geometry: a create, its updates and its destroy must run in that
            // order, or an update would find no geometry or a deleted object.
            for (int c = 0; c < cycles; ++c)
            {
                c_resource_handle h;
                deferred.create_object_geometry(h);
                mm_geometry_data<28> data = geometry_data(3, 3, float(c));
                deferred.update_object_geometry(h, data);
                deferred.destroy_object(h);
            }
            // A kept one, updated in sequence: the last update must be what it holds.
            deferred.create_object_geometry(kept[t]);
            published[t] = static_cast<c_resource_object_geometry*>(kept[t].object);
            for (uint32_t u = 1; u <= updates; ++u)
            {
                mm_geometry_data<28> data = geometry_data(u, 3, float(u));
                deferred.update_object_geometry(kept[t], data);
            }
            deferred.load_mesh(files, mm_string("meshes/two.mesh"), meshes[t]);
            --running;
        });
    }
    testing::internal::CaptureStderr();
    std::vector<uint32_t> seen(threads, 0);
    bool in_order = true;
    while (running.load() > 0 || deferred.queued_count() > 0)
    {
        deferred.execute_all(resources);
        for (int t = 0; t < threads; ++t)
        {
            c_resource_object_geometry* o = published[t];
            if (o == nullptr || o->geometry == nullptr)
                continue;
            uint32_t now = o->geometry->pending_vertex_count;
            in_order = in_order && now >= seen[t];
            seen[t] = now;
        }
    }
    for (std::thread& w : workers)
        w.join();
    deferred.execute_all(resources);
    std::string log = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(in_order);
    EXPECT_EQ(log.find("dropped"), std::string::npos) << log;
    for (int t = 0; t < threads; ++t)
    {
        mm_resource_geometry* g = static_cast<c_resource_object_geometry*>(kept[t].object)->geometry;
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->pending_vertex_count, updates);
        EXPECT_EQ(first_float(g->pending_vertices), float(updates));
        deferred.destroy_object(kept[t]);
    }
    // Every thread shares the one mesh, and the list holds it once more.
    EXPECT_EQ(deferred.mesh_count(), 1u);
    ASSERT_NE(meshes[0].get(), nullptr);
    EXPECT_EQ(meshes[0].get_block()->count, uint32_t(threads + 1));
    c_resource_mesh* shared = meshes[0].get();
    for (int t = 0; t < threads; ++t)
    {
        EXPECT_EQ(meshes[t].get(), shared);
        deferred.release_mesh(meshes[t]);
    }
    EXPECT_EQ(deferred.mesh_count(), 0u);
    deferred.execute_all(resources);
    // Only the kept geometries were left, and now they are gone too.
    EXPECT_TRUE(resources.geometry.pending.empty());
}

TEST_F(deferred_requests, a_mesh_file_is_read_once_and_shared_until_its_last_holder_lets_go)
{
    test_data_folder data;
    std::string path = data.put("rom/meshes/two.mesh", bytes_of(two_part_mesh()));

    mm_shared_data<c_resource_mesh> first, second;
    deferred.load_mesh(files, mm_string("meshes/two.mesh"), first);
    ASSERT_NE(first.get(), nullptr);
    EXPECT_EQ(first.get_block()->count, 2u);
    // Read once: the second holder gets the same mesh though the file has gone.
    std::filesystem::remove(path);
    deferred.load_mesh(files, mm_string("meshes/two.mesh"), second);
    EXPECT_EQ(second.get(), first.get());
    EXPECT_EQ(first.get_block()->count, 3u);
    EXPECT_EQ(deferred.mesh_count(), 1u);
    // A holder that already has a mesh keeps it.
    deferred.load_mesh(files, mm_string("meshes/other.mesh"), second);
    EXPECT_EQ(second.get(), first.get());

    c_resource_mesh& mesh = *first.get();
    EXPECT_TRUE(mesh.is_loaded());
    EXPECT_STREQ(mesh.path.c_str(), "meshes/two.mesh");
    ASSERT_EQ(mesh.parts.count, 2u);
    EXPECT_EQ(mesh.parts.at(1)->level_of_detail, 1);
    EXPECT_EQ(mesh.parts.at(1)->bounds.max.x, 14.0);
    EXPECT_EQ(mesh.bounds.min.x, 0.0);
    EXPECT_EQ(mesh.bounds.min.y, -4.0);
    EXPECT_EQ(mesh.bounds.max.x, 14.0);
    EXPECT_EQ(mesh.bounds.max.z, 1.0);

    // Each part's geometry gets its whole vertex list and exactly its own indices.
    deferred.execute_all(resources);
    mm_resource_geometry* g1 = static_cast<c_resource_object_geometry*>(mesh.parts.at(1)->geometry.object)->geometry;
    ASSERT_NE(g1, nullptr);
    EXPECT_EQ(g1->pending_vertex_count, 5u);
    EXPECT_EQ(g1->pending_vertex_stride, 28u);
    ASSERT_EQ(g1->pending_index_count, 3u);
    uint16_t indices[3];
    std::memcpy(indices, g1->pending_indices.data, 6);
    EXPECT_EQ(indices[0], 4);
    EXPECT_EQ(indices[1], 3);
    EXPECT_EQ(indices[2], 1);
    EXPECT_EQ(static_cast<c_resource_object_geometry*>(mesh.parts.at(0)->geometry.object)->geometry->pending_vertex_count,
              4u);
    EXPECT_EQ(resources.geometry.pending.count, 2u);

    // One of two holders lets go: the mesh stays, nothing is queued.
    deferred.release_mesh(first);
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(second.get_block()->count, 2u);
    EXPECT_EQ(deferred.queued_count(), 0u);
    EXPECT_EQ(deferred.mesh_count(), 1u);

    // The last one: both geometries are destroyed through the queue, the mesh leaves.
    deferred.release_mesh(second);
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(deferred.mesh_count(), 0u);
    EXPECT_EQ(deferred.queued_count(), 2u);
    deferred.execute_all(resources);
    EXPECT_TRUE(resources.geometry.pending.empty());
}

TEST_F(deferred_requests, missing_truncated_and_overgrown_mesh_files_stay_within_bounds)
{
    test_data_folder data;
    std::string whole = bytes_of(two_part_mesh());
    // Cut inside the second record's fixed fields: one part.
    data.put("rom/meshes/cut.mesh", whole.substr(0, whole.size() - 40));

    // One list of 65535 vertices named by 40 sub-meshes: each would copy the whole list.
    mm_mesh_file big;
    big.vertex_lists.resize(1);
    big.vertex_lists[0].vertices.resize(65535);
    big.indices = {0, 1, 2};
    for (int i = 0; i < 40; ++i)
        big.sub_meshes.emplace_back().index_count = 3;
    data.put("rom/meshes/big.mesh", bytes_of(big));

    mm_shared_data<c_resource_mesh> missing, missing_again, cut, overgrown;
    deferred.load_mesh(files, mm_string("meshes/none.mesh"), missing);
    deferred.load_mesh(files, mm_string("meshes/none.mesh"), missing_again);
    ASSERT_NE(missing.get(), nullptr);
    EXPECT_EQ(missing.get(), missing_again.get());
    EXPECT_FALSE(missing.get()->is_loaded());
    EXPECT_EQ(missing.get()->parts.count, 0u);
    EXPECT_EQ(deferred.queued_count(), 0u);

    deferred.load_mesh(files, mm_string("meshes/cut.mesh"), cut);
    EXPECT_TRUE(cut.get()->is_loaded());
    EXPECT_EQ(cut.get()->parts.count, 1u);
    EXPECT_EQ(deferred.queued_count(), 3u);

    deferred.load_mesh(files, mm_string("meshes/big.mesh"), overgrown);
    ASSERT_EQ(overgrown.get()->parts.count, 40u);
    uint64_t per_part = 65535 * 28 + 6;
    uint64_t filled = mm_mesh_file::max_geometry_bytes / per_part;
    ASSERT_LT(filled, 40u);
    // Every part has a geometry; only those within the budget get data.
    EXPECT_EQ(deferred.queued_count(), 3u + 40u + 2u * filled);

    for (auto* holder : {&missing, &missing_again, &cut, &overgrown})
        deferred.release_mesh(*holder);
    EXPECT_EQ(deferred.mesh_count(), 0u);
    deferred.execute_all(resources);
    EXPECT_TRUE(resources.geometry.pending.empty());
}

TEST_F(deferred_requests, run_together_no_queue_releases_what_another_still_has_to_make)
{
    // A texture made through `second` and given back through `first` before either ran, and a
    // geometry made and updated through `first` and given back through `second`.
    c_resource_manager_deferred first;
    c_resource_manager_deferred second;
    c_resource_handle texture;
    c_resource_handle geometry;
    mm_byte_buffer pixels = block(4, 0x11);
    second.create_object_texture_from_data(2, 2, pixels, texture, 0);
    first.create_object_geometry(geometry);
    mm_geometry_data<28> data = geometry_data(3, 3, 7.0f);
    first.update_object_geometry(geometry, data);
    first.destroy_object(texture);
    second.destroy_object(geometry);

    c_resource_manager_deferred::execute_all({&first, &second}, resources);
    EXPECT_EQ(first.queued_count(), 0u);
    EXPECT_EQ(second.queued_count(), 0u);
    // Both were made, then handed back: nothing is left pending or waiting for release.
    for (mm_resource_pool* pool : {&resources.textures, &resources.geometry})
    {
        EXPECT_TRUE(pool->pending.empty());
        EXPECT_TRUE(pool->released.empty());
    }
}

// A session's two queues: the tick's, whose events a published batch takes (take_events)
// and the window runs when it adopts the batch, and the game states', which the window runs
// every frame. One geometry is made and filled through one of them and given back through the
// other, while the window's runs, the batch's publishing and the give-back come in every
// order the two threads allow; stopping the thread ends each: the batch adopted, then both
// queues run. Whatever the order, the geometry is made before it is given back, so nothing
// is left pending and nothing waits.
TEST_F(deferred_requests, one_objects_requests_run_in_the_order_made_across_two_queues_and_a_batch)
{
    enum e_step : char
    {
        publish = 'p',
        run_states = 's',
        adopt = 'a',
        give_back = 'g',
    };
    constexpr uint32_t window_steps = 6;
    uint32_t orders = 1;
    for (uint32_t i = 0; i < window_steps; ++i)
        orders *= 3;
    uint32_t cases = 0;
    for (const bool made_in_tick : {true, false})
        for (uint32_t order = 0; order < orders; ++order)
            for (uint32_t given_back_at = 0; given_back_at <= window_steps; ++given_back_at)
            {
                std::string steps;
                for (uint32_t i = 0, rest = order; i < window_steps; ++i, rest /= 3)
                {
                    if (i == given_back_at)
                        steps += char(give_back);
                    steps += "psa"[rest % 3];
                }
                if (given_back_at == window_steps)
                    steps += char(give_back);

                c_resource_manager_deferred tick;
                c_resource_manager_deferred states;
                c_resource_manager_deferred& made_in = made_in_tick ? tick : states;
                c_resource_manager_deferred& given_back_in = made_in_tick ? states : tick;
                mm_queue<c_resource_manager_deferred::event*> batch;
                c_resource_handle handle;
                made_in.create_object_geometry(handle);
                mm_geometry_data<28> data = geometry_data(3, 3, 1.0f);
                made_in.update_object_geometry(handle, data);
                for (const char step : steps)
                {
                    if (step == publish)
                        tick.take_events(batch);
                    else if (step == run_states)
                        states.execute_all(resources);
                    else if (step == adopt)
                        states.execute_events(batch, resources);
                    else
                        given_back_in.destroy_object(handle);
                }
                states.execute_events(batch, resources);
                c_resource_manager_deferred::execute_all({&tick, &states}, resources);

                const std::string label =
                    std::string(made_in_tick ? "made in the tick's queue, " : "made in the states' queue, ") + steps;
                ASSERT_TRUE(resources.geometry.pending.empty()) << label;
                ASSERT_TRUE(resources.geometry.released.empty()) << label;
                ASSERT_EQ(tick.waiting_count() + states.waiting_count(), 0u) << label;
                ++cases;
            }
    EXPECT_EQ(cases, 2u * orders * (window_steps + 1));
}

TEST_F(deferred_requests, a_manager_that_goes_first_strands_no_handle_object)
{
    // Left to the destructors (checked by the leak checker): queued creates and destroys,
    // and a mesh still held by a holder that outlives the manager.
    test_data_folder data;
    data.put("rom/meshes/two.mesh", bytes_of(two_part_mesh()));
    mm_shared_data<c_resource_mesh> holder;
    {
        c_resource_manager_deferred local;
        c_resource_handle a, b;
        local.create_object_geometry(a);
        local.create_object_geometry(b);
        local.destroy_object(b);
        local.load_mesh(files, mm_string("meshes/two.mesh"), holder);
        ASSERT_EQ(holder.get()->parts.count, 2u);
        // `a` is still the requester's: a handle object lives until its destroy runs.
        local.destroy_object(a);
    }
    EXPECT_EQ(holder.get_block()->count, 1u);
}

} // namespace
