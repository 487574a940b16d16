/*
 * Builds oil rig parts from generated definitions and checks what can be seen without a running
 * world: the ports and sounds bound for each kind, saving and loading, the meshes drawn and the
 * hover text. Nothing here ticks a part, so the tests write the state they need straight into its
 * fields. The saving tests then write a part out as text, read that into a second, fresh part and
 * compare the two. Loaded definitions are kept by the fixture, because the parts go on referring
 * to them.
 */
#include "game/vehicle/components/oil_rig/c_scene_vehicle_component_oil_rig.h"
#include "game/vehicle/definitions/component_coupling_definition.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include "support/component_records.h"
#include "support/generated_definitions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using oil_rig = c_scene_vehicle_component_oil_rig;

class oil_rig_block : public test_generated_definitions
{
protected:
    // Loads a definition, stores it, then builds the part from the stored copy, so
    // definitions.back() is the newest part's definition until the next load. A failed build is
    // only recorded as a test failure and null still comes back.
    std::unique_ptr<oil_rig> make(const char* name)
    {
        definitions.push_back(load(name));
        auto made = make_component<oil_rig>(*definitions.back());
        EXPECT_NE(made, nullptr) << name;
        return made;
    }

    // The fixture outlives the local variables of a test body, so each definition is still there
    // when its part is destroyed. Growing the vector moves the pointers, not the definitions, so
    // earlier parts stay valid.
    std::vector<std::unique_ptr<component_definition>> definitions;
};

// Every part of the table: its kind, the ports it binds and, for the swivel, its coupling;
// the six sounds by name where the part plays them.
TEST_F(oil_rig_block, the_table_gives_every_kind_its_nodes_and_sounds)
{
    struct expected
    {
        const char* name;
        int32_t kind;
        // Whether a node is bound: slide is input_float, second is both on_off_2 ports together,
        // torque is input_torque, and fluids is the pair of fluid ports.
        bool slide, second, torque, fluids;
        const char* sound;
    };
    const expected parts[] = {
        {"oil_rig_drill_grabber", oil_rig::kind_grabber, true, false, false, false, "slider"},
        {"oil_rig_drill_connector", oil_rig::kind_connector, true, true, false, false, "connect"},
        {"oil_rig_drill_storage", oil_rig::kind_storage, false, false, false, false, "grab"},
        {"oil_rig_drill_driver", oil_rig::kind_driver, false, false, true, false, "drill_spin"},
        {"oil_rig_drill_swivel", oil_rig::kind_swivel, false, false, false, true, "strike"},
        {"oil_rig_well_head", oil_rig::kind_well_head, false, false, false, false, "drill_grind"},
        {"oil_rig_end_hook", oil_rig::kind_end_hook, false, false, false, false, "grab"},
    };
    for (const expected& e : parts)
    {
        SCOPED_TRACE(e.name);
        auto part = make(e.name);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->get_kind(), e.kind);
        // The slot counts are the same for every kind, since each part has all the ports as
        // members. What differs by kind is which of them have a node.
        EXPECT_EQ(part->get_logic_slot_count(), 7u);
        EXPECT_EQ(part->get_fluid_slot_count(), 2u);
        EXPECT_EQ(part->get_torque_slot_count(), 1u);
        // The first and last of the seven logic slots pin down both ends of the slot order.
        EXPECT_EQ(part->get_logic_slot(0), &part->input_on_off);
        EXPECT_EQ(part->get_logic_slot(6), &part->output_float_2);
        EXPECT_EQ(part->input_float.node != nullptr, e.slide);
        EXPECT_EQ(part->input_on_off_2.node != nullptr, e.second);
        EXPECT_EQ(part->output_on_off_2.node != nullptr, e.second);
        EXPECT_EQ(part->input_torque.node != nullptr, e.torque);
        EXPECT_EQ(part->fluid.node != nullptr && part->fluid_2.node != nullptr, e.fluids);
        EXPECT_NE(part->output_on_off.node, nullptr);
        // The grab sound is required of every kind, in addition to the one in its own row.
        EXPECT_NE(definitions.back()->find_sfx_definition(mm_string("grab")), nullptr);
        EXPECT_NE(definitions.back()->find_sfx_definition(mm_string(e.sound)), nullptr);
        EXPECT_EQ(part->has_properties(), e.kind == oil_rig::kind_storage);
        EXPECT_TRUE(part->is_drawn_dynamically());
        EXPECT_FALSE(part->has_error());
        if (e.kind == oil_rig::kind_swivel)
        {
            ASSERT_EQ(part->get_coupling_count(), 1u);
            ASSERT_NE(part->swivel_coupling.definition, nullptr);
            EXPECT_EQ(part->swivel_coupling.definition->coupling_type, mm_string("oil_rig"));
        }
        else
            EXPECT_EQ(part->get_coupling_count(), 0u);
    }
    // The two float outputs have no column in the table, so they are checked here on the well
    // head.
    auto well = make("oil_rig_well_head");
    EXPECT_NE(well->output_float.node, nullptr);
    EXPECT_NE(well->output_float_2.node, nullptr);
}

