/*
 * These tests run the family of indicator blocks, from dials and lamps to horns, sirens and
 * beacons, that share one class and differ by the kind in their definition. Tests of behaviour
 * over time build a small vehicle, save it, load it into a container and tick that container, then
 * look at the block, its sound or the records it left in the world. Tests of ports, saved data and
 * texts use a lone block with no vehicle. Supply comes from a store wired to the block or from the
 * infinite batteries setting, which starts off and is switched on where charge is not the subject.
 */
#include "engine/audio/c_audio_positional_manager.h"
#include "engine/audio/c_sfx_definition.h"
#include "engine/foundation/math/mm_random.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/indicator/c_scene_vehicle_component_indicator.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/group/container/vehicle_container_tick_args.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/component_records.h"
#include "support/flat_world.h"
#include "support/vehicle_block_rig.h"
#include "support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace
{

using indicator = c_scene_vehicle_component_indicator;

// Indicators of the generated definitions on a spawned vehicle in real Bullet, ticked by the
// vehicle container. Each sits on a block beside a lamp on another block; their electric
// nodes are wired, and a store the test fills joins that network, so the balance pools its
// charge for them each tick.
class indicator_block : public vehicle_lifecycle_test
{
protected:
    // Definitions come first because spawn places blocks by name, and the audio pool is
    // initialised before any vehicle is loaded with it.
    void SetUp() override
    {
        load_definitions({"01_block", "dial", "digital_display", "indicator", "foghorn", "horn_hand",
                          "artificial_horizon", "compass", "siren", "buzzer", "gauge_display", "indicator_rgb",
                          "beacon"});
        pool.init(audio);
        math_mat4_f64_translation(place_at) = {0.0, 20.0, 0.0};
        args.scene = &scene;
        args.resources = &resources;
        args.world = &world.services;
        args.host = true;
        game_settings_get_game_mode_settings().infinite_batteries = false;
    }

    // Runs while the members are still alive, so the groups leave the physics scene before the
    // scene or the container is destroyed.
    void TearDown() override
    {
        for (c_vehicle_local_container_entry* entry : container.entries)
            remove_from_world(*entry->group, scene, nullptr);
    }

    // The spawned vehicle's indicator of the definition; `prepare` sets the saved block up
    // before the vehicle file is written.
    template <class prepare_t>
    indicator* spawn(const char* name, prepare_t&& prepare)
    {
        // This vehicle only serves as the source of the saved data and is gone when spawn returns.
        // The block made here is therefore not the one that ticks; that one is looked up in the
        // loaded group further down.
        c_scene_vehicle_group source;
        c_scene_vehicle_body& source_body = *source.add_body(1);
        place(source_body, "01_block", {0, 0, 0});
        auto* made = dynamic_cast<indicator*>(place(source_body, name, {0, 1, 0}));
        EXPECT_NE(made, nullptr);
        if (made == nullptr)
            return nullptr;
        prepare(*made);
        place(source_body, "01_block", {1, 0, 0});
        place(source_body, "indicator", {1, 1, 0});
        // The link is what puts the block and the lamp on one network. A definition without an
        // electric node, such as horn_hand, gets no link.
        if (made->electric.node != nullptr)
            source.links.push_back(vehicle_link{{0, 1, 0}, {1, 1, 0}, nullptr, nullptr, logic_node_type_electric});

        c_vehicle_local_container_entry* entry =
            container.create_entry(1, place_at, mm_string(""), {}, false, 0, false, false, mm_string(""), true, false);
        entry->state = c_vehicle_local_container_entry::state_spawned;
        load_and_add(source, *entry->group, scene, nullptr, &pool);
        c_scene_vehicle_body& spawned = *entry->group->bodies.get(0);
        body = &spawned;
        // The loaded block is found by its cell: the plain blocks lie at y 0 and the lamp at x 1,
        // so only the block under test matches.
        for (c_scene_vehicle_component_base* component : spawned.components)
            if (component->voxel_position.y == 1 && component->voxel_position.x == 0)
                block = component->as_indicator();
        EXPECT_NE(block, nullptr);
        if (block != nullptr && block->electric.island != nullptr)
        {
            // The charge starts at exactly 1, which is the value expect_horn_charge compares
            // against to see whether anything was drawn.
            store.is_storage = true;
            store.capacity = 100.0f;
            store.charge = 1.0f;
            // The network gets the address of a fixture member, so the store has to outlive the
            // vehicle, and one spawn per test is the limit.
            block->electric.island->add_slot(&store);
        }
        return block;
    }
    indicator* spawn(const char* name)
    {
        return spawn(name, [](indicator&) {});
    }

    // One call is one tick of the vehicle. Tests that count ticks, such as the siren's 286, count
    // these calls.
    void tick()
    {
        container.submit_tick_tasks(world.services);
        container.tick(args);
    }

    // The foghorn spawned as the kind, sounding for a tick on a charged network.
    void expect_horn_charge(int32_t kind, bool draws)
    {
        // The kind is the definition's, read every tick.
        definition("foghorn")->indicator_type = kind;
        // The foghorn stands in for both kinds because horn_hand has no electric node. With the
        // kind alone changed, a horn that draws nothing does so on a network that could have
        // supplied it.
        indicator* horn = spawn("foghorn");
        if (horn != nullptr && horn->electric.island != nullptr)
        {
            horn->input_on_off.value = true;
            tick();
            // The horn must really sound, or an unchanged charge would prove nothing about its
            // kind.
            EXPECT_NE(horn->sound.state, looped_state_idle);
        }
        // Put back before the assertions, because a failing ASSERT returns from this function at
        // once and would leave the changed kind in the definition.
        definition("foghorn")->indicator_type = 7;
        ASSERT_NE(horn, nullptr);
        ASSERT_NE(horn->electric.island, nullptr);
        EXPECT_EQ(store.charge < 1.0f, draws);
    }

    // Members are destroyed from the bottom up, so the settings, the scene and the world all
    // outlast the container that uses them.
    scoped_game_settings kept_settings;
    world_scene scene;
    flat_world world;
    // The blocks stop their sounds in the pool when they go, so it outlives the container.
    c_audio_positional_manager pool;
    // Declared ahead of the container so that it is still there when the network pointing to it
    // goes.
    c_vehicle_electric_slot store;
    c_vehicle_local_container container;
    vehicle_container_tick_args args;
    mm_mat4_f64 place_at;
    // Both pointers are null until spawn sets them, and they point into the group owned by the
    // container's entry.
    indicator* block = nullptr;
    c_scene_vehicle_body* body = nullptr;
};

TEST_F(indicator_block, the_generated_indicators_bind_their_kinds_ports_and_sounds)
{
    struct
    {
        const char* name;
        int32_t kind;
        bool input_1, input_2, on_off, electric, horn, properties;
    } rows[] = {
        {"dial", 0, true, false, true, true, false, true},
        {"indicator", 1, false, false, true, true, false, false},
        {"artificial_horizon", 2, false, false, true, true, false, false},
        {"digital_display", 3, true, false, true, true, false, true},
        {"compass", 4, false, false, true, true, false, false},
        {"gauge_display", 5, true, true, true, true, false, true},
        {"buzzer", 6, false, false, true, true, false, true},
        {"foghorn", 7, false, false, true, true, true, false},
        {"horn_hand", 8, false, false, true, false, true, false},
        {"indicator_rgb", 9, true, true, false, true, false, false},
        {"beacon", 10, true, false, true, true, false, true},
        {"siren", 11, false, false, true, true, true, true},
    };
    // Whether a port exists shows in its node: the slot is a member of the block in every kind,
    // and it is bound only if the definition has such a port.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto made = make_component<indicator>(*definition(row.name));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->get_indicator_kind(), row.kind);
        EXPECT_EQ(made->input_1.node != nullptr, row.input_1);
        EXPECT_EQ(made->input_2.node != nullptr, row.input_2);
        EXPECT_EQ(made->input_on_off.node != nullptr, row.on_off);
        EXPECT_EQ(made->electric.node != nullptr, row.electric);
        EXPECT_EQ(made->definition->find_sfx_definition(mm_string("horn")) != nullptr, row.horn);
        EXPECT_EQ(made->has_properties(), row.properties);
        // The count stays at three even for kinds with fewer ports, so a slot index means the same
        // port in every kind and an unused slot simply has no node.
        ASSERT_EQ(made->get_logic_slot_count(), 3u);
        EXPECT_EQ(made->get_logic_slot(0), &made->input_1);
        EXPECT_EQ(made->get_logic_slot(1), &made->input_2);
        EXPECT_EQ(made->get_logic_slot(2), &made->input_on_off);
        ASSERT_EQ(made->get_electric_slot_count(), 1u);
        EXPECT_EQ(made->electric.owner, made.get());
        // A new block: the point on drum 3, the range -1 to 1 as typed.
        EXPECT_EQ(made->decimal_point_pos, 3u);
        EXPECT_STREQ(made->min_value.c_str(), "-1.0");
        EXPECT_STREQ(made->max_value.c_str(), "1.0");
    }
    // The speaker offers every sound type of its panel; the bells have three strokes.
    const component_definition& speaker = *definition("buzzer");
    for (const char* sfx : {"warning1", "warning2", "warning3", "beep1", "beep2", "seatbelt", "airhorn", "bullhorn",
                            "bullhorn2", "hilo", "piercer", "qsiren", "wail", "wailrumbler", "yelp", "yelprumbler",
                            "bellship", "belltrain1", "belltrain2", "horn1", "horn2", "horn3", "klaxon1", "klaxon2"})
    {
        const c_sfx_definition* found = speaker.find_sfx_definition(mm_string(sfx));
        ASSERT_NE(found, nullptr) << sfx;
        // A name beginning with "bell" picks out bellship, belltrain1 and belltrain2, which have
        // three entries; the other names have one. The speaker tests below rely on these counts.
        EXPECT_EQ(found->layers.size(), std::string(sfx).find("bell") == 0 ? 3u : 1u) << sfx;
    }
}

