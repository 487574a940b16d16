#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/electric/c_scene_vehicle_component_electric.h"
#include "game/vehicle/components/torque/c_scene_vehicle_component_torque.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/component_records.h"
#include "support/placed_blocks_vehicle.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using electric = c_scene_vehicle_component_electric;

// Electric blocks of the generated definitions on a spawned vehicle, their networks made
// from the vehicle's electric links and balanced by the vehicle's tick.
class electric_blocks : public placed_blocks_test
{
protected:
    void SetUp() override
    {
        placed_blocks_test::SetUp();
        load_definitions({"battery_small", "motor_small", "generator_small", "electric_curcuit_breaker",
                          "electric_relay", "solar", "electric_diode", "torque_meter"});
    }

    // A battery at the voxel with its fill when spawned.
    electric* battery(const mm_vec3_s32& voxel, float fill)
    {
        electric* made = add<electric>("battery_small", voxel);
        if (made != nullptr)
            made->spawn_charge = fill;
        return made;
    }

    // Charge units held by the storing ports of the network, outside any tick.
    static float held_units(const electric_network& network)
    {
        float units = 0.0f;
        for (const c_vehicle_electric_slot* member : network.members)
            if (member->is_storage)
                units += member->charge * member->capacity;
        return units;
    }
};

TEST_F(electric_blocks, kinds_bind_their_ports_and_stores)
{
    struct
    {
        const char* name;
        int32_t kind;
        bool storing;
        float capacity_a, capacity_b;
    } rows[] = {
        {"motor_small", 0, false, 0.0f, 0.0f},        {"generator_small", 1, true, 0.1f, 0.0f},
        {"battery_small", 2, true, 100.0f, 0.0f},     {"electric_curcuit_breaker", 3, false, 0.0f, 0.0f},
        {"electric_relay", 4, false, 0.0f, 0.0f},     {"solar", 5, true, 0.01f, 0.0f},
        {"electric_diode", 6, true, 0.01f, 0.01f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto made = make_component<electric>(*definition(row.name));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->get_electric_kind(), row.kind);
        EXPECT_EQ(made->electric_a.is_storage, row.storing);
        EXPECT_EQ(made->electric_b.is_storage, row.storing);
        EXPECT_FLOAT_EQ(made->electric_a.capacity, row.capacity_a);
        EXPECT_FLOAT_EQ(made->electric_b.capacity, row.capacity_b);
        EXPECT_NE(made->electric_a.node, nullptr);
        EXPECT_EQ(made->electric_b.node != nullptr, row.kind == 3 || row.kind == 4 || row.kind == 6);
        EXPECT_EQ(made->has_properties(), row.kind == 2 || row.kind == 3);
        EXPECT_EQ(made->accepts_input_at({}), row.kind == 3);
        ASSERT_EQ(made->get_logic_slot_count(), 3u);
        EXPECT_EQ(made->get_logic_slot(0), &made->number_input);
        EXPECT_EQ(made->get_logic_slot(1), &made->switch_input);
        EXPECT_EQ(made->get_logic_slot(2), &made->number_output);
        ASSERT_EQ(made->get_electric_slot_count(), 2u);
        EXPECT_EQ(made->get_electric_slot(0), &made->electric_a);
        EXPECT_EQ(made->get_electric_slot(1), &made->electric_b);
    }
    EXPECT_NE(definition("motor_small")->find_sfx_definition(mm_string("motor")), nullptr);
    EXPECT_NE(definition("electric_curcuit_breaker")->find_sfx_definition(mm_string("breaker")), nullptr);
}