// A well head's circuit and reservoir survive XML, binary and XML again, with the ports'
// elements of the same names before them; a binary record cut short fails cleanly.
TEST_F(oil_rig_block, a_well_head_keeps_its_slurry_and_oil_through_both_forms)
{
    auto well = make("oil_rig_well_head");
    well->circulation.vol[oil_rig::fluid_slurry] = 3.5f;
    well->circulation.vol[oil_rig::fluid_saturated_slurry] = 0.5f;
    // Writing into vol leaves vol_total behind, so it is brought up to date by hand: 3.5 + 0.5
    // gives the 4.0 expected after reading.
    well->circulation.update_total();
    well->reservoir.vol[oil_rig::fluid_oil] = 42.0f;
    well->reservoir.update_total();
    well->fluid.flow = 0.25f;
    well->fluid_2.demand = 0.5f;
    well->well_head_anchored = true;
    math_mat4_f64_translation(well->well_head_constraint_transform) = {1.0, -2.0, 3.0};
    well->well_head_bore_depth = 12.5f;
    well->rps = 1.5f;
    well->slider_pos = 2.0f;
    well->output_float.value = 4.0f;
    // The lambda builds a new part on each call, so no value set above can already be there before
    // a read.
    expect_record_round_trip(*well, [&] { return make("oil_rig_well_head"); });

    auto read = make("oil_rig_well_head");
    ASSERT_TRUE(read_component_xml(*read, component_xml(*well, test_all_flags), test_all_flags));
    EXPECT_FLOAT_EQ(read->circulation.vol[oil_rig::fluid_slurry], 3.5f);
    EXPECT_FLOAT_EQ(read->circulation.vol_total, 4.0f);
    EXPECT_FLOAT_EQ(read->reservoir.vol[oil_rig::fluid_oil], 42.0f);
    EXPECT_FLOAT_EQ(read->fluid.flow, 0.25f);
    EXPECT_FLOAT_EQ(read->fluid_2.demand, 0.5f);
    EXPECT_TRUE(read->well_head_anchored);
    EXPECT_DOUBLE_EQ(math_mat4_f64_translation(read->well_head_constraint_transform).y, -2.0);
    EXPECT_FLOAT_EQ(read->well_head_bore_depth, 12.5f);

    // With the ports at rest their elements are left out: the lone elements are the volumes.
    auto quiet = make("oil_rig_well_head");
    quiet->reservoir.vol[oil_rig::fluid_oil] = 7.0f;
    quiet->reservoir.update_total();
    auto quiet_read = make("oil_rig_well_head");
    ASSERT_TRUE(read_component_xml(*quiet_read, component_xml(*quiet, test_all_flags), test_all_flags));
    EXPECT_FLOAT_EQ(quiet_read->reservoir.vol[oil_rig::fluid_oil], 7.0f);
    EXPECT_FLOAT_EQ(quiet_read->fluid_2.flow, 0.0f);
    // Equal text shows that reading added no port elements or other state that would be written
    // back.
    EXPECT_EQ(component_xml(*quiet_read, test_all_flags), component_xml(*quiet, test_all_flags));
}

// A fresh rack has the flag on and writes nothing for it, so a record without the attribute means
// on. The second rack also starts with it on, so the false it ends with must come from the record.
TEST_F(oil_rig_block, a_rack_writes_spawn_rod_only_when_it_is_off)
{
    auto rack = make("oil_rig_drill_storage");
    EXPECT_EQ(component_xml(*rack).find("spawn_rod"), std::string::npos);
    rack->spawn_rod = false;
    const std::string xml = component_xml(*rack);
    EXPECT_NE(xml.find("spawn_rod=\"false\""), std::string::npos);
    auto read = make("oil_rig_drill_storage");
    ASSERT_TRUE(read_component_xml(*read, xml));
    EXPECT_FALSE(read->spawn_rod);
    expect_record_round_trip(*rack, [&] { return make("oil_rig_drill_storage"); });
}

