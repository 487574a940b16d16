/*
 * Feeds small hand-written XML records to the vehicle loaders, or saves nearly empty ones, and
 * compares the resulting fields or text. The context flags choose what moves: the fire and logic
 * slot tests pass the run-time state flag, the instrument test the structure flag. A document
 * opened with 1 writes and one opened with 0 reads, while the same serialise methods serve both
 * directions.
 */
#include "game/vehicle/body/fires/c_vehicle_body_fires.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/components/composite/instrument_data.h"
#include "support/document_text.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

vehicle_serialise_context with_flags(uint32_t flags)
{
    vehicle_serialise_context context;
    context.flags = flags;
    return context;
}

} // namespace

TEST(vehicle_record_cases, fire_records_of_an_empty_body_and_of_forged_xml)
{
    const vehicle_serialise_context state = with_flags(vehicle_serialise_context::flag_runtime_state);
    c_vehicle_body_fires none;
    mm_document writer(mm_document_xml, 1);
    mm_xml_node* body = writer.node(writer.archive, mm_string("body"));
    // With no fires anywhere the outer map leaves no element at all, while the compartment list
    // still writes its empty one.
    none.serialise(state, writer, body);
    EXPECT_EQ(xml_of(writer), "<body><compartment_fires/></body>");

    struct case_t
    {
        const char* xml;
        uint32_t compartments;
        uint32_t outer_cells;
    };
    const case_t cases[] = {
        {"<body><compartment_fires/></body>", 0, 0},
        // More "f" than the size: the extra records have no slot.
        {"<body><compartment_fires size=\"1\"><f><f count=\"1\"><active_fire0/></f></f><f><f count=\"1\"/></f>"
         "</compartment_fires></body>",
         1, 0},
        // A count far above the cells present reads only the cells there are; without
        // "compartment_fires" the compartments stay as they were.
        {"<body><outer_compartment_fires count=\"4000000000\"><active_fire0/><active_fire2/>"
         "</outer_compartment_fires></body>",
         4, 1},
    };
    for (const case_t& c : cases)
    {
        mm_document reader(mm_document_xml, 0);
        ASSERT_TRUE(reader.from_string(mm_string(c.xml)));
        c_vehicle_body_fires fires;
        // Four compartments exist before each read, so the rows can tell three results apart: size
        // 1 leaves 1, an element without a size leaves 0, and no element keeps all 4.
        fires.compartments.resize(4);
        fires.serialise(state, reader, reader.archive->first_node("body"));
        EXPECT_EQ(fires.outer.count(), c.outer_cells) << c.xml;
        EXPECT_EQ(fires.compartments.count, c.compartments) << c.xml;
        if (c.compartments == 1)
        {
            EXPECT_EQ(fires.compartments.at(0)->count(), 1u);
        }
    }
}

TEST(vehicle_record_cases, retired_instrument_kinds_are_converted_on_load)
{
    struct case_t
    {
        int32_t saved;
        int32_t type;
        uint8_t rot;
        uint8_t mode2;
        uint32_t segments;
    };
    // Each row holds the saved kind, then the type, rot, mode2 and segment count expected after
    // loading. Saved 9 becomes type 8 with rot 2, and saved 10 becomes type 5 with mode2 set to 1,
    // while 12 and the negative -4 keep their type.
    const case_t cases[] = {{9, 8, 2, 0, 0}, {7, 8, 1, 0, 0}, {6, 8, 3, 0, 0},
                            {10, 5, 0, 1, 0}, {12, 12, 0, 0, 8}, {-4, -4, 0, 0, 0}};
    const vehicle_serialise_context design = with_flags(vehicle_serialise_context::flag_structure);
    for (const case_t& c : cases)
    {
        std::string xml = "<d type=\"" + std::to_string(c.saved) + "\"><col g=\"9\"/></d>";
        mm_document reader(mm_document_xml, 0);
        ASSERT_TRUE(reader.from_string(mm_string(xml.c_str())));
        instrument_data display;
        display.serialise(design, reader, reader.archive->first_node("d"));
        EXPECT_EQ(display.type, c.type) << c.saved;
        EXPECT_EQ(display.rot, c.rot) << c.saved;
        EXPECT_EQ(display.mode2, c.mode2) << c.saved;
        ASSERT_EQ(display.col_extra.count, c.segments) << c.saved;
        // Index 7 is the last of the eight segments, which shows that the colour reaches the end
        // of the array.
        if (c.segments != 0)
        {
            // New segment colours take the instrument's colour.
            EXPECT_EQ(display.col_extra.at(7)->g, 9);
        }
        // The XML names neither limit, so these values must hold without any saved text.
        EXPECT_EQ(display.min.value, -1.0f);
        EXPECT_EQ(display.max.value, 1.0f);
    }
}

TEST(vehicle_record_cases, a_zero_composite_leaves_no_value_but_its_xml_form_keeps_one)
{
    const vehicle_serialise_context state = with_flags(vehicle_serialise_context::flag_runtime_state);
    c_vehicle_logic_slot_input_composite slot;
    slot.editor_connected = 1;

    mm_document doc(mm_document_xml, 1);
    mm_xml_node* root = doc.node(doc.archive, mm_string("c"));
    serialise_logic_slot(state, doc, root, "input_composite", slot);
    EXPECT_EQ(xml_of(doc), "<c><input_composite editor_connected=\"1\"/></c>");

    // The same slot goes through serialise_xml into a bare archive here. This path keeps an empty
    // value element where the slot helper above wrote none, so the two outputs must not be
    // expected to match.
    mm_xml_archive archive(true);
    mm_xml_node* element = archive.create_element("slot");
    archive.append_node(element);
    slot.serialise_xml(state, archive, element);
    mm_string printed;
    archive.print(printed, false);
    EXPECT_NE(std::string(printed.c_str()).find("<slot editor_connected=\"1\"><value/></slot>"), std::string::npos);
}
