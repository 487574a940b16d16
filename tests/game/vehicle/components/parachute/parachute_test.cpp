/*
 * Checks a parachute block from its single on/off input through opening, drag, sound and drawing
 * to saving. Most behaviour tests build a parachute_body, which puts the block in a vehicle body
 * inside a physics scene, and then feed it one velocity per tick. State carries over from tick to
 * tick: inflation, the slow-tick count and the used flag, which blocks a second opening until
 * reset_state. Tests of the marker, the panel and drawing make the block alone, with no body. The
 * fixture runs ticks as host unless a test nests another host_flag.
 */
#include "engine/audio/c_audio_positional_manager.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/ui/mm_ui.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_slider.h"
#include "game/services/localisation/c_localisation_table.h"
#include "engine/foundation/math/mm_mat4.h"
#include "game/vehicle/body/render/body_mesh_geometry.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/parachute/c_scene_vehicle_component_parachute.h"
#include "game/vehicle/body/physics/collision_voxel_set.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

#include "support/component_records.h"
#include "support/error_marker_ui.h"
#include "support/generated_definitions.h"
#include "support/ui_widget_sprites.h"
#include "support/host_flag.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{

// A body holding one parachute, in a real scene high above everything.
struct parachute_body
{
    // The scene is held by reference, so it must be declared before the parachute_body and outlive
    // it. A mass of 0 keeps the mass computed from the definition; a positive one replaces it.
    parachute_body(const component_definition& definition, world_scene& scene, float mass = 0.0f) : scene(scene)
    {
        auto made = make_component<c_scene_vehicle_component_parachute>(definition);
        EXPECT_TRUE(body.add_component(made.get()));
        // The unique pointer gives up the block once the body has it; the raw pointer kept here is
        // for access and is not deleted by this struct.
        parachute = made.release();
        body.compute_center_of_mass(body.center_of_mass, body.mass);
        // The override has to come after compute_center_of_mass, which writes body.mass, and
        // before create_physics, so that the physics object is made with the test's mass.
        if (mass > 0.0f)
            body.mass = mass;
        collision_voxel_set set;
        body.collect_collision_voxels(set);
        set.merge_regions();
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = {0.0, 2000.0, 0.0};
        body.create_physics(scene, set, at);
        scene.apply_queued_events();
        // Armed from the start, so a test has to switch the input off only when that is what it
        // examines.
        parachute->input_bool.value = true;
    }
    // Takes the body out of the scene before releasing it, then applies the queued events while
    // the scene still exists. No render manager or positional sound is needed for this.
    ~parachute_body()
    {
        c_resource_manager_deferred resources;
        body.remove_from_world(resources, scene, nullptr);
        body.release(resources);
        scene.apply_queued_events();
    }

    // One tick with the body moving at `velocity` through still air.
    void tick(const mm_vec3& velocity)
    {
        // Written straight into the object, so the update that follows reads exactly this speed.
        // No physics step runs in between, which keeps gravity and drag from altering the speed a
        // test asked for.
        body.physics_object->linear_velocity = velocity;
        tick();
    }
    // Runs the block's update alone and does not step the scene. The body stays where it is and
    // any force the update asks for has no effect until a test steps the scene itself.
    void tick()
    {
        vehicle_component_update_args args;
        args.physics_object = body.physics_object;
        args.center_of_mass = body.center_of_mass;
        args.island_mass = body.mass;
        args.scene = &scene;
        parachute->update(args);
    }

    world_scene& scene;
    c_scene_vehicle_body body;
    c_scene_vehicle_component_parachute* parachute = nullptr;
};

// Above the opening speed of 20 m/s, so one armed tick opens an unused parachute.
const mm_vec3 falling_at_25{0.0f, -25.0f, 0.0f};
// Just under 5 m/s, the speed at which a tick no longer counts as slow.
const mm_vec3 falling_at_4_9{0.0f, -4.9f, 0.0f};

class parachute : public test_generated_definitions
{
protected:
    void SetUp() override { definition = load("parachute"); }

    std::unique_ptr<component_definition> definition;
    world_scene scene;
    // Set to host for the whole test; the drag test overrides it for a single tick to play a
    // client.
    host_flag host{true};
};