// Numbers that are not numbers read back as rest.
TEST_F(oil_rig_block, a_record_with_unusable_numbers_reads_as_rest)
{
    auto well = make("oil_rig_well_head");
    const std::string xml = component_xml(*well, test_all_flags);
    std::string broken = xml;
    const std::string close = "/>";
    // The attributes go into whichever element closes itself first in the text. One must exist,
    // since insert throws when find returns npos.
    broken.insert(broken.find(close), " rps=\"nan\" well_head_bore_depth=\"-inf\" slider_pos=\"inf\"");
    // Bad numbers do not make the read fail; the record is accepted and only those values fall
    // back to zero.
    ASSERT_TRUE(read_component_xml(*well, broken, test_all_flags));
    // NaN compares unequal to everything, so this exact comparison would also catch one that
    // slipped through.
    EXPECT_EQ(well->rps, 0.0f);
    EXPECT_EQ(well->well_head_bore_depth, 0.0f);
    EXPECT_EQ(well->slider_pos, 0.0f);
}

// The well head's anchor shows only while anchored; the rack's rod only in the editor's
// lit preview while it spawns one; the driver's head turns with it.
TEST_F(oil_rig_block, parts_draw_their_optional_pieces_only_when_they_apply)
{
    const mm_mat4_f64 world;
    vehicle_component_draw_args args;
    // Each call fills a new list, so counts from earlier draws do not add up.
    auto count = [&](oil_rig& part, const vehicle_component_draw_args& with) {
        c_mesh_render_list list;
        part.draw(list, world, world, false, with);
        return list.meshes.size();
    };
    auto well = make("oil_rig_well_head");
    EXPECT_EQ(count(*well, args), 0u);
    well->well_head_anchored = true;
    EXPECT_GT(count(*well, args), 0u);

    auto rack = make("oil_rig_drill_storage");
    EXPECT_EQ(count(*rack, args), 0u);
    vehicle_component_draw_args lit;
    lit.show_lit = true;
    EXPECT_GT(count(*rack, lit), 0u);
    rack->spawn_rod = false;
    EXPECT_EQ(count(*rack, lit), 0u);

    auto grabber = make("oil_rig_drill_grabber");
    // The well head is still anchored here and draws at least one mesh, so the grabber has to draw
    // two or more.
    EXPECT_GT(count(*grabber, args), count(*well, args));

    auto driver = make("oil_rig_drill_driver");
    // A quarter turn. Its cosine is zero, so m[0], which is 1 in an unturned matrix, must drop to
    // about 0; the float is within 1e-7 of the exact angle, inside the tolerance.
    driver->spin_angle = 1.5707963f;
    c_mesh_render_list list;
    driver->draw(list, world, world, false, args);
    ASSERT_GT(list.meshes.size(), 0u);
    EXPECT_NEAR(list.meshes.get(0).world.m[0], 0.0, 1e-6);
}

// A custom name is the whole hover text; otherwise nothing shows below detail 2.
TEST_F(oil_rig_block, a_named_part_shows_only_its_name)
{
    // Done by hand instead of through make, so that the nameable flag is set before the part is
    // built.
    definitions.push_back(load("oil_rig_drill_grabber"));
    definitions.back()->flags |= c_scene_vehicle_component_dynamic_base::flag_nameable;
    auto grabber = make_component<oil_rig>(*definitions.back());
    ASSERT_NE(grabber, nullptr);
    mm_string text;
    grabber->get_tooltip(text, {}, 1);
    EXPECT_TRUE(text.empty());
    grabber->get_tooltip(text, {}, 2);
    EXPECT_FALSE(text.empty());
    grabber->custom_name = mm_string("Pipe Jaw");
    // A new string, so the default text gathered above cannot affect the exact comparison.
    mm_string named;
    grabber->get_tooltip(named, {}, 2);
    EXPECT_EQ(named, mm_string("Pipe Jaw"));
}

} // namespace