// Damage freezes the shown values; an intermittent block goes dark for stretches set by its
// voxel: at (0, 1, 0) the phase is 15, so it works 20 ticks and rests 6.
TEST_F(indicator_block, damage_freezes_the_values_and_an_intermittent_block_flickers_by_its_voxel)
{
    ASSERT_NE(spawn("gauge_display"), nullptr);
    // Supply is made unlimited so that any dark tick comes from damage and not from an empty
    // store.
    game_settings_get_game_mode_settings().infinite_batteries = true;
    EXPECT_EQ(block->damage_seed, 15u);
    block->input_1.value = 0.25f;
    block->input_2.value = -0.5f;
    block->input_on_off.value = true;
    tick();
    EXPECT_EQ(block->value_1, 0.25f);
    EXPECT_EQ(block->value_2, -0.5f);
    EXPECT_TRUE(block->value_bool);

    block->set_damage(1);
    // The inputs move away from the shown values, so a block that still copied them would show
    // 0.75 and 0.5.
    block->input_1.value = 0.75f;
    block->input_2.value = 0.5f;
    std::string pattern;
    for (int i = 0; i < 52; ++i)
    {
        tick();
        pattern += block->value_bool ? '1' : '0';
    }
    // The 52 ticks are exactly two cycles of 20 + 6. The first damaged tick already belongs to a
    // full burst, because the counter starts from zero.
    const std::string cycle = std::string(20, '1') + std::string(6, '0');
    EXPECT_EQ(pattern, cycle + cycle);
    EXPECT_EQ(block->value_1, 0.25f);
    EXPECT_EQ(block->value_2, -0.5f);

    block->set_damage(3);
    // The last tick of the pattern was a resting one, so value_bool was false. Its return to true
    // in a single tick shows that it is written anew from the switch, while the values stay
    // frozen.
    tick();
    EXPECT_TRUE(block->value_bool) << "broken blocks do not flicker";
    EXPECT_EQ(block->value_1, 0.25f);
}

