/*
 * Joins spawned rope hooks with ropes and checks the whole life of a rope: connecting, spooling,
 * winching, snapping, meshing, floating, saving and removal. The fixture spawns one-hook vehicles
 * into a physics scene and points the rope lists at the same vehicle container, so ropes can find
 * their hooks by vehicle id and voxel. Changes to physics go through the scene's event queue and
 * changes to meshes through the resource queue, so a test has to apply or execute a queue before
 * it looks at the result. Ropes move between an active list, with physics and paired hooks, and an
 * inactive list that waits for activation.
 */
#include "engine/physics/mm_physics_rope.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "engine/physics/mm_physics_scene_rope_events.h"
#include "engine/render/mm_resource_manager.h"
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/vehicle/components/rope_hook/rope_hook_get_anchor.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/ropes/c_scene_ropes.h"
#include "game/world/environment/ocean/c_scene_ocean.h"

#include "support/document_text.h"
#include "support/host_flag.h"
#include "support/spawned_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{

// Vehicles of one rope hook each, spawned on real Bullet, and the world's ropes between them.
class ropes_vehicles : public spawned_vehicle_test
{
protected:
    // The base class goes first because the container and the scene used here are its own. The
    // count of physics ropes taken now is the baseline that TearDown compares with.
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        load_definitions({"rope_hook", "rope_hook_composite", "rope_hook_fluid", "rope_hook_winch"});
        ropes.vehicles = &container;
        physics_ropes_before = scene.ropes.size();
    }

    // The order matters: ropes are removed while their vehicles still exist, the queued events are
    // applied so that the physics ropes are really gone before they are counted, and the capsule a
    // rope may have hung on is destroyed after that. The count turns a leaked physics rope into a
    // failure of the test that leaked it.
    void TearDown() override
    {
        for (c_vehicle_local_container_entry* entry : container.entries)
            ropes.remove_vehicle_ropes(resources, scene, entry->group->vehicle_id);
        ropes.inactive_ropes.clear();
        scene.apply_queued_events();
        EXPECT_EQ(scene.ropes.size(), physics_ropes_before);
        if (character_body != nullptr)
            scene.destroy_capsule(character_body);
        spawned_vehicle_test::TearDown();
    }

    // A vehicle of the one hook at the origin voxel, spawned at `at`.
    c_scene_vehicle_component_rope_hook* hook_vehicle(uint32_t id, const char* name, const mm_vec3_f64& at)
    {
        c_scene_vehicle_group* group =
            spawn(id, at, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) { place(body, name, {0, 0, 0}); });
        // Kept in the order of the calls, not by id, so groups[0] is the first vehicle spawned.
        groups.push_back(group);
        return block_at<c_scene_vehicle_component_rope_hook>(*group, {0, 0, 0});
    }

    // The hook's rope anchor in world space. The check is an EXPECT because gtest's ASSERT macros
    // return nothing and cannot stand in a function that returns a value.
    static mm_vec3_f64 anchor_of(const c_scene_vehicle_component_rope_hook& hook)
    {
        mm_physics_scene_object* object = nullptr;
        mm_vec3_f64 local;
        mm_vec3_f64 world;
        EXPECT_TRUE(rope_hook_get_anchor(hook, object, local, world));
        return world;
    }

    // Takes the groups from the hooks' bodies, so neither hook may be null; the missing-hook case
    // below calls can_connect_hooks directly. Returns null when the rope is refused.
    c_rope* join(c_scene_vehicle_component_rope_hook* a, c_scene_vehicle_component_rope_hook* b, uint32_t kind,
                 float max_length, bool activate = true)
    {
        return ropes.add_vehicle_rope(resources, scene, a->body->group, a, b->body->group, b, kind, max_length,
                                      activate);
    }

    // Events go first so that the tick sees ropes and bodies as the last calls left them. What the
    // tick itself queues stays queued until the next call.
    void tick_ropes()
    {
        scene.apply_queued_events();
        ropes.tick(resources, scene, &ocean, {});
    }

    // Sees only impulses still waiting in the queue, so call it after a tick and before
    // apply_queued_events.
    uint32_t queued_impulses() const
    {
        uint32_t count = 0;
        for (mm_physics_scene::event* e : scene.events)
            if (dynamic_cast<mm_physics_scene::event_set_object_rope_node_impulse*>(e) != nullptr)
                ++count;
        return count;
    }

    c_scene_ocean ocean;
    c_scene_ropes ropes;
    std::vector<c_scene_vehicle_group*> groups;
    uint32_t physics_ropes_before = 0;
    // Held by the fixture, so that TearDown can destroy it after the ropes; it stays null in tests
    // without a character.
    mm_physics_scene_object_capsule* character_body = nullptr;
};

} // namespace

