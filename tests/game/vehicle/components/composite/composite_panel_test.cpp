/*
 * Builds the property rows and tooltips of composite blocks made from generated definitions and
 * checks the texts and fields they lead to. The fixture's builder is shared state: show() refills
 * it for a new block and texts_of() reads it by row index. Data runs both ways, from the block's
 * fields into the rows when they are populated, and from a picker back into the block, which is
 * read after a further frame.
 */
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/audio/mm_audio.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_dropdown_list.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_selector.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/components/composite/c_scene_vehicle_component_composite.h"
#include "game/vehicle/components/composite/instrument_data_ui.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/component_records.h"
#include "support/panel_row_texts.h"
#include "support/properties_builder_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using composite = c_scene_vehicle_component_composite;

// The composite block's panel on a real drawer, for blocks of the build's generated definitions.
class composite_panel : public properties_builder_test
{
protected:
    void SetUp() override
    {
        properties_builder_test::SetUp();
        audio.init();
        localisation_register_builtin_texts(definition_files);
    }

    // Replaces the fixture's block and leaves its rows in the builder after one frame. The
    // reference is good until the next call, as block owns the component.
    composite& show(const std::string& name)
    {
        definition = std::make_unique<component_definition>();
        definition->load_file(definition_files, mm_string(("data/definitions/" + name + ".xml").c_str()), resources,
                              0, sounds);
        block = make_component<composite>(*definition);
        EXPECT_NE(block, nullptr);
        builder.clear(ui.ctx);
        block->populate_properties(ui.ctx, builder);
        frame();
        return *block;
    }

    // Returns a copy, so a result taken earlier does not change with later frames. Texts of nested
    // rows are included, such as "Min Value" inside an instrument's third row.
    std::vector<std::string> texts_of(uint32_t row)
    {
        std::vector<std::string> texts;
        panel_collect_texts(builder.rows.get(row), texts);
        return texts;
    }

    mm_audio audio;
    mm_file_system definition_files;
    c_resource_manager_deferred resources;
    c_audio_sound_bank sounds;
    // Members are destroyed in reverse order, so the block goes before its definition, and the
    // definition before the resources and sounds it was loaded with.
    std::unique_ptr<component_definition> definition;
    std::unique_ptr<composite> block;
};

// A new colour lamp shows its colour mode and the channels 1, 2 and 3.
TEST_F(composite_panel, a_new_lamp_shows_its_colour_mode_and_channels)
{
    show("composite_lamp_rgb");
    ASSERT_EQ(builder.rows.size(), 4u);
    EXPECT_TRUE(panel_row_shows(texts_of(0), "#1587"));
    EXPECT_TRUE(panel_row_shows(texts_of(0), "#1588"));
    const char* labels[3] = {"#1591", "#1592", "#1593"};
    const char* shown[3] = {"1", "2", "3"};
    for (uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(panel_row_shows(texts_of(i + 1), labels[i]));
        EXPECT_TRUE(panel_row_shows(texts_of(i + 1), shown[i])) << i;
    }
    // The field counts from 0 and the row from 1, so 2 is shown as "3". A row that wrote its shown
    // number back unshifted during the frame would leave 3 here.
    EXPECT_EQ(block->input_ch_3, 2u) << "a commit keeps the channels";

    // Channel 32 shows as "32".
    block->input_ch_1 = 31;
    builder.clear(ui.ctx);
    block->populate_properties(ui.ctx, builder);
    frame();
    EXPECT_TRUE(panel_row_shows(texts_of(1), "32"));
    EXPECT_EQ(block->input_ch_1, 31u);
}