// The speaker picks a fresh entry at every start, never the last one of several: the
// entries it started over many starts.
std::set<uint32_t> started_entries(indicator& block, const std::function<void()>& tick)
{
    std::set<uint32_t> entries;
    // The sound is chosen before the first start and does not change in the loop, so one pointer
    // serves all starts.
    const c_sfx_definition* played = block.sound.definition;
    EXPECT_NE(played, nullptr);
    if (played == nullptr)
        return entries;
    // The choice is random, so many starts are made; an entry that can be picked is then very
    // unlikely to go unseen.
    for (int i = 0; i < 120; ++i)
    {
        block.input_on_off.value = true;
        tick();
        EXPECT_NE(block.sound.state, looped_state_idle);
        const uint32_t entry = block.sound.entry;
        entries.insert(entry);
        // An entry out of range is already in the set, so the caller's comparison fails; leaving
        // here keeps the index from being used on the layers below.
        if (entry >= played->layers.size())
            break;
        // The entry's own loop plays.
        EXPECT_TRUE(block.sound.loop_handles[entry % 2].holds_file(played->layers.get(entry).loop_sound.file_name));
        // One tick with the switch off must bring the sound back to idle. Otherwise the next round
        // would carry on the old sound and not make a new choice.
        block.input_on_off.value = false;
        tick();
        EXPECT_EQ(block.sound.state, looped_state_idle);
    }
    return entries;
}

