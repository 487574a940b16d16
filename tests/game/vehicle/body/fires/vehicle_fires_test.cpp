/*
 * Runs the fire code of a vehicle body against small hand-built hulls: ignition, timed spreading,
 * particles, putting out by cell, box and water, nearness queries and the saved form. A fire sits
 * in a voxel cell of the outer map or of a compartment map, and while its active flag is set it
 * also stands on one active list shared by the maps. An update advances the listed fires; one that
 * has burnt out leaves the list but stays in its cell. Tests that fake burnt-out fires therefore
 * clear both the flag and the list. Most tests ignite voxels through a strip fixture, tick it,
 * then compare maps, list and timers.
 */
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/fires/c_vehicle_body_fires.h"
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/body/voxels/c_vehicle_voxel_entry.h"
#include "game/vehicle/definitions/hull_geometry/water_surface_patch.h"
#include "tests/support/flat_world.h"
#include "tests/support/hull_fixture.h"
#include "tests/support/jointed_bodies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// This number is also the type that the saved-form test looks for in text such as "4/300/0", so
// the two must change together.
constexpr uint32_t kind_up = 4;

// A hull of bare +z faces along x: fire creeps along it one face per edge.
struct fire_strip
{
    c_vehicle_hull_model hull;
    c_vehicle_body_fires fires;
    // Stays empty in the strip, so spreading finds no block here; the test of block damage passes
    // a real body's map instead.
    c_vehicle_body_fires::voxel_map_type voxel_map;
    flat_world world;
    c_client_to_server_request_queue requests;

    // A length of 0 gives a hull without faces. Fires can still be lit on it, since ignition on
    // the outer map does not ask for a hull face, but they have nowhere to spread.
    explicit fire_strip(int32_t length = 3)
    {
        for (int32_t x = 0; x < length; ++x)
            hull.add_surface(x, 0, 0, kind_up, false, nullptr);
    }

    // A compartment bounded by +z faces at the voxels; the fire record gets `maps` maps.
    c_vehicle_compartment& add_compartment(std::initializer_list<mm_vec3_s32> faces, uint32_t maps = 1)
    {
        // Ownership passes to the hull with push_back_owned; the returned reference lets a test
        // set water levels afterwards.
        auto* compartment = new c_vehicle_compartment();
        for (const mm_vec3_s32& v : faces)
            compartment->surfaces.add_face(v.x, v.y, v.z, kind_up);
        hull.compartments.push_back_owned(compartment);
        // The number of fire maps is set apart from the number of hull compartments, so a test may
        // hold more maps than compartments. Call this before igniting, or the compartment has no
        // map to take the fire.
        fires.resize_compartments(maps);
        return *compartment;
    }

    void tick(uint32_t n = 1)
    {
        // The null ignition list means no partner part is lit from here. The 7 and 9 are the
        // vehicle and body ids that must come back in the extinguish request.
        for (uint32_t i = 0; i < n; ++i)
            fires.update(hull, voxel_map, nullptr, {}, nullptr, &world.particles, &requests, 7, 9);
    }

    // Gives null both when the voxel has no cell and when its cell holds only fires of other
    // kinds, since one cell can carry a fire for several faces.
    c_vehicle_fire* fire_at(const c_vehicle_fire_map& map, const mm_vec3_s32& v, uint32_t kind) const
    {
        const c_vehicle_fire_cell* cell = map.find_cell(v);
        if (cell == nullptr)
            return nullptr;
        for (c_vehicle_fire* fire : cell->fires)
            if (fire->type == kind)
                return fire;
        return nullptr;
    }

    // Looks for the pointer itself and ignores the active flag, so a test can check that flag and
    // list agree.
    bool on_list(const c_vehicle_fire* fire) const
    {
        for (const c_vehicle_fire* f : fires.active)
            if (f == fire)
                return true;
        return false;
    }
};