// Exactly the longest rope apart the hooks join; a millimetre more and they are too far.
TEST_F(ropes_vehicles, hooks_join_up_to_forty_metres_and_a_short_max_gives_the_distance)
{
    // All three hooks are the same block at the same voxel, so their anchors are as far apart as
    // their vehicles: 40 m from a to b and 40.001 m from a to c.
    auto* a = hook_vehicle(1, "rope_hook", {0.0, 50.0, 0.0});
    auto* b = hook_vehicle(2, "rope_hook", {40.0, 50.0, 0.0});
    auto* c = hook_vehicle(3, "rope_hook", {-40.001, 50.0, 0.0});
    ASSERT_TRUE(a && b && c);
    const mm_vec3_f64 pa = anchor_of(*a);
    const mm_vec3_f64 pb = anchor_of(*b);
    ASSERT_EQ(pb.x - pa.x, 40.0);

    bool too_far = false;
    EXPECT_TRUE(ropes.can_connect_hooks(0, a, b, 0.0f, too_far));
    EXPECT_FALSE(too_far);
    EXPECT_FALSE(ropes.can_connect_hooks(0, a, c, 0.0f, too_far));
    EXPECT_TRUE(too_far);
    EXPECT_EQ(join(a, c, 0, 0.0f), nullptr);
    EXPECT_TRUE(ropes.active_ropes.empty());

    // The 12 m asked for is shorter than the 40 m between the anchors, so the rope starts at 40.
    c_rope* rope = join(a, b, 0, 12.0f);
    ASSERT_NE(rope, nullptr);
    EXPECT_FLOAT_EQ(rope->rope_length, 40.0f);
    EXPECT_EQ(rope->anchor_a.vehicle_id, 1u);
    EXPECT_EQ(rope->anchor_b.vehicle_id, 2u);
    EXPECT_EQ(a->partner, b);
    EXPECT_EQ(b->partner, a);
    // The hook passed first is the flow side, and the hooks' output shows the rope's length.
    EXPECT_EQ(a->is_flow_side, 1);
    EXPECT_FLOAT_EQ(b->output_float.value, 40.0f);
    EXPECT_NE(rope->physics_rope, nullptr);
    EXPECT_EQ(rope->previous_positions.size(), c_rope::vertex_count);
    // The search matches the second end of a rope too; a hook without a rope gives -1.
    EXPECT_EQ(ropes.find_rope_index(b), 0);
    EXPECT_EQ(ropes.find_rope_index(c), -1);
}

