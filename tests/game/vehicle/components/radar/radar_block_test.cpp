#include "engine/foundation/math/mm_random.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_vehicle_component.h"
#include "game/vehicle/components/radar/c_scene_vehicle_component_radar.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"

#include "support/component_records.h"
#include "support/document_text.h"
#include "support/sensor_scene_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{

using radar_t = c_scene_vehicle_component_radar;

constexpr double pi = 3.141592653589793;

// Radars of the generated definitions on a body 20 m over the sea, as vehicle 7.
class radar_block : public sensor_scene_test
{
protected:
    // The radar of that definition, standing still (static sweep) at `at`.
    radar_t* radar(const std::string& name = "radar", const mm_vec3_f64& at = {0.0, 20.0, 0.0})
    {
        radar_t* made = rig.add<radar_t>(definition(name), {});
        rig.enter(at);
        made->m_sweep_mode = radar_t::sweep_mode_static;
        made->input_on_off.value = true;
        return made;
    }

    mm_vec3_f64 position_of(const radar_t& r) const
    {
        return math_mat4_f64_translation(r.get_block_world(rig.body.physics_object->transform,
                                                           rig.body.center_of_mass));
    }

    // Ticks until the next scan has run.
    void scan(radar_t& r)
    {
        r.m_interval_counter = uint32_t(r.scan_interval - 1);
        r.update(rig.update_args);
        ASSERT_EQ(r.m_interval_counter, 0u);
    }
};

TEST_F(radar_block, field_of_view_trades_range_for_width)
{
    radar_t* r = radar();
    struct
    {
        float fov_x, fov_y, range;
        int32_t interval;
    } rows[] = {{0.02f, 0.02f, 20000.0f, 10},
                {0.01f, 0.01f, 80000.0f, 40},
                // A file without the keys reads 0: the narrowest field, not an infinite range.
                {0.0f, 0.0f, 80000.0f, 40},
                {std::nanf(""), -1.0f, 80000.0f, 40},
                {0.25f, 0.25f, 128.0f, 1}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.range);
        r->m_fov_x = row.fov_x;
        r->m_fov_y = row.fov_y;
        r->bind_logic_nodes();
        EXPECT_FLOAT_EQ(r->effective_range, row.range);
        EXPECT_EQ(r->scan_interval, row.interval);
    }

    // The first scan comes on the 10th active tick after binding.
    r->m_fov_x = r->m_fov_y = 0.02f;
    r->bind_logic_nodes();
    for (uint32_t tick = 1; tick <= 10; ++tick)
    {
        r->update(rig.update_args);
        EXPECT_EQ(r->m_interval_counter, tick == 10 ? 0u : tick);
    }
}

TEST_F(radar_block, sweep_turns_back_one_step_past_its_limit)
{
    radar_t* r = radar();
    r->m_sweep_mode = radar_t::sweep_mode_sweep;
    r->m_sweep_limit.value = 0.25f;
    const float limit = 0.25f * 2.0f * 3.1415927f;
    const float step = 0.05f;
    int turns = 0;
    bool clockwise = r->m_sweeping_clockwise;
    for (int i = 0; i < 200; ++i)
    {
        r->update(rig.update_args);
        if (r->m_sweeping_clockwise != clockwise)
        {
            // Turned at the first angle past the limit.
            EXPECT_GT(std::fabs(r->m_sweep_angle), limit);
            EXPECT_LE(std::fabs(r->m_sweep_angle), limit + step * 1.001f);
            clockwise = r->m_sweeping_clockwise;
            ++turns;
        }
        EXPECT_FLOAT_EQ(r->output_float.value, r->m_sweep_angle / 6.2831855f);
    }
    EXPECT_GE(turns, 3);

    // The other modes turn steadily by "radar_speed" times the speed setting.
    r->m_sweep_speed.value = 0.5f;
    r->m_sweep_angle = 0.0f;
    r->m_sweep_mode = radar_t::sweep_mode_anticlockwise;
    r->update(rig.update_args);
    EXPECT_FLOAT_EQ(r->m_sweep_angle, -0.025f);
}