TEST_F(indicator_block, a_speaker_of_one_entry_always_starts_entry_0)
{
    // Leaving out the last entry applies only when there are several; with a single entry the same
    // rule would leave nothing to play.
    ASSERT_NE(spawn("buzzer", [](indicator& b) { b.audio_data = mm_string("warning1"); }), nullptr);
    game_settings_get_game_mode_settings().infinite_batteries = true;
    EXPECT_EQ(started_entries(*block, [&] { tick(); }), (std::set<uint32_t>{0}));
}

TEST_F(indicator_block, a_speaker_of_three_entries_starts_only_the_first_two)
{
    // The sound type is set on the saved block, so it reaches the ticking block through the file.
    // belltrain1 has entries 0, 1 and 2, and entry 2 must never be started.
    ASSERT_NE(spawn("buzzer", [](indicator& b) { b.audio_data = mm_string("belltrain1"); }), nullptr);
    game_settings_get_game_mode_settings().infinite_batteries = true;
    EXPECT_EQ(started_entries(*block, [&] { tick(); }), (std::set<uint32_t>{0, 1}));
}

TEST_F(indicator_block, a_siren_winds_up_and_down_over_286_ticks)
{
    ASSERT_NE(spawn("siren", [](indicator& b) { b.pitch = 1.5f; }), nullptr);
    game_settings_get_game_mode_settings().infinite_batteries = true;
    block->input_on_off.value = true;
    // The ramp gains 0.0035 a tick. After 285 ticks it stands at 0.9975, and the 286th would give
    // 1.001, which is held at 1.
    for (int i = 0; i < 285; ++i)
        tick();
    EXPECT_LT(block->siren_intensity, 1.0f);
    EXPECT_GT(block->siren_intensity, 0.99f);
    tick();
    EXPECT_EQ(block->siren_intensity, 1.0f);
    EXPECT_NE(block->sound.state, looped_state_idle);
    // Full pitch at full intensity; half of it at the start.
    EXPECT_FLOAT_EQ(block->sound.pitch, 1.5f);

    // The way down uses the same step: 285 ticks leave about 0.0025, and the next one is held at
    // 0. The sound keeps playing through the whole descent and is released only when the intensity
    // reaches zero.
    block->input_on_off.value = false;
    for (int i = 0; i < 285; ++i)
        tick();
    EXPECT_GT(block->siren_intensity, 0.0f);
    EXPECT_NE(block->sound.state, looped_state_idle);
    tick();
    EXPECT_EQ(block->siren_intensity, 0.0f);
    EXPECT_EQ(block->sound.state, looped_state_idle) << "released, with no end sound to play";

    // A ramp that is not a number, as a file may hold, starts again from silence.
    block->siren_intensity = std::numeric_limits<float>::quiet_NaN();
    block->input_on_off.value = true;
    // The first tick only resets the ramp to 0 and adds no step; the second adds the usual 0.0035.
    // Without the reset, each later sum would also be not a number and the siren would never
    // recover.
    tick();
    EXPECT_EQ(block->siren_intensity, 0.0f);
    tick();
    EXPECT_FLOAT_EQ(block->siren_intensity, 0.0035f);
}