// A battery of 100 units at half: the pool takes 10 units of room and 5 of charge, the port
// keeps 0.45, the output reads the fill before pooling, and the return gives the rest back.
TEST_F(electric_blocks, a_large_battery_lends_ten_units_and_reports_its_fill)
{
    battery({0, 0, 0}, 0.5f);
    add<electric>("motor_small", {1, 0, 0});
    link({0, 0, 0}, {1, 0, 0}, logic_node_type_electric);
    spawn();
    electric* cell = at<electric>({0, 0, 0});
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->electric_a.island, nullptr);
    EXPECT_FLOAT_EQ(cell->electric_a.charge, 0.5f);

    group->balance_networks();
    const electric_network::charge_pool* pool_of_tick = cell->electric_a.island->active_pool;
    ASSERT_NE(pool_of_tick, nullptr);
    EXPECT_FLOAT_EQ(pool_of_tick->weighted_capacity, 10.0f);
    EXPECT_FLOAT_EQ(pool_of_tick->weighted_charge, 5.0f);
    EXPECT_FLOAT_EQ(cell->electric_a.charge, 0.45f);
    group->return_electric_charge();
    EXPECT_FLOAT_EQ(cell->electric_a.charge, 0.5f);

    tick();
    EXPECT_FLOAT_EQ(cell->number_output.value, 0.5f);
    EXPECT_FLOAT_EQ(cell->electric_a.charge, 0.5f);
}

// Two small batteries, full and empty, share one pool: both end the tick at half and say so.
TEST_F(electric_blocks, two_small_batteries_even_out_in_one_tick)
{
    definition("battery_small")->electric_charge_capacity = 10.0f;
    battery({0, 0, 0}, 1.0f);
    battery({1, 0, 0}, 0.0f);
    link({0, 0, 0}, {1, 0, 0}, logic_node_type_electric);
    spawn();
    electric* full = at<electric>({0, 0, 0});
    electric* empty = at<electric>({1, 0, 0});
    ASSERT_NE(full, nullptr);
    ASSERT_NE(empty, nullptr);
    tick();
    EXPECT_FLOAT_EQ(full->electric_a.charge, 0.5f);
    EXPECT_FLOAT_EQ(empty->electric_a.charge, 0.5f);
    // A store of 10 units is pooled whole: it reports the pool's level.
    EXPECT_FLOAT_EQ(full->number_output.value, 0.5f);
    EXPECT_FLOAT_EQ(empty->number_output.value, 0.5f);
}

// A damaged battery empties, offers no room and is handed to the tick's ignition list once.
TEST_F(electric_blocks, a_damaged_battery_empties_and_explodes_once)
{
    game_settings_get_difficulty_settings().vehicle_damage = true;
    battery({0, 0, 0}, 1.0f);
    spawn();
    electric* cell = at<electric>({0, 0, 0});
    ASSERT_NE(cell, nullptr);
    cell->set_damage(2);
    EXPECT_TRUE(cell->pending_explosion);
    tick();
    EXPECT_FALSE(cell->pending_explosion);
    EXPECT_EQ(cell->electric_a.charge, 0.0f);
    EXPECT_EQ(cell->electric_a.capacity, 0.0f);
    EXPECT_EQ(cell->number_output.value, 0.0f);
    cell->set_damage(3);
    EXPECT_FALSE(cell->pending_explosion) << "only the first damage explodes";
}

// A motor gains at most 2 turns per second a tick, scaled by the share of charge it gets,
// then spins down by 0.995; an EMP of 150 halves the share.
TEST_F(electric_blocks, a_motor_accelerates_by_the_charge_it_gets)
{
    battery({0, 0, 0}, 1.0f);
    add<electric>("motor_small", {1, 0, 0});
    // A meter's shaft end facing the motor's: a shaft of two ports. The meter's two cells
    // run from (3, 0, 0) back to the motor.
    add_facing_x<c_scene_vehicle_component_torque>("torque_meter", {3, 0, 0});
    link({0, 0, 0}, {1, 0, 0}, logic_node_type_electric);
    spawn();
    electric* motor = at<electric>({1, 0, 0});
    ASSERT_NE(motor, nullptr);
    ASSERT_NE(motor->torque_port.island, nullptr);
    // A shaft of its own: the shaft's speed decides after each balance.
    motor->number_input.value = 1.0f;
    tick();
    EXPECT_FLOAT_EQ(motor->throttle, 1.0f);
    EXPECT_FLOAT_EQ(motor->torque_port.demand, 2.0f * 0.995f);

    // Full throttle backwards from the same state: the step points the other way.
    motor->rotations_per_second = 0.0f;
    motor->number_input.value = -0.5f;
    motor->torque_port.island->speed = 0.0f;
    motor->electric_a.emp = 150;
    tick();
    // The pulse runs down one tick before the draw; half within that tick's share.
    EXPECT_NEAR(motor->torque_port.demand, -1.0f * 0.5f * 0.995f, 0.005f);
}

