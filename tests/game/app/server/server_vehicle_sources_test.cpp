/*
 * Checks how the server's upkeep of vehicle transponders keeps the source registry and the spawn
 * records in step. A yard holds the three collections the upkeep works on, plus the handles that
 * count as somebody still using a transponder. A test fills the yard, runs update(), then compares
 * what is still listed in the registry with the copies saved in the vehicle's record.
 */
#include "game/app/server/server_vehicle_sources.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/world/environment/sources/c_world_source_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using entry_t = c_vehicle_local_container_entry;
constexpr int32_t no_entry = -1;

// The host's vehicles: a record per id and, unless `state` is no_entry, a container entry in
// that state whose group has one body of the box given (min, max) at `at`.
struct vehicle_yard
{
    // Callers read the returned reference after adding further vehicles, so a record has to stay
    // at its address while the list grows.
    c_vehicle_spawn_record& add(uint32_t id, int32_t state, const mm_vec3_f64& at = {},
                                const mm_aabb_f64& box = {{0, 0, 0}, {0, 0, 0}}, bool with_body = true)
    {
        c_vehicle_spawn_record& record = *spawns.add(mm_mat4_f64{});
        record.id = id;
        // The vehicle is then known by its record alone, which is how the tests make one that is
        // away.
        if (state == no_entry)
            return record;
        auto* entry = new entry_t;
        entry->vehicle_id = id;
        entry->state = state;
        entry->group = std::make_unique<c_scene_vehicle_group>();
        math_mat4_f64_translation(entry->group->transform) = at;
        if (with_body)
        {
            auto* body = new c_scene_vehicle_body;
            body->local_bounds = box;
            entry->group->bodies.push_back(body);
        }
        vehicles.entries.push_back_owned(entry);
        return record;
    }
    // A transponder of the vehicle; held by the yard unless `released`.
    void transponder(uint32_t vehicle_id, uint32_t body, bool released, const mm_vec3_f64& at = {})
    {
        // The body id doubles as the voxel's x, so a saved copy of body 1 must show voxel x = 1.
        mm_shared_data<vehicle_world_transponder> handle = sources.add_transponder(vehicle_id, body, {int32_t(body), 0, 0});
        handle.get()->position = at;
        // When nothing is pushed, the local handle ends with this method and the registry's own is
        // the last one left, which is what "let go" means in these tests.
        if (!released)
            held.push_back(handle);
    }
    // Ids come in registry order with repeats kept, so a vehicle with two transponders shows up
    // twice.
    std::vector<uint32_t> listed_vehicles() const
    {
        std::vector<uint32_t> ids;
        for (const mm_shared_data<vehicle_world_transponder>& listed : sources.transponders)
            ids.push_back(listed.get()->vehicle_id);
        return ids;
    }
    void update() { server_keep_vehicle_transponders(sources, spawns, vehicles); }

    c_world_source_registry sources;
    c_vehicle_spawn_list spawns;
    c_vehicle_local_container vehicles;
    std::vector<mm_shared_data<vehicle_world_transponder>> held;
};
} // namespace

TEST(server_vehicle_sources, a_running_vehicle_saves_its_transponder_and_an_away_one_keeps_it_listed)
{
    const mm_aabb_f64 box{{0, 0, 0}, {1, 1, 1}};
    struct row
    {
        const char* what;
        int32_t state;
        bool record;
        bool released;
        // Still in the registry, and the record's saved copies after the update.
        bool listed;
        size_t saved;
    };
    // The saved count tells what the update did to the two entries placed in the record
    // beforehand: 1 means they were replaced by the live transponder, 0 that they were cleared
    // with nothing to save, 2 that they were left alone. A transponder that is let go leaves the
    // registry if its vehicle is running or has no record at all.
    const std::vector<row> rows{
        {"running, held", entry_t::state_spawned, true, false, true, 1},
        {"running, let go", entry_t::state_spawned, true, true, false, 0},
        {"away, let go", no_entry, true, true, true, 2},
        {"asleep, let go", entry_t::state_sleeping, true, true, true, 2},
        {"loading, let go", entry_t::state_loading, true, true, true, 2},
        {"no vehicle, held", no_entry, false, false, true, 0},
        {"no vehicle, let go", no_entry, false, true, false, 0},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.what);
        // A new yard for each row keeps one row's transponders out of the next row's counts.
        vehicle_yard yard;
        constexpr uint32_t id = 3;
        c_vehicle_spawn_record* record = nullptr;
        if (r.record)
        {
            record = &yard.add(id, r.state, {}, box);
            // What the record saved before: two entries, which only a running vehicle renews.
            record->active_transponders.push_back({});
            record->active_transponders.push_back({});
        }
        yard.transponder(id, 1, r.released, {5, 6, 7});
        yard.update();
        EXPECT_EQ(yard.sources.transponders.size(), r.listed ? 1u : 0u);
        if (record == nullptr)
            continue;
        // Has to stop the test on a mismatch, because the copy at index 0 is read next.
        ASSERT_EQ(record->active_transponders.size(), r.saved);
        if (r.saved == 1)
        {
            const active_transponder& copy = record->active_transponders.get(0);
            EXPECT_EQ(copy.vehicle_global_id, id);
            EXPECT_EQ(copy.body_id, 1u);
            EXPECT_EQ(copy.voxel_position.x, 1);
            EXPECT_TRUE(copy.is_transmitting);
            EXPECT_EQ(copy.position.z, 7.0);
        }
    }
}

TEST(server_vehicle_sources, a_vehicle_record_keeps_the_last_of_its_transponders_and_carried_ones_go_when_dropped)
{
    vehicle_yard yard;
    c_vehicle_spawn_record& record = yard.add(3, entry_t::state_spawned, {}, {{0, 0, 0}, {1, 1, 1}});
    yard.add(9, entry_t::state_spawned, {}, {{0, 0, 0}, {1, 1, 1}});
    yard.transponder(3, 1, false, {1, 0, 0});
    yard.transponder(9, 1, false);
    yard.transponder(3, 2, false, {2, 0, 0});
    // A carried beacon is listed under vehicle 0, which no record has.
    mm_shared_data<vehicle_world_transponder> carried = yard.sources.add_item_transponder(77);
    yard.update();
    EXPECT_EQ(yard.listed_vehicles(), (std::vector<uint32_t>{3, 9, 3, 0}));
    // Vehicle 3 has two transponders listed but one saved: the later one, of body 2, takes the
    // place of body 1.
    ASSERT_EQ(record.active_transponders.size(), 1u);
    EXPECT_EQ(record.active_transponders.get(0).body_id, 2u);
    EXPECT_EQ(record.active_transponders.get(0).position.x, 2.0);

    carried = mm_shared_data<vehicle_world_transponder>();
    // The handles are held in the order they were added, so the first is vehicle 3's body 1.
    // Vehicle 3 is running, so letting go of it removes it from the registry.
    yard.held.erase(yard.held.begin());
    yard.update();
    EXPECT_EQ(yard.listed_vehicles(), (std::vector<uint32_t>{9, 3}));
    ASSERT_EQ(record.active_transponders.size(), 1u);
    // Body 2 is now the vehicle's one transponder, and the record is written again without gaining
    // a second copy.
    EXPECT_EQ(record.active_transponders.get(0).body_id, 2u);
}