// Every map's cells with their fires, then the active list: what the saved form must keep.
std::string describe(const c_vehicle_body_fires& fires)
{
    std::ostringstream out;
    const auto map = [&out](const c_vehicle_fire_map& m) {
        mm_queue<c_vehicle_fire_cell*> cells;
        // The box spans the whole range of voxels a map can hold, -512 to 511 on each axis. Cells
        // are printed in the order the walk finds them, so equal text also needs an equal walk
        // order.
        m.cells_in_box(cells, {-512, -512, -512}, {511, 511, 511});
        out << "[";
        for (const c_vehicle_fire_cell* cell : cells)
        {
            out << "(" << cell->x << "," << cell->y << "," << cell->z << ":";
            // Type, timer and active flag: a fire of kind 4 that burnt out at 300 ticks prints as
            // 4/300/0.
            for (const c_vehicle_fire* f : cell->fires)
                out << " " << f->type << "/" << f->timer << "/" << int(f->active);
            out << ")";
        }
        out << "]";
    };
    map(fires.outer);
    for (uint32_t i = 0; i < fires.compartments.count; ++i)
        map(*fires.compartments.at(i));
    // A read rebuilds the list map by map, so only its members are compared.
    std::vector<std::string> active;
    for (const c_vehicle_fire* f : fires.active)
    {
        std::ostringstream entry;
        entry << f->type << "@" << f->cell->x << "," << f->cell->y << "," << f->cell->z << "/" << f->timer;
        active.push_back(entry.str());
    }
    // Sorting removes the list order from the comparison, while a missing, extra or doubled entry
    // still changes the text.
    std::sort(active.begin(), active.end());
    out << " active:";
    for (const std::string& entry : active)
        out << " " << entry;
    return out.str();
}

// Writer and reader share this context, so both sides handle the same runtime state.
vehicle_serialise_context state_context()
{
    vehicle_serialise_context context;
    context.flags = vehicle_serialise_context::flag_runtime_state;
    return context;
}

} // namespace

TEST(vehicle_fires, ignition_burns_on_the_outer_map_and_in_compartments_holding_the_voxel)
{
    fire_strip s;
    s.add_compartment({{1, 0, 0}});

    EXPECT_TRUE(s.fires.ignite(s.hull, {1, 0, 0}, kind_up));
    // A face that already burns is not lit twice, and the call reports that nothing was added.
    EXPECT_FALSE(s.fires.ignite(s.hull, {1, 0, 0}, kind_up));
    // Voxel 5 lies past the strip's end and in no compartment, so only the outer map gains a cell.
    // With voxel 1 burning in both maps the total is 2 + 1 = 3.
    EXPECT_TRUE(s.fires.ignite(s.hull, {5, 0, 0}, kind_up));
    EXPECT_EQ(s.fires.outer.count(), 2u);
    EXPECT_EQ(s.fires.compartments.at(0)->count(), 1u);
    EXPECT_EQ(s.fires.count(), 3u);
    EXPECT_EQ(s.fires.active.size(), 3u);
    // Outside the octree nothing burns.
    EXPECT_FALSE(s.fires.ignite(s.hull, {900, 0, 0}, kind_up));
    EXPECT_EQ(s.fires.count(), 3u);
}

TEST(vehicle_fires, component_ignition_burns_every_hull_face_and_its_back)
{
    hull_fixture f;
    c_scene_vehicle_component_base* cube = f.add(*f.cube, {2, 0, 0});
    f.build();
    c_vehicle_body_fires fires;
    fires.ignite_component(f.body.hull, *cube);
    // Six faces in the cube's voxel, one back face in each neighbour.
    EXPECT_EQ(fires.outer.count(), 7u);
    // Six faces and six backs make 12 fires, but the six faces share the cube's cell, hence 1 + 6
    // = 7 cells above.
    EXPECT_EQ(fires.active.size(), 12u);
    ASSERT_NE(fires.outer.find_cell({3, 0, 0}), nullptr);
    EXPECT_EQ(fires.outer.find_cell({3, 0, 0})->fires.get(0)->type, voxel_face_kind_opposite(0));
}

TEST(vehicle_fires, a_fire_spreads_after_exactly_300_active_ticks_once_per_edge)
{
    fire_strip s;
    s.fires.ignite(s.hull, {0, 0, 0}, kind_up);
    // Taken now because the fire leaves the list when it burns out; its cell keeps it alive for
    // the later checks.
    c_vehicle_fire* first = s.fires.active.get(0);
    s.tick(299);
    EXPECT_EQ(s.fires.count(), 1u);
    EXPECT_TRUE(first->active);
    // Tick 300 is the one that spreads: the neighbour is lit and the first fire retires in the
    // same update.
    s.tick();
    EXPECT_EQ(s.fires.count(), 2u);
    c_vehicle_fire* second = s.fire_at(s.fires.outer, {1, 0, 0}, kind_up);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->active);
    // The new fire is not advanced in the update that lit it, so its own 300 ticks start with the
    // next one.
    EXPECT_EQ(second->timer, 0u);
    // Burnt out but still burning: it left the list, not the map.
    EXPECT_FALSE(first->active);
    EXPECT_FALSE(s.on_list(first));
    EXPECT_EQ(s.fires.active.size(), 1u);

    // The second spreads on; its way back finds the first still burning.
    s.tick(300);
    // After 600 ticks the second fire has lit voxel 2. It also borders voxel 0, where the face
    // still burns, so no second fire is added there.
    EXPECT_EQ(s.fires.count(), 3u);
    EXPECT_EQ(s.fires.outer.find_cell({0, 0, 0})->fires.size(), 1u);
}

