/*
 * Runs a winch component and its rope in a physics scene and checks the cable's length, buoyancy,
 * sound, mesh and saved state. Each test builds a winch_rig, which joins a winch body and a hook
 * body and enters them into the scene, then ticks the component, steps the physics, or does both.
 * A tick runs post_update and applies the queued events but does not step the scene, so the bodies
 * stay where they are until a test steps it. Power comes from the global infinite_batteries
 * setting, which the rig's destructor clears, so a test that needs power switches it on itself.
 */
#include "engine/audio/c_sfx_definition.h"
#include "engine/physics/mm_physics_rope.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_rope_events.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/winch/c_scene_vehicle_component_winch.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "tests/support/component_records.h"
#include "tests/support/flat_world.h"
#include "tests/support/host_flag.h"
#include "tests/support/jointed_bodies.h"
#include "tests/support/vehicle_body_fixtures.h"
#include "support/positional_pool_fixture.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// A winch on a static body over the flat sea, its hook part `hook_voxel` away on a second
// body, the rope between them made as the vehicle makes it.
struct winch_rig
{
    // With hook_static false the hook part keeps its mass, so it can fall and drag the rope with
    // it; the default pins it, which keeps the distance between the anchors constant.
    explicit winch_rig(const mm_vec3_s32& hook_voxel, bool hook_static = true)
        : winch_definition(definition(component_definition::flag_multibody_parent)),
          hook_definition(definition(component_definition::flag_multibody_child)),
          bodies(*winch_definition, *hook_definition, hook_voxel)
    {
        winch = bodies.parent->as_winch();
        winch->bind_logic_nodes();
        winch->register_slots();
        // Zero mass makes the body static, and it has to be set before enter puts the bodies into
        // the scene.
        if (hook_static)
            bodies.child_body.mass = 0.0f;
        // Only the translation is written. The height of 10 is what puts the rig above or below
        // the sea levels used by the buoyancy test.
        mm_mat4_f64 at;
        at.m[12] = 30.0;
        at.m[13] = 10.0;
        at.m[14] = 30.0;
        bodies.enter(scene, at);
    }
    ~winch_rig()
    {
        // The setting is global and would otherwise stay on for the next rig or test.
        game_settings_get_game_mode_settings().infinite_batteries = false;
        bodies.leave(scene);
    }

    // The winch and its hook part share this recipe and differ only in the multibody flag. The 20
    // m cable length is the upper limit the cable runs to, and the 0.03 m radius sets the size of
    // the tube mesh.
    static std::unique_ptr<component_definition> definition(uint32_t flags)
    {
        auto made = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_winch);
        made->flags = flags;
        made->cable_length = 20.0f;
        made->cable_radius = 0.03f;
        // Two on/off inputs, for the down and up commands that tick() sets.
        for (int32_t i = 0; i < 2; ++i)
        {
            component_logic_node_definition* node = made->logic_nodes.emplace_back();
            node->mode = logic_node_mode_input;
            node->type = logic_node_type_on_off;
        }
        component_logic_node_definition* out = made->logic_nodes.emplace_back();
        out->mode = logic_node_mode_output;
        out->type = logic_node_type_number;
        // No battery is wired to this node, so the winch has power only while infinite_batteries
        // is on.
        component_logic_node_definition* electric = made->logic_nodes.emplace_back();
        electric->type = logic_node_type_electric;
        return made;
    }

    // Filled in afresh for each post_update from the parent body, since the winch sits on that one
    // and not on the hook's.
    vehicle_component_post_update_args args()
    {
        vehicle_component_post_update_args a;
        a.scene = &scene;
        a.world = &world.services;
        a.physics_object = bodies.parent_body.physics_object;
        a.center_of_mass = bodies.parent_body.center_of_mass;
        return a;
    }

    // Sets both commands once and holds them for the whole run. The events of one tick are applied
    // before the next begins, so rope changes never pile up in the queue.
    void tick(int ticks, bool down, bool up)
    {
        winch->input_bool_down.value = down;
        winch->input_bool_up.value = up;
        for (int i = 0; i < ticks; ++i)
        {
            winch->post_update(args());
            scene.apply_queued_events();
        }
    }

    // The rope's links as the last step left them.
    float rest_length()
    {
        // tick() leaves the scene unstepped, so a newly set cable length is read from the links
        // only after this step.
        scene.step();
        float total = 0.0f;
        for (const mm_physics_rope_link& link : winch->rope->links)
            total += link.rest_length;
        return total;
    }

    // Order matters here: the bodies are built from the two definitions, which must come first,
    // and they are destroyed before the definitions and the scene.
    world_scene scene;
    flat_world world;
    std::unique_ptr<component_definition> winch_definition;
    std::unique_ptr<component_definition> hook_definition;
    jointed_bodies bodies;
    c_scene_vehicle_component_winch* winch = nullptr;
};

} // namespace