TEST_F(ropes_vehicles, which_hooks_take_which_rope)
{
    // The farthest pair tried below is about 11.2 m apart (10 m by 5 m), well inside the reach, so
    // a refusal can only come from the hooks' kinds or from what they already hold.
    auto* rope_1 = hook_vehicle(1, "rope_hook", {0.0, 50.0, 0.0});
    auto* rope_2 = hook_vehicle(2, "rope_hook", {5.0, 50.0, 0.0});
    auto* rope_3 = hook_vehicle(7, "rope_hook", {10.0, 50.0, 0.0});
    auto* hose_1 = hook_vehicle(3, "rope_hook_composite", {0.0, 50.0, 5.0});
    auto* hose_2 = hook_vehicle(4, "rope_hook_composite", {5.0, 50.0, 5.0});
    auto* hose_3 = hook_vehicle(5, "rope_hook_composite", {10.0, 50.0, 5.0});
    auto* winch = hook_vehicle(6, "rope_hook_winch", {0.0, 50.0, 10.0});
    ASSERT_TRUE(rope_1 && rope_2 && rope_3 && hose_1 && hose_2 && hose_3 && winch);
    // These two ropes make rope_1, rope_2, hose_1 and hose_2 occupied; the cases depend on it.
    ASSERT_NE(join(rope_1, rope_2, 0, 0.0f), nullptr);
    ASSERT_NE(join(hose_1, hose_2, 1, 0.0f), nullptr);

    struct case_t
    {
        const char* what;
        uint32_t kind;
        c_scene_vehicle_component_rope_hook* a;
        c_scene_vehicle_component_rope_hook* b;
        bool answer;
    };
    // An occupied plain hook still takes another plain hook's rope but refuses a winch, and an
    // occupied hose hook takes no second hose. These calls only ask and join nothing, so the cases
    // do not affect each other.
    const case_t cases[] = {
        {"a winch takes a hose", 1, winch, hose_3, true},
        {"a hose hook rejects a rope", 0, hose_3, rope_1, false},
        {"a second rope on a plain rope hook", 0, rope_3, rope_2, true},
        {"a winch to a plain hook that has a rope", 0, winch, rope_2, false},
        {"a second hose on a hose hook", 1, hose_3, hose_2, false},
        {"a pair already joined", 0, rope_2, rope_1, false},
        {"a hook to itself", 0, rope_1, rope_1, false},
        {"a missing hook", 0, rope_1, nullptr, false},
    };
    for (const case_t& c : cases)
    {
        bool too_far = false;
        EXPECT_EQ(ropes.can_connect_hooks(c.kind, c.a, c.b, 0.0f, too_far), c.answer) << c.what;
        // too_far is kept for distance alone, which lets a caller tell this refusal from the
        // others.
        EXPECT_FALSE(too_far) << c.what;
    }
}

// Saved active ropes come back waiting; the spawning's activation pairs the hooks again at
// the saved length.
TEST_F(ropes_vehicles, loaded_ropes_wait_and_activation_brings_them_back)
{
    auto* a = hook_vehicle(1, "rope_hook", {0.0, 50.0, 0.0});
    auto* b = hook_vehicle(2, "rope_hook", {10.0, 50.0, 0.0});
    ASSERT_TRUE(a && b);
    // 25 m is more than the 10 m between the hooks, so a length measured afresh on loading would
    // show up as a wrong value.
    ASSERT_NE(join(a, b, 0, 25.0f), nullptr);
    scene.apply_queued_events();

    for (int32_t format : {mm_document_xml, mm_document_binary})
    {
        mm_document out(format, 1);
        ropes.serialise(out, out.node(out.xml_archive(), mm_string("ropes")));
        mm_byte_buffer bytes;
        out.to_buffer(bytes);

        c_scene_ropes loaded;
        // The saved ends are ids and voxels, not pointers, so the loaded list needs the container
        // to find the hooks.
        loaded.vehicles = &container;
        mm_document in(format, 0);
        ASSERT_TRUE(in.from_buffer(bytes));
        loaded.serialise(in, in.node(in.xml_archive(), mm_string("ropes")));
        ASSERT_EQ(loaded.inactive_ropes.size(), 1u);
        EXPECT_TRUE(loaded.active_ropes.empty());

        // The live rope goes first, as the world leaves before it loads.
        ropes.deactivate_vehicle_ropes(resources, scene, 1);
        // Deactivation frees both hooks; the loaded rope needs them unpaired to join them again.
        EXPECT_EQ(a->partner, nullptr);
        EXPECT_EQ(b->partner, nullptr);
        // Activated through vehicle 2, the rope's second end, while the live list below is
        // activated through vehicle 1: either end can bring a rope back, and anchor_a and anchor_b
        // keep their saved sides.
        loaded.activate_vehicle_ropes(resources, scene, *groups[1]);
        ASSERT_EQ(loaded.active_ropes.size(), 1u);
        const c_rope& back = *loaded.active_ropes.get(0);
        EXPECT_EQ(back.rope_length, 25.0f);
        EXPECT_EQ(back.anchor_a.component, a);
        EXPECT_EQ(back.anchor_b.component, b);
        EXPECT_EQ(a->partner, b);
        EXPECT_EQ(b->output_float.value, 25.0f);
        // Frees the hooks again, since the original rope is about to take them back.
        loaded.remove_vehicle_ropes(resources, scene, 1);
        EXPECT_TRUE(loaded.active_ropes.empty());
        // Back to one live rope for the next format.
        ropes.activate_vehicle_ropes(resources, scene, *groups[0]);
        ASSERT_EQ(ropes.active_ropes.size(), 1u);
        scene.apply_queued_events();
    }
}