// k = min(0.25, |r| ÷ 560): a quarter of the speed from 560 turns per second up, a tenth at
// 56; the charge made is magnitude × max force × 0.1 × |r| × k, shown per second.
TEST_F(electric_blocks, a_generator_brakes_its_shaft_and_makes_charge_by_its_speed)
{
    auto generator = make_component<electric>(*definition("generator_small"));
    ASSERT_NE(generator, nullptr);
    const component_definition& d = *generator->definition;
    struct
    {
        float speed, braking;
    } rows[] = {{560.0f, 0.25f}, {-1120.0f, 0.25f}, {56.0f, 0.1f}, {0.0f, 0.0f}};
    vehicle_component_update_args none;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.speed);
        generator->rotations_per_second = row.speed;
        generator->update(none);
        EXPECT_FLOAT_EQ(generator->rotations_per_second, (1.0f - row.braking) * row.speed);
        const float made = d.electric_magnitude * d.force_emitter_max_force * 0.1f * std::fabs(row.speed) * row.braking;
        EXPECT_FLOAT_EQ(generator->number_output.value, made * 60.0f);
    }
    generator->set_damage(2);
    generator->rotations_per_second = 560.0f;
    generator->update(none);
    EXPECT_FLOAT_EQ(generator->rotations_per_second, 420.0f) << "a damaged generator still brakes";
    EXPECT_EQ(generator->number_output.value, 0.0f);
}

// What a turning generator makes reaches its network's stores.
TEST_F(electric_blocks, a_turning_generator_charges_its_network)
{
    battery({0, 0, 0}, 0.0f);
    add<electric>("generator_small", {1, 0, 0});
    add_facing_x<c_scene_vehicle_component_torque>("torque_meter", {3, 0, 0});
    link({0, 0, 0}, {1, 0, 0}, logic_node_type_electric);
    spawn();
    electric* generator = at<electric>({1, 0, 0});
    electric* cell = at<electric>({0, 0, 0});
    ASSERT_NE(generator, nullptr);
    ASSERT_NE(generator->torque_port.island, nullptr);
    for (int i = 0; i < 5; ++i)
    {
        generator->torque_port.island->speed = 100.0f;
        tick();
    }
    EXPECT_GT(cell->electric_a.charge, 0.0f);
    EXPECT_GT(generator->number_output.value, 0.0f);
}

