#include "engine/ui/widgets/properties/c_ui_properties_element_dropdown_list.h"
#include "game/vehicle/components/connector/c_scene_vehicle_component_connector.h"
#include "game/vehicle/components/magall/c_scene_vehicle_component_magall.h"
#include "game/vehicle/framework/create_vehicle_component.h"
#include "game/vehicle/framework/display/component_error_message.h"

#include "support/component_records.h"
#include "support/generated_block_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// Connector and magnet blocks of the build's generated definitions, with their panels on a
// real drawer.
class connector_block_panel : public generated_block_panel_test
{
protected:
    c_scene_vehicle_component_base& make(const std::string& name)
    {
        block = create_vehicle_component(load_definition(name), vehicle_voxel_address{}, 1);
        EXPECT_NE(block, nullptr);
        return *block;
    }

    std::string missing_ports()
    {
        component_required_ports ports;
        block->get_required_ports(ports);
        return component_required_ports_message(ports).c_str();
    }

    std::unique_ptr<c_scene_vehicle_component_base> block;
};

// Only a hardpoint has a panel: the "Ordinance" dropdown with the twelve kinds in order,
// showing the one it carries. Every connector and the magnet bind the ports they read and
// name the unwired ones.
TEST_F(connector_block_panel, a_hardpoint_chooses_its_ordnance_and_unwired_ports_are_named)
{
    auto* pylon = make("connector_pylon").as_connector();
    ASSERT_NE(pylon, nullptr);
    EXPECT_TRUE(pylon->has_properties());
    pylon->ordinance_type = 4;
    const auto rows = panel_rows(*pylon);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(panel_row_shows(rows[0], "Ordinance"));
    EXPECT_TRUE(panel_row_shows(rows[0], "Laser Guided Bomb"));
    auto* row = dynamic_cast<c_ui_properties_element_dropdown_list<int>*>(builder.rows.get(0));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->picker->values.size(), 12u);
    for (uint32_t i = 0; i < 12; ++i)
        EXPECT_EQ(row->picker->values.get(i), int(i + 1));
    // The hardpoint carries a full store of its own for its ordnance.
    EXPECT_FLOAT_EQ(pylon->electric.charge, 1.0f);
    EXPECT_FLOAT_EQ(pylon->electric.capacity, 300.0f);
    EXPECT_TRUE(pylon->electric.is_storage);
    EXPECT_EQ(missing_ports(), "Electric not connected\nMissing On/Off");
    builder.clear(ui.ctx);

    for (const char* name : {"connector_coupler", "connector_small", "connector_water", "connector_electric",
                             "connector_hardpoint_a", "connector_rail_carriage"})
    {
        SCOPED_TRACE(name);
        auto* connector = make(name).as_connector();
        ASSERT_NE(connector, nullptr);
        EXPECT_FALSE(connector->has_properties());
        for (c_vehicle_slot_base* port : std::initializer_list<c_vehicle_slot_base*>{
                 &connector->input_on_off, &connector->input_bool, &connector->output_bool, &connector->output_bool2,
                 &connector->input_float, &connector->output_float, &connector->input_composite,
                 &connector->output_composite, &connector->input_video, &connector->output_video,
                 &connector->torque, &connector->fluid, &connector->electric})
            EXPECT_NE(component_port_node(*port), nullptr);
        EXPECT_FALSE(connector->electric.is_storage);
        EXPECT_NE(connector->definition->find_sfx_definition(mm_string("connector")), nullptr);
    }

    auto* magnet = make("magall").as_magall();
    ASSERT_NE(magnet, nullptr);
    EXPECT_EQ(missing_ports(), "Electric not connected\nMissing Input");
    EXPECT_NE(magnet->definition->find_sfx_definition(mm_string("magall")), nullptr);
    EXPECT_NE(component_port_node(magnet->output_float), nullptr);
    EXPECT_TRUE(magnet->can_interact(0));
}

} // namespace

namespace
{

// The saved keys in their order, a held place that is not a number dropped on reading, and
// the record round trip in both forms (cut binary records fail cleanly).
TEST_F(connector_block_panel, saved_state_and_ordnance_round_trip)
{
    auto* pylon = make("connector_pylon").as_connector();
    ASSERT_NE(pylon, nullptr);
    pylon->input_on_off.value = true;
    pylon->input_float.value = 1.5f;
    pylon->output_bool2.value = true;
    pylon->is_attracting = 1;
    pylon->slider_target_pos = 0.75f;
    pylon->is_launch = 1;
    pylon->ordinance_type = 11;
    const std::string xml = component_xml(*pylon, test_all_flags);
    // Values as attributes, then the ports that hold a value as elements in their order.
    for (const char* attribute : {"is_attracting=\"true\"", "slider_target_pos=\"0.75\"", "is_launch=\"true\"",
                                  "ordinance_type=\"11\""})
        EXPECT_NE(xml.find(attribute), std::string::npos) << attribute << " in " << xml;
    size_t at = 0;
    for (const char* element : {"<input_on_off", "<input_float", "<output_bool2", "<input_electric"})
    {
        const size_t found = xml.find(element, at);
        ASSERT_NE(found, std::string::npos) << element << " in " << xml;
        at = found;
    }
    const auto fresh = [&] { return create_vehicle_component(*definition, vehicle_voxel_address{}, 1); };
    expect_record_round_trip(*pylon, fresh);

    auto read = fresh();
    std::string forged = xml;
    forged.replace(forged.find("slider_target_pos=\"0.75\""), 24, "slider_target_pos=\"nan\"");
    ASSERT_TRUE(read_component_xml(*read, forged, test_all_flags));
    EXPECT_EQ(read->as_connector()->slider_target_pos, 0.0f);
    EXPECT_EQ(read->as_connector()->ordinance_type, 11);
    // Its sound plays only in the world, so a block read from a file keeps none.
    EXPECT_FALSE(read->as_connector()->sound.is_made());
}

} // namespace
