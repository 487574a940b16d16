#include "engine/net/transport/c_network_message_sink.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_vehicle_component.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/document_text.h"
#include "support/generated_definitions.h"
#include "support/host_flag.h"
#include "support/vehicle_block_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using gate_t = c_scene_vehicle_component_logic_gate;

constexpr uint32_t laser_flag = gate_t::flag_infrared;
constexpr uint32_t own_vehicle = 7;

// Sensor blocks of the generated definitions on one real body, 20 m up over a calm sea,
// with every block powered unless a test says otherwise.
class ranged_sensors : public test_generated_definitions
{
protected:
    ranged_sensors()
    {
        game_settings_get_game_mode_settings().infinite_batteries = true;
        rig.update_args.vehicle_id = own_vehicle;
        rig.update_args.message_sink = &sink;
        rig.post_args.vehicle_id = own_vehicle;
        rig.post_args.message_sink = &sink;
        rig.body.user_record.kind = physics_owner_vehicle;
        rig.body.user_record.id = own_vehicle;
    }

    // A copy of the generated definition that the test may change before placing blocks.
    component_definition& definition(const std::string& name)
    {
        definitions.push_back(load(name));
        return *definitions.back();
    }

    gate_t* place(const component_definition& of, const mm_vec3_s32& voxel = {}, const int32_t* rotation = nullptr)
    {
        return rig.add<gate_t>(of, voxel, rotation);
    }

    void tick(gate_t& gate, uint32_t ticks = 1)
    {
        for (uint32_t i = 0; i < ticks; ++i)
            gate.update(rig.update_args);
    }

    // A static box that blocks rays; radars see it only with a size.
    mm_physics_scene_object_box* box(const mm_vec3_f64& at, const mm_vec3& half, float radar_size = 0.0f,
                                     void* owner = nullptr)
    {
        mm_physics_scene_object_box* made = rig.scene.create_box(at, half, 0.0f, 0, 0, false, false);
        made->radar_size = radar_size;
        made->user_data = owner;
        rig.scene.apply_queued_events();
        return made;
    }

    // Where the block's centre is in the world.
    mm_vec3_f64 world_of(const gate_t& gate) const
    {
        const mm_vec3& c = rig.body.center_of_mass;
        return math_mat4_f64_transform_point(rig.body.physics_object->transform,
                                             {gate.voxel_position.x * 0.25 - c.x, gate.voxel_position.y * 0.25 - c.y,
                                              gate.voxel_position.z * 0.25 - c.z});
    }

    // Moves the body (and its blocks) to stand at `at`, unturned.
    void move_to(const mm_vec3_f64& at)
    {
        mm_mat4_f64 m;
        math_mat4_f64_translation(m) = at;
        rig.scene.set_transform(rig.body.physics_object, m);
    }

    scoped_game_settings settings;
    std::vector<std::unique_ptr<component_definition>> definitions;
    vehicle_block_rig rig;
    c_network_message_sink sink;
};

// Rows of a block turned so that its local +y points along world +z: (x, y, z) → (x, −z, y).
const int32_t facing_world_z[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0};