TEST_F(parachute, binds_its_arming_input_and_reports_it_unwired)
{
    parachute_body p(*definition, scene);
    c_scene_vehicle_component_parachute& chute = *p.parachute;
    ASSERT_NE(chute.input_bool.node, nullptr);
    EXPECT_EQ(chute.input_bool.node->type, logic_node_type_on_off);
    EXPECT_EQ(chute.input_bool.node->mode, logic_node_mode_input);
    ASSERT_EQ(chute.get_logic_slot_count(), 1u);
    EXPECT_EQ(chute.get_logic_slot(0), &chute.input_bool);

    EXPECT_TRUE(chute.has_error());
    // The connection is reported by position and type together. The first call gives the right
    // position with the number type and must leave the error standing; the second clears it.
    const mm_vec3_s32& at = chute.input_bool.node->position;
    chute.set_node_connected(at.x, at.y, at.z, logic_node_type_number, true);
    EXPECT_TRUE(chute.has_error()) << "a node of another type is not the input";
    chute.set_node_connected(at.x, at.y, at.z, logic_node_type_on_off, true);
    EXPECT_FALSE(chute.has_error());
}

TEST_F(parachute, the_marker_bubble_says_what_is_missing)
{
    error_marker_ui ui(file_system);
    auto chute = make_component<c_scene_vehicle_component_parachute>(*definition);
    chute->update_error_tooltip(ui.ui.ctx, ui.layer);
    EXPECT_EQ(chute->error_tooltip, nullptr) << "no bubble without a marker";
    // The first direct call had no marker to attach a bubble to. This refresh gives the block its
    // marker, and the bubble can then be checked.
    ui.refresh(*chute);
    error_marker_ui::expect_standard_bubble(*chute);
    EXPECT_EQ(error_marker_ui::bubble_text(*chute), "Missing On/Off");

    const mm_vec3_s32& at = chute->input_bool.node->position;
    chute->set_node_connected(at.x, at.y, at.z, logic_node_type_on_off, true);
    ui.refresh(*chute);
    EXPECT_EQ(error_marker_ui::bubble_text(*chute), "");
}

