/*
 * Builds a sample vehicle, fills it with chosen values and sends it through XML and binary
 * documents. One serialise method per type serves both directions, because the document decides
 * whether fields are written or read, and the context flags decide whether structure, run-time
 * state or both take part. The binary form is read by position, so reader and writer must use the
 * same flags and the same order of calls. The remaining tests cut the binary short or forge its
 * counts and expect the document to report failure.
 */
#include "engine/net/records/c_inventory_item.h"
#include "game/data/serialise_color_array.h"
#include "game/data/serialise_voxel_position.h"
#include "game/vehicle/body/fires/c_vehicle_body_fires.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/components/composite/instrument_data.h"
#include "game/vehicle/framework/fluids/fluid_volume.h"
#include "game/vehicle/group/vehicle_link.h"
#include "game/vehicle/group/vehicle_author.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/golden_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using context_t = vehicle_serialise_context;
// The flags of a full save. Passing the structure flag alone gives the design pass, which carries
// no run-time state.
constexpr uint32_t design_and_state = context_t::flag_structure | context_t::flag_runtime_state;

// A component with one port of every kind, properties, fluid contents and displays, saved
// the way components save them: structure keys, the panel's displays, then the ports and
// contents of the run-time state.
struct test_component
{
    mm_vec3_s32 voxel;
    mm_array<mm_color8> surface_colors;
    c_editable_float lever_min;
    instrument_data displays[2];
    c_inventory_item item;
    c_vehicle_logic_slot_input_bool input_bool;
    c_vehicle_logic_slot_output_f32 output_float;
    c_vehicle_logic_slot_input_composite input_composite;
    c_vehicle_logic_slot_input_video video;
    c_vehicle_logic_slot_input_audio input_audio;
    c_vehicle_logic_slot_output_audio output_audio;
    c_vehicle_electric_slot electric;
    c_vehicle_fluid_slot fluid_1;
    c_vehicle_fluid_slot fluid_2;
    c_vehicle_rope_slot rope;
    fluid_volume contained;

    void serialise(const context_t& context, mm_document& doc, mm_xml_node* node)
    {
        // A binary reader has to be given the writer's flags. If one side skips this block and the
        // other does not, every later field is taken from the wrong bytes.
        if (context.has(context_t::flag_structure))
        {
            serialise_voxel_position(doc, node, "vp", voxel);
            serialise_color_array(doc, node, "surface_colors", "color", surface_colors);
            doc.serialise_child(node, "min_lever_value", lever_min);
            serialise_item_data(doc, node, item);
        }
        // The displays are visited under either flag, because instrument_data decides for itself
        // which of its fields are design and which are state. A design pass therefore still has a
        // display_1 element, but no key with val_ in it.
        for (int i = 0; i < 2; ++i)
        {
            char key[32];
            // Display keys count from one, so index 0 is saved as display_1, unlike the component
            // keys of the vehicle, which start at c_0.
            std::snprintf(key, sizeof key, "display_%d", i + 1);
            doc.serialise_child_with(node, key, true, [&](mm_document& d, mm_xml_node* n) {
                displays[i].serialise(context, d, n);
            });
        }
        // Everything below is run-time state, so a design pass ends here.
        if (!context.has(context_t::flag_runtime_state))
            return;
        serialise_logic_slot(context, doc, node, "input_bool", input_bool);
        serialise_logic_slot(context, doc, node, "output_float_1", output_float);
        serialise_logic_slot(context, doc, node, "input_composite", input_composite);
        serialise_logic_slot(context, doc, node, "video", video);
        serialise_audio_input_slot(context, doc, node, input_audio);
        serialise_audio_output_slot(context, doc, node, output_audio);
        serialise_electric_slot(doc, node, "electric", electric);
        serialise_fluid_slot(doc, node, "fluid_1", fluid_1, true);
        serialise_fluid_slot(doc, node, "fluid_2", fluid_2, true);
        serialise_rope_slot(doc, node, rope);
        serialise_fluid_volume(context, doc, node, "contained_volume", contained, true);
    }
};