TEST_F(ranged_sensors, distance_and_laser_measure_along_their_facing_axis)
{
    component_definition& plain_definition = definition("distance_sensor");
    component_definition& laser_definition = definition("distance_sensor");
    laser_definition.flags |= laser_flag;
    gate_t* plain = place(plain_definition);
    gate_t* laser = place(laser_definition, {0, 0, 4}, facing_world_z);
    ASSERT_TRUE(plain && laser);
    rig.enter({0.0, 20.0, 0.0});
    const mm_vec3_f64 plain_at = world_of(*plain);

    // Nothing in range: the full range, no hit and no laser point.
    laser->input_bool_1.value = true;
    tick(*plain);
    tick(*laser);
    EXPECT_EQ(plain->output_float_1.value, 500.0f);
    EXPECT_EQ(laser->output_float_1.value, 4000.0f);
    EXPECT_FALSE(plain->input_bool_2_val);
    EXPECT_TRUE(rig.world.sources.laser_points.empty());

    // A box 9 m above the plain sensor and one 30 m ahead of the laser.
    box({plain_at.x, plain_at.y + 10.0, plain_at.z}, {1.0f, 1.0f, 1.0f});
    box({plain_at.x, plain_at.y, plain_at.z + 1.0 + 31.0}, {1.0f, 1.0f, 1.0f});
    tick(*plain);
    EXPECT_NEAR(plain->output_float_1.value, 9.0f, 1e-3f);
    EXPECT_TRUE(plain->input_bool_2_val);
    EXPECT_NEAR(plain->sensing().beam_hit_position.y, plain_at.y + 8.9, 1e-3);
    EXPECT_NEAR(plain->sensing().beam_hit_position.x, plain_at.x, 1e-6);

    struct channel_case
    {
        float f1;
        int32_t channel;
    };
    const channel_case channels[] = {{2.4f, 2}, {2.5f, 3}, {-0.6f, -1}, {NAN, INT32_MIN}, {1e20f, INT32_MIN}};
    for (const channel_case& c : channels)
    {
        rig.world.sources.laser_points.clear();
        laser->input_float_1.value = c.f1;
        tick(*laser);
        EXPECT_NEAR(laser->output_float_1.value, 30.0f, 1e-3f);
        ASSERT_EQ(rig.world.sources.laser_points.size(), 1u);
        const vehicle_world_laser_point& point = rig.world.sources.laser_points.get(0);
        EXPECT_EQ(point.channel, c.channel) << c.f1;
        EXPECT_NEAR(point.position.z, plain_at.z + 1.0 + 29.9, 1e-3);
        EXPECT_TRUE(laser->has_extra_bounds());
    }

    // Switched off: 0, no laser point, no extra bounds; the plain sensor has no switch.
    rig.world.sources.laser_points.clear();
    laser->input_bool_1.value = false;
    plain->input_bool_1.value = false;
    tick(*laser);
    tick(*plain);
    EXPECT_EQ(laser->output_float_1.value, 0.0f);
    EXPECT_FALSE(laser->input_bool_2_val);
    EXPECT_TRUE(rig.world.sources.laser_points.empty());
    EXPECT_FALSE(laser->has_extra_bounds());
    EXPECT_NEAR(plain->output_float_1.value, 9.0f, 1e-3f);
}

// Only a kind that senses, once it has run, keeps its sensing state: a gate in the world that
// never sensed keeps none, nor does a transponder that was never switched on.
TEST_F(ranged_sensors, only_gates_that_sensed_keep_sensing_state)
{
    gate_t* logic = place(definition("gate_bool_and"), {-8, 0, 0});
    gate_t* transponder = place(definition("transponder"), {8, 0, 0});
    gate_t* distance = place(definition("distance_sensor"));
    ASSERT_TRUE(logic && transponder && distance);
    rig.enter({0.0, 20.0, 0.0});
    tick(*logic, 3);
    tick(*transponder, 3);
    EXPECT_FALSE(logic->keeps_sensing_state());
    EXPECT_FALSE(transponder->keeps_sensing_state());
    EXPECT_FALSE(distance->keeps_sensing_state());
    tick(*distance);
    EXPECT_TRUE(distance->keeps_sensing_state());
}

TEST_F(ranged_sensors, unpowered_or_faulty_distance_sensor_reads_zero)
{
    game_settings_get_game_mode_settings().infinite_batteries = false;
    component_definition& of = definition("distance_sensor");
    gate_t* sensor = place(of);
    rig.enter();
    tick(*sensor);
    EXPECT_EQ(sensor->output_float_1.value, 0.0f);
    EXPECT_FALSE(sensor->input_bool_1_val);

    game_settings_get_game_mode_settings().infinite_batteries = true;
    sensor->damage = 1;
    sensor->intermittent_phase = 100;
    tick(*sensor);
    EXPECT_EQ(sensor->output_float_1.value, 0.0f);
}