// The breaker flips once per press and joins its two networks into one pool while closed;
// an EMP opens it and never closes it.
TEST_F(electric_blocks, a_breaker_flips_once_per_press_and_pools_its_sides_while_closed)
{
    definition("battery_small")->electric_charge_capacity = 10.0f;
    battery({0, 0, 0}, 1.0f);
    add<electric>("electric_curcuit_breaker", {1, 0, 0});
    battery({2, 0, 0}, 0.0f);
    link({0, 0, 0}, {1, 0, 0}, logic_node_type_electric);
    link({1, 0, -1}, {2, 0, 0}, logic_node_type_electric);
    spawn();
    electric* breaker = at<electric>({1, 0, 0});
    electric* full = at<electric>({0, 0, 0});
    electric* empty = at<electric>({2, 0, 0});
    ASSERT_NE(breaker, nullptr);
    ASSERT_NE(breaker->electric_a.island, nullptr);
    ASSERT_NE(breaker->electric_b.island, nullptr);
    ASSERT_NE(breaker->electric_a.island, breaker->electric_b.island);
    ASSERT_NE(breaker->sound.get().definition, nullptr);

    tick();
    EXPECT_FALSE(breaker->get_switch_state());
    EXPECT_FLOAT_EQ(full->electric_a.charge, 1.0f) << "open, the sides stay apart";

    breaker->set_input_value(true, {});
    tick();
    EXPECT_TRUE(breaker->get_switch_state());
    EXPECT_NE(breaker->sound.get().state, looped_state_idle);
    EXPECT_EQ(breaker->electric_a.partner, &breaker->electric_b);
    EXPECT_EQ(breaker->electric_b.partner, &breaker->electric_a);
    tick(3);
    EXPECT_TRUE(breaker->get_switch_state()) << "a held press flips once";
    EXPECT_FLOAT_EQ(full->electric_a.charge, 0.5f);
    EXPECT_FLOAT_EQ(empty->electric_a.charge, 0.5f);

    breaker->set_input_value(false, {});
    tick();
    breaker->set_input_value(true, {});
    tick();
    EXPECT_FALSE(breaker->get_switch_state());
    EXPECT_EQ(breaker->electric_a.partner, nullptr);

    breaker->add_emp(10);
    EXPECT_FALSE(breaker->get_switch_state()) << "a pulse never closes it";
    breaker->set_input_value(false, {});
    tick();
    breaker->set_input_value(true, {});
    tick();
    ASSERT_TRUE(breaker->get_switch_state());
    breaker->add_emp(10);
    EXPECT_FALSE(breaker->get_switch_state());
    breaker->add_emp(0);
    EXPECT_FALSE(breaker->get_switch_state());

    breaker->default_state = true;
    breaker->apply_initial_state();
    EXPECT_TRUE(breaker->get_switch_state());
}

TEST_F(electric_blocks, a_relay_joins_its_sides_while_its_input_is_on)
{
    auto relay = make_component<electric>(*definition("electric_relay"));
    ASSERT_NE(relay, nullptr);
    relay->switch_input.value = true;
    vehicle_component_update_args none;
    relay->update(none);
    EXPECT_EQ(relay->electric_a.partner, &relay->electric_b);
    relay->switch_input.value = false;
    relay->update(none);
    EXPECT_EQ(relay->electric_a.partner, nullptr);
    relay->switch_input.value = true;
    relay->set_damage(2);
    relay->update(none);
    EXPECT_EQ(relay->electric_a.partner, nullptr) << "a damaged relay stops acting";
}

// A panel's output by the time of day, its facing and the weather: nothing at six and
// eighteen, sin 2 of full output facing up at noon in clear weather.
TEST_F(electric_blocks, a_solar_panel_makes_charge_by_day_facing_and_weather)
{
    add<electric>("solar", {0, 0, 0});
    // A network of its own, with a consumer that draws nothing.
    add<electric>("motor_small", {1, 0, 0});
    link({0, 0, 0}, {1, 0, 0}, logic_node_type_electric);
    spawn();
    electric* panel = at<electric>({0, 0, 0});
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->electric_a.island, nullptr) << "a store of its own";
    const uint32_t day = world.clock.ticks_per_day;
    struct
    {
        double day_fraction;
        float rain, fog;
        float expected;
    } rows[] = {
        {0.25, 0.0f, 0.0f, 0.0f},
        {0.75, 0.0f, 0.0f, 0.0f},
        {0.5, 0.0f, 0.0f, float(std::sin(2.0)) * 0.0001f},
        {0.5, 0.5f, 0.0f, float(std::sin(2.0)) * 0.0001f * 0.5f},
        {0.5, 0.5f, 0.5f, float(std::sin(2.0)) * 0.0001f * 0.25f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.day_fraction);
        world.clock.ticks = uint32_t(row.day_fraction * day);
        world.weather.sample.rain = row.rain;
        world.weather.sample.fog = row.fog;
        panel->electric_a.charge = 0.0f;
        tick();
        // The panel's own store of 0.01 holds what it made.
        EXPECT_NEAR(panel->electric_a.charge * panel->electric_a.capacity, row.expected, 2e-7f);
    }
}

