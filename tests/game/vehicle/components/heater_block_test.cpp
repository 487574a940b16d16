#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/vehicle/components/c_scene_vehicle_component_heater.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/placement/component_world_point.h"

#include "support/component_records.h"
#include "support/powered_block_vehicle.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

class heater_block : public powered_block_vehicle
{
protected:
    void SetUp() override
    {
        powered_block_vehicle::SetUp();
        load_definitions({"01_block", "button_push", "heater"});
    }

    // Ticks until the heater's volume shows (or goes); the tick it changed on, 0 if never.
    uint32_t ticks_until_volume(c_scene_vehicle_component_heater& heater, bool held, uint32_t most)
    {
        for (uint32_t i = 1; i <= most; ++i)
        {
            tick();
            if ((heater.heat_volume.get() != nullptr) == held)
                return i;
        }
        return 0;
    }
};

} // namespace

// Warming at full supply: the volume appears with the first heat above 0.01 (the fourth
// tick), heat is full after 300 ticks; switched off it cools four times slower and the
// volume goes when the heat falls to 0.01 or below. The world holds the volume only while
// the heater does.
TEST_F(heater_block, warms_in_300_ticks_and_cools_in_1200_holding_its_volume_while_warm)
{
    auto* heater = spawn<c_scene_vehicle_component_heater>("heater");
    ASSERT_NE(heater, nullptr);
    ASSERT_NE(heater->electric.island, nullptr);
    heater->input_on_off.value = true;
    EXPECT_EQ(ticks_until_volume(*heater, true, 10), 4u);
    ASSERT_EQ(world.sources.heat_volumes.size(), 1u);
    // The supply level is what the pool holds after the tick's draws: just below 1.
    tick(290);
    EXPECT_LT(heater->heat_factor, 0.98f);
    tick(10);
    EXPECT_NEAR(heater->heat_factor, 1.0f, 1e-3f);
    EXPECT_TRUE(heater->value_bool);

    // The registered volume: a sphere of 10 m at the block, as warm as the heater.
    const c_heat_volume* volume = heater->heat_volume.get();
    ASSERT_EQ(volume, world.sources.heat_volumes.front().get());
    EXPECT_EQ(volume->kind, c_heat_volume::kind_sphere);
    EXPECT_EQ(volume->size.x, 10.0f);
    EXPECT_EQ(volume->heat, heater->heat_factor);
    const mm_vec3_f64 at = component_world_point_get(*heater, body->physics_object, body->center_of_mass).position;
    const mm_vec3_f64& centre = math_mat4_f64_translation(volume->transform);
    EXPECT_NEAR(centre.x, at.x, 1e-9);
    EXPECT_NEAR(centre.y, at.y, 1e-9);
    EXPECT_NEAR(centre.z, at.z, 1e-9);

    heater->input_on_off.value = false;
    const uint32_t gone = ticks_until_volume(*heater, false, 1300);
    EXPECT_GE(gone, 1185u);
    EXPECT_LE(gone, 1192u);
    EXPECT_EQ(flat_world_sources::count_held(world.sources.heat_volumes), 0u);
    EXPECT_FALSE(heater->value_bool);
}

// Half the supply settles at half the heat; a broken heater cools with its switch on; with
// infinite batteries a heater without a network still heats fully.
TEST_F(heater_block, heat_follows_the_delivered_share_and_damage)
{
    auto* heater = spawn<c_scene_vehicle_component_heater>("heater", 0.5f);
    ASSERT_NE(heater, nullptr);
    heater->input_on_off.value = true;
    tick(400);
    EXPECT_NEAR(heater->heat_factor, 0.5f, 1e-3f);

    heater->set_damage(2);
    tick(60);
    EXPECT_FALSE(heater->value_bool);
    EXPECT_NEAR(heater->heat_factor, 0.5f - 60.0f / 1200.0f, 1e-3f);

    heater->set_damage(0);
    heater->electric.island = nullptr;
    game_settings_get_game_mode_settings().infinite_batteries = true;
    vehicle_component_update_args alone;
    for (int i = 0; i < 400; ++i)
        heater->update(alone);
    EXPECT_EQ(heater->heat_factor, 1.0f);
}