TEST_F(ranged_sensors, swivel_turns_the_beam_by_the_composite_input)
{
    component_definition& of = definition("distance_sensor");
    of.flags |= gate_t::flag_pivot;
    add_test_logic_node(of, logic_node_mode_input, logic_node_type_composite);
    gate_t* sensor = place(of);
    rig.enter({0.0, 20.0, 0.0});
    const mm_vec3_f64 at = math_mat4_f64_translation(rig.body.physics_object->transform);
    // A wall 10 m out along world x: only a beam swung fully toward x reaches it at 45°.
    box({at.x + 11.0, at.y, at.z}, {1.0f, 50.0f, 50.0f});
    tick(*sensor);
    EXPECT_EQ(sensor->output_float_1.value, 500.0f);

    sensor->input_composite.edit_value().values[0] = 3.0f;
    tick(*sensor);
    EXPECT_EQ(sensor->pivot.x, 1.0f);
    EXPECT_NEAR(sensor->output_float_1.value, 10.0f * std::sqrt(2.0f), 1e-2f);
}

TEST_F(ranged_sensors, light_point_sensor_finds_the_nearest_to_its_axis_in_sight)
{
    component_definition& of = definition("laser_point_sensor");
    gate_t* sensor = place(of);
    rig.enter({0.0, 20.0, 0.0});
    const mm_vec3_f64 eye = {0.0, 20.5, 0.0};
    mm_queue<vehicle_world_laser_point>& points = rig.world.sources.laser_points;
    auto publish = [&](const mm_vec3_f64& offset, int32_t channel, bool infrared = false) {
        vehicle_world_laser_point& p = *points.emplace_back();
        p.position = {eye.x + offset.x, eye.y + offset.y, eye.z + offset.z};
        p.channel = channel;
        p.infrared = infrared;
    };
    auto sense = [&] {
        sensor->post_update(rig.post_args);
        return sensor->output_composite.value();
    };

    // 30° toward the block's x axis, on the sensor's channel 0.
    publish({50.0, 86.60254, 0.0}, 0);
    c_vehicle_logic_data_composite seen = sense();
    EXPECT_EQ(seen.bools & 1u, 1u);
    EXPECT_NEAR(seen.values[0], 0.5f / 0.87758255f, 1e-4f);
    EXPECT_NEAR(seen.values[1], 0.0f, 1e-4f);

    // Other channels, the other light and points 70° off the axis are ignored; a point
    // nearer the axis wins.
    points.clear();
    const float off = 70.0f * 3.14159265f / 180.0f;
    publish({100.0 * std::sin(off), 100.0 * std::cos(off), 0.0}, 0);
    publish({0.0, 100.0, 0.0}, 1);
    publish({0.0, 100.0, 0.0}, 0, true);
    EXPECT_EQ(sense().bools & 1u, 0u);
    publish({0.0, 100.0, 10.0}, 0);
    publish({0.0, 100.0, -1.0}, 0);
    seen = sense();
    EXPECT_EQ(seen.bools & 1u, 1u);
    EXPECT_NEAR(seen.values[1], -0.01f / 0.87758255f, 1e-4f);

    // F1 picks the channel, rounded.
    sensor->input_float_1.value = 2.6f;
    EXPECT_EQ(sense().bools & 1u, 0u);
    sensor->input_float_1.value = 1.4f;
    EXPECT_EQ(sense().bools & 1u, 1u);
    sensor->input_float_1.value = 0.0f;

    // Behind a wall.
    points.clear();
    publish({0.0, 100.0, 0.0}, 0);
    box({eye.x, eye.y + 50.0, eye.z}, {5.0f, 0.5f, 5.0f});
    seen = sense();
    EXPECT_EQ(seen.bools & 1u, 0u);
    EXPECT_EQ(seen.values[0], 0.0f);
}

