/*
 * Writes composite blocks to records, reads them into other blocks and compares the fields. The
 * same path serves three questions: whether values survive, which parts the serialise flags let
 * through, and how old type numbers are converted. The blocks come from definitions loaded once
 * per test in SetUp, which has to run before make() can look them up.
 */
#include "game/vehicle/components/composite/c_scene_vehicle_component_composite.h"

#include "support/component_records.h"
#include "support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using composite = c_scene_vehicle_component_composite;

class composite_records : public vehicle_lifecycle_test
{
protected:
    void SetUp() override { load_definitions({"instrument_display", "composite_lamp_rgb"}); }

    // Each call gives a separate block of the same definition, so values found in a block after
    // reading came from the record or its defaults, not from the written block.
    std::unique_ptr<composite> make(const char* name) { return make_component<composite>(*definition(name)); }
};

// Every field of a panel and its instruments survives XML, binary and back; a binary record
// cut anywhere fails cleanly.
TEST_F(composite_records, a_panel_survives_every_form_and_fails_cleanly_when_cut)
{
    auto panel = make("instrument_display");
    ASSERT_NE(panel, nullptr);
    // Fields are given set values from here on, since one left at its default would come back
    // right even if the record dropped it.
    panel->input_ch_1 = 5;
    panel->color_mode = composite::color_mode_hsv;
    panel->light_is_on = true;
    panel->damage_counter = 9;
    panel->input_value.edit_value().values[3] = 1.5f;
    const int32_t types[4] = {composite::instrument_dial, composite::instrument_radial_segment,
                              composite::instrument_flip_switch, composite::instrument_none};
    for (uint32_t k = 0; k < 4; ++k)
    {
        instrument_data& instrument = panel->instruments[k];
        instrument.type = types[k];
        instrument.name = mm_string(("gauge " + std::to_string(k)).c_str());
        instrument.col = {10, 20, 30, 40};
        instrument.channel = uint8_t(200 + k);
        instrument.min = c_editable_float::construct_from_text(mm_string("-3.5"));
        instrument.mode = 1;
        instrument.mode2 = 1;
        instrument.rot = 2;
        instrument.val_float = 2.25f;
        instrument.val_bool = true;
        instrument.val_bits = 0x81;
        // Has to follow the assignment of the type, which decides how many extra colours there
        // are. The radial segment display gets eight, so index 7, written after the loop, is its
        // last.
        instrument.resize_col_extra_for_type();
    }
    *panel->instruments[1].col_extra.at(7) = {1, 2, 3, 4};
    expect_record_round_trip(*panel, [&] { return make("instrument_display"); });

    auto read = make("instrument_display");
    ASSERT_TRUE(read_component_bytes(*read, component_bytes(*panel, test_all_flags), test_all_flags));
    // 202 is above 31, the highest channel index, and loading does not reduce it; showing the
    // block's panel does.
    EXPECT_EQ(read->instruments[2].channel, 202u) << "a channel byte stays as read";
    EXPECT_EQ(read->instruments[1].col_extra.count, 8u);
    EXPECT_EQ(read->instruments[1].col_extra.at(7)->b, 3u);
    EXPECT_FLOAT_EQ(read->instruments[0].min.value, -3.5f);
    // The maximum was not set above, so this is a new instrument's own value.
    EXPECT_FLOAT_EQ(read->instruments[0].max.value, 1.0f);
}

// The instruments are written whatever the flags: a state-only record holds all four.
TEST_F(composite_records, a_panel_writes_its_four_displays_with_the_state_alone)
{
    auto panel = make("instrument_display");
    const std::string state = component_xml(*panel, vehicle_serialise_context::flag_runtime_state);
    for (const char* key : {"<display_1", "<display_2", "<display_3", "<display_4"})
        EXPECT_NE(state.find(key), std::string::npos) << key;
    EXPECT_EQ(state.find("input_ch_1"), std::string::npos);

    auto lamp = make("composite_lamp_rgb");
    // Here the flags let everything through, so the displays are absent because of the kind of
    // block.
    EXPECT_EQ(component_xml(*lamp, test_all_flags).find("display_1"), std::string::npos);
}

// Older files: arrow buttons by direction and on/off digits become today's types.
TEST_F(composite_records, retired_types_are_converted_on_load)
{
    struct
    {
        int32_t saved;
        int32_t type;
        // The source leaves both bytes at 0, so other values come from the saved type: 7 becomes
        // an arrow button with rot 1. Type 10 gives mode2 the value 1, the byte the panel edits as
        // "Display Mode".
        uint8_t rot, mode2;
    } rows[] = {{7, composite::instrument_arrow_button, 1, 0},
                {9, composite::instrument_arrow_button, 2, 0},
                {6, composite::instrument_arrow_button, 3, 0},
                {10, composite::instrument_seven_segment, 0, 1}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.saved);
        auto source = make("instrument_display");
        source->instruments[0].type = row.saved;
        auto read = make("instrument_display");
        ASSERT_TRUE(read_component_xml(*read, component_xml(*source, test_all_flags), test_all_flags));
        EXPECT_EQ(read->instruments[0].type, row.type);
        EXPECT_EQ(read->instruments[0].rot, row.rot);
        EXPECT_EQ(read->instruments[0].mode2, row.mode2);
    }
}

} // namespace