TEST_F(radar_block, finds_what_is_strong_enough_in_its_beam)
{
    radar_t* r = radar();
    const mm_vec3_f64 o = position_of(*r);
    // Strength 20000 / 10000 × 1000 / 4000 = 0.5.
    box({o.x, o.y, o.z + 4000.0}, 1000.0f, vehicle_owner(51));
    // 2 × 1 / 1000 = 0.002: too weak.
    box({o.x + 10.0, o.y, o.z + 1000.0}, 1.0f, vehicle_owner(52));
    // Strong but outside the pyramid (about 3.6° each side).
    box({o.x + 300.0, o.y, o.z + 3000.0}, 1000.0f, vehicle_owner(53));
    // Never seen: the radar's own vehicle, a seated character, a movable prop.
    box({o.x - 5.0, o.y, o.z + 500.0}, 1000.0f, vehicle_owner(own_vehicle));
    box({o.x + 5.0, o.y, o.z + 600.0}, 1000.0f, other_owner(physics_owner_character, true));
    box({o.x, o.y + 5.0, o.z + 700.0}, 1000.0f, other_owner(physics_owner_scene_object));
    // A character on foot is seen.
    box({o.x, o.y - 5.0, o.z + 800.0}, 100.0f, other_owner(physics_owner_character, false));

    scan(*r);
    ASSERT_EQ(r->targets.size(), 2u);
    const radar_target& character = r->targets.get(1);
    EXPECT_NEAR(character.strength, 2.0f * 100.0f / float(std::sqrt(800.0 * 800.0 + 25.0)), 1e-5f);
    const radar_target& far = r->targets.get(0);
    EXPECT_FLOAT_EQ(far.strength, 0.5f);
    EXPECT_NEAR(far.distance, 4000.0f, 1e-3f);
    EXPECT_NEAR(far.azimuth, 0.0f, 1e-6f);
    EXPECT_NEAR(far.elevation, 0.0f, 1e-6f);
    EXPECT_EQ(r->target_positions.size(), 2u);
    // Every examined object left its box; channel j + 1 is on for target j only.
    EXPECT_EQ(r->target_bounds.size(), 2u);
    EXPECT_EQ(r->output_targets.value().bools, 3u);
    EXPECT_NEAR(r->output_targets.value().values[0], 4000.0f, 4000.0f * 0.011f);

    // Damaged: nothing, though the input is on; the number output keeps the angle.
    r->m_sweep_angle = 1.0f;
    r->damage = 1;
    r->update(rig.update_args);
    EXPECT_EQ(r->targets.size(), 0u);
    EXPECT_EQ(r->output_targets.value().bools, 0u);
    EXPECT_FLOAT_EQ(r->output_float.value, 1.0f / 6.2831855f);
}

TEST_F(radar_block, outputs_carry_the_noise_of_the_shared_generator)
{
    radar_t* r = radar();
    const mm_vec3_f64 o = position_of(*r);
    box({o.x, o.y, o.z + 4000.0}, 1000.0f, vehicle_owner(51));
    scan(*r);
    ASSERT_EQ(r->targets.size(), 1u);
    const radar_target target = r->targets.get(0);

    mm_srand(1234);
    float draws[3];
    for (float& d : draws)
        d = float(mm_rand() & 0x7FFF) / 32767.0f;
    mm_srand(1234);
    r->update(rig.update_args);
    const float* numbers = r->output_targets.value().values;
    EXPECT_EQ(numbers[0], target.distance * (0.99f + 0.01999998f * draws[0]));
    EXPECT_EQ(numbers[1], target.azimuth + (0.002f * draws[1] - 0.001f));
    EXPECT_EQ(numbers[2], target.elevation + (0.002f * draws[2] - 0.001f));
    // The age counts the ticks the target was reported before.
    EXPECT_EQ(numbers[3], 1.0f);
    EXPECT_EQ(r->targets.get(0).age, 2.0f);
}