TEST_F(ranged_sensors, light_point_sensor_range_follows_its_power)
{
    game_settings_get_game_mode_settings().infinite_batteries = false;
    component_definition& of = definition("laser_point_sensor");
    gate_t* sensor = place(of);
    rig.enter({0.0, 20.0, 0.0});
    electric_network network;
    network.active_pool = &network.pool;
    sensor->input_electric.island = &network;
    sensor->input_electric.island_charge = 1.0f;

    struct range_case
    {
        double distance;
        bool seen;
    };
    // Half the demand gives half of the 2000 m.
    for (const range_case& c : {range_case{999.0, true}, range_case{1001.0, false}})
    {
        rig.world.sources.laser_points.clear();
        vehicle_world_laser_point& p = *rig.world.sources.laser_points.emplace_back();
        p.position = {0.0, 20.5 + c.distance, 0.0};
        network.pool.weighted_charge = 0.00005f;
        sensor->post_update(rig.post_args);
        EXPECT_EQ((sensor->output_composite.value().bools & 1u) != 0, c.seen) << c.distance;
    }
}

class radar_sensors : public ranged_sensors
{
protected:
    gate_t* radar(uint32_t subtype, float range = 2000.0f)
    {
        component_definition& of = definition("radar_sensor");
        of.logic_gate_subtype = subtype;
        of.radar_range = range;
        gate_t* made = place(of, {int32_t(4 * placed++), 0, 0});
        return made;
    }

    // Kind-1 owner records of other vehicles, kept for the test's life.
    void* vehicle_owner(uint32_t id)
    {
        owners.push_back(std::make_unique<physics_user_record>());
        owners.back()->kind = physics_owner_vehicle;
        owners.back()->id = id;
        return owners.back().get();
    }

    std::vector<std::unique_ptr<physics_user_record>> owners;
    uint32_t placed = 0;
};

TEST_F(radar_sensors, field_of_view_range_and_medium)
{
    gate_t* plain = radar(0);
    gate_t* wide = radar(2);
    gate_t* far = radar(0, 20000.0f);
    gate_t* sonar = radar(1, 20000.0f);
    ASSERT_TRUE(plain && wide && far && sonar);
    rig.enter({0.0, 20.0, 0.0});
    // The block's first number input is its field of view.
    ASSERT_NE(plain->input_float_1.node, nullptr);
    EXPECT_EQ(text_of(plain->input_float_1.node->label), "Field of View");

    struct fov_case
    {
        float f1;
        float plain;
        float wide;
    };
    for (const fov_case& c : {fov_case{0.5f, 0.125f, 0.25f}, fov_case{0.0f, 0.01f, 0.01f},
                              fov_case{NAN, 0.01f, 0.01f}, fov_case{0.05f, 0.05f, 0.05f}})
    {
        plain->input_float_1.value = c.f1;
        wide->input_float_1.value = c.f1;
        tick(*plain);
        tick(*wide);
        EXPECT_EQ(plain->input_float_1_val, c.plain) << c.f1;
        EXPECT_EQ(wide->input_float_1_val, c.wide) << c.f1;
    }

    // A contact strong enough to be seen anywhere on the boresight (world +z) out to
    // 20 km: the range ends it.
    struct range_case
    {
        float fov_setting;
        double distance;
        bool seen;
    };
    const range_case ranges[] = {
        {0.1f, 15400.0, true}, {0.1f, 15600.0, false}, {0.0f, 19900.0, true}, {NAN, 19900.0, true}};
    const mm_vec3_f64 origin = world_of(*far);
    for (const range_case& c : ranges)
    {
        far->radar_fov = c.fov_setting;
        mm_physics_scene_object_box* target =
            box({origin.x, origin.y, origin.z + c.distance}, {1.0f, 1.0f, 1.0f}, 10000.0f);
        tick(*far);
        EXPECT_EQ(far->output_bool.value, c.seen) << c.fov_setting << " " << c.distance;
        if (c.seen)
        {
            EXPECT_NEAR(far->output_float_1.value, c.distance, 0.1);
        }
        rig.scene.destroy_box(target);
        rig.scene.apply_queued_events();
    }

    // 0.1 m above the water neither the surface radar nor the sonar works.
    mm_physics_scene_object_box* ahead = box({origin.x, origin.y, origin.z + 100.0}, {1.0f, 1.0f, 1.0f}, 10000.0f);
    tick(*far);
    EXPECT_TRUE(far->output_bool.value);
    rig.world.ocean.sea_height = 19.9;
    tick(*far);
    tick(*sonar);
    EXPECT_FALSE(far->output_bool.value);
    EXPECT_FALSE(sonar->output_bool.value);
    EXPECT_EQ(far->output_float_1.value, 0.0f);
    rig.scene.destroy_box(ahead);
    rig.scene.apply_queued_events();

    // 30 m down the sonar sees a contact that reaches below -1 m; the surface radar does not.
    rig.world.ocean.sea_height = 0.0;
    move_to({0.0, -30.0, 0.0});
    box({origin.x, -30.0, origin.z + 100.0}, {1.0f, 1.0f, 1.0f}, 10000.0f);
    tick(*sonar);
    tick(*far);
    EXPECT_TRUE(sonar->output_bool.value);
    EXPECT_FALSE(far->output_bool.value);
}

