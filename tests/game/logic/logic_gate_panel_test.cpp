/*
 * Builds the property panel of logic gate blocks on a real drawer and compares what its rows show
 * with a table for each block type. A block is made from a definition file, fills the shared
 * builder through populate_properties, and the texts are gathered from the finished rows.
 * has_properties is held against the same table, so a type without rows must also report that it
 * has no panel. Two further tests look at the player sensor's option order and at the function
 * block.
 */
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/audio/mm_audio.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/ui/widgets/inputs/c_ui_element_selector.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_selector.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/component_records.h"
#include "support/document_text.h"
#include "support/panel_row_texts.h"
#include "support/properties_builder_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The logic gate's panel on a real drawer, for blocks of the build's generated definitions.
class logic_gate_panel : public properties_builder_test
{
protected:
    void SetUp() override
    {
        properties_builder_test::SetUp();
        audio.init();
        // Labels are the built-in English texts.
        localisation_register_builtin_texts(definition_files);
    }

    // Loads the named definition and makes a block of it. The fixture keeps both, and since the
    // vectors hold unique_ptrs, the returned pointer stays good for the whole test, even when
    // later calls make the vectors grow.
    c_scene_vehicle_component_logic_gate* block(const std::string& name)
    {
        auto definition = std::make_unique<component_definition>();
        definition->load_file(definition_files, mm_string(("data/definitions/" + name + ".xml").c_str()), resources,
                              0, sounds);
        definition->file_name = mm_string(name.c_str());
        auto made = make_component<c_scene_vehicle_component_logic_gate>(*definition);
        definitions.push_back(std::move(definition));
        blocks.push_back(std::move(made));
        return blocks.back().get();
    }

    // The texts of each row the block adds after the heading and name rows of its base.
    std::vector<std::vector<std::string>> rows_of(c_scene_vehicle_component_logic_gate& gate)
    {
        // The builder is shared between blocks; without clearing it, the rows of the previous
        // block would be counted again.
        builder.clear(ui.ctx);
        gate.populate_properties(ui.ctx, builder);
        // A frame runs on the new rows before their texts are collected.
        frame();
        std::vector<std::vector<std::string>> rows;
        for (uint32_t i = 0; i < builder.rows.size(); ++i)
        {
            rows.emplace_back();
            panel_collect_texts(builder.rows.get(i), rows.back());
        }
        return rows;
    }

    mm_audio audio;
    mm_file_system definition_files;
    c_resource_manager_deferred resources;
    c_audio_sound_bank sounds;
    std::vector<std::unique_ptr<component_definition>> definitions;
    // Declared last and so destroyed first, while the definitions, sounds and resources are still
    // there.
    std::vector<std::unique_ptr<c_scene_vehicle_component_logic_gate>> blocks;
};

} // namespace

TEST_F(logic_gate_panel, rows_and_value_labels_by_type)
{
    const struct
    {
        const char* name;
        // One inner list for each expected row, in panel order. A list names texts the row must
        // show; further texts in the row are accepted.
        std::vector<std::vector<std::string>> rows;
    } cases[] = {
        {"gate_up_down", {{"#510", "20%"}, {"#1581"}, {"#1582"}, {"#1583"}}},
        {"gate_bool_blink", {{"#1636", "0.2 sec"}, {"#1637", "0.2 sec"}}},
        {"gate_bool_delay", {{"#1638"}}},
        {"gate_float_threshold", {{"#1639"}, {"#1640"}}},
        {"gate_float_constant", {{"#1641"}}},
        {"gate_float_clamp", {{"#1581"}, {"#1582"}}},
        {"linear_speed_sensor", {{"#1648", "#1649"}}},
        {"gate_pid_controller", {{"#1642"}, {"#1643"}, {"#1644"}, {"#1582"}}},
        {"gate_float_register", {{"#1645"}}},
        {"gate_bool_capacitor", {{"#1646"}, {"#1647"}}},
        {"gate_float_sin", {{"#1653"}}},
        {"gate_float_exponent", {{"#1657"}}},
        {"player_sensor", {{"#1457", "Hemisphere"}, {"Radius (metres)", "5.00m"}, {"#1664", "Detect All"}}},
        {"laser_point_sensor", {{"#1749"}}},
        {"mic", {{"#1750"}}},
        {"impact_sensor", {{"Impact Threshold", "1.00m/s"}}},
        {"pressure_sensor", {{"Resistance", "100.00"}}},
        {"gate_bool_and", {}},
        {"gps_sensor", {}},
        {"distance_sensor", {}},
    };
    for (const auto& c : cases)
    {
        c_scene_vehicle_component_logic_gate* gate = block(c.name);
        ASSERT_NE(gate, nullptr) << c.name;
        const auto rows = rows_of(*gate);
        // The base adds the heading row only; none of these definitions is nameable.
        ASSERT_EQ(rows.size(), c.rows.size()) << c.name;
        // The row counts were asserted equal above, so c.rows[i] is in range.
        for (size_t i = 0; i < rows.size(); ++i)
            for (const std::string& wanted : c.rows[i])
                EXPECT_TRUE(panel_row_shows(rows[i], wanted)) << c.name << " row " << i << " lacks " << wanted;
        // An empty list in the table stands for a block without a panel, as for gate_bool_and.
        const bool expected_panel = !c.rows.empty();
        EXPECT_EQ(gate->has_properties(), expected_panel) << c.name;
    }
}

TEST_F(logic_gate_panel, the_player_sensor_offers_hemisphere_before_sphere)
{
    c_scene_vehicle_component_logic_gate* gate = block("player_sensor");
    ASSERT_NE(gate, nullptr);
    builder.clear(ui.ctx);
    gate->populate_properties(ui.ctx, builder);
    auto* row = dynamic_cast<c_ui_properties_element_selector<int32_t>*>(builder.rows.get(0));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->picker->values.size(), 2u);
    // List position and stored value run in opposite directions: the first option stores 1 and the
    // second 0. Code that took the position for the value would swap the two shapes.
    EXPECT_EQ(row->picker->values.get(0), 1);
    EXPECT_EQ(row->picker->values.get(1), 0);
}

TEST_F(logic_gate_panel, the_function_offers_its_formula_panel)
{
    c_scene_vehicle_component_logic_gate* gate = block("gate_function_small");
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->has_properties());
    // The contents are left open here; one row is enough.
    EXPECT_FALSE(rows_of(*gate).empty());
}