// Each instrument has a section of its own: name, type, then the type's rows. Choosing
// "None" takes the rows away; "Dial" again brings back its rows with the kept range.
TEST_F(composite_panel, an_instruments_rows_follow_its_type)
{
    composite& panel = show("instrument_display");
    // Four instruments take three rows each: name at 3k, type at 3k + 1, the type's own rows at 3k
    // + 2.
    ASSERT_EQ(builder.rows.size(), 12u);
    for (uint32_t k = 0; k < 4; ++k)
    {
        EXPECT_TRUE(panel_row_shows(texts_of(3 * k), "#1598"));
        EXPECT_TRUE(panel_row_shows(texts_of(3 * k + 1), "#1457"));
        EXPECT_TRUE(panel_row_shows(texts_of(3 * k + 1), "#1599")) << "new instruments are dials";
    }
    const std::vector<std::string> dial_rows = texts_of(2);
    for (const char* label : {"Min Value", "Max Value", "Channel In (number)", "1"})
        EXPECT_TRUE(panel_row_shows(dial_rows, label)) << label;

    auto* type = dynamic_cast<c_ui_properties_element_dropdown_list<int>*>(builder.rows.get(1));
    ASSERT_NE(type, nullptr);
    auto* rows = dynamic_cast<composite::instrument_data_ui*>(builder.rows.get(2));
    ASSERT_NE(rows, nullptr);

    // The instrument and its rows are read after the next frame, once the choice has gone through.
    // The inner rows go, but the element holding them stays at index 2, so the indexes of the
    // later instruments do not move.
    type->picker->set_value(ui.ctx, composite::instrument_none);
    frame();
    EXPECT_EQ(panel.instruments[0].type, composite::instrument_none);
    EXPECT_EQ(rows->rows.size(), 0u);
    EXPECT_TRUE(texts_of(2).empty());
    // Kept in the instrument while its rows are away.
    panel.instruments[0].min = c_editable_float::construct_from_text(mm_string("-7.5"));
    frame();

    type->picker->set_value(ui.ctx, composite::instrument_dial);
    frame();
    ASSERT_EQ(rows->rows.size(), 3u);
    const std::vector<std::string> rebuilt = texts_of(2);
    for (const char* label : {"Min Value", "Max Value", "Channel In (number)"})
        EXPECT_TRUE(panel_row_shows(rebuilt, label)) << label;
    // One more frame gives the rebuilt rows the chance to write back what they hold. Had they
    // started from a default minimum, -7.5 would be lost here.
    frame();
    EXPECT_STREQ(panel.instruments[0].min.c_str(), "-7.5") << "the range is kept";

    // A channel byte above 31 from a file shows as the channel the block reads.
    panel.instruments[1].channel = 200;
    builder.clear(ui.ctx);
    panel.populate_properties(ui.ctx, builder);
    frame();
    // Row 5 is 3 * 1 + 2, the rows of instrument 1. Its channel is taken modulo 32: 200 - 6 * 32 =
    // 8, shown as 9, and the frame leaves the reduced 8 in the field.
    EXPECT_TRUE(panel_row_shows(texts_of(5), "9"));
    EXPECT_EQ(panel.instruments[1].channel, 8u);
    // The builder was cleared, so the row pointers taken before that have to be fetched again.
    type = dynamic_cast<c_ui_properties_element_dropdown_list<int>*>(builder.rows.get(1));
    ASSERT_NE(type, nullptr);

    // Other types bring their own rows; each choice row edits the instrument's field of its
    // label: both modes are "Mode" or "Backlight Mode", the second "Display Mode", the turn
    // "Direction" or "Orientation".
    rows = dynamic_cast<composite::instrument_data_ui*>(builder.rows.get(2));
    ASSERT_NE(rows, nullptr);
    instrument_data& edited = panel.instruments[0];
    // Maps a row's label to the byte it must edit in instrument 0. A new choice row needs an entry
    // here, or the lookup below fails the test.
    const std::vector<std::pair<std::string, const uint8_t*>> fields = {
        {"Mode", &edited.mode},       {"Backlight Mode", &edited.mode}, {"Display Mode", &edited.mode2},
        {"Direction", &edited.rot},   {"Orientation", &edited.rot}};
    struct
    {
        int32_t type;
        std::vector<const char*> labels;
    } cases[] = {
        {composite::instrument_button, {"Mode", "Push", "Channel Out (on/off)"}},
        {composite::instrument_gauge, {"Orientation", "Vertical", "Min Value", "Channel In (number)"}},
        {composite::instrument_seven_segment, {"Backlight Mode", "Always", "Display Mode", "Number", "Channel In"}},
        {composite::instrument_bar_segment, {"Direction", "Up", "Display Mode", "Number (bits)", "Channel In"}},
        {composite::instrument_radial_segment, {"Display Mode", "Number (bits)", "On/Off", "Channel In"}},
        {composite::instrument_arrow_button, {"Direction", "Left", "Mode", "Toggle", "Channel Out (on/off)"}},
        {composite::instrument_flip_switch, {"Channel Out (on/off)"}},
        {composite::instrument_indicator, {"Channel In (on/off)"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        type->picker->set_value(ui.ctx, c.type);
        frame();
        const std::vector<std::string> shown = texts_of(2);
        for (const char* label : c.labels)
            EXPECT_TRUE(panel_row_shows(shown, label)) << label;
        for (c_ui_properties_element* row : rows->rows)
        {
            // Rows that are not byte selectors, such as the range values, give a null cast and are
            // passed over.
            auto* choice = dynamic_cast<c_ui_properties_element_selector<unsigned char>*>(row);
            if (choice == nullptr)
                continue;
            const std::string label = choice->label.c_str();
            const auto field = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == label; });
            ASSERT_NE(field, fields.end()) << label;
            // Compares addresses, not values: mode and mode2 can hold the same number, and a row
            // bound to the wrong one would then look right.
            EXPECT_EQ(choice->bound, field->second) << label;
        }
    }
}