// A vehicle with its authors, one body of two components with its fires, its logic wires
// and one network or more of every saved kind, as a vehicle load would have built them.
struct test_vehicle
{
    mm_queue<vehicle_author> authors;
    test_component components[2];
    c_vehicle_body_fires fires;
    mm_queue<vehicle_link> links;
    mm_queue_owned<fluid_network> fluid;
    mm_queue_owned<torque_network> torque;
    mm_queue_owned<engine_network> engine;
    mm_queue_owned<manifold_network> manifold;
    mm_queue_owned<coal_network> coal;
    mm_queue_owned<piston_network> piston;
    mm_queue_owned<rocket_fuel_network> rocket_fuel;

    // Writer and reader both start from this constructor, so their network queues have equal
    // lengths and the saved states line up by index. A network added on one side only would break
    // that match.
    test_vehicle()
    {
        fluid.push_back(new fluid_network);
        fluid.push_back(new fluid_network);
        torque.push_back(new torque_network);
        torque.push_back(new torque_network);
        engine.push_back(new engine_network);
        manifold.push_back(new manifold_network);
        coal.push_back(new coal_network);
        piston.push_back(new piston_network);
        rocket_fuel.push_back(new rocket_fuel_network);
    }

    // The order of the calls is part of the binary form: authors, the two components, the fires,
    // the links and last the network states. Moving one of them changes the bytes even when the
    // XML keys stay the same.
    void serialise(const context_t& context, mm_document& doc, mm_xml_node* node)
    {
        if (context.has(context_t::flag_structure))
            doc.serialise_queue(node, "authors", "author", authors);
        mm_xml_node* body = doc.node(node, mm_string("body"));
        for (int i = 0; i < 2; ++i)
        {
            char key[32];
            std::snprintf(key, sizeof key, "c_%d", i);
            doc.serialise_child_with(body, key, true, [&](mm_document& d, mm_xml_node* n) {
                components[i].serialise(context, d, n);
            });
        }
        fires.serialise(context, doc, body);
        if (context.has(context_t::flag_structure))
            doc.serialise_queue(node, "logic_node_links", "logic_node_link", links);
        vehicle_network_states_serialise(context, doc, node, fluid, torque, engine, manifold, coal, piston,
                                         rocket_fuel);
    }
};

// The active argument decides whether the fire is expected in the list of active fires that a load
// rebuilds.
c_vehicle_fire* new_fire(uint32_t type, uint32_t timer, bool active)
{
    c_vehicle_fire* fire = new c_vehicle_fire;
    fire->type = type;
    fire->timer = timer;
    fire->active = active;
    return fire;
}