// A horn draws charge while it sounds; the hand horn's kind draws none, even on a network.
TEST_F(indicator_block, a_horn_takes_charge_while_it_sounds)
{
    expect_horn_charge(7, true);
}

TEST_F(indicator_block, a_horn_of_the_hand_kind_takes_no_charge)
{
    // The block is on the same charged network as in the test above, so only the kind can keep the
    // charge at 1.
    expect_horn_charge(8, false);
}

// A sounding block is heard while the world takes noise records, never outside that phase.
TEST_F(indicator_block, a_sounding_horn_is_heard_in_the_worlds_noise_phase)
{
    ASSERT_NE(spawn("foghorn"), nullptr);
    game_settings_get_game_mode_settings().infinite_batteries = true;
    block->input_on_off.value = true;
    // The horn is already sounding in this first tick, yet it must leave no record while the world
    // refuses them. The second tick changes nothing but that flag.
    world.sources.refuse_sound_sources = true;
    tick();
    EXPECT_EQ(world.sources.sound_sources.size(), 0u);
    world.sources.refuse_sound_sources = false;
    tick();
    ASSERT_EQ(world.sources.sound_sources.size(), 1u);
    const vehicle_world_sound_source& heard = world.sources.sound_sources.get(0);
    // Hearing distance scales with loudness: at half volume the horn carries half of the outer
    // range. The squared radius is a separate field, so it is checked against the same product.
    const float reach = block->sound.volume * block->sound.definition->range_outer;
    EXPECT_FLOAT_EQ(heard.radius, reach);
    EXPECT_FLOAT_EQ(heard.radius_squared, reach * reach);
    const mm_vec3_f64 at = component_world_point_get(*block, body->physics_object, body->center_of_mass).position;
    EXPECT_NEAR(heard.position.y, at.y, 1e-9);
}

TEST_F(indicator_block, with_infinite_batteries_an_unconnected_lamp_is_fully_supplied)
{
    // The setting is read at each call and comes before the network, so a lamp with no island goes
    // from 1 to 0 as soon as it is switched off.
    game_settings_get_game_mode_settings().infinite_batteries = true;
    auto lamp = make_component<indicator>(*definition("indicator"));
    EXPECT_EQ(lamp->electric.island, nullptr);
    EXPECT_EQ(lamp->get_supply_level(), 1.0f);
    game_settings_get_game_mode_settings().infinite_batteries = false;
    EXPECT_EQ(lamp->get_supply_level(), 0.0f);
}

// A beacon registers its rounded channel 0.25 m up its local y while on, powered and intact.
TEST_F(indicator_block, a_beacon_registers_its_rounded_channel_above_the_block)
{
    ASSERT_NE(spawn("beacon", [](indicator& b) { b.is_infrared = true; }), nullptr);
    const auto beacons = [&] { return world.sources.beacon_sources.size(); };
    // Infinite batteries stay off in this test, so the store is the beacon's supply and emptying
    // it later really cuts the power.
    block->input_on_off.value = true;
    struct
    {
        float input;
        int32_t channel;
    } rows[] = {{2.5f, 3}, {-0.5f, 0}, {7.2f, 7}, {std::numeric_limits<float>::quiet_NaN(), INT32_MIN}};
    // Halves round upwards: 2.5 gives 3 and -0.5 gives 0, which is the floor of the input plus
    // 0.5. Rounding halves to even would give 2 for the first, and rounding them away from zero
    // would give -1 for the second.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.input);
        // Records of earlier ticks would otherwise stay in the list, and entry 0 would belong to
        // the row before.
        world.sources.beacon_sources.clear();
        block->input_1.value = row.input;
        tick();
        ASSERT_EQ(beacons(), 1u);
        const vehicle_world_beacon_source& beacon = world.sources.beacon_sources.get(0);
        EXPECT_EQ(beacon.channel, row.channel);
        EXPECT_EQ(beacon.infrared, 1);
        const component_world_point at = component_world_point_get(*block, body->physics_object, body->center_of_mass);
        const mm_vec3 up = at.to_world({0.0f, 0.25f, 0.0f});
        EXPECT_NEAR(beacon.position.x, at.position.x + up.x, 1e-6);
        EXPECT_NEAR(beacon.position.y, at.position.y + up.y, 1e-6);
        EXPECT_NEAR(beacon.position.z, at.position.z + up.z, 1e-6);
    }
    // Off, without charge, or damaged: nothing.
    world.sources.beacon_sources.clear();
    block->input_on_off.value = false;
    tick();
    EXPECT_EQ(beacons(), 0u);
    // Each cause is tried alone: the switch goes back on before the charge is removed, and the
    // charge comes back before the damage is set.
    block->input_on_off.value = true;
    store.charge = 0.0f;
    tick();
    EXPECT_EQ(beacons(), 0u);
    store.charge = 1.0f;
    block->set_damage(2);
    tick();
    EXPECT_EQ(beacons(), 0u);
}

