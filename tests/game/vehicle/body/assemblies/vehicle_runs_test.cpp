/*
 * Builds small component definitions, places components on a body's integer grid, calls one of the
 * body's linking methods and reads back what it wrote: rails from slider tracks, slider limits
 * from extenders, track loops from wheels, records from ladders, barrels from gun pieces and links
 * between jet parts. Placement comes first, because the linking methods work from the components
 * already on the body. Expected lengths count 0.25 per cell. Components point to their
 * definitions, so the tests create the definitions before the bodies and they outlive them.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/jet_engine/c_scene_vehicle_component_jet_engine.h"
#include "game/vehicle/components/c_scene_vehicle_component_ladder.h"
#include "game/vehicle/components/connector/c_scene_vehicle_component_connector.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/components/wheel_advanced/c_scene_vehicle_component_wheel_advanced.h"
#include "tests/support/flat_world.h"
#include "tests/support/jointed_bodies.h"
#include "tests/support/vehicle_body_fixtures.h"

#include <BulletDynamics/ConstraintSolver/btSliderConstraint.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

namespace
{

// Rotations, rows being the component's axes in the body.
constexpr int32_t turned_about_up[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};
// Keeps x and negates y and z, a half turn about x. A component cell at {0, 1, 0} therefore lands
// one cell down in the body.
constexpr int32_t turned_about_x[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};
// Not a rotation: the x and z rows are zero, so a step along either axis goes nowhere. A walk
// along such an axis would stay on one cell, hence the checks that the linking calls return.
constexpr int32_t forged[9] = {0, 0, 0, 0, 1, 0, 0, 0, 0};

std::unique_ptr<component_definition> make_named(const char* name, int32_t type,
                                                 std::initializer_list<mm_vec3_s32> cells = {{0, 0, 0}})
{
    auto definition = make_test_definition(cells, {}, type);
    definition->file_name = mm_string(name);
    return definition;
}

std::unique_ptr<component_definition> make_track_connector()
{
    auto definition = make_named("slider_track", vehicle_component_type_connector);
    definition->connector_type = 6;
    return definition;
}

TEST(vehicle_runs, slider_track_runs_follow_axis_and_up)
{
    auto track = make_track_connector();
    {
        c_scene_vehicle_body body;
        body.center_of_mass = {0.0f, 0.0f, 0.5f};
        auto* lone = place_test_component<c_scene_vehicle_component_connector>(body, *track, {0, 0, 0});
        body.link_slider_tracks();
        // A run of one is its own head. Its ends lie half a cell, 0.125, either side of the cell's
        // centre, and rail_start and rail_end are those ends relative to the centre of mass:
        // -0.125 - 0.5 = -0.625 and 0.125 - 0.5 = -0.375.
        EXPECT_EQ(lone->rail_head, lone);
        EXPECT_FLOAT_EQ(lone->rail_upper, 0.125f);
        EXPECT_FLOAT_EQ(lone->rail_lower, -0.125f);
        EXPECT_FLOAT_EQ(lone->rail_length, 0.25f);
        EXPECT_FLOAT_EQ(lone->rail_start.z, -0.625f);
        EXPECT_FLOAT_EQ(lone->rail_end.z, -0.375f);
    }
    {
        // The middle one turned half round about its up axis still runs along the line.
        c_scene_vehicle_body body;
        auto* a = place_test_component<c_scene_vehicle_component_connector>(body, *track, {0, 0, 0});
        auto* b = place_test_component<c_scene_vehicle_component_connector>(body, *track, {0, 0, 1}, turned_about_up);
        auto* c = place_test_component<c_scene_vehicle_component_connector>(body, *track, {0, 0, 2});
        body.link_slider_tracks();
        EXPECT_EQ(b->rail_head, a);
        EXPECT_EQ(c->rail_head, a);
        // Measured from the head, the two followers lie on the negative side: 2 x 0.25 + 0.125 =
        // 0.625 below it and the head's own half cell above, together 3 x 0.25 = 0.75.
        EXPECT_FLOAT_EQ(a->rail_lower, -0.625f);
        EXPECT_FLOAT_EQ(a->rail_upper, 0.125f);
        EXPECT_FLOAT_EQ(a->rail_length, 0.75f);
    }
    {
        // Turned about x, its up points down: the run breaks there.
        c_scene_vehicle_body body;
        auto* a = place_test_component<c_scene_vehicle_component_connector>(body, *track, {0, 0, 0});
        auto* b = place_test_component<c_scene_vehicle_component_connector>(body, *track, {0, 0, 1}, turned_about_x);
        auto* c = place_test_component<c_scene_vehicle_component_connector>(body, *track, {0, 0, 2});
        body.link_slider_tracks();
        EXPECT_FLOAT_EQ(a->rail_length, 0.25f);
        EXPECT_EQ(b->rail_head, b);
        EXPECT_EQ(c->rail_head, c);
    }
    {
        // A forged rotation starts no run and the call returns.
        c_scene_vehicle_body body;
        auto* bad = place_test_component<c_scene_vehicle_component_connector>(body, *track, {0, 0, 0}, forged);
        ASSERT_NE(bad, nullptr);
        body.link_slider_tracks();
        EXPECT_EQ(bad->rail_head, nullptr);
    }
}

std::unique_ptr<component_definition> make_jointed_part(uint32_t flags)
{
    auto definition = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_multibody);
    definition->flags = flags;
    return definition;
}

// The joint's range of motion is 2.0, yet the extenders decide: two cells of the extender named by
// the parent, at z 1 and 2, allow 2 x 0.25 = 0.5, so the slider runs from -0.5 to 0.
TEST(vehicle_runs, extenders_ahead_limit_the_slider)
{
    network_set_is_server(true);
    mm_physics_scene scene;
    scene.create_world(nullptr, nullptr);
    scene.apply_queued_events();
    auto parent = make_jointed_part(component_definition::flag_multibody_parent);
    auto child = make_jointed_part(component_definition::flag_multibody_child);
    parent->file_name = mm_string("piston");
    parent->extender_name = mm_string("piston_extender");
    parent->constraint_type = 1;
    parent->constraint_range_of_motion = 2.0f;
    auto extender = make_named("piston_extender", 0);
    jointed_bodies bodies(*parent, *child, {0, 0, -2});
    for (int32_t z : {1, 2})
        ASSERT_NE(place_test_component(bodies.parent_body, *extender, {0, 0, z}), nullptr);
    mm_mat4_f64 at;
    at.m[13] = 5.0;
    bodies.enter(scene, at);
    ASSERT_NE(bodies.parent->constraint, nullptr);
    bodies.parent_body.set_slider_limits(scene);
    scene.apply_queued_events();
    // The cast yields null for another kind of Bullet constraint, so the assertion below also
    // tests that constraint type 1 produced a slider.
    auto* slider = dynamic_cast<btSliderConstraint*>(bodies.parent->constraint->constraint);
    ASSERT_NE(slider, nullptr);
    EXPECT_NEAR(slider->getLowerLinLimit(), -0.5, 1e-6);
    EXPECT_NEAR(slider->getUpperLinLimit(), 0.0, 1e-6);
    bodies.leave(scene);
}

TEST(vehicle_runs, track_loops_hull_the_wheels_of_one_plane)
{
    auto wheel = make_named("track_wheel", vehicle_component_type_wheel_advanced);
    wheel->wheel_type = 1;
    auto other_kind = make_named("track_wheel_big", vehicle_component_type_wheel_advanced);
    other_kind->wheel_type = 2;
    c_scene_vehicle_body body;
    std::vector<c_scene_vehicle_component_wheel_advanced*> corners;
    for (mm_vec3_s32 p : {mm_vec3_s32{0, 0, 0}, {4, 0, 0}, {4, 0, 2}, {0, 0, 2}})
        corners.push_back(place_test_component<c_scene_vehicle_component_wheel_advanced>(body, *wheel, p));
    // Lies inside the rectangle of the four corners, so the hull leaves it out: four wheels below,
    // not five.
    place_test_component(body, *wheel, {2, 0, 1});
    // One cell aside: a loop of its own, of two wheels.
    auto* aside_a = place_test_component<c_scene_vehicle_component_wheel_advanced>(body, *wheel, {0, 1, 0});
    place_test_component(body, *wheel, {3, 1, 0});
    // Another kind of wheel alone: no loop.
    place_test_component(body, *other_kind, {9, 0, 9});
    body.build_track_loops();

    ASSERT_EQ(body.tracks.size(), 2u);
    const track_loop& loop = *body.tracks.get(0);
    ASSERT_EQ(loop.wheels.size(), 4u);
    // The hull starts at {0, 0, 0} and goes round by {0, 0, 2}, {4, 0, 2} and {4, 0, 0}. Indexes
    // into the normals, angles and points below follow this order, not the order of placement.
    EXPECT_EQ(loop.wheels.get(0), corners[0]);
    EXPECT_EQ(loop.wheels.get(1), corners[3]);
    EXPECT_EQ(loop.wheels.get(2), corners[2]);
    EXPECT_EQ(loop.wheels.get(3), corners[1]);
    EXPECT_FLOAT_EQ(loop.perimeter, 3.0f);
    EXPECT_EQ(loop.link_count, 2 + 8);
    EXPECT_FLOAT_EQ(loop.link_scale, 2.0f * 1.25f / 3.0f);
    // The first edge runs along +z on the -x side: its normal points to -x.
    EXPECT_FLOAT_EQ(loop.edge_normals.get(0).u, -1.0f);
    EXPECT_DOUBLE_EQ(loop.edge_normals_3d.get(0).x, -1.0);
    EXPECT_NEAR(loop.corner_angles.get(0), 1.5707963, 1e-6);
    ASSERT_EQ(loop.points_3d.size(), 4u);
    EXPECT_DOUBLE_EQ(loop.points_3d.get(2).x, 1.0);
    EXPECT_DOUBLE_EQ(loop.points_3d.get(2).z, 0.5);
    EXPECT_EQ(loop.plane_normal.y, 1);

    const track_loop& pair = *body.tracks.get(1);
    ASSERT_EQ(pair.wheels.size(), 2u);
    EXPECT_EQ(pair.wheels.get(0), aside_a);
    // Two wheels make a belt that runs there and back: the centres are 3 cells or 0.75 apart, so
    // twice that is 1.5.
    EXPECT_FLOAT_EQ(pair.perimeter, 1.5f);
}

TEST(vehicle_runs, ladders_join_across_a_clear_gap)
{
    auto ladder = make_named("ladder", vehicle_component_type_ladder);
    ladder->voxels.get(0).flags = 0;
    auto cube = make_test_cube();
    for (bool blocked : {false, true})
    {
        flat_world world;
        c_scene_vehicle_body body;
        auto* a = place_test_component<c_scene_vehicle_component_ladder>(body, *ladder, {0, 0, 0});
        auto* b = place_test_component<c_scene_vehicle_component_ladder>(body, *ladder, {0, 0, 1});
        auto* c = place_test_component<c_scene_vehicle_component_ladder>(body, *ladder, {0, 0, 3});
        if (blocked)
        {
            // The cube stands three cells above the gap at z 2, outside the ladder's own row, and
            // still splits the run: the space over the missing cell has to be clear too.
            ASSERT_NE(place_test_component(body, *cube, {0, 3, 2}), nullptr);
        }
        body.build_ladders(world.ladders);
        ASSERT_EQ(body.ladders.size(), 1u) << blocked;
        const c_ladder_record* record = body.ladders.get(0);
        EXPECT_EQ(a->ladder_record, record);
        EXPECT_EQ(b->ladder_record, record);
        EXPECT_EQ(c->ladder_record, blocked ? nullptr : record);
        EXPECT_DOUBLE_EQ(record->end_a.y, 0.5);
        EXPECT_DOUBLE_EQ(record->end_a.z, 0.0);
        // The record ends at its last ladder: 3 x 0.25 = 0.75 when c is joined, 1 x 0.25 = 0.25
        // when the run stops at b.
        EXPECT_DOUBLE_EQ(record->end_b.z, blocked ? 0.25 : 0.75);
        EXPECT_EQ(world.ladders.records.size(), 1u);
        c_resource_manager_deferred resources;
        mm_physics_scene scene;
        body.remove_from_world(resources, scene, &world.ladders);
        EXPECT_TRUE(world.ladders.records.empty());
    }
}

std::unique_ptr<component_definition> make_weapon(const char* name, int32_t weapon_type, int32_t weapon_class,
                                                  uint32_t length)
{
    std::vector<mm_vec3_s32> cells;
    for (uint32_t i = 0; i < std::max(length, 1u); ++i)
        cells.push_back({0, int32_t(i), 0});
    auto definition = make_named(name, vehicle_component_type_weapon);
    // make_named has already put in a cell at the origin, which the loop would otherwise add a
    // second time.
    definition->voxels.clear();
    for (const mm_vec3_s32& cell : cells)
    {
        component_voxel_definition* voxel = definition->voxels.emplace_back();
        voxel->position = cell;
        voxel->flags = 1;
    }
    definition->weapon_type = weapon_type;
    definition->weapon_class = weapon_class;
    definition->weapon_barrel_length_voxels = length;
    return definition;
}

TEST(vehicle_runs, gun_barrels_join_pieces_of_the_breech_class)
{
    using weapon = c_scene_vehicle_component_weapon;
    auto breech = make_weapon("breech", 2, 1, 1);
    auto barrel = make_weapon("barrel", 4, 1, 2);
    auto foreign = make_weapon("barrel_heavy", 4, 2, 2);
    auto muzzle = make_weapon("muzzle", 7, 1, 1);
    auto stub = make_weapon("barrel_stub", 4, 1, 0);
    // Each row lists the pieces upward from the breech and the result. The gun's own length is
    // 0.425 and a counted cell adds 0.25, so two barrels of two cells give 0.425 + 4 x 0.25.
    // Spread falls to 0.8, 0.6 and 0.5 for one, two and three barrels. A piece of another class is
    // passed over and the barrel behind it still counts. A muzzle adds length, leaves the spread
    // alone and ends the run. A stub of length 0 counts for spread and ends the run too.
    struct
    {
        std::vector<const component_definition*> pieces;
        float factor;
        float length;
    } cases[] = {
        {{barrel.get(), barrel.get()}, 0.6f, 0.425f + 1.0f},
        {{barrel.get(), barrel.get(), barrel.get()}, 0.5f, 0.425f + 1.5f},
        {{barrel.get(), foreign.get(), barrel.get()}, 0.6f, 0.425f + 1.0f},
        {{barrel.get(), muzzle.get(), barrel.get()}, 0.8f, 0.425f + 0.5f + 0.25f},
        {{stub.get(), barrel.get()}, 0.8f, 0.425f},
    };
    for (const auto& c : cases)
    {
        c_scene_vehicle_body body;
        auto* gun = place_test_component<weapon>(body, *breech, {0, 0, 0});
        std::vector<weapon*> pieces;
        // The pieces start two cells up, leaving y 1 empty above the breech. A stub still advances
        // y by one, matching the single cell make_weapon gave it.
        int32_t y = 2;
        for (const component_definition* piece : c.pieces)
        {
            pieces.push_back(place_test_component<weapon>(body, *piece, {0, y, 0}));
            y += int32_t(std::max(piece->weapon_barrel_length_voxels, 1u));
        }
        body.build_gun_barrels();
        EXPECT_FLOAT_EQ(gun->spread_factor, c.factor) << c.pieces.size();
        EXPECT_FLOAT_EQ(gun->barrel_length, c.length) << c.pieces.size();
        for (weapon* piece : pieces)
            if (piece->definition == foreign.get())
            {
                EXPECT_EQ(piece->linked_gun, nullptr);
            }
    }
    {
        // A barrel piece facing back joins reversed; a forged breech links nothing.
        c_scene_vehicle_body body;
        auto* gun = place_test_component<weapon>(body, *breech, {0, 0, 0});
        // The half turn sends the barrel's two cells downwards from y 3, so it fills y 3 and 2 and
        // its far end faces the gun.
        auto* back = place_test_component<weapon>(body, *barrel, {0, 3, 0}, turned_about_x);
        auto* bad = place_test_component<weapon>(body, *breech, {5, 0, 0}, forged);
        ASSERT_NE(back, nullptr);
        ASSERT_NE(bad, nullptr);
        body.build_gun_barrels();
        EXPECT_EQ(back->linked_gun, gun);
        EXPECT_EQ(back->linked_flip, 1);
        EXPECT_FLOAT_EQ(bad->spread_factor, 1.0f);
    }
}

std::unique_ptr<component_definition> make_jet_part(const char* name, int32_t jet_type,
                                                    std::initializer_list<mm_vec3_s32> previous,
                                                    std::initializer_list<mm_vec3_s32> next)
{
    auto definition = make_named(name, vehicle_component_type_jet_engine);
    definition->jet_engine_component_type = jet_type;
    for (const mm_vec3_s32& d : previous)
        definition->jet_engine_connections_prev.push_back({{0, 0, 0}, d});
    for (const mm_vec3_s32& d : next)
        definition->jet_engine_connections_next.push_back({{0, 0, 0}, d});
    return definition;
}

TEST(vehicle_runs, jet_parts_link_through_ducts)
{
    using jet = c_scene_vehicle_component_jet_engine;
    auto intake = make_jet_part("jet_intake", 0, {}, {{0, 0, 1}});
    // A duct lists both ends as next and none as previous, so it has no direction of its own: the
    // way out is the end the search did not enter by.
    auto duct = make_jet_part("jet_duct", 5, {}, {{0, 0, -1}, {0, 0, 1}});
    auto combustor = make_jet_part("jet_combustor", 2, {{0, 0, -1}}, {{0, 0, 1}});
    c_scene_vehicle_body body;
    // The line runs along z: intake at -151, 300 ducts from -150 to 149, combustor at 150. The
    // search has to follow the whole chain.
    auto* in = place_test_component<jet>(body, *intake, {0, 0, -151});
    std::vector<jet*> ducts;
    for (int32_t z = -150; z < 150; ++z)
        ducts.push_back(place_test_component<jet>(body, *duct, {0, 0, z}));
    auto* burner = place_test_component<jet>(body, *combustor, {0, 0, 150});
    ASSERT_NE(in, nullptr);
    ASSERT_NE(burner, nullptr);
    body.link_jet_engine_parts();
    ASSERT_EQ(in->next_parts.size(), 1u);
    EXPECT_EQ(in->next_parts.get(0), burner);
    EXPECT_TRUE(in->previous_parts.empty());
    ASSERT_EQ(burner->previous_parts.size(), 1u);
    EXPECT_EQ(burner->previous_parts.get(0), in);
    EXPECT_TRUE(burner->next_parts.empty());
    EXPECT_TRUE(ducts.front()->next_parts.empty());
    // Linking again replaces the lists.
    body.link_jet_engine_parts();
    EXPECT_EQ(in->next_parts.size(), 1u);
}

} // namespace