TEST_F(radar_block, equal_strengths_keep_list_order_and_eight_targets_end_the_walk)
{
    radar_t* r = radar();
    const mm_vec3_f64 o = position_of(*r);
    // Two of the same strength (distance 4000), the second made first on the right.
    const double z = std::sqrt(4000.0 * 4000.0 - 100.0 * 100.0);
    box({o.x + 100.0, o.y, o.z + z}, 1000.0f, vehicle_owner(61));
    box({o.x - 100.0, o.y, o.z + z}, 1000.0f, vehicle_owner(62));
    scan(*r);
    ASSERT_EQ(r->targets.size(), 2u);
    EXPECT_GT(r->targets.get(0).azimuth, 0.0f);
    EXPECT_LT(r->targets.get(1).azimuth, 0.0f);

    // Ten more, stronger and nearer, the strongest of them lost in the sea clutter (its top
    // below 1 m): nine boxes examined, then the eighth target ends the walk.
    box({o.x, 0.5, o.z + 400.0}, 100000.0f, vehicle_owner(70), {0.2f, 0.2f, 0.2f});
    // Each in its own direction, so no ray to one passes another.
    for (int i = 0; i < 10; ++i)
    {
        const double distance = 200.0 + 100.0 * i;
        const double angle = (i - 4.5) * 0.01;
        box({o.x + distance * std::sin(angle), o.y, o.z + distance * std::cos(angle)}, 1000.0f,
            vehicle_owner(71 + uint32_t(i)), {0.5f, 0.5f, 0.5f});
    }
    scan(*r);
    EXPECT_EQ(r->targets.size(), 8u);
    EXPECT_EQ(r->target_bounds.size(), 9u);
    EXPECT_EQ(r->output_targets.value().bools, 0xFFu);
    for (uint32_t j = 1; j < 8; ++j)
        EXPECT_GT(r->targets.get(j).distance, r->targets.get(j - 1).distance);
}

TEST_F(radar_block, a_seen_vehicle_hears_of_it_once_per_peer_per_scan)
{
    radar_t* r = radar();
    const mm_vec3_f64 o = position_of(*r);
    box({o.x, o.y, o.z + 4000.0}, 1000.0f, vehicle_owner(51));
    // A registry point: strength without an object, and no event.
    rig.world.sources.radar_point_sources.push_back({{o.x + 20.0, o.y, o.z + 3000.0}, 1.0f});
    c_server_to_client_event_list first;
    c_server_to_client_event_list second;
    sink.peers.push_back({&first, 0, true});
    sink.peers.push_back({&second, 0, false});
    scan(*r);
    EXPECT_EQ(r->targets.size(), 2u);
    EXPECT_EQ(r->targets.get(0).owner, nullptr);
    for (c_server_to_client_event_list* list : {&first, &second})
    {
        ASSERT_EQ(list->events.size(), 1u);
        auto* event = dynamic_cast<c_server_to_client_event_activate_radar_detector*>(list->events.get(0));
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->vehicle_id, 51u);
    }
    // Ticks between scans repeat the targets and send nothing.
    r->update(rig.update_args);
    EXPECT_EQ(first.events.size(), 1u);
    EXPECT_EQ(r->targets.size(), 2u);
}

TEST_F(radar_block, blind_from_five_centimetres_under_the_surface)
{
    radar_t* r = radar();
    const mm_vec3_f64 o = position_of(*r);
    box({o.x, 20.0, o.z + 4000.0}, 1000.0f, vehicle_owner(51));
    struct
    {
        double height;
        uint32_t found;
    } rows[] = {{-0.04, 1u}, {-0.05, 0u}, {-1.0, 0u}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.height);
        move_body(position_of(*r), {o.x, row.height, o.z});
        scan(*r);
        EXPECT_EQ(r->targets.size(), row.found);
    }
}

TEST_F(radar_block, beacon_locator_finds_beacons_within_sixty_degrees)
{
    radar_t* r = radar("radar_advanced_awacs");
    ASSERT_EQ(r->get_radar_kind(), radar_t::kind_beacon_locator);
    const mm_vec3_f64 o = position_of(*r);
    // Its forward axis is the block's +y; the beacons sit 100 m off at 59° and 61°.
    const auto at_angle = [&](double degrees) {
        const double a = degrees * pi / 180.0;
        return mm_vec3_f64{o.x + 100.0 * std::sin(a), o.y + 100.0 * std::cos(a), o.z};
    };
    r->input_float.value = 2.4f;
    auto& beacons = rig.world.sources.beacon_sources;
    beacons.push_back({at_angle(61.0), 2, 0});
    beacons.push_back({at_angle(59.0), 2, 0});
    // Wrong channel, wrong class.
    beacons.push_back({at_angle(10.0), 3, 0});
    beacons.push_back({at_angle(20.0), 2, 1});

    // The update leaves kind 2 alone: it ticks after the others.
    r->m_interval_counter = uint32_t(r->scan_interval - 1);
    r->update(rig.update_args);
    EXPECT_EQ(r->m_interval_counter, uint32_t(r->scan_interval - 1));
    EXPECT_EQ(r->targets.size(), 0u);

    r->post_update(rig.post_args);
    ASSERT_EQ(r->targets.size(), 1u);
    EXPECT_NEAR(r->targets.get(0).strength, std::cos(59.0 * pi / 180.0), 1e-5);
    EXPECT_NEAR(r->targets.get(0).azimuth, 59.0f / 360.0f, 1e-5f);

    // Without a network the pass has no power for its reach.
    game_settings_get_game_mode_settings().infinite_batteries = false;
    r->input_electric.island_charge = 1.0f;
    r->m_interval_counter = uint32_t(r->scan_interval - 1);
    r->post_update(rig.post_args);
    EXPECT_EQ(r->targets.size(), 0u);
}