TEST(vehicle_fires, with_ten_due_three_spread_per_tick)
{
    fire_strip s(30);
    std::vector<c_vehicle_fire*> due;
    // A spacing of 3 leaves two unlit faces between neighbouring fires, so each has a face of its
    // own to spread to and none blocks another.
    for (int32_t x = 0; x < 30; x += 3)
    {
        s.fires.ignite(s.hull, {x, 0, 0}, kind_up);
        // The newest entry is the fire just lit. This holds because the strip has no compartments,
        // so each ignition adds exactly one fire.
        due.push_back(*s.fires.active.back());
    }
    // A cleared active flag is the sign that a fire has had its turn to spread.
    const auto spread = [&due] {
        uint32_t n = 0;
        for (const c_vehicle_fire* f : due)
            n += f->active ? 0 : 1;
        return n;
    };
    s.tick(299);
    EXPECT_EQ(spread(), 0u);
    // All ten fall due on tick 300, but an update lets three spread, so the last one waits until
    // tick 303.
    for (uint32_t expected : {3u, 6u, 9u, 10u})
    {
        s.tick();
        EXPECT_EQ(spread(), expected);
    }
    // Those that waited kept their timer.
    for (const c_vehicle_fire* f : due)
        EXPECT_EQ(f->timer, 300u);
}

TEST(vehicle_fires, a_closed_door_panel_restarts_the_timer_and_an_open_one_is_passed_over)
{
    // With a single plain face, the door panel added at voxel 1 is the only neighbour the fire can
    // try.
    fire_strip s(1);
    vehicle_door_seal seal;
    seal.is_open = 0;
    // The surface refers to the seal rather than copying its state, so changing is_open later
    // takes effect without rebuilding the hull.
    s.hull.add_surface(1, 0, 0, kind_up, true, &seal);
    s.fires.ignite(s.hull, {0, 0, 0}, kind_up);
    c_vehicle_fire* fire = s.fires.active.get(0);
    s.tick(300);
    EXPECT_TRUE(fire->active);
    // A closed door is not a finished spread: the fire stays active and tries again after another
    // 300 ticks.
    EXPECT_EQ(fire->timer, 0u);
    EXPECT_EQ(s.fires.count(), 1u);

    seal.is_open = 1;
    s.tick(300);
    // An open panel offers nothing to burn and nothing to wait for, so the fire burns out as if it
    // had no neighbour.
    EXPECT_FALSE(fire->active);
    // The door surface itself never burns.
    EXPECT_EQ(s.fires.count(), 1u);
}

TEST(vehicle_fires, the_last_cell_going_out_asks_the_host_once)
{
    fire_strip s;
    // A body that has never burned must not ask for anything, even though its maps are empty.
    s.tick();
    EXPECT_TRUE(s.requests.requests.empty());
    s.fires.ignite(s.hull, {0, 0, 0}, kind_up);
    s.tick();
    s.fires.extinguish_cell(s.fires.outer, {0, 0, 0});
    // Removing the cell sends nothing by itself here; the update finds the maps empty. Three ticks
    // show that the request is not repeated.
    s.tick(3);
    ASSERT_EQ(s.requests.requests.size(), 1u);
    const c_client_to_server_request* request = s.requests.requests.get(0);
    // The kind is checked first because the cast below does no check of its own.
    ASSERT_EQ(request->kind, 88u);
    const auto* extinguish = static_cast<const c_client_to_server_request_extinguish_vehicle_body_fire*>(request);
    EXPECT_EQ(extinguish->vehicle_id, 7u);
    EXPECT_EQ(extinguish->body_id, 9u);
}