TEST_F(indicator_block, saved_keys_read_their_defaults_swap_the_range_and_round_trip)
{
    auto read = make_component<indicator>(*definition("digital_display"));
    // Missing keys take the file's defaults, which need not be those of a newly made block.
    ASSERT_TRUE(read_component_xml(*read, "<c/>", test_all_flags));
    EXPECT_EQ(read->decimal_point_pos, 0u) << "a file without the key holds 0, not 3";
    EXPECT_STREQ(read->audio_data.c_str(), "warning1");
    EXPECT_EQ(read->volume, 1.0f);

    auto swapped = make_component<indicator>(*definition("dial"));
    ASSERT_TRUE(read_component_xml(*swapped,
                                   "<c><min_value text=\"5x\" value=\"5\"/><max_value text=\"-2\" value=\"-2\"/></c>",
                                   test_all_flags));
    EXPECT_EQ(swapped->min_value.value, 5.0f);
    // Reading keeps the range as the file has it, and a minimum above the maximum is put in order
    // only here. Text and number move together: 5 with "5x" becomes the maximum and -2 with "-2"
    // the minimum, so what was typed survives even when it is not a clean number.
    swapped->bind_logic_nodes();
    EXPECT_EQ(swapped->min_value.value, -2.0f);
    EXPECT_STREQ(swapped->min_value.c_str(), "-2");
    EXPECT_EQ(swapped->max_value.value, 5.0f);
    EXPECT_STREQ(swapped->max_value.c_str(), "5x");

    // The fields get values unlike those of a fresh block, so a key lost on the way would change
    // the text compared at the end.
    auto written = make_component<indicator>(*definition("buzzer"));
    written->decimal_point_pos = 6;
    written->min_value = c_editable_float::construct_from_text(mm_string("-3.5x"));
    written->max_value = c_editable_float::construct_from_value(12.0f);
    written->audio_data = mm_string("klaxon2");
    written->volume = 0.5f;
    written->pitch = 1.75f;
    written->is_infrared = true;
    written->input_1.value = 1.5f;
    written->input_on_off.value = true;
    written->electric.emp = 4;
    written->siren_intensity = 0.25f;
    written->value_1 = -7.0f;
    written->value_2 = 3.0f;
    written->value_bool = true;
    written->damage_counter = 9;
    const std::string xml = component_xml(*written, test_all_flags);
    EXPECT_NE(xml.find("input_1_axis"), std::string::npos) << xml;

    auto from_xml = make_component<indicator>(*definition("buzzer"));
    ASSERT_TRUE(read_component_xml(*from_xml, xml, test_all_flags));
    EXPECT_EQ(from_xml->decimal_point_pos, 6u);
    EXPECT_STREQ(from_xml->min_value.c_str(), "-3.5x");
    EXPECT_STREQ(from_xml->audio_data.c_str(), "klaxon2");
    EXPECT_EQ(from_xml->damage_counter, 9u);
    EXPECT_EQ(from_xml->value_1, -7.0f);
    // The bytes are written from the block that was read from XML, so the final comparison covers
    // both forms: anything dropped by either one changes the second XML text.
    const std::vector<uint8_t> bytes = component_bytes(*from_xml, test_all_flags);
    auto from_bytes = make_component<indicator>(*definition("buzzer"));
    ASSERT_TRUE(read_component_bytes(*from_bytes, bytes, test_all_flags));
    EXPECT_EQ(component_xml(*from_bytes, test_all_flags), xml);

    // The loop stops one short of the full size, so it tries every shorter record, the empty one
    // included. No field at the end may be treated as optional.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        // A failed read may already have filled some fields, so each cut gets a fresh block.
        auto cut_read = make_component<indicator>(*definition("buzzer"));
        EXPECT_FALSE(
            read_component_bytes(*cut_read, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut), test_all_flags));
    }
}