TEST(winch_cable, commands_move_the_cable_between_its_floors_and_its_length)
{
    host_flag host(true);
    game_settings_get_game_mode_settings().infinite_batteries = true;
    // Anchors 0 m apart (the floor is the shortest cable) and 1.5 m apart (0.1 less).
    struct
    {
        mm_vec3_s32 hook;
        float floor;
    } cases[] = {{{0, 0, 0}, 0.25f}, {{6, 0, 0}, 1.4f}};
    // The hook 6 voxels away is 1.5 m off at 0.25 m a voxel, which gives the floor of 1.4; with
    // both anchors in one place the floor is 0.25.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.floor);
        winch_rig rig(c.hook);
        // Set again for each case, because the previous rig's destructor has cleared it.
        game_settings_get_game_mode_settings().infinite_batteries = true;
        ASSERT_NE(rig.winch->rope, nullptr);
        rig.winch->cable_position = 5.0f;
        rig.tick(1, true, false);
        EXPECT_NEAR(rig.winch->cable_position, 5.0f - 0.004f, 1e-5);
        // At 0.004 a tick, 2000 ticks would take in 8 m, far more than the 5 m paid out, so the
        // cable must stop at its floor.
        rig.tick(2000, true, false);
        EXPECT_NEAR(rig.winch->cable_position, c.floor, 1e-4);

        rig.tick(100, false, true);
        const float raised = c.floor + 100 * 0.004f;
        EXPECT_NEAR(rig.winch->cable_position, raised, 1e-3);
        // Both commands together cancel out, so the length stays where the 100 raising ticks left
        // it, 0.4 above the floor.
        rig.tick(50, true, true);
        EXPECT_NEAR(rig.winch->cable_position, raised, 1e-3);
        EXPECT_EQ(rig.winch->output_float.value, rig.winch->cable_position);
        EXPECT_NEAR(rig.rest_length(), rig.winch->cable_position, 1e-3);

        // At 0.004 a tick, 1500 ticks would add only 6 m, so reaching 20 depends on this input
        // speeding the winch up. The exact comparison below shows that the length is clamped and
        // does not overshoot.
        rig.winch->input_velocity = 5.0f;
        rig.tick(1500, false, true);
        EXPECT_EQ(rig.winch->cable_position, 20.0f);
        EXPECT_NEAR(rig.rest_length(), 20.0f, 1e-3);

        // Broken or unpowered, it holds the length.
        rig.winch->damage = 1;
        rig.tick(20, true, false);
        EXPECT_EQ(rig.winch->cable_position, 20.0f);
        EXPECT_EQ(rig.winch->down_command, 0);
        // Repaired first, so that the next check fails to move the cable for lack of power alone.
        rig.winch->damage = 0;
        game_settings_get_game_mode_settings().infinite_batteries = false;
        rig.tick(20, true, false);
        EXPECT_EQ(rig.winch->cable_position, 20.0f);
    }
}