// Auto-spooling closes 60 % of the gap to the ends' distance in a tick, never past 40 m.
TEST_F(ropes_vehicles, an_auto_spooled_rope_follows_its_ends_up_to_forty_metres)
{
    auto* a = hook_vehicle(1, "rope_hook", {0.0, 50.0, 0.0});
    auto* b = hook_vehicle(2, "rope_hook", {50.0, 50.0, 0.0});
    ASSERT_TRUE(a && b);
    // A max_length of 60 lets hooks 50 m apart join, beyond the 40 m that holds for shorter
    // values.
    c_rope* rope = join(a, b, 0, 60.0f);
    ASSERT_NE(rope, nullptr);
    rope->auto_spool = true;
    rope->rope_length = 10.0f;
    tick_ropes();
    // The target is cut to 40 before the step is taken: 10 + 0.6 × (40 - 10) = 28. Cutting only
    // the result would give 10 + 0.6 × (50 - 10) = 34.
    EXPECT_FLOAT_EQ(rope->rope_length, 28.0f);
    // Each tick leaves 40 % of the gap, so the 12 m left shrink to about a ten-thousandth of a
    // millimetre after 20 more ticks.
    for (int i = 0; i < 20; ++i)
        tick_ropes();
    EXPECT_LE(rope->rope_length, 40.0f);
    EXPECT_GT(rope->rope_length, 39.99f);
}