TEST_F(indicator_block, hover_text_script_values_and_error_lines)
{
    struct
    {
        const char* name;
        float value_1, value_2;
        const char* line;
    } rows[] = {
        {"dial", 0.5f, 0.0f, "\n<1>0.50"},
        {"digital_display", -12.345f, 0.0f, "\n<1>-12.35"},
        {"gauge_display", 1.0f, -2.0f, "\n<1>1.00, <3>-2.00"},
        {"indicator", 1.0f, 0.0f, "\n<1>"},
    };
    // Numbers are shown with two decimals. The float nearest to -12.345 lies slightly further from
    // zero, so it prints as -12.35. The lamp has no number to show, and just the gauge adds its
    // second value.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto b = make_component<indicator>(*definition(row.name));
        b->value_1 = row.value_1;
        b->value_2 = row.value_2;
        // The name is taken from the block itself, so the test fixes only the line that follows
        // it.
        mm_string name;
        b->get_name_at(name, {});
        mm_string text;
        b->get_tooltip(text, {}, 1);
        EXPECT_EQ(std::string(text.c_str()), std::string(name.c_str()) + row.line);
    }

    lua_State* state = luaL_newstate();
    auto gauge = make_component<indicator>(*definition("gauge_display"));
    gauge->value_1 = 2.5f;
    gauge->value_2 = -4.0f;
    // The returned index has to be absolute: each lua_getfield leaves a value on the stack, so an
    // index counted from the top would no longer point at the table in the second lookup.
    const int32_t table = gauge->push_script_data(state);
    lua_getfield(state, table, "value");
    EXPECT_EQ(lua_tonumber(state, -1), 2.5);
    lua_getfield(state, table, "value2");
    EXPECT_EQ(lua_tonumber(state, -1), -4.0);
    lua_close(state);

    // The lines in the check order, each while its port is unlinked.
    EXPECT_STREQ(gauge->get_error_text().c_str(),
                 "Electric not connected\nMissing On/Off\nInput not connected\nInput not connected");
    // Power and the switch share the cell (0, 0, 0) and are told apart by the node type, so
    // linking one does not clear the other's line.
    gauge->set_node_connected(0, 0, 0, logic_node_type_electric, true);
    gauge->set_node_connected(0, 0, 0, logic_node_type_on_off, true);
    EXPECT_STREQ(gauge->get_error_text().c_str(), "Input not connected\nInput not connected");
    // Each input has a cell of its own.
    for (const component_logic_node_definition& node : gauge->definition->logic_nodes)
        if (node.type == logic_node_type_number)
            gauge->set_node_connected(node.position.x, node.position.y, node.position.z, logic_node_type_number, true);
    EXPECT_FALSE(gauge->has_error());
    // Ports the definition lacks are never required.
    auto horn = make_component<indicator>(*definition("horn_hand"));
    // horn_hand has neither an electric port nor number inputs, so its switch is the only one that
    // can be missing.
    EXPECT_STREQ(horn->get_error_text().c_str(), "Missing On/Off");
}

// The speaker's sound-type change points the preview at the chosen sound's first entry.
TEST_F(indicator_block, a_changed_sound_type_previews_its_first_entry)
{
    auto speaker = make_component<indicator>(*definition("buzzer"));
    EXPECT_STREQ(speaker->preview_sound_path.c_str(), "audio/fx3/tidehollow_warningalarm.ogg");
    speaker->audio_data = mm_string("belltrain1");
    // Setting audio_data alone does not move the preview path; it follows only once this is
    // called.
    speaker->update_preview_sound();
    EXPECT_STREQ(speaker->preview_sound_path.c_str(), "audio/fx4/speaker_belltrain1_1.ogg");
}

} // namespace