TEST(winch_cable, submerged_nodes_are_lifted_every_tick)
{
    host_flag host(true);
    // The rig hangs at height 10, so a sea at -100 leaves the whole rope dry and one at 100 covers
    // all of it.
    for (double sea : {-100.0, 100.0})
    {
        winch_rig rig({4, 0, 0});
        rig.world.ocean.sea_height = sea;
        // post_update is called directly because tick() would apply the events, and the loop below
        // has to find them still queued.
        rig.winch->post_update(rig.args());
        uint32_t lifted = 0;
        for (const auto& e : rig.scene.events)
            if (auto* impulse = dynamic_cast<mm_physics_scene::event_set_object_rope_node_impulse*>(e))
            {
                EXPECT_EQ(impulse->force.x, 0.0f);
                EXPECT_FLOAT_EQ(impulse->force.y, 166.66667f);
                EXPECT_EQ(impulse->force.z, 0.0f);
                ++lifted;
            }
        // Ten lifts are one for each node of a rope of nine links, the link count that the tube
        // test's vertices give.
        EXPECT_EQ(lifted, sea > 0.0 ? 10u : 0u) << sea;
        rig.scene.apply_queued_events();
    }
}

TEST(winch_cable, unpowered_winch_stops_and_its_loop_ends)
{
    host_flag host(true);
    positional_pool_fixture sounds;
    c_sfx_definition sfx;
    sfx.name = mm_string("winch");
    c_sfx_layer& layer = *sfx.layers.emplace_back();
    layer.loop_sound = sounds.tone("winch_loop.wav", 24000);
    layer.start_sound = sounds.tone("winch_start.wav", 2400);

    winch_rig rig({4, 0, 0});
    rig.winch->winch_sound.bind(&sounds.pool, &sfx);
    // 3 m is well short of the 20 m limit, so the up command has room to move the cable.
    rig.winch->cable_position = 3.0f;
    game_settings_get_game_mode_settings().infinite_batteries = true;
    rig.tick(5, false, true);
    // Either the start or the loop state passes here.
    EXPECT_NE(rig.winch->winch_sound.state, looped_state_idle);
    EXPECT_NE(rig.winch->winch_sound.state, looped_state_end);
    const float reached = rig.winch->cable_position;

    // The up command stays on while the power goes, so only the lost power can stop the cable and
    // end the loop.
    game_settings_get_game_mode_settings().infinite_batteries = false;
    rig.tick(5, false, true);
    EXPECT_EQ(rig.winch->cable_position, reached);
    EXPECT_NE(rig.winch->winch_sound.state, looped_state_start);
    EXPECT_NE(rig.winch->winch_sound.state, looped_state_loop);
    // The sound lets go of the pool and the definition while both still exist.
    rig.winch->winch_sound.stop();
    rig.winch->winch_sound.unbind();
}