TEST(vehicle_fires, spreading_damages_the_block_and_lights_the_partner_part_with_vehicle_damage)
{
    auto parent_definition = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_multibody);
    parent_definition->flags = 0x40;
    auto child_definition = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_multibody);
    // A reference to settings shared with other code, so the value found here is put back at the
    // end.
    game_settings::difficulty& difficulty = game_settings_get_difficulty_settings();
    const bool saved = difficulty.vehicle_damage;
    for (bool damage : {false, true})
    {
        difficulty.vehicle_damage = damage;
        jointed_bodies bodies(*parent_definition, *child_definition, {0, 0, 3});
        bodies.child_body.user_record.id = 12;
        bodies.child_body.user_record.index = 1;
        c_vehicle_hull_model hull;
        // The hull has this one face, so the fire has nowhere to go on its own body. The damage
        // and the partner's ignition come from the block found in the voxel map.
        hull.add_surface(0, 0, 0, kind_up, false, nullptr);
        c_vehicle_body_fires fires;
        fires.ignite(hull, {0, 0, 0}, kind_up);
        fire_ignition_request_list ignitions;
        for (int i = 0; i < 300; ++i)
            fires.update(hull, bodies.parent_body.voxel_map, nullptr, {}, &ignitions, nullptr, nullptr, 12, 0);
        // Both jointed parts are listed as damaged whatever the setting is; only the request to
        // ignite the partner depends on vehicle_damage.
        ASSERT_EQ(fires.damaged.size(), 2u);
        EXPECT_EQ(fires.damaged.get(0), bodies.parent);
        EXPECT_EQ(fires.damaged.get(1), bodies.child);
        ASSERT_EQ(ignitions.size(), damage ? 1u : 0u);
        if (damage)
        {
            EXPECT_EQ(ignitions.get(0).component, bodies.child);
            // The request names the partner's body through its user record, vehicle 12 and body 1,
            // not body 0 whose fires were updated.
            EXPECT_EQ(ignitions.get(0).vehicle_id, 12u);
            EXPECT_EQ(ignitions.get(0).body_index, 1u);
        }
    }
    difficulty.vehicle_damage = saved;
}

TEST(vehicle_fires, particles_follow_the_cell_count_and_dense_nodes_go_whole)
{
    // 60 cells, each alone in its node of extent 2: one particle per tick.
    fire_strip s(0);
    // Stepping by 2 puts every cell in a different node of extent 2, so no node is dense enough to
    // be emitted whole.
    for (int32_t x = 0; x < 120; x += 2)
        s.fires.ignite(s.hull, {x, 0, 0}, kind_up);
    s.tick(5);
    ASSERT_EQ(s.world.particles.fire_effects.size(), 1u);
    auto* effect = static_cast<flat_world_fire_effect*>(s.world.particles.fire_effects[0].get());
    EXPECT_EQ(effect->emissions.size(), 5u);
    EXPECT_EQ(effect->emissions[0].magnitude, 1.0f);
    EXPECT_TRUE(effect->anchored);

    // A 2 x 2 x 2 block fills one node: one emission of size 2 costs 120.
    fire_strip block(0);
    // The three low bits of i pick the offset on x, y and z: i = 5 gives 1, 0, 1 and so voxel (3,
    // 4, 7).
    for (int32_t i = 0; i < 8; ++i)
        block.fires.ignite(block.hull, {2 + (i & 1), 4 + (i >> 1 & 1), 6 + (i >> 2 & 1)}, kind_up);
    block.tick();
    auto* dense = static_cast<flat_world_fire_effect*>(block.world.particles.fire_effects[0].get());
    ASSERT_EQ(dense->emissions.size(), 1u);
    EXPECT_EQ(dense->emissions[0].magnitude, 1.0f);
    // The particle sits in the middle of the node: its corner voxel 2 plus half the extent, times
    // 0.25 m, is 0.75. The corners 4 and 6 give 1.25 and 1.75 in the same way.
    EXPECT_DOUBLE_EQ(dense->emissions[0].position.x, 0.75);
    EXPECT_DOUBLE_EQ(dense->emissions[0].position.y, 1.25);
    EXPECT_DOUBLE_EQ(dense->emissions[0].position.z, 1.75);
    EXPECT_EQ(block.fires.outer.particle_accumulator, 8 - 120);
    // The accumulator gains 8 a tick, one per cell. From -112, 14 ticks bring it to exactly 0,
    // which is not yet enough to emit; the next tick takes it above 0.
    block.tick(14);
    EXPECT_EQ(dense->emissions.size(), 1u);
    block.tick();
    EXPECT_EQ(dense->emissions.size(), 2u);
}