// One hook's step is its speed × its cable length × 0.0002; both hooks' steps add up; a
// cable longer than both drums is wound in; a winch never reaches the drums' sum.
TEST_F(ropes_vehicles, winches_pay_out_and_wind_in_by_their_steps)
{
    auto* a = hook_vehicle(1, "rope_hook_winch", {0.0, 50.0, 0.0});
    auto* b = hook_vehicle(2, "rope_hook_winch", {10.0, 50.0, 0.0});
    ASSERT_TRUE(a && b);
    // 0.004 m a tick for one hook. The two drums add up to 40 m, 20 m each.
    const float step = 20.0f * 0.0002f;
    const float drums = 40.0f;
    c_rope* rope = join(a, b, 2, 15.0f);
    ASSERT_NE(rope, nullptr);
    ASSERT_TRUE(rope->is_winch);

    struct case_t
    {
        const char* what;
        float start;
        uint8_t a_down, a_up, b_down, b_up;
        float expected;
    };
    // A step that would cross a limit is dropped whole, not cut to fit. At the top 39.998 + 0.004
    // would pass 40, so the length stays 39.998; at the bottom 0.102 - 0.004 would fall under 0.1,
    // so it stays 0.102. The 45 m cable winds in to 44.992 with no command given.
    const case_t cases[] = {
        {"one hook pays out", 15.0f, 1, 0, 0, 0, 15.0f + step},
        {"both hooks wind in", 15.0f, 0, 1, 0, 1, 15.0f - 2.0f * step},
        {"longer than the drums", 45.0f, 0, 0, 0, 0, 45.0f - 2.0f * step},
        {"short of the drums' sum", drums - step / 2.0f, 1, 0, 0, 0, drums - step / 2.0f},
        {"no shorter than 0.1 m", 0.1f + step / 2.0f, 0, 1, 0, 0, 0.1f + step / 2.0f},
    };
    for (const case_t& c : cases)
    {
        // The length and all four commands are set again for each case, so none carries over from
        // the one before.
        rope->rope_length = c.start;
        a->down_command = c.a_down;
        a->up_command = c.a_up;
        b->down_command = c.b_down;
        b->up_command = c.b_up;
        tick_ropes();
        // The tolerance allows for float rounding near 45 and is still 400 times smaller than one
        // step.
        EXPECT_NEAR(rope->rope_length, c.expected, 1e-5f) << c.what;
        EXPECT_FLOAT_EQ(a->output_float.value, rope->rope_length) << c.what;
    }
}

// A hook that lets go ends its rope in the same tick, unpaired.
TEST_F(ropes_vehicles, a_released_hook_snaps_its_rope_in_the_same_tick)
{
    auto* a = hook_vehicle(1, "rope_hook", {0.0, 50.0, 0.0});
    auto* b = hook_vehicle(2, "rope_hook", {10.0, 50.0, 0.0});
    ASSERT_TRUE(a && b);
    ASSERT_NE(join(a, b, 0, 0.0f), nullptr);
    // Only one end lets go; the checks below expect the sound, the cleared flag and the lost
    // partner at both.
    b->is_snapped = 1;
    EXPECT_EQ(a->snap_sound.get().mode, looped_sound_instance::mode_none);
    tick_ropes();
    EXPECT_TRUE(ropes.active_ropes.empty());
    // "snap" at both ends, each at its hook.
    for (auto* hook : {a, b})
    {
        EXPECT_EQ(hook->snap_sound.get().mode, looped_sound_instance::mode_one_shot);
        EXPECT_NEAR(hook->snap_sound.get().position[0], anchor_of(*hook).x, 1e-6);
    }
    EXPECT_EQ(a->is_snapped, 0);
    EXPECT_EQ(b->is_snapped, 0);
    EXPECT_EQ(a->partner, nullptr);
    EXPECT_EQ(b->partner, nullptr);
}