TEST(winch_cable, cable_tube_follows_the_rope_nodes)
{
    host_flag host(true);
    winch_rig rig({6, 0, 0}, false);
    c_scene_vehicle_component_winch::cable_geometry first = rig.winch->build_cable_geometry();
    // Nine links with four sides each make 36 quads: 4 vertices a quad give 144, and 6 indices a
    // quad give 216. The last quad therefore starts at index 210 and vertex 140.
    ASSERT_EQ(first.vertex_count, 144u);
    ASSERT_EQ(first.index_count, 216u);
    const auto* indices = reinterpret_cast<const uint16_t*>(first.indices.data);
    const uint16_t quad_order[6] = {1, 0, 3, 3, 2, 1};
    for (uint32_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(indices[i], quad_order[i]);
        EXPECT_EQ(indices[210 + i], uint16_t(140 + quad_order[i]));
    }

    for (int i = 0; i < 30; ++i)
        rig.scene.step();
    // Copied after the last step and with none before the second build, so these are the nodes
    // that build uses.
    const std::vector<mm_physics_rope_node> nodes = rig.winch->rope->nodes;
    c_scene_vehicle_component_winch::cable_geometry second = rig.winch->build_cable_geometry();
    const auto* was = reinterpret_cast<const c_scene_vehicle_component_winch::cable_vertex*>(first.vertices.data);
    const auto* now = reinterpret_cast<const c_scene_vehicle_component_winch::cable_vertex*>(second.vertices.data);
    bool moved = false;
    for (uint32_t v = 0; v < 144; ++v)
    {
        SCOPED_TRACE(v);
        // Each vertex lies the tube's corner distance from its link's line, its normal at
        // right angles to the link; its motion is the move since the first build.
        const mm_vec3_f64& a = nodes[v / 16].position;
        const mm_vec3_f64& b = nodes[v / 16 + 1].position;
        mm_vec3_f64 d = {b.x - a.x, b.y - a.y, b.z - a.z};
        const double length = math_vec3_f64_length(d);
        ASSERT_GT(length, 1e-6);
        d = {d.x / length, d.y / length, d.z / length};
        const mm_vec3_f64 r = {now[v].x - a.x, now[v].y - a.y, now[v].z - a.z};
        // Taking away the part of r that runs along the link leaves its distance from the link's
        // line. A square with half-side 0.03 has its corners at 0.03 times the root of 2, about
        // 0.042.
        const double along = r.x * d.x + r.y * d.y + r.z * d.z;
        const mm_vec3_f64 off = {r.x - along * d.x, r.y - along * d.y, r.z - along * d.z};
        EXPECT_NEAR(math_vec3_f64_length(off), 0.03 * std::sqrt(2.0), 1e-4);
        EXPECT_NEAR(now[v].nx * d.x + now[v].ny * d.y + now[v].nz * d.z, 0.0, 1e-4);
        EXPECT_EQ(now[v].color, 0xff202020u);
        EXPECT_FLOAT_EQ(now[v].mx, now[v].x - was[v].x);
        EXPECT_FLOAT_EQ(now[v].my, now[v].y - was[v].y);
        // On a rope at rest the motion checks would hold trivially with zeros, so at least one
        // vertex must have moved over a millimetre in height.
        moved = moved || std::fabs(now[v].my) > 1e-3f;
        // The first build has no earlier positions to compare with, so its motion is zero.
        EXPECT_EQ(was[v].mx, 0.0f);
    }
    EXPECT_TRUE(moved);

    // The winch keeps one cable geometry; its hook part none.
    c_resource_manager_deferred resources;
    rig.winch->create_render_resources(resources, 0);
    rig.bodies.child->create_render_resources(resources, 0);
    EXPECT_FALSE(rig.winch->cable_mesh.empty());
    EXPECT_TRUE(rig.bodies.child->as_winch()->cable_mesh.empty());
    rig.winch->destroy_render_resources(resources);
    EXPECT_TRUE(rig.winch->cable_mesh.empty());
}

TEST(winch_cable, physics_state_keeps_the_cable_and_the_rope)
{
    host_flag host(true);
    winch_rig rig({6, 0, 0}, false);
    for (int i = 0; i < 20; ++i)
        rig.scene.step();
    rig.winch->cable_position = 2.5f;
    const uint32_t physics = vehicle_serialise_context::flag_physics_state;
    const std::string saved = component_xml(*rig.winch, physics);
    EXPECT_NE(saved.find("cable_position=\"2.5\""), std::string::npos);
    EXPECT_NE(saved.find("<rope"), std::string::npos);
    const std::vector<mm_physics_rope_node> kept = rig.winch->rope->nodes;

    for (int i = 0; i < 20; ++i)
        rig.scene.step();
    rig.winch->cable_position = 7.0f;
    // Makes sure that the state really differs before loading, or the match afterwards would prove
    // nothing.
    ASSERT_NE(component_xml(*rig.winch, physics), saved);
    ASSERT_TRUE(read_component_xml(*rig.winch, saved, physics));
    EXPECT_EQ(rig.winch->cable_position, 2.5f);
    // The text must still match exactly after this step, so the step has to leave the rope at its
    // loaded nodes and not move it on.
    rig.scene.step();
    EXPECT_EQ(component_xml(*rig.winch, physics), saved);
    EXPECT_NEAR(rig.winch->rope->nodes[5].position.y, kept[5].position.y, 1e-5);
}