TEST_F(radar_sensors, reports_the_strongest_visible_contact_and_tells_the_seen_vehicle)
{
    gate_t* plain = radar(0);
    gate_t* wide = radar(2);
    ASSERT_TRUE(plain && wide);
    rig.enter({0.0, 20.0, 0.0});
    plain->input_float_1.value = 0.125f;
    wide->input_float_1.value = 0.125f;
    const mm_vec3_f64 o = world_of(*plain);
    // Signal 3 straight ahead at 100 m; signal 5 at 200 m off to the side.
    box({o.x, o.y, o.z + 100.0}, {1.0f, 1.0f, 1.0f}, 300.0f, vehicle_owner(31));
    box({o.x + 30.0, o.y, o.z + 200.0}, {1.0f, 1.0f, 1.0f}, 1000.0f, vehicle_owner(51));

    c_server_to_client_event_list host_list;
    c_server_to_client_event_list client_list;
    sink.peers.push_back({&host_list, 0, true});
    sink.peers.push_back({&client_list, 0, false});
    for (bool host : {true, false})
    {
        host_flag as(host);
        host_list.events.clear();
        client_list.events.clear();
        tick(*plain);
        EXPECT_TRUE(plain->output_bool.value);
        EXPECT_NEAR(plain->output_float_1.value, std::sqrt(30.0 * 30.0 + 200.0 * 200.0), 1e-2);
        EXPECT_NEAR(plain->output_float_2.value, 1000.0f / std::sqrt(30.0f * 30.0f + 200.0f * 200.0f), 1e-4f);
        EXPECT_NEAR(plain->output_float_3.value, 0.0f, 1e-4f);
        // One ping per player, the host's own included.
        for (c_server_to_client_event_list* list : {&host_list, &client_list})
        {
            ASSERT_EQ(list->events.size(), 1u);
            auto* ping = dynamic_cast<c_server_to_client_event_activate_radar_detector*>(list->events.get(0));
            ASSERT_NE(ping, nullptr);
            EXPECT_EQ(ping->vehicle_id, 51u);
        }
    }

    // Subtype 2 looks from 1.5 m higher and gives the bearing too.
    tick(*wide);
    const mm_vec3_f64 w = world_of(*wide);
    const mm_vec3_f64 to{o.x + 30.0 - w.x, o.y - w.y - 1.5, o.z + 200.0 - w.z};
    const double reach = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    EXPECT_NEAR(wide->output_float_1.value, reach, 1e-2);
    EXPECT_NEAR(wide->output_float_3.value, std::asin(to.y / reach) / 6.2831853, 1e-4);
    EXPECT_NEAR(wide->output_float_4.value, std::asin(to.x / reach) / 6.2831853, 1e-4);
    EXPECT_EQ(plain->output_float_4.value, 0.0f);

    // A wall in front of the stronger one leaves the weaker.
    box({o.x + 15.0, o.y, o.z + 100.0}, {1.0f, 5.0f, 0.5f});
    tick(*plain);
    EXPECT_NEAR(plain->output_float_1.value, 100.0f, 1e-2f);
    EXPECT_NEAR(plain->output_float_2.value, 3.0f, 1e-4f);

    // Unpowered: nothing.
    game_settings_get_game_mode_settings().infinite_batteries = false;
    tick(*plain);
    EXPECT_FALSE(plain->output_bool.value);
    EXPECT_EQ(plain->output_float_1.value, 0.0f);
}