// By damage level, with its switch on and full supply: whole, it heats every tick; at level
// 1 it works in bursts (the block at (0, 1, 0) has phase 15: 20 ticks on, 6 off); above 1
// it is off and cools. The heat follows what it was on for.
TEST_F(heater_block, each_damage_level_heats_as_long_as_the_heater_works)
{
    const std::string burst = std::string(20, '1') + std::string(6, '0');
    struct damage_case
    {
        uint32_t damage;
        std::string on;
        float heat;
    };
    const damage_case cases[] = {
        {0, std::string(52, '1'), 0.5f + 52.0f / 300.0f},
        {1, burst + burst, 0.5f + 40.0f / 300.0f - 12.0f / 1200.0f},
        {2, std::string(52, '0'), 0.5f - 52.0f / 1200.0f},
        {3, std::string(52, '0'), 0.5f - 52.0f / 1200.0f},
    };
    for (const damage_case& c : cases)
    {
        SCOPED_TRACE(c.damage);
        auto* heater = spawn<c_scene_vehicle_component_heater>("heater");
        ASSERT_NE(heater, nullptr);
        ASSERT_EQ(heater->voxel_position.y, 1);
        heater->heat_factor = 0.5f;
        heater->input_on_off.value = true;
        heater->set_damage(c.damage);
        std::string on;
        for (int i = 0; i < 52; ++i)
        {
            tick();
            on += heater->value_bool ? '1' : '0';
        }
        EXPECT_EQ(on, c.on);
        EXPECT_NEAR(heater->heat_factor, c.heat, 1e-4f);
    }
}

// The glow is the lit list of mesh 0 in orange at five times the heat (five when previewed
// lit); nothing under an override colour or while cold.
TEST_F(heater_block, glows_orange_with_its_heat)
{
    auto heater = make_component<c_scene_vehicle_component_heater>(*definition("heater"));
    ASSERT_NE(heater, nullptr);
    const auto draw = [&](bool lit, bool override_colors) {
        c_mesh_render_list list;
        vehicle_component_draw_args draw_args;
        draw_args.show_lit = lit;
        draw_args.override_colors = override_colors;
        mm_mat4_f64 world;
        heater->draw(list, world, world, false, draw_args);
        return list;
    };
    EXPECT_TRUE(draw(false, false).meshes.empty());
    const c_mesh_render_list previewed = draw(true, false);
    ASSERT_FALSE(previewed.meshes.empty());
    EXPECT_EQ(previewed.meshes.get(0).intensity, 5.0f);
    heater->heat_factor = 0.5f;
    heater->set_damage(1);
    const c_mesh_render_list warm = draw(false, false);
    ASSERT_FALSE(warm.meshes.empty());
    for (const mesh_draw_record& record : warm.meshes)
    {
        EXPECT_EQ(record.material_class, uint32_t(mesh_draw_record::material_additive));
        EXPECT_EQ(record.colors[0], math_color8_to_u32(mm_color8{255, 129, 45, 255}));
        EXPECT_EQ(record.intensity, 2.5f);
        EXPECT_EQ(record.extra_pass, 1);
    }
    EXPECT_TRUE(draw(false, true).meshes.empty());
}

// State keys only, in both forms; a record cut anywhere fails the read. Both ports are
// required, electric first.
TEST_F(heater_block, saves_its_state_and_requires_both_ports)
{
    auto written = make_component<c_scene_vehicle_component_heater>(*definition("heater"), {2, 3, 4});
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(component_xml(*written, test_design_flags).find("heat_factor"), std::string::npos);
    written->heat_factor = 0.75f;
    written->value_bool = true;
    written->damage_counter = 7;
    written->input_on_off.value = true;
    written->electric.emp = 3;
    const std::string xml = component_xml(*written, test_all_flags);
    EXPECT_NE(xml.find("heat_factor=\"0.75\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<electric "), std::string::npos) << xml;
    auto from_xml = make_component<c_scene_vehicle_component_heater>(*definition("heater"));
    ASSERT_TRUE(read_component_xml(*from_xml, xml, test_all_flags));
    EXPECT_EQ(from_xml->damage_counter, 7u);
    const std::vector<uint8_t> bytes = component_bytes(*from_xml, test_all_flags);
    auto from_bytes = make_component<c_scene_vehicle_component_heater>(*definition("heater"));
    ASSERT_TRUE(read_component_bytes(*from_bytes, bytes, test_all_flags));
    EXPECT_EQ(component_xml(*from_bytes, test_all_flags), xml);
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    {
        auto cut_read = make_component<c_scene_vehicle_component_heater>(*definition("heater"));
        EXPECT_FALSE(read_component_bytes(*cut_read, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut),
                                          test_all_flags))
            << cut;
    }

    auto fresh = make_component<c_scene_vehicle_component_heater>(*definition("heater"));
    EXPECT_TRUE(fresh->has_error());
    EXPECT_STREQ(fresh->get_error_text().c_str(), "Electric not connected\nMissing On/Off");
}