TEST(vehicle_fires, putting_out_a_cell_wakes_its_neighbours)
{
    fire_strip s;
    for (int32_t x = 0; x < 3; ++x)
        s.fires.ignite(s.hull, {x, 0, 0}, kind_up);
    // All three burnt out (off the list) with old timers.
    for (c_vehicle_fire* f : s.fires.active)
    {
        f->active = false;
        f->timer = 400;
    }
    // The list must agree with the cleared flags, otherwise the fires would count as burnt out and
    // listed at once.
    s.fires.active.clear();
    s.fires.extinguish_cell(s.fires.outer, {1, 0, 0});
    EXPECT_EQ(s.fires.count(), 2u);
    // Waking means flag, timer and list together: the neighbours start a fresh 300 ticks, after
    // which they can spread back into the gap.
    ASSERT_EQ(s.fires.active.size(), 2u);
    for (const c_vehicle_fire* f : s.fires.active)
    {
        EXPECT_TRUE(f->active);
        EXPECT_EQ(f->timer, 0u);
    }
    // Putting out an active cell takes its fire off the list.
    s.fires.extinguish_cell(s.fires.outer, {0, 0, 0});
    // Voxel 0 had only voxel 1 beside it, which is already out, so nothing new is woken and the
    // fire at voxel 2 remains.
    EXPECT_EQ(s.fires.active.size(), 1u);
    EXPECT_EQ(s.fires.active.get(0)->cell->x, 2);
}

TEST(vehicle_fires, extinguish_box_puts_out_within_8_and_wakes_the_ring_at_9)
{
    fire_strip s(0);
    s.add_compartment({{8, 0, 8}});
    // Moving along x and z together shows that distance is taken per axis: (8, 0, 8) is over 11
    // voxels away in a straight line and still goes out.
    for (int32_t d : {0, 8, 9, 10})
        s.fires.ignite(s.hull, {d, 0, d}, kind_up);
    for (c_vehicle_fire* f : s.fires.active)
    {
        f->active = false;
        f->timer = 123;
    }
    s.fires.active.clear();

    s.fires.extinguish_box({0, 0, 0});
    // Voxel (8, 0, 8) burned in the compartment as well as outside, so the box must reach every
    // map.
    EXPECT_EQ(s.fires.compartments.at(0)->count(), 0u);
    EXPECT_EQ(s.fires.outer.count(), 2u);
    c_vehicle_fire* ring = s.fire_at(s.fires.outer, {9, 0, 9}, kind_up);
    c_vehicle_fire* beyond = s.fire_at(s.fires.outer, {10, 0, 10}, kind_up);
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(beyond, nullptr);
    EXPECT_TRUE(ring->active);
    EXPECT_EQ(ring->timer, 0u);
    EXPECT_TRUE(s.on_list(ring));
    EXPECT_FALSE(beyond->active);
    EXPECT_EQ(beyond->timer, 123u);
}

TEST(vehicle_fires, near_fire_tests)
{
    fire_strip s(0);
    s.fires.ignite(s.hull, {10, 10, 10}, kind_up);
    struct row
    {
        mm_vec3_s32 at;
        bool near;
    };
    // Near means at most one voxel off on every axis, diagonals included; two off on a single axis
    // is already too far.
    for (const row& r : {row{{10, 10, 10}, true}, row{{11, 11, 11}, true}, row{{9, 9, 9}, true},
                         row{{12, 12, 12}, false}, row{{12, 10, 10}, false}, row{{8, 11, 10}, false}})
        EXPECT_EQ(s.fires.has_fire_near(r.at), r.near) << r.at.x << "," << r.at.y << "," << r.at.z;

    // Within 10 voxels the flag, within 5 a lower score, per cell.
    s.fires.ignite(s.hull, {14, 10, 10}, kind_up);
    float score = 1.0f;
    bool flag = false;
    // The point at 2.5 m is voxel 10 on each axis. The cells at x 10 and 14 are 0 and 4 voxels
    // off, so each takes 0.1 from the score.
    s.fires.query_point({2.5, 2.5, 2.5}, nullptr, {}, score, flag);
    EXPECT_TRUE(flag);
    EXPECT_FLOAT_EQ(score, 0.8f);
    // Into the body and about its centre of mass: voxel 16, six from the first cell.
    mm_physics_scene_object moved(1.0f, {100.0, 0.0, 0.0}, 0, 0);
    // Score and flag are set back before each query so that no result carries over from the last.
    score = 1.0f;
    flag = false;
    s.fires.query_point({105.0, 2.5, 2.5}, &moved, {-1.0f, 0.0f, 0.0f}, score, flag);
    EXPECT_TRUE(flag);
    // On x, 105 - 100 - 1 = 4 m is voxel 16. The first cell, six off, only raises the flag; the
    // second, two off, also lowers the score once.
    EXPECT_FLOAT_EQ(score, 0.9f);
    score = 1.0f;
    flag = false;
    s.fires.query_point({10.0, 0.0, 2.5}, nullptr, {}, score, flag);
    EXPECT_FALSE(flag);
    EXPECT_FLOAT_EQ(score, 1.0f);
}