TEST_F(radar_sensors, composite_radar_lists_up_to_eight_contacts)
{
    gate_t* many = radar(3);
    ASSERT_NE(many, nullptr);
    rig.enter({0.0, 20.0, 0.0});
    many->input_float_1.value = 0.125f;
    const mm_vec3_f64 o = world_of(*many);
    // Ten contacts across the beam, the strongest at +15 m and the weakest at -27 m; and a
    // reflector record stronger than all.
    for (int i = 0; i < 10; ++i)
        box({o.x - 27.0 + 6.0 * i, o.y, o.z + 100.0}, {1.0f, 1.0f, 1.0f}, 100.0f + float(i));
    vehicle_world_radar_reflector& reflector = *rig.world.sources.radar_reflectors.emplace_back();
    reflector.position = {o.x, o.y + 20.0, o.z + 80.0};
    reflector.size = 1000.0f;
    // Far stronger ones 45° to the side (the beam is ±22.5° wide) and 60° up (it is ±45° high).
    box({o.x + 100.0, o.y, o.z + 100.0}, {1.0f, 1.0f, 1.0f}, 1e6f);
    box({o.x, o.y + 173.2, o.z + 100.0}, {1.0f, 1.0f, 1.0f}, 1e6f);

    tick(*many);
    const c_vehicle_logic_data_composite& out = many->output_composite.value();
    EXPECT_EQ(out.bools, 0xFFu);
    // The reflector is the strongest; then the boxes from the strongest down.
    EXPECT_NEAR(out.values[0], std::sqrt(80.0 * 80.0 + 20.0 * 20.0), 1e-2);
    EXPECT_GT(out.values[2], 0.0f);
    EXPECT_NEAR(out.values[4 + 1], 107.0f / std::sqrt(15.0f * 15.0f + 100.0f * 100.0f), 1e-4f);
    // The eighth is the box at -9 m: on the left, so its bearing is below 0.
    EXPECT_NEAR(out.values[28], std::sqrt(9.0 * 9.0 + 100.0 * 100.0), 1e-2);
    EXPECT_LT(out.values[31], 0.0f);
    EXPECT_FALSE(many->output_bool.value);
}

TEST_F(ranged_sensors, radar_detector_pulses_for_one_tick)
{
    gate_t* detector = place(definition("radar_detector"));
    rig.enter();
    detector->radar_detector_pulse = true;
    tick(*detector);
    EXPECT_TRUE(detector->output_bool.value);
    tick(*detector);
    EXPECT_FALSE(detector->output_bool.value);
}