// A transfer moves 0.01 a tick from A's network into B's, and stops with B full or A empty.
TEST_F(electric_blocks, a_charge_transfer_moves_one_way_until_full_or_empty)
{
    battery({0, 0, 0}, 1.0f);
    add<electric>("electric_diode", {1, 0, 0});
    battery({2, 0, 0}, 0.0f);
    link({0, 0, 0}, {1, 0, 0}, logic_node_type_electric);
    link({1, 0, -1}, {2, 0, 0}, logic_node_type_electric);
    spawn();
    electric* transfer = at<electric>({1, 0, 0});
    electric* source_cell = at<electric>({0, 0, 0});
    electric* target_cell = at<electric>({2, 0, 0});
    ASSERT_NE(transfer, nullptr);
    const electric_network& a = *transfer->electric_a.island;
    const electric_network& b = *transfer->electric_b.island;
    ASSERT_NE(&a, &b);

    const float a_before = held_units(a);
    const float b_before = held_units(b);
    tick();
    EXPECT_NEAR(held_units(b) - b_before, 0.01f, 1e-4f);
    EXPECT_NEAR(a_before - held_units(a), 0.01f, 1e-4f);

    // B full: nothing more moves.
    target_cell->electric_a.charge = 1.0f;
    transfer->electric_b.charge = 1.0f;
    tick();
    const float b_full = held_units(b);
    const float a_now = held_units(a);
    tick();
    EXPECT_FLOAT_EQ(held_units(b), b_full);
    EXPECT_FLOAT_EQ(held_units(a), a_now);

    // A empty: nothing moves either.
    target_cell->electric_a.charge = 0.0f;
    transfer->electric_b.charge = 0.0f;
    source_cell->electric_a.charge = 0.0f;
    transfer->electric_a.charge = 0.0f;
    tick();
    EXPECT_FLOAT_EQ(held_units(b), 0.0f);
}

// Motors and generators publish a field of |max force × speed ÷ 10| at the block.
TEST_F(electric_blocks, turning_motors_publish_their_field)
{
    add<electric>("motor_small", {0, 0, 0});
    add<electric>("battery_small", {1, 0, 0});
    spawn();
    electric* motor = at<electric>({0, 0, 0});
    ASSERT_NE(motor, nullptr);
    motor->rotations_per_second = -5.0f;
    world.sources.field_sources.clear();
    motor->pre_update(scene, body->physics_object, body->center_of_mass, 1.0f, &world.sources);
    ASSERT_EQ(world.sources.field_sources.size(), 1u);
    EXPECT_FLOAT_EQ(world.sources.field_sources.get(0).value,
                    std::fabs(motor->definition->force_emitter_max_force * -5.0f / 10.0f));
    electric* cell = at<electric>({1, 0, 0});
    cell->pre_update(scene, body->physics_object, body->center_of_mass, 1.0f, &world.sources);
    EXPECT_EQ(world.sources.field_sources.size(), 1u) << "batteries have no field";
}

// The editor asks for electric port A, then the number input, then a shaft that meets a drive
// train, each only where the definition has the node.
TEST_F(electric_blocks, the_error_marker_asks_for_power_the_number_input_and_the_shaft)
{
    auto motor = make_component<electric>(*definition("motor_small"));
    ASSERT_NE(motor, nullptr);
    EXPECT_TRUE(motor->has_error());
    EXPECT_STREQ(motor->get_error_text().c_str(), "Electric not connected\nInput not connected\nShaft joins nothing");
    motor->set_node_connected(0, 0, 0, logic_node_type_electric, true);
    EXPECT_STREQ(motor->get_error_text().c_str(), "Input not connected\nShaft joins nothing");
    motor->set_node_connected(0, 0, 0, logic_node_type_number, true);
    EXPECT_STREQ(motor->get_error_text().c_str(), "Shaft joins nothing");
    motor->set_node_connected(0, 0, 0, logic_node_type_torque, true);
    EXPECT_FALSE(motor->has_error());

    auto cell = make_component<electric>(*definition("battery_small"));
    EXPECT_TRUE(cell->has_error());
    EXPECT_STREQ(cell->get_error_text().c_str(), "Electric not connected") << "a battery has no number input";
}