// The tube's first ring around a straight winch cable: the side corners at the radius, the
// other four at √1.25 of it; nothing has moved on the first build.
TEST_F(ropes_vehicles, the_first_mesh_rings_the_cable_at_its_radius_without_motion)
{
    auto* a = hook_vehicle(1, "rope_hook_winch", {0.0, 50.0, 0.0});
    auto* b = hook_vehicle(2, "rope_hook_winch", {10.0, 50.0, 0.0});
    ASSERT_TRUE(a && b);
    c_rope* rope = join(a, b, 3, 0.0f);
    ASSERT_NE(rope, nullptr);
    scene.apply_queued_events();
    // One tick of one rope must add exactly one entry to the resource queue.
    const uint32_t queued = resources.queued_count();
    ropes.tick(resources, scene, &ocean, {});
    EXPECT_EQ(resources.queued_count(), queued + 1);

    // The tick above has already built the mesh once. Clearing the flag makes the next build count
    // as a first one, with no earlier positions to take motion from.
    rope->is_mesh_built = false;
    mm_geometry_data<c_rope::vertex_stride> mesh(0, 0);
    rope->build_mesh(0.1f, mesh);
    // 16 blocks along the cable, each of 6 quads with 4 vertices: 16 × 6 × 4 = 384.
    ASSERT_EQ(mesh.vertex_count, 384u);
    const mm_vec3_f64 first = rope->physics_rope->get_attachment_position(0);
    // Quad j of the first block starts at corner j of the first ring.
    const double corner_distance[6] = {0.1, std::sqrt(1.25) * 0.1, std::sqrt(1.25) * 0.1, 0.1,
                                       std::sqrt(1.25) * 0.1, std::sqrt(1.25) * 0.1};
    for (uint32_t j = 0; j < 6; ++j)
    {
        float p[3];
        // Vertices are raw bytes with the position first. Quad j starts at vertex 4 × j, and
        // memcpy reads the floats without depending on alignment.
        std::memcpy(p, mesh.vertices.data + 4 * j * c_rope::vertex_stride, sizeof(p));
        const double d = std::sqrt((p[0] - first.x) * (p[0] - first.x) + (p[1] - first.y) * (p[1] - first.y) +
                                   (p[2] - first.z) * (p[2] - first.z));
        EXPECT_NEAR(d, corner_distance[j], 1e-4) << j;
    }
    for (uint32_t v = 0; v < mesh.vertex_count; ++v)
    {
        float motion[3];
        // The motion is three floats starting at byte 28 of each vertex.
        std::memcpy(motion, mesh.vertices.data + v * c_rope::vertex_stride + 28, sizeof(motion));
        ASSERT_EQ(motion[0], 0.0f) << v;
        ASSERT_EQ(motion[1], 0.0f) << v;
        ASSERT_EQ(motion[2], 0.0f) << v;
    }
}

// Only a rope with an end in the water floats its middle.
TEST_F(ropes_vehicles, a_rope_with_both_ends_dry_gets_no_lift_however_low_its_middle)
{
    auto* a = hook_vehicle(1, "rope_hook", {0.0, 3.0, 0.0});
    auto* b = hook_vehicle(2, "rope_hook", {10.0, 3.0, 0.0});
    ASSERT_TRUE(a && b);
    c_rope* rope = join(a, b, 0, 20.0f);
    ASSERT_NE(rope, nullptr);
    scene.apply_queued_events();
    std::vector<mm_physics_rope_node>& nodes = rope->physics_rope->nodes;
    // Moves the inner nodes only; the first and last stay up at the hooks, out of the water.
    for (size_t i = 1; i + 1 < nodes.size(); ++i)
        nodes[i].position.y = -2.0;
    // Ticks directly, not through tick_ropes, so that the queue is not applied between the two
    // ticks and the impulses can be counted.
    ropes.tick(resources, scene, &ocean, {});
    EXPECT_EQ(queued_impulses(), 0u);

    nodes.front().position.y = -0.5;
    // Set again so that both ticks start from the same middle and differ only in the wet end.
    for (size_t i = 1; i + 1 < nodes.size(); ++i)
        nodes[i].position.y = -2.0;
    ropes.tick(resources, scene, &ocean, {});
    // One impulse for each inner node and none for the two ends. The first tick queued none, so
    // the whole count belongs to this one.
    EXPECT_EQ(queued_impulses(), uint32_t(nodes.size() - 2));
}