TEST_F(ranged_sensors, transponder_and_locator_on_the_host)
{
    host_flag as(true);
    // 100 m apart.
    gate_t* transponder = place(definition("transponder"), {-200, 0, 0});
    gate_t* locator = place(definition("transponder_locator"), {200, 0, 0});
    ASSERT_TRUE(transponder && locator);
    rig.enter();
    c_server_to_client_event_list own;
    c_server_to_client_event_list other;
    sink.peers.push_back({&own, 0, true});
    sink.peers.push_back({&other, 0, false});
    c_vehicle_world_sources& sources = rig.world.sources;

    transponder->input_bool_1.value = true;
    locator->input_bool_1.value = true;
    auto run = [&](uint32_t ticks) {
        uint32_t pulses = 0;
        for (uint32_t i = 0; i < ticks; ++i)
        {
            ++rig.world.clock.ticks;
            tick(*transponder);
            tick(*locator);
            pulses += locator->output_bool.value ? 1 : 0;
        }
        return pulses;
    };
    // A pulse every 10 ticks, each an event 132 to the other player only.
    EXPECT_EQ(run(30), 3u);
    ASSERT_EQ(sources.transponders.size(), 1u);
    EXPECT_TRUE(sources.transponders.get(0).get()->active);
    EXPECT_EQ(own.events.size(), 0u);
    ASSERT_EQ(other.events.size(), 3u);
    auto* event = dynamic_cast<c_server_to_client_event_update_transponder_locator*>(other.events.get(0));
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->vehicle_id, own_vehicle);
    EXPECT_EQ(event->voxel_position.x, 200);

    // Switched off, the entry goes inactive and the handle is let go; while the world still
    // lists it, it counts.
    transponder->input_bool_1.value = false;
    EXPECT_EQ(run(10), 1u);
    EXPECT_EQ(transponder->sensing().transponder_handle.get(), nullptr);
    ASSERT_EQ(sources.transponders.size(), 1u);
    EXPECT_FALSE(sources.transponders.get(0).get()->active);

    // Once the world has dropped it, the locator stays off.
    rig.world.sources.drop_released_transponders();
    EXPECT_TRUE(sources.transponders.empty());
    EXPECT_EQ(run(30), 0u);

    // Switched on again it registers anew.
    transponder->input_bool_1.value = true;
    EXPECT_EQ(run(20), 2u);
    EXPECT_EQ(sources.transponders.size(), 1u);
}

TEST_F(ranged_sensors, locator_on_a_client_shows_the_hosts_pulses)
{
    host_flag as(false);
    gate_t* locator = place(definition("transponder_locator"));
    rig.enter();
    locator->input_bool_1.value = true;
    locator->output_bool_val = true;
    tick(*locator);
    EXPECT_TRUE(locator->output_bool.value);
    tick(*locator);
    EXPECT_FALSE(locator->output_bool.value);
    // Switched off it ignores a pulse.
    locator->input_bool_1.value = false;
    locator->output_bool_val = true;
    tick(*locator);
    EXPECT_FALSE(locator->output_bool.value);
}

TEST_F(ranged_sensors, player_sensor_publishes_its_volume_and_reads_the_count)
{
    component_definition& of = definition("player_sensor");
    gate_t* sensor = place(of, {}, facing_world_z);
    rig.enter({0.0, 20.0, 0.0});
    sensor->sensor_type = 1;
    sensor->sensor_radius = 12.0f;
    tick(*sensor);
    ASSERT_EQ(rig.world.sources.character_sensors.size(), 1u);
    vehicle_world_character_sensor& entry = *rig.world.sources.character_sensors[0].get();
    EXPECT_EQ(entry.detection_mask, 1u);
    EXPECT_EQ(entry.shape, 0u);
    EXPECT_EQ(entry.radius, 12.0f);
    EXPECT_NEAR(entry.facing.z, 1.0, 1e-6);
    EXPECT_FALSE(sensor->output_bool.value);

    // The mask stays as made; the sphere mode; the world's count comes out.
    sensor->sensor_type = 2;
    sensor->sensor_mode = 0;
    entry.detected_count = 3;
    tick(*sensor);
    EXPECT_EQ(rig.world.sources.character_sensors.size(), 1u);
    EXPECT_EQ(entry.detection_mask, 1u);
    EXPECT_EQ(entry.shape, 1u);
    EXPECT_EQ(sensor->output_float_1.value, 3.0f);
    EXPECT_TRUE(sensor->output_bool.value);
}