TEST(vehicle_fires, fires_under_the_sea_or_a_compartment_water_line_go_out_in_one_tick)
{
    water_surface_patch sea;
    sea.flat = 1;
    sea.height_min = 0.0f;
    sea.height_max = 0.0f;

    // A body more than 10 m under the lowest surface: everything goes.
    {
        fire_strip s(0);
        // The voxels reach from 5 m below to 5 m above the body's origin, so with the body at -20
        // even the highest is about 15 m under.
        for (int32_t x = -40; x <= 40; x += 4)
            s.fires.ignite(s.hull, {x, x / 2, 0}, kind_up);
        mm_mat4_f64 deep = math_mat4_f64_make_identity();
        deep.m[13] = -20.0;
        s.fires.extinguish_under_water(s.hull, sea, deep);
        EXPECT_EQ(s.fires.count(), 0u);
        EXPECT_TRUE(s.fires.active.empty());
    }

    // At the surface: cells whose bottom is under it go; the others stay.
    fire_strip s(0);
    // A voxel's bottom is its index times 0.25 m. Voxel -1 starts at -0.25 m and goes out; voxel 0
    // starts exactly at the surface and stays.
    for (int32_t y : {-8, -1, 0, 8})
        s.fires.ignite(s.hull, {3, y, 3}, kind_up);
    c_vehicle_compartment& compartment = s.add_compartment({{0, 20, 0}, {0, 23, 0}, {0, 27, 0}});
    compartment.surfaces.centre = {0.0f, 6.0f, 0.0f};
    compartment.bottom = 5.0f;
    compartment.top = 7.0f;
    // Half full between 5 m and 7 m puts the water line at 5 + 0.5 * 2 = 6 m.
    compartment.fill = 0.5f;
    for (int32_t y : {20, 23, 27})
        s.fires.ignite(s.hull, {0, y, 0}, kind_up);

    s.fires.extinguish_under_water(s.hull, sea, math_mat4_f64_make_identity());
    EXPECT_EQ(s.fires.outer.find_cell({3, -8, 3}), nullptr);
    EXPECT_EQ(s.fires.outer.find_cell({3, -1, 3}), nullptr);
    EXPECT_NE(s.fires.outer.find_cell({3, 0, 3}), nullptr);
    EXPECT_NE(s.fires.outer.find_cell({3, 8, 3}), nullptr);
    // The water line stands at 6 m: voxel 23's bottom (5.75 m) is under it, 27's is not.
    const c_vehicle_fire_map& inside = *s.fires.compartments.at(0);
    // Read from the compartment's map, because these voxels also burn in the outer map, where the
    // compartment's water line is not what is being tested.
    EXPECT_EQ(inside.find_cell({0, 20, 0}), nullptr);
    EXPECT_EQ(inside.find_cell({0, 23, 0}), nullptr);
    EXPECT_NE(inside.find_cell({0, 27, 0}), nullptr);
}