// What the vehicles' comings and goings do to the ropes on them.
TEST_F(ropes_vehicles, vehicle_notifications_keep_deactivate_or_delete)
{
    auto* a = hook_vehicle(1, "rope_hook", {0.0, 50.0, 0.0});
    auto* b = hook_vehicle(2, "rope_hook", {10.0, 50.0, 0.0});
    auto* c = hook_vehicle(3, "rope_hook", {0.0, 50.0, 10.0});
    ASSERT_TRUE(a && b && c);

    // A character holding a rope from vehicle 3 loses it with the vehicle.
    c_scene_object_character character;
    // The capsule is queued into the scene, so the events are applied before a rope is hung on it.
    character_body = scene.create_capsule({2.0, 50.0, 12.0}, 0.3f, 1.2f, 80.0f, 0, 0, false, true, physics_axis_y);
    character.capsule = character_body;
    scene.apply_queued_events();
    mm_resource_manager gpu;
    // Empties the resource queue first, so the geometry count taken next is a true baseline for
    // the meshes of the ropes that follow.
    resources.execute_all(gpu);
    const uint32_t geometry_before = gpu.geometry.pending.count;
    c_rope* held = ropes.add_character_rope(resources, scene, groups[2], c, &character, 0, 0.0f);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->auto_spool);
    EXPECT_EQ(character.held_rope, held);
    EXPECT_EQ(character.impact_grace_ticks, 10u);
    ropes.deactivate_vehicle_ropes(resources, scene, 3);
    // A rope held by a character is deleted, not parked in the inactive list as a rope between two
    // hooks is.
    EXPECT_TRUE(ropes.active_ropes.empty());
    EXPECT_TRUE(ropes.inactive_ropes.empty());
    EXPECT_EQ(character.held_rope, nullptr);

    // Bounds count only ropes between two vehicles.
    mm_aabb_f64 box = {{7.0, 7.0, 7.0}, {7.0, 7.0, 7.0}};
    // Both ends on one hook make a rope of the vehicle's own, which the bounds skip and detaching
    // leaves alone. add_vehicle_rope takes such a pair although can_connect_hooks refuses it.
    c_rope* own = ropes.add_vehicle_rope(resources, scene, groups[0], a, groups[0], a, 0, 0.0f, true);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(ropes.get_vehicle_rope_bounds(1, box));
    EXPECT_EQ(box.min.x, 7.0);
    c_rope* between = join(a, b, 0, 0.0f);
    ASSERT_NE(between, nullptr);
    EXPECT_TRUE(ropes.get_vehicle_rope_bounds(1, box));
    // The hooks sit near x = 0 and x = 10; the half metre leaves room for the anchors' offset
    // within their blocks.
    EXPECT_LE(box.min.x, 0.5);
    EXPECT_GE(box.max.x, 9.5);

    // Detaching from the others removes only the rope to vehicle 2.
    ropes.detach_vehicle_from_others(resources, scene, 1);
    ASSERT_EQ(ropes.active_ropes.size(), 1u);
    EXPECT_EQ(ropes.active_ropes.get(0), own);

    // A reset keeps a vehicle's own rope on the host and deletes it elsewhere.
    {
        host_flag host(true);
        ropes.reset_vehicle_ropes(resources, scene, 1);
        EXPECT_TRUE(ropes.active_ropes.empty());
        ASSERT_EQ(ropes.inactive_ropes.size(), 1u);
        // Brings the rope back so that the client case starts from the same state as the host
        // case.
        ropes.activate_vehicle_ropes(resources, scene, *groups[0]);
        ASSERT_EQ(ropes.active_ropes.size(), 1u);
    }
    {
        host_flag client(false);
        ropes.reset_vehicle_ropes(resources, scene, 1);
        EXPECT_TRUE(ropes.active_ropes.empty());
        EXPECT_TRUE(ropes.inactive_ropes.empty());
    }
    // Mesh releases wait in the resource queue, so they are executed before the count is compared;
    // physics ropes wait in the scene's events in the same way.
    resources.execute_all(gpu);
    EXPECT_EQ(gpu.geometry.pending.count, geometry_before);
    scene.apply_queued_events();
    EXPECT_EQ(scene.ropes.size(), physics_ropes_before);
}