// Every record with values away from its defaults, and some left at them.
void fill(test_vehicle& v)
{
    v.authors.push_back({76561198000000001ull, mm_string("ada")});
    // An author with neither id nor name still counts as a record, and the design pass test
    // expects all three authors back.
    v.authors.push_back({0, mm_string("")});
    v.authors.push_back({0, mm_string("bo")});

    test_component& c = v.components[0];
    c.voxel = {1, -2, 3};
    c.surface_colors.resize(2);
    *c.surface_colors.at(0) = {255, 255, 255, 255};
    *c.surface_colors.at(1) = {10, 20, 30, 255};
    // An editable number keeps its text beside its value, so both are set to the same 2.5.
    c.lever_min.set_text("2.5");
    c.lever_min.value = 2.5f;
    c.displays[0].type = 12;
    c.displays[0].name.assign_c_string("rpm");
    // The type has to be set before this call, which sizes the segment colours from it. Index 3 on
    // the next line relies on the resize.
    c.displays[0].resize_col_extra_for_type();
    c.displays[0].col_extra.at(3)->r = 0;
    c.displays[0].val_bits = 0x15;
    c.displays[1].type = 2;
    c.displays[1].col = {0, 255, 0, 255};
    c.displays[1].channel = 4;
    c.displays[1].val_bool = true;
    c.displays[1].val_float = -0.75f;
    c.item.item = 3;
    c.item.uses = 40;
    c.input_bool.editor_connected = 1;
    c.input_bool.value = true;
    c.output_float.value = 12.5f;
    c.input_composite.edit_value().bools = 4;
    c.input_composite.edit_value().values[4] = 2.5f;
    c.video.editor_connected = 1;
    c.electric.emp = 300;
    c.electric.charge = 0.5f;
    c.electric.capacity = 2;
    c.fluid_1.demand = 0.25f;
    c.fluid_1.flow = -0.125f;
    c.rope.editor_connected = 1;
    // The total equals the sum of the two parts set below, 0.5 + 0.25 = 0.75.
    c.contained.vol_total = 0.75f;
    c.contained.temp = 20;
    c.contained.vol[0] = 0.5f;
    c.contained.vol[9] = 0.25f;

    // The second component differs from a fresh one by its voxel alone, so a full save also covers
    // ports, displays and contents at their defaults.
    v.components[1].voxel = {0, 0, 5};

    c_vehicle_fire_cell* cell = new c_vehicle_fire_cell;
    cell->x = 4;
    cell->y = -1;
    cell->fires.push_back(new_fire(2, 300, true));
    cell->fires.push_back(new_fire(0, 12, false));
    // The map key repeats the position held in the cell. The cell's z is left at its default,
    // which goes with the 0 in the key.
    v.fires.outer.cells.insert(cell, {4, -1, 0});
    // Only the middle one of three compartments gets cells, so empty ones before and after it must
    // keep their places.
    v.fires.compartments.resize(3);
    c_vehicle_fire_cell* inside = new c_vehicle_fire_cell;
    inside->z = 2;
    inside->fires.push_back(new_fire(31, 0, true));
    v.fires.compartments.at(1)->cells.insert(inside, {0, 0, 2});
    // A cell without fires beside a burning one. It adds nothing to the list of active fires.
    c_vehicle_fire_cell* cold = new c_vehicle_fire_cell;
    cold->z = 3;
    v.fires.compartments.at(1)->cells.insert(cold, {0, 0, 3});

    vehicle_link link;
    link.voxel_pos_0 = {1, 0, 0};
    link.voxel_pos_1 = {0, 2, -1};
    link.type = logic_node_type_electric;
    v.links.push_back(link);
    v.links.push_back(vehicle_link{});

    // Where a kind has two networks, only the first gets values. State that landed on the wrong
    // index would show up in the comparison.
    v.fluid.get(0)->volume.vol_total = 0.5f;
    v.fluid.get(0)->volume.vol[6] = 0.5f;
    v.torque.get(0)->speed = 12.5f;
    v.engine.get(0)->crank_speed = 30;
    v.engine.get(0)->fire_count = 2;
    v.engine.get(0)->temperature = 95.5f;
    v.manifold.get(0)->coolant.vol_total = 0.25f;
    v.coal.get(0)->iron = 7;
    v.coal.get(0)->i_uran = -1;
    v.piston.get(0)->cam_rotation = 0.25f;
    v.rocket_fuel.get(0)->fuel_factor = 1;
    v.rocket_fuel.get(0)->fuel_capacity = 400;
    v.rocket_fuel.get(0)->fuel_burned = 12;
}

std::string write_xml(test_vehicle& v, uint32_t flags)
{
    context_t context;
    context.flags = flags;
    mm_document doc(mm_document_xml, 1);
    doc.serialise_child_with(doc.archive, "vehicle", true,
                             [&](mm_document& d, mm_xml_node* n) { v.serialise(context, d, n); });
    mm_string out;
    doc.to_string(out, true);
    // The string is built from the stored length and does not depend on finding a terminator.
    return std::string(out.c_str(), out.length);
}