TEST_F(parachute, its_panel_sizes_the_canopy_in_percent_and_offers_no_name)
{
    localisation_register_builtin_texts(file_system);
    mm_ui ui;
    ui.fit_to_screen(1.0f);
    test_register_widget_sprites(ui.ctx);
    mm_resource_manager manager;
    ui.ctx.resources = &manager;
    ui.ctx.font.reset(new mm_font);
    ui.ctx.font.get()->load_bmfont(file_system, mm_file_path(mm_file_root_rom, "graphics/fonts/reg.xml"));
    c_ui_properties_builder builder;
    builder.create_drawer(ui);

    auto chute = make_component<c_scene_vehicle_component_parachute>(*definition);
    // A name is stored on purpose: has_custom_name must still say no, and the panel must still
    // have one row, because the definition decides and not the text.
    chute->custom_name = mm_string("Drogue");
    EXPECT_TRUE(chute->has_properties());
    EXPECT_FALSE(chute->has_custom_name()) << "the definition does not let it be named";
    chute->populate_properties(ui.ctx, builder);
    ASSERT_EQ(builder.rows.size(), 1u);
    auto* row = dynamic_cast<c_ui_properties_element_slider*>(builder.rows.get(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(text_of(row->label), "Parachute Size");
    // The slider works in percent while the bound value is a fraction: with a factor of 0.01, 75
    // on the slider is a scale of 0.75, and the range 25 to 100 is 0.25 to 1.
    EXPECT_EQ(row->bound, &chute->scale);
    EXPECT_EQ(text_of(row->format), "%.0f%%");
    EXPECT_EQ(row->min, 25.0f);
    EXPECT_EQ(row->max, 100.0f);
    EXPECT_EQ(row->scale, 0.01f);
    // Released by hand while the manager, the builder and the block are still alive. They are
    // declared after the interface and so are destroyed before it, although its context and its
    // row point at them.
    ui.release(ui.ctx);
}

TEST_F(parachute, opens_only_when_armed_undamaged_and_faster_than_20)
{
    // The limit is strict: 20 m/s stays packed and 20.01 opens. At 40 m/s, speed is no obstacle,
    // so those two cases fail on damage alone and on the missing input alone.
    struct
    {
        float speed;
        uint32_t damage;
        bool armed;
        bool opens;
    } cases[] = {
        {20.0f, 0, true, false}, {20.01f, 0, true, true}, {19.0f, 0, true, false},
        {40.0f, 1, true, false}, {40.0f, 0, false, false},
    };
    for (const auto& c : cases)
    {
        // A new body for each case, since an opening marks the parachute used and would spoil the
        // next case.
        parachute_body p(*definition, scene);
        p.parachute->damage = c.damage;
        p.parachute->input_bool.value = c.armed;
        p.tick({0.0f, -c.speed, 0.0f});
        EXPECT_EQ(p.parachute->is_open, c.opens) << c.speed << " " << c.damage;
        // A refused opening must not use the parachute up, so the used flag follows the open flag
        // here.
        EXPECT_EQ(p.parachute->is_used, c.opens) << c.speed << " " << c.damage;
    }

    // Air across the block also lifts the canopy: 20 m/s across adds 5.6 m/s up.
    parachute_body p(*definition, scene);
    // 16 and 12 m/s make exactly 20 m/s across, which alone would not open it. With the 5.6 m/s of
    // lift the speed is sqrt(400 + 31.36), about 20.8, and it opens.
    p.tick({16.0f, 0.0f, 12.0f});
    EXPECT_TRUE(p.parachute->is_open);
}

TEST_F(parachute, collapses_on_the_31st_slow_tick_and_a_fast_tick_restarts_the_count)
{
    parachute_body p(*definition, scene);
    c_scene_vehicle_component_parachute& chute = *p.parachute;
    p.tick(falling_at_25);
    ASSERT_TRUE(chute.is_open);

    for (int i = 0; i < 10; ++i)
        p.tick(falling_at_4_9);
    EXPECT_EQ(chute.stall_tick_counter, 10u);
    // Exactly 5 m/s is already fast enough: it sets the count of 10 back to 0, so slow ticks have
    // to be consecutive.
    p.tick({0.0f, -5.0f, 0.0f});
    EXPECT_EQ(chute.stall_tick_counter, 0u);

    for (int i = 1; i <= 30; ++i)
        p.tick(falling_at_4_9);
    EXPECT_TRUE(chute.is_open) << "30 slow ticks";
    p.tick(falling_at_4_9);
    EXPECT_FALSE(chute.is_open) << "the 31st";
    // Fast, armed and undamaged, yet it does not reopen: the used flag outlasts the collapse.
    p.tick(falling_at_25);
    EXPECT_FALSE(chute.is_open) << "used once, it stays folded";
}

TEST_F(parachute, input_off_collapses_it_for_good_until_the_vehicle_is_reset)
{
    parachute_body p(*definition, scene);
    c_scene_vehicle_component_parachute& chute = *p.parachute;
    // Each tick adds 0.025, so 40 ticks reach 1; the other 10 show that inflation stops there.
    for (int i = 0; i < 50; ++i)
        p.tick(falling_at_25);
    EXPECT_FLOAT_EQ(chute.parachute_factor, 1.0f) << "40 ticks inflate it";

    chute.input_bool.value = false;
    p.tick(falling_at_25);
    EXPECT_FALSE(chute.is_open);
    // Folding runs at the same rate: the first tick takes 1 to 0.975, and the canopy is no longer
    // open although it is still nearly full.
    EXPECT_NEAR(chute.parachute_factor, 0.975f, 1e-6f);
    chute.input_bool.value = true;
    // Arming again does not stop the folding. 0.975 needs 39 more ticks to reach 0, and the
    // remaining 11 show that it does not go below.
    for (int i = 0; i < 50; ++i)
        p.tick(falling_at_25);
    EXPECT_FALSE(chute.is_open);
    EXPECT_EQ(chute.parachute_factor, 0.0f);

    // Clears the used flag but keeps the size, which is a setting and not part of the flight. The
    // input is still on, so the next fast tick opens it.
    chute.reset_state();
    EXPECT_FALSE(chute.is_used);
    EXPECT_EQ(chute.scale, 0.5f) << "the size stays";
    p.tick(falling_at_25);
    EXPECT_TRUE(chute.is_open);
}

// The drag of a full canopy at 10 m/s above the stall speed, falling straight down: the
// host's body keeps less of its fall than the same body where the tick ran as a client.
TEST_F(parachute, drags_straight_up_by_the_lesser_of_canopy_and_mass_on_the_host_only)
{
    // The light body's drag is held to 10 by its mass; the heavy one gets the canopy's full 8000.
    struct
    {
        float mass;
        float force;
    } cases[] = {{1.0f, 10.0f}, {1000.0f, 8000.0f}};
    for (const auto& c : cases)
    {
        mm_vec3 after[2];
        // Run 0 ticks as host and run 1 as client, each in its own scene from the same start.
        // Gravity acts on both, so subtracting the two results leaves the drag alone.
        for (int run = 0; run < 2; ++run)
        {
            world_scene own_scene;
            parachute_body p(*definition, own_scene, c.mass);
            mm_physics_scene_object* object = p.body.physics_object;
            ASSERT_EQ(object->mass, c.mass);
            c_scene_vehicle_component_parachute& chute = *p.parachute;
            // Open and fully inflated by hand, which skips the 40 ticks of inflation and the
            // smaller drag during them.
            chute.is_open = chute.is_used = true;
            chute.parachute_factor = 1.0f;
            // Straight above the body, so the pull has no sideways part.
            chute.trail_position = {0.0, 2010.0, 0.0};
            const mm_vec3 fall{0.0f, -15.0f, 0.0f};
            own_scene.set_linear_velocity(object, fall);
            own_scene.apply_queued_events();
            {
                // The flag lasts for this one tick; the steps below run as host in both runs.
                host_flag peer(run == 0);
                p.tick(fall);
            }
            // Checked in both runs: a client works out the direction as well and differs only in
            // applying no force.
            EXPECT_EQ(chute.resistance_dir.y, 1.0f);
            // The force waits for the step after the next one.
            own_scene.step();
            own_scene.step();
            after[run] = object->linear_velocity;
        }
        // One step of force changes the speed by force / mass / 60: 10 / 1 / 60 is 0.167 m/s for
        // the light body and 8000 / 1000 / 60 is 0.133 m/s for the heavy one.
        EXPECT_NEAR(after[0].y - after[1].y, c.force / c.mass / 60.0f, 2e-3f) << c.mass;
        EXPECT_NEAR(after[0].x, 0.0f, 1e-4f);
        EXPECT_NEAR(after[0].z, 0.0f, 1e-4f);
    }
}

TEST_F(parachute, the_deploy_sound_plays_once_per_opening)
{
    c_audio_positional_manager pool;
    pool.init(audio);
    {
        parachute_body p(*definition, scene);
        c_scene_vehicle_component_parachute& chute = *p.parachute;
        chute.assign_sounds(sounds, file_system);
        EXPECT_EQ(text_of(chute.sounds.deploy_sound.file_name), "audio/fx4/parachute_deploy.ogg");
        EXPECT_EQ(text_of(chute.sounds.loop_sound.file_name), "audio/fx4/parachute_loop.ogg");
        chute.attach_runtime(&pool);

        for (int opening = 0; opening < 2; ++opening)
        {
            // Collects each distinct sound the handle held over 90 ticks. A restart would add a
            // second pointer and a dropped sound would add null, so a size of 1 with a non-null
            // entry means one uninterrupted playing.
            std::set<const c_audio_positional_sound*> played;
            for (int i = 0; i < 90; ++i)
            {
                p.tick(falling_at_25);
                pool.update();
                ASSERT_TRUE(chute.is_open);
                played.insert(chute.sounds.deploy_handle.get());
            }
            EXPECT_EQ(played.size(), 1u) << opening;
            EXPECT_NE(*played.begin(), nullptr);
            EXPECT_TRUE(chute.sounds.loop_handle.holds_sound()) << "the wind loop plays while open";

            chute.input_bool.value = false;
            // Longer than the 40 ticks a full canopy takes to fold, so the wind loop has had time
            // to end before the reset allows the second opening.
            for (int i = 0; i < 60; ++i)
            {
                p.tick(falling_at_25);
                pool.update();
            }
            EXPECT_FALSE(chute.sounds.loop_handle.holds_sound());
            chute.reset_state();
            chute.input_bool.value = true;
        }
        // Gives the sound handles back while both the block and the pool exist; the pool is
        // updated once more after the body is gone.
        chute.detach_runtime();
        EXPECT_FALSE(chute.sounds.deploy_handle.holds_sound());
    }
    pool.update();
}

// Which of the definition's mesh sets each record draws (2 packed, 3 canopy, 5 folded).
std::set<int> sets_drawn(const c_mesh_render_list& list, const component_definition& d)
{
    // Matches records by the address of their geometry object. Being a set, the result tells which
    // meshes were drawn and not how often, and a record that matches none of the three is passed
    // over.
    std::set<int> sets;
    for (uint32_t i = 0; i < list.meshes.size(); ++i)
        for (int set : {2, 3, 5})
            if (list.meshes.get(i).geometry.object == d.mesh_sets[set].geometry.object)
                sets.insert(set);
    return sets;
}

TEST_F(parachute, draws_packed_folded_or_the_canopy_trailing_its_resistance)
{
    auto chute = make_component<c_scene_vehicle_component_parachute>(*definition);
    // A null geometry object would make the address comparison in sets_drawn meaningless.
    for (int set : {2, 3, 5})
        ASSERT_NE(definition->mesh_sets[set].geometry.object, nullptr) << set;
    mm_mat4_f64 world;
    math_mat4_f64_translation(world) = {4.0, 5.0, 6.0};
    mm_mat4_f64 previous;
    // Half a metre higher than the current transform, so the checks can tell which of the two the
    // canopy used.
    math_mat4_f64_translation(previous) = {4.0, 5.5, 6.0};
    vehicle_component_draw_args args;
    const auto draw = [&](const vehicle_component_draw_args& with) {
        c_mesh_render_list list;
        chute->draw(list, world, previous, false, with);
        return list;
    };
    EXPECT_EQ(sets_drawn(draw(args), *definition), (std::set<int>{2}));
    // Used but not open is the folded state; opening it below takes precedence over the used flag.
    chute->is_used = true;
    EXPECT_EQ(sets_drawn(draw(args), *definition), (std::set<int>{5}));

    chute->is_open = true;
    chute->parachute_factor = 1.0f;
    chute->resistance_dir = {0.0f, 1.0f, 0.0f};
    const c_mesh_render_list open = draw(args);
    EXPECT_EQ(sets_drawn(open, *definition), (std::set<int>{3}));
    const mesh_draw_record& canopy = open.meshes.get(0);
    // Size 0.5 at full inflation: axes of length 2, y along the resistance.
    const double expected[12] = {-2, 0, 0, 0, 0, 2, 0, 0, 0, 0, -2, 0};
    // Covers the three axes with their fourth elements; the position follows from element 12, and
    // its y is checked separately for both transforms.
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(canopy.world.m[i], expected[i], 1e-6) << i;
    EXPECT_EQ(canopy.world.m[13], 5.0);
    EXPECT_EQ(canopy.previous_world.m[13], 5.5);

    vehicle_component_draw_args suppressed;
    suppressed.suppress_parts = true;
    EXPECT_TRUE(draw(suppressed).meshes.empty());
    // The canopy is still open, so nothing is drawn in its place, neither the packed nor the
    // folded mesh.
    chute->resistance_dir = {0.0f, 0.0f, 1.0f};
    EXPECT_TRUE(draw(args).meshes.empty()) << "no canopy frame along z";

    // The block itself is baked into its body's mesh in its paint.
    body_mesh_geometry baked;
    chute->write_mesh_vertices(baked, math_mat4_make_identity(), false);
    EXPECT_GT(baked.opaque_vertices.size(), 0u);
    EXPECT_GT(chute->get_mesh_vertex_count(false), 0u);
}

TEST_F(parachute, keys_round_trip_in_both_forms)
{
    parachute_body p(*definition, scene);
    c_scene_vehicle_component_parachute& chute = *p.parachute;
    EXPECT_EQ(component_xml(chute, test_all_flags).find("scale"), std::string::npos) << "defaults are left out";

    // Values unlike the defaults, since a default is left out of the XML and would not show
    // whether its key was read.
    chute.scale = 0.75f;
    chute.is_open = chute.is_used = true;
    chute.parachute_factor = 0.5f;
    chute.resistance_dir = {0.0f, 0.6f, 0.8f};
    chute.stall_tick_counter = 7;
    chute.trail_position = {1.5, 2000.25, -3.0};
    const std::string xml = component_xml(chute, test_all_flags);

    auto first = make_component<c_scene_vehicle_component_parachute>(*definition);
    ASSERT_TRUE(read_component_xml(*first, xml, test_all_flags));
    auto second = make_component<c_scene_vehicle_component_parachute>(*definition);
    // The second block is filled from the first one's bytes, and the first from XML, so matching
    // XML at the end proves both forms in one chain.
    ASSERT_TRUE(read_component_bytes(*second, component_bytes(*first, test_all_flags), test_all_flags));
    EXPECT_EQ(component_xml(*second, test_all_flags), xml);
    // Read directly as well, because a key missing from the XML writer would be missing from both
    // texts and leave them equal.
    EXPECT_EQ(second->stall_tick_counter, 7u);
    EXPECT_EQ(second->trail_position.y, 2000.25);
    EXPECT_EQ(second->resistance_dir.z, 0.8f);

    // The design pass carries the size only.
    auto design = make_component<c_scene_vehicle_component_parachute>(*definition);
    ASSERT_TRUE(read_component_xml(*design, xml, test_design_flags));
    EXPECT_EQ(design->scale, 0.75f);
    // The XML does carry the used flag; reading with the design flags skips it, so a block made
    // from a design starts packed.
    EXPECT_FALSE(design->is_used);
}

} // namespace