TEST_F(ranged_sensors, mic_and_speaker_exchange_samples_through_their_entries)
{
    gate_t* mic = place(definition("mic"));
    gate_t* speaker = place(definition("speaker"), {4, 0, 0});
    ASSERT_TRUE(mic && speaker);
    rig.enter({0.0, 20.0, 0.0});

    tick(*mic);
    ASSERT_EQ(rig.world.sources.audio_listeners.size(), 1u);
    vehicle_world_audio_listener& ear = *rig.world.sources.audio_listeners[0].get();
    for (float s : {3.0f, 4.0f, 1.0f, 2.0f})
        ear.samples.push_back(s);
    ear.ring_start = 2;

    struct mic_case
    {
        bool input;
        bool inverted;
        bool enabled;
    };
    for (const mic_case& c : {mic_case{true, false, true}, mic_case{false, false, false},
                              mic_case{false, true, true}, mic_case{true, true, false}})
    {
        mic->input_bool_1.value = c.input;
        mic->is_inverted = c.inverted;
        tick(*mic);
        EXPECT_EQ(ear.enabled, c.enabled);
        EXPECT_EQ(mic->output_bool.value, c.enabled);
        if (!c.enabled)
        {
            EXPECT_EQ(mic->output_audio.value().count, 0u);
            continue;
        }
        ASSERT_EQ(mic->output_audio.value().count, 4u);
        EXPECT_EQ(mic->output_audio.value().samples[0], 1.0f);
        EXPECT_EQ(mic->output_audio.value().samples[3], 4.0f);
        EXPECT_EQ(mic->output_audio.value().level, 1.0f);
    }

    speaker->input_audio.edit_value().resize(2);
    speaker->input_audio.edit_value().samples[0] = 0.5f;
    speaker->input_audio.edit_value().samples[1] = -0.5f;
    speaker->input_audio.edit_value().level = 0.7f;
    tick(*speaker);
    ASSERT_EQ(rig.world.sources.audio_sources.size(), 1u);
    vehicle_world_audio_source& mouth = *rig.world.sources.audio_sources[0].get();
    EXPECT_EQ(mouth.samples.size(), 2u);
    EXPECT_EQ(mouth.level, 0.7f);
    EXPECT_EQ(mouth.range, speaker->definition->radar_range);
    EXPECT_FALSE(speaker->output_bool.value);
    mouth.heard = true;
    // Unpowered it publishes nothing, yet still reports being heard.
    game_settings_get_game_mode_settings().infinite_batteries = false;
    tick(*speaker);
    tick(*mic);
    EXPECT_TRUE(mouth.samples.empty());
    EXPECT_TRUE(speaker->output_bool.value);
    EXPECT_EQ(mic->output_audio.value().count, 0u);
}

TEST_F(ranged_sensors, sonar_jammer_jams_while_on_and_whole)
{
    game_settings_get_game_mode_settings().infinite_batteries = false;
    gate_t* jammer = place(definition("sonar_jammer"));
    rig.enter();
    // No charge needed.
    jammer->input_bool_1.value = true;
    tick(*jammer);
    EXPECT_TRUE(jammer->jammer_active);
    jammer->damage = 2;
    tick(*jammer);
    EXPECT_FALSE(jammer->jammer_active);
    jammer->damage = 0;
    jammer->input_bool_1.value = false;
    tick(*jammer);
    EXPECT_FALSE(jammer->jammer_active);
}

} // namespace