mm_byte_buffer write_binary(test_vehicle& v, uint32_t flags)
{
    context_t context;
    context.flags = flags;
    mm_document doc(mm_document_binary, 1);
    // The binary form is a flat run of bytes, so the walk starts from a null parent where the XML
    // form starts from the archive.
    doc.serialise_child_with(nullptr, "vehicle", true,
                             [&](mm_document& d, mm_xml_node* n) { v.serialise(context, d, n); });
    mm_byte_buffer out;
    doc.to_buffer(out);
    return out;
}

// True when the bytes held the whole record.
bool read_binary(const mm_byte_buffer& bytes, test_vehicle& v, uint32_t flags)
{
    context_t context;
    context.flags = flags;
    mm_document doc(mm_document_binary, 0);
    doc.from_buffer(bytes);
    doc.serialise_child_with(nullptr, "vehicle", true,
                             [&](mm_document& d, mm_xml_node* n) { v.serialise(context, d, n); });
    // Both checks are needed: a short input marks the document as failed, while bytes left over
    // mean the reader took less than the writer put in.
    return !doc.failed() && doc.stream->remaining == 0;
}

} // namespace

TEST(vehicle_records, the_fixture_goes_xml_to_binary_and_back_unchanged)
{
    test_vehicle made;
    fill(made);
    std::string written = write_xml(made, design_and_state);
    const std::string golden = test_golden("vehicle_records.xml", written);
    // An assert, because every later step starts from the golden text and would only repeat the
    // same difference.
    ASSERT_EQ(written, golden);

    context_t context;
    context.flags = design_and_state;
    mm_document xml(mm_document_xml, 0);
    ASSERT_TRUE(xml.from_string(mm_string(golden.c_str())));
    test_vehicle from_xml;
    xml.serialise_child_with(xml.archive, "vehicle", true,
                             [&](mm_document& d, mm_xml_node* n) { from_xml.serialise(context, d, n); });

    // The bytes come from the vehicle read out of the XML and not from the filled one, so a field
    // lost by the XML reader is still missing in the last comparison.
    mm_byte_buffer bytes = write_binary(from_xml, design_and_state);
    test_vehicle from_binary;
    ASSERT_TRUE(read_binary(bytes, from_binary, design_and_state));
    EXPECT_EQ(write_xml(from_binary, design_and_state), golden);

    // The active fires were rebuilt in the order outer map, then compartments.
    ASSERT_EQ(from_binary.fires.active.size(), 2u);
    // Three fires were saved, but the one of type 0 is inactive, which leaves two in the list.
    EXPECT_EQ(from_binary.fires.active.get(0)->type, 2u);
    EXPECT_EQ(from_binary.fires.active.get(1)->type, 31u);
    // The link from a fire to its cell is never set by fill, so the load has to make it. The z of
    // 2 names the burning cell of the middle compartment.
    EXPECT_EQ(from_binary.fires.active.get(1)->cell->z, 2);
}

TEST(vehicle_records, without_the_run_time_flag_no_state_is_moved)
{
    test_vehicle made;
    fill(made);
    std::string design = write_xml(made, context_t::flag_structure);
    // These are fragments matched anywhere in the text, so val_ alone covers every key that
    // contains it.
    for (const char* key : {"island", "compartment_fires", "contained_volume", "val_", "input_bool", "electric",
                            "fluid_1", "rope_slot", "editor_connected"})
        EXPECT_EQ(design.find(key), std::string::npos) << key;
    for (const char* key : {"<author ", "logic_node_link", "surface_colors", "display_1", "item_data"})
        EXPECT_NE(design.find(key), std::string::npos) << key;

    // Reading a design pass leaves every state as it was.
    mm_byte_buffer bytes = write_binary(made, context_t::flag_structure);
    test_vehicle back;
    // The 3 here and the 7 below differ from the 12.5 and 20 that fill gave the written vehicle,
    // so a read that touched the state would be noticed.
    back.torque.get(0)->speed = 3;
    back.components[0].contained.temp = 7;
    ASSERT_TRUE(read_binary(bytes, back, context_t::flag_structure));
    EXPECT_EQ(back.torque.get(0)->speed, 3.0f);
    EXPECT_EQ(back.components[0].contained.temp, 7.0f);
    EXPECT_EQ(back.authors.size(), 3u);
}