// Names and tooltips: an unnamed button tells its kind, a dial its value.
TEST_F(composite_panel, instruments_name_themselves_and_show_their_values)
{
    composite& panel = show("instrument_display");
    panel.instruments[0].type = composite::instrument_button;
    panel.instruments[0].val_bool = true;
    panel.instruments[1].type = composite::instrument_arrow_button;
    panel.instruments[1].mode = 1;
    panel.instruments[2].name = mm_string("Speed");
    panel.instruments[2].val_float = 1.5f;
    panel.instruments[3].type = composite::instrument_indicator;
    // Point k is meant to hit instrument k. The first two differ only in z and the first and third
    // only in x, so both axes take part in the choice. The empty fourth text shows that x = 0 does
    // not count with x = 0.1, which would give the toggle button.
    const mm_vec3 at[4] = {{0.1f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.0f}, {-0.1f, 0.1f, 0.1f}, {0.0f, 0.1f, -0.1f}};
    // The untouched mode reads as Push and mode 1 as Toggle, while val_bool gives On or Off. The
    // dial shows its name and two decimals.
    const char* level_1[4] = {"Push Button\n<1><2>On", "Toggle Button\n<1><3>Off", "Speed\n<1>1.50", ""};
    for (uint32_t k = 0; k < 4; ++k)
    {
        mm_string text;
        panel.get_tooltip(text, at[k], 1);
        EXPECT_STREQ(text.c_str(), level_1[k]) << k;
    }
    EXPECT_TRUE(panel.has_custom_name());
    mm_string detailed;
    // The last argument sets the detail: 1 gave "1.50" above, 0 gives six decimals and a "Value"
    // label.
    panel.get_tooltip(detailed, at[2], 0);
    EXPECT_NE(std::string(detailed.c_str()).find("1.500000"), std::string::npos);
    EXPECT_NE(std::string(detailed.c_str()).find("Value"), std::string::npos);

    // Type and name are both reset, so the result below holds for four unnamed dials and does not
    // tell which of the two changes mattered.
    for (instrument_data& instrument : panel.instruments)
    {
        instrument.type = composite::instrument_dial;
        instrument.name = mm_string();
    }
    EXPECT_FALSE(panel.has_custom_name());
}

} // namespace