TEST(vehicle_fires, saved_form_keeps_timers_and_active_and_rebuilds_the_list)
{
    fire_strip s;
    // Two maps for one compartment leave the second map empty, so the saved form must also keep a
    // map without fires.
    s.add_compartment({{2, 0, 0}}, 2);
    s.fires.ignite(s.hull, {0, 0, 0}, kind_up);
    s.tick(300);
    s.tick(5);
    s.fires.ignite(s.hull, {2, 0, 0}, kind_up);
    // The fire lit at voxel 1 on tick 300 has now run 5 + 2 = 7 ticks, which prints as 4/7/1,
    // while the first stays at 4/300/0.
    s.tick(2);
    const std::string before = describe(s.fires);
    ASSERT_NE(before.find("4/300/0"), std::string::npos) << before;
    ASSERT_NE(before.find("4/7/1"), std::string::npos) << before;

    for (int32_t format : {mm_document_xml, mm_document_binary})
    {
        mm_document writer(format, 1);
        // The XML form hangs its data under a parent node; the binary form is a plain stream and
        // takes null in its place.
        mm_xml_node* body = format == mm_document_xml ? writer.node(writer.archive, mm_string("body")) : nullptr;
        s.fires.serialise(state_context(), writer, body);
        c_vehicle_body_fires read;
        if (format == mm_document_xml)
        {
            mm_string text;
            writer.to_string(text, false);
            mm_document reader(format, 0);
            ASSERT_TRUE(reader.from_string(text));
            read.serialise(state_context(), reader, reader.archive->first_node("body"));
            EXPECT_FALSE(reader.failed());
        }
        else
        {
            mm_byte_buffer bytes;
            writer.to_buffer(bytes);
            mm_document reader(format, 0);
            reader.from_buffer(bytes);
            read.serialise(state_context(), reader, nullptr);
            EXPECT_FALSE(reader.failed());
            // Nothing may be left over: the reader has to consume exactly the bytes the writer
            // produced.
            EXPECT_EQ(reader.stream->remaining, 0u);
        }
        EXPECT_EQ(describe(read), before);
        EXPECT_EQ(read.compartment_effects.count, 2u);
    }
}

TEST(vehicle_fires, forged_fire_state_reads_safely)
{
    struct case_t
    {
        const char* xml;
        uint32_t outer;
        uint32_t compartments;
    };
    const case_t cases[] = {
        // More maps than any document may hold: none are read.
        {"<body><compartment_fires size=\"40000\"><f><f count=\"1\"><active_fire0/></f></f></compartment_fires>"
         "</body>",
         0, 0},
        // A cell beyond the octree and a second cell on the same voxel go with their fires.
        {"<body><outer_compartment_fires count=\"3\"><active_fire0><pos x=\"600\"/></active_fire0>"
         "<active_fire1><nodes><f type=\"2\"/></nodes><pos x=\"1\"/></active_fire1>"
         "<active_fire2><nodes><f type=\"3\" active=\"true\"/></nodes><pos x=\"1\"/></active_fire2>"
         "</outer_compartment_fires></body>",
         1, 0},
    };
    for (const case_t& c : cases)
    {
        mm_document reader(mm_document_xml, 0);
        ASSERT_TRUE(reader.from_string(mm_string(c.xml)));
        c_vehicle_body_fires fires;
        fires.serialise(state_context(), reader, reader.archive->first_node("body"));
        EXPECT_EQ(fires.outer.count(), c.outer) << c.xml;
        EXPECT_EQ(fires.compartments.count, c.compartments) << c.xml;
        // The one fire marked active in these documents belongs to the repeated cell. Had it been
        // listed before its cell was dropped, the list would point at a fire no map holds.
        EXPECT_TRUE(fires.active.empty()) << c.xml;
    }

    // A type beyond the face-kind table spreads as kind 0.
    fire_strip s(0);
    // Two faces meeting at an edge of one voxel: spreading as kind 0 goes from the first to the
    // kind_up face.
    s.hull.add_surface(0, 0, 0, 0, false, nullptr);
    s.hull.add_surface(0, 0, 0, kind_up, false, nullptr);
    mm_document reader(mm_document_xml, 0);
    ASSERT_TRUE(reader.from_string(mm_string("<body><outer_compartment_fires count=\"1\"><active_fire0><nodes>"
                                             "<f type=\"100\" timer=\"299\" active=\"true\"/></nodes>"
                                             "</active_fire0></outer_compartment_fires></body>")));
    s.fires.serialise(state_context(), reader, reader.archive->first_node("body"));
    ASSERT_EQ(s.fires.active.size(), 1u);
    c_vehicle_fire* forged = s.fires.active.get(0);
    // The read keeps the odd type as it stands; it is treated as kind 0 only when the fire
    // spreads. A timer of 299 makes the next tick the spreading one.
    EXPECT_EQ(forged->type, 100u);
    s.tick();
    EXPECT_FALSE(forged->active);
    EXPECT_NE(s.fire_at(s.fires.outer, {0, 0, 0}, kind_up), nullptr);
}