TEST(vehicle_records, every_truncation_of_the_binary_fails_cleanly)
{
    test_vehicle made;
    fill(made);
    mm_byte_buffer whole = write_binary(made, design_and_state);
    // Tries every prefix from no bytes up to one byte short of the whole. A cut that falls exactly
    // between two records must fail as well, because the reader still expects the later ones.
    for (uint32_t cut = 0; cut < whole.size; ++cut)
    {
        mm_byte_buffer part;
        part.resize(cut);
        // An empty buffer may have no storage, and memcpy does not accept a null pointer even for
        // zero bytes.
        if (cut != 0)
            std::memcpy(part.data, whole.data, cut);
        test_vehicle v;
        EXPECT_FALSE(read_binary(part, v, design_and_state)) << cut;
    }
}

TEST(vehicle_records, forged_counts_are_refused_before_anything_is_allocated)
{
    // The body fires need the run-time flag. Without it their read would be skipped and the two
    // compartments prepared below would remain.
    context_t state;
    state.flags = design_and_state;
    struct case_t
    {
        const char* what;
        std::vector<uint8_t> bytes;
        int record;
    };
    enum
    {
        map,
        cell,
        body_fires,
        authors
    };
    // Counts are stored low byte first, so 0x40, 0x9c reads as 0x9c40, which is 40000. A fire map
    // starts with a four-byte count, while the fire, compartment and author counts take two. In
    // the body rows the first four zeros are an empty outer map, which puts the compartment count
    // at offset 4. The value 32768 is the first one past the positive range of a signed 16-bit
    // number.
    const case_t cases[] = {
        {"cell count 2^32 - 1", {0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0}, map},
        {"cell count larger than the bytes", {0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, map},
        {"fire count 40000", {0x40, 0x9c, 1, 2, 3, 4, 5, 6, 7, 8, 9}, cell},
        {"fire count beyond the bytes", {0x02, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0}, cell},
        {"compartment count 40000", {0, 0, 0, 0, 0x40, 0x9c, 0, 0, 0, 0}, body_fires},
        {"compartment count 32768", {0, 0, 0, 0, 0x00, 0x80, 0, 0, 0, 0}, body_fires},
        {"author count 32768", {0x00, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, authors},
    };
    for (const case_t& c : cases)
    {
        mm_byte_buffer bytes;
        bytes.resize(uint32_t(c.bytes.size()));
        std::memcpy(bytes.data, c.bytes.data(), c.bytes.size());
        mm_document doc(mm_document_binary, 0);
        doc.from_buffer(bytes);
        switch (c.record)
        {
        case map:
        {
            c_vehicle_fire_map m;
            m.serialise(doc, nullptr);
            EXPECT_EQ(m.count(), 0u) << c.what;
            break;
        }
        case cell:
        {
            c_vehicle_fire_cell fire_cell;
            fire_cell.serialise(doc, nullptr);
            EXPECT_TRUE(fire_cell.fires.empty()) << c.what;
            break;
        }
        case body_fires:
        {
            c_vehicle_body_fires f;
            // Starting with two compartments makes the expected 0 meaningful: a refused count must
            // clear the list, not leave it as it was.
            f.compartments.resize(2);
            f.serialise(state, doc, nullptr);
            EXPECT_EQ(f.compartments.count, 0u) << c.what;
            break;
        }
        case authors:
        {
            mm_queue<vehicle_author> list;
            doc.serialise_queue(nullptr, "authors", "author", list);
            EXPECT_TRUE(list.empty()) << c.what;
            break;
        }
        }
        EXPECT_TRUE(doc.failed()) << c.what;
        // A refused count also uses up the stream, so a record read afterwards cannot take the
        // leftover bytes for its own.
        EXPECT_EQ(doc.stream->remaining, 0u) << c.what;
    }
}