// The ropes drawn in the editor between a vehicle's hooks wait until the spawning activates
// them; the kind is the plain hook's.
TEST_F(ropes_vehicles, editor_links_become_waiting_ropes_that_activation_joins)
{
    c_scene_vehicle_group* group =
        spawn(1, {0.0, 50.0, 0.0}, [&](c_scene_vehicle_group& source, c_scene_vehicle_body& body) {
            place(body, "rope_hook_winch", {0, 0, 0});
            place(body, "rope_hook_fluid", {8, 0, 0});
            // The link names its ends by voxel, and its two pointers are null.
            source.links.push_back(vehicle_link{{0, 0, 0}, {8, 0, 0}, nullptr, nullptr, logic_node_type_rope});
        });
    groups.push_back(group);
    auto* winch = block_at<c_scene_vehicle_component_rope_hook>(*group, {0, 0, 0});
    auto* fluid = block_at<c_scene_vehicle_component_rope_hook>(*group, {8, 0, 0});
    ASSERT_TRUE(winch && fluid);
    ASSERT_EQ(group->links.size(), 1u);

    ropes.add_vehicle_links(resources, scene, *group);
    ASSERT_EQ(ropes.inactive_ropes.size(), 1u);
    EXPECT_TRUE(ropes.active_ropes.empty());
    const c_rope& waiting = *ropes.inactive_ropes.get(0);
    // Kind 2 comes from the fluid hook while is_winch comes from the winch, and both are settled
    // before the rope has any physics.
    EXPECT_EQ(waiting.rope_type, 2u);
    EXPECT_TRUE(waiting.is_winch);
    EXPECT_EQ(waiting.physics_rope, nullptr);

    ropes.activate_vehicle_ropes(resources, scene, *group);
    ASSERT_EQ(ropes.active_ropes.size(), 1u);
    EXPECT_EQ(winch->partner, fluid);
    EXPECT_NE(ropes.active_ropes.get(0)->physics_rope, nullptr);
}

// A rope record the host sent goes to a character, whose hand then carries the free end.
TEST_F(ropes_vehicles, a_sent_rope_attaches_to_a_character_and_follows_the_hand)
{
    auto* a = hook_vehicle(1, "rope_hook", {0.0, 50.0, 0.0});
    ASSERT_NE(a, nullptr);
    c_scene_object_character character;
    character_body = scene.create_capsule({3.0, 50.0, 0.0}, 0.3f, 1.2f, 80.0f, 0, 0, false, true, physics_axis_y);
    character.capsule = character_body;
    scene.apply_queued_events();

    // Carries only a length; its ends are empty until attach_rope_to_character fills them in. The
    // active list owns it from the next call on, so the test must not delete it itself.
    c_rope* sent = new c_rope;
    sent->rope_length = 6.5f;
    ropes.active_ropes.push_back_owned(sent);
    ASSERT_TRUE(ropes.attach_rope_to_character(resources, scene, groups[0], a, &character, sent));
    EXPECT_EQ(sent->holder, &character);
    EXPECT_EQ(character.held_rope, sent);
    EXPECT_EQ(sent->anchor_a.component, a);
    // The length sent is kept, not replaced by the roughly 3 m between hook and character.
    EXPECT_EQ(a->output_float.value, 6.5f);
    scene.apply_queued_events();
    ASSERT_NE(sent->physics_rope, nullptr);
    ASSERT_EQ(sent->physics_rope->get_attachment_count(), 2u);

    sent->set_held_end_offset({0.25f, 0.5f, 0.0f}, character_body);
    // Attachment 0 is the hook and 1 the hand. The offset is added to the capsule's centre: 3 +
    // 0.25 = 3.25 and 50 + 0.5 = 50.5.
    const mm_vec3_f64 hand = sent->physics_rope->get_attachment_position(1);
    EXPECT_NEAR(hand.x, 3.25, 1e-6);
    EXPECT_NEAR(hand.y, 50.5, 1e-6);

    // The character is a local that is gone before TearDown runs, so its rope has to be deleted
    // here, while held_rope can still be cleared.
    ropes.delete_rope(resources, scene, sent);
    EXPECT_EQ(character.held_rope, nullptr);
    EXPECT_TRUE(ropes.active_ropes.empty());
}