TEST_F(electric_blocks, hover_text_panel_and_script_charge)
{
    auto breaker = make_component<electric>(*definition("electric_curcuit_breaker"));
    ASSERT_NE(breaker, nullptr);
    mm_string text;
    breaker->get_tooltip(text, {}, 1);
    EXPECT_NE(std::string(text.c_str()).find("\n<3>"), std::string::npos) << text.c_str();
    breaker->switch_input.value = true;
    breaker->get_tooltip(text, {}, 1);
    EXPECT_NE(std::string(text.c_str()).find("\n<2>"), std::string::npos) << text.c_str();
    breaker->get_tooltip(text, {}, 2);
    EXPECT_NE(std::string(text.c_str()).find("On/Off"), std::string::npos) << text.c_str();

    auto cell = make_component<electric>(*definition("battery_small"));
    ASSERT_NE(cell, nullptr);
    // 100 units with 0.45 left outside the pool: 0.5 before pooling.
    cell->electric_a.charge = 0.45f;
    lua_State* state = luaL_newstate();
    const int32_t table = cell->push_script_data(state);
    lua_getfield(state, table, "charge");
    EXPECT_NEAR(lua_tonumber(state, -1), 0.5, 1e-6);
    lua_close(state);
}

// Each kind's saved record: XML to binary to XML unchanged, "spawn_charge" 1 when absent,
// and a binary record cut short at any byte fails.
TEST_F(electric_blocks, saved_keys_round_trip_and_cut_records_fail)
{
    auto read = make_component<electric>(*definition("battery_small"));
    ASSERT_TRUE(read_component_xml(*read, "<c/>", test_all_flags));
    EXPECT_EQ(read->spawn_charge, 1.0f);
    EXPECT_FALSE(read->default_state);
    read_component_xml(*read, "<c spawn_charge=\"nan\" throttle=\"inf\" rotations_per_second=\"nan\"/>",
                       test_all_flags);
    EXPECT_EQ(read->spawn_charge, 0.0f);
    EXPECT_EQ(read->throttle, 0.0f);
    EXPECT_EQ(read->rotations_per_second, 0.0f);

    auto written = make_component<electric>(*definition("electric_curcuit_breaker"));
    written->default_state = true;
    written->spawn_charge = 0.25f;
    written->switch_input.value = true;
    written->electric_a.emp = 7;
    written->electric_b.charge = 0.5f;
    written->throttle = -0.5f;
    written->rotations_per_second = 12.5f;
    written->input_button = true;
    written->input_state = true;
    written->torque_port.ratio = 2.0f;
    const std::string xml = component_xml(*written, test_all_flags);
    auto from_xml = make_component<electric>(*definition("electric_curcuit_breaker"));
    ASSERT_TRUE(read_component_xml(*from_xml, xml, test_all_flags));
    EXPECT_TRUE(from_xml->default_state);
    EXPECT_EQ(from_xml->electric_a.emp, 7u);
    EXPECT_EQ(from_xml->rotations_per_second, 12.5f);
    const std::vector<uint8_t> bytes = component_bytes(*from_xml, test_all_flags);
    auto from_bytes = make_component<electric>(*definition("electric_curcuit_breaker"));
    ASSERT_TRUE(read_component_bytes(*from_bytes, bytes, test_all_flags));
    EXPECT_EQ(component_xml(*from_bytes, test_all_flags), xml);
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        auto cut_read = make_component<electric>(*definition("electric_curcuit_breaker"));
        EXPECT_FALSE(read_component_bytes(*cut_read, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut),
                                          test_all_flags));
    }
}

} // namespace