TEST_F(radar_block, the_antenna_is_drawn_turned_by_the_sweep)
{
    struct
    {
        const char* name;
        int axis;
        mm_vec3_f64 expected;
    } rows[] = {{"radar", 2, {std::sin(0.5), 0.0, std::cos(0.5)}},
                {"radar_advanced_missile", 1, {std::sin(0.5), std::cos(0.5), 0.0}}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto r = make_component<radar_t>(definition(row.name));
        ASSERT_NE(r, nullptr);
        r->m_sweep_angle = 0.5f;
        r->damage = 3;
        c_mesh_render_list list;
        vehicle_component_draw_args args;
        args.override_colors = true;
        args.override_color = mm_color8{10, 20, 30, 255};
        const mm_mat4_f64 identity;
        r->draw(list, identity, identity, false, args);
        ASSERT_FALSE(list.meshes.empty());
        const mesh_draw_record& record = list.meshes.get(0);
        const double* axis = record.world.m + row.axis * 4;
        EXPECT_NEAR(axis[0], row.expected.x, 1e-6);
        EXPECT_NEAR(axis[1], row.expected.y, 1e-6);
        EXPECT_NEAR(axis[2], row.expected.z, 1e-6);
        for (uint32_t colour : record.colors)
            EXPECT_EQ(colour, math_color8_to_u32(args.override_color));
    }
}

TEST_F(radar_block, keys_hold_the_sweep_mode_twice_and_round_trip)
{
    radar_t* r = radar();
    r->m_fov_x = 0.05f;
    r->m_fov_y = 0.03f;
    r->m_pitch_angle = 0.1f;
    r->m_sweep_limit = c_editable_float::construct_from_text(mm_string("0.3"));
    r->m_sweep_speed = c_editable_float::construct_from_text(mm_string("0.5"));
    r->m_range_factor = 2.0f;
    r->m_sweep_mode = radar_t::sweep_mode_sweep;
    r->is_infrared = true;
    r->m_interval_counter = 4;
    r->m_sweep_angle = 1.25f;
    r->m_sweeping_clockwise = true;

    const std::string xml = component_xml(*r, test_all_flags);
    size_t count = 0;
    for (size_t at = xml.find("m_sweep_mode=\"3\""); at != std::string::npos; at = xml.find("m_sweep_mode=\"3\"", at + 1))
        ++count;
    EXPECT_EQ(count, 2u) << xml;
    const auto make = [&] { return make_component<radar_t>(*definitions.back()); };
    auto copy = make();
    ASSERT_TRUE(read_component_xml(*copy, xml, test_all_flags));
    EXPECT_EQ(copy->m_sweep_mode, radar_t::sweep_mode_sweep);
    EXPECT_EQ(copy->m_sweep_limit.value, 0.3f);
    expect_record_round_trip(*r, make);

    // A design without the field keys reads them as 0, which bind takes as the narrowest.
    auto bare = make();
    bare->m_fov_x = bare->m_fov_y = 0.0f;
    const std::string without = component_xml(*bare, test_design_flags);
    EXPECT_EQ(without.find("m_fov"), std::string::npos) << without;
    bare = make();
    ASSERT_TRUE(read_component_xml(*bare, without, test_design_flags));
    EXPECT_EQ(bare->m_fov_x, 0.0f);
    bare->bind_logic_nodes();
    EXPECT_FLOAT_EQ(bare->effective_range, 80000.0f);
}

} // namespace
