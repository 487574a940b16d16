/*
 * Checks tile markers from several sides: which type-specific keys reach the tile XML and the
 * document form, what the property rows offer and change, how the nearest marker of a type is
 * picked, and the colours and blink used for drawing. The serialisation tests set fields on a
 * marker, write it, and read the result into a second marker where the way back matters. A
 * marker's type decides which extra keys are written: fluid keys belong to type 14 and the loot
 * key to type 9. The tests share no markers or lists, so they can run in any order.
 */
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/tiles/definition/tile_marker_drawing.h"
#include "game/world/tiles/definition/tile_marker_lookup.h"

#include "support/scene_object_files.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Number of rows that come before the marker's own. The panel test adds its offsets to this value,
// so a change in the number of leading rows is corrected here alone.
constexpr uint32_t tile_marker_base_row_count = 7;

bool tile_marker_has(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// The third argument is the list's size plus one, which gives 1, 2 and 3 for markers added in turn
// to an empty list.
c_scene_object_tile_marker* tile_marker_add(mm_queue_owned<c_scene_object_tile_marker>& list, int32_t type,
                                            const mm_vec3_f64& position)
{
    return scene_object_create_tile_marker(list, position, list.size() + 1, mm_string("tile_marker"), type);
}

} // namespace

TEST(tile_marker, a_new_fuel_station_saves_its_fluid_keys_only_as_a_fuel_station)
{
    mm_queue_owned<c_scene_object_tile_marker> list;
    c_scene_object_tile_marker* station = tile_marker_add(list, 14, {1.0, 2.0, 3.0});
    // These are the values of a freshly created marker of type 14. A marker read from a file
    // without fluid keys has fluid type 0 instead, as the end of this test shows.
    EXPECT_EQ(station->radius, 0.75f);
    EXPECT_EQ(station->icon, 1);
    EXPECT_EQ(station->fluid_type, 1);
    EXPECT_FALSE(station->fluid_is_sell);

    const std::string tile = scene_object_tile_xml(*station);
    // Fluid type 1 is written, while a false fluid_is_sell is left out, so a missing key stands
    // for false.
    EXPECT_TRUE(tile_marker_has(tile, "fluid_type=\"1\"")) << tile;
    EXPECT_FALSE(tile_marker_has(tile, "fluid_is_sell")) << tile;
    EXPECT_FALSE(tile_marker_has(tile, "loot_type")) << tile;

    // Switched to a map label in the editor: the fields stay in memory, the file drops them.
    station->fluid_type = 5;
    station->fluid_is_sell = true;
    station->marker_type = 13;
    const std::string label = scene_object_tile_xml(*station);
    // Searching for the bare word covers both fluid keys at once.
    EXPECT_FALSE(tile_marker_has(label, "fluid")) << label;
    EXPECT_EQ(station->fluid_type, 5);
    c_scene_object_tile_marker read;
    scene_object_read_tile_xml(read, label);
    EXPECT_EQ(read.marker_type, 13);
    EXPECT_EQ(read.fluid_type, 0);
    EXPECT_FALSE(read.fluid_is_sell);
    EXPECT_EQ(read.icon, 1);

    // The file's own type decides which extra keys are read.
    c_scene_object_tile_marker sold;
    // All three extra keys are present, but type 14 takes only the two fluid ones: the loot_type
    // of 1 is passed over and the field stays 0.
    scene_object_read_tile_xml(sold, "<object marker_type=\"14\" fluid_type=\"2\" fluid_is_sell=\"true\" "
                                     "loot_type=\"1\"/>");
    EXPECT_EQ(sold.fluid_type, 2);
    EXPECT_TRUE(sold.fluid_is_sell);
    EXPECT_EQ(sold.loot_type, 0);
}

TEST(tile_marker, loot_keys_are_written_for_loot_markers_away_from_their_default)
{
    struct loot_case
    {
        int32_t marker_type;
        int32_t loot_type;
        bool written;
    };
    // Type 9 with loot 1 is written. Type 9 with loot 0 is at the default and left out. Type 8
    // with loot 1 is away from the default but is not a loot marker, so the value is left out as
    // well.
    const loot_case cases[] = {{9, 1, true}, {9, 0, false}, {8, 1, false}};
    for (const loot_case& c : cases)
    {
        // The trace number packs both fields: type 9 with loot 1 shows as 91, type 8 with loot 1
        // as 81.
        SCOPED_TRACE(c.marker_type * 10 + c.loot_type);
        c_scene_object_tile_marker marker;
        marker.marker_type = c.marker_type;
        marker.loot_type = c.loot_type;
        EXPECT_EQ(tile_marker_has(scene_object_tile_xml(marker), "loot_type"), c.written);
        EXPECT_EQ(tile_marker_has(scene_object_document_xml(marker), "loot_type"), c.written);
    }
}

TEST(tile_marker, a_document_carries_loot_but_never_fluid_and_keeps_the_receivers_fluid)
{
    c_scene_object_tile_marker station;
    station.marker_type = 14;
    station.fluid_type = 2;
    station.fluid_is_sell = true;
    station.string_data = mm_string("Harbour Fuel");
    EXPECT_FALSE(tile_marker_has(scene_object_document_xml(station), "fluid"));

    c_scene_object_tile_marker receiver;
    // The 5 differs from the sender's 2 and from the initial 0, so finding it again after the read
    // proves that the document neither carried nor reset the fluid type.
    receiver.fluid_type = 5;
    ASSERT_TRUE(scene_object_read_document_bytes(receiver, scene_object_document_bytes(station)));
    EXPECT_EQ(receiver.marker_type, 14);
    EXPECT_STREQ(receiver.string_data.c_str(), "Harbour Fuel");
    EXPECT_EQ(receiver.fluid_type, 5);
    EXPECT_FALSE(receiver.fluid_is_sell);

    c_scene_object_tile_marker loot;
    loot.marker_type = 9;
    loot.loot_type = 1;
    loot.icon = 4;
    c_scene_object_tile_marker loot_read;
    ASSERT_TRUE(scene_object_read_document_bytes(loot_read, scene_object_document_bytes(loot)));
    EXPECT_EQ(loot_read.loot_type, 1);
    EXPECT_EQ(loot_read.icon, 4);

    // An enumeration cut short reads as 0, whatever the marker held.
    std::vector<uint8_t> bytes = scene_object_document_bytes(loot);
    // The loot type stands at the end of the bytes, so dropping one byte cuts into it and not into
    // an earlier field. The read must report failure and still replace the 7 set below.
    bytes.resize(bytes.size() - 1);
    c_scene_object_tile_marker cut;
    cut.loot_type = 7;
    EXPECT_FALSE(scene_object_read_document_bytes(cut, bytes));
    EXPECT_EQ(cut.loot_type, 0);
}

TEST(tile_marker, rows_offer_the_options_in_panel_order)
{
    c_scene_object_tile_marker marker;
    marker.marker_type = 10;
    c_properties_element_container rows;
    marker.populate_properties(rows);
    // This stops the test on a wrong count, because the code below indexes up to six places past
    // the leading rows.
    ASSERT_EQ(rows.rows.size(), tile_marker_base_row_count + 7);

    // The index counts from the first row after the leading ones, and first is the name of the
    // row's first option.
    struct mode_case
    {
        uint32_t index;
        const char* label;
        std::vector<int32_t> values;
        const char* first;
    };
    // The values have gaps: the type row has no 10 and the fluid row jumps from 2 to 5. Whole
    // lists are therefore compared, in order, and not just their lengths.
    const mode_case modes[] = {
        {0, "type", {5, 6, 7, 8, 9, 11, 12, 13, 14}, "fast travel"},
        {1, "Icon", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "None"},
        {4, "loot type", {0, 1}, "crate floating"},
        {5, "Fluid Type", {1, 2, 5}, "Diesel"},
    };
    for (const mode_case& m : modes)
    {
        SCOPED_TRACE(m.label);
        auto* row = dynamic_cast<c_properties_element_mode*>(rows.rows.get(tile_marker_base_row_count + m.index));
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->label.c_str(), m.label);
        std::vector<int32_t> values;
        for (const c_properties_element_mode::option& option : row->options)
            values.push_back(option.value);
        EXPECT_EQ(values, m.values);
        EXPECT_STREQ(row->options.get(0).name.c_str(), m.first);
    }

    // Type 10 has no option of its own: the row holds it and shows its first option.
    auto* type = dynamic_cast<c_properties_element_mode*>(rows.rows.get(tile_marker_base_row_count));
    // Starting at -1 keeps a getter that writes nothing from passing as one that reports 10.
    int32_t held = -1;
    type->getter(type->user_data, &held);
    EXPECT_EQ(held, 10);
    EXPECT_STREQ(type->options.get(0).name.c_str(), "fast travel");
    type->setter(type->user_data, 13);
    EXPECT_EQ(marker.marker_type, 13);

    dynamic_cast<c_properties_element_string*>(rows.rows.get(tile_marker_base_row_count + 3))
        ->callback(&marker, mm_string("North Light"));
    EXPECT_STREQ(marker.string_data.c_str(), "North Light");
    dynamic_cast<c_properties_element_bool*>(rows.rows.get(tile_marker_base_row_count + 6))->callback(&marker, true);
    EXPECT_TRUE(marker.fluid_is_sell);
}

TEST(tile_marker, the_nearest_marker_of_a_type_is_found_first_of_equals)
{
    mm_queue_owned<c_scene_object_tile_marker> markers;
    EXPECT_EQ(find_nearest_tile_marker(markers, 6, {}), nullptr);

    tile_marker_add(markers, 7, {1.0, 0.0, 0.0});
    c_scene_object_tile_marker* first = tile_marker_add(markers, 6, {0.0, 0.0, 5.0});
    tile_marker_add(markers, 6, {5.0, 0.0, 0.0});
    tile_marker_add(markers, 6, {0.0, 9.0, 0.0});
    // From the origin, the markers at (0, 0, 5) and (5, 0, 0) are both 5 away, and the one added
    // earlier wins. The marker at (0, 9, 0) would win if height were left out of the distance.
    EXPECT_EQ(find_nearest_tile_marker(markers, 6, {}), first);
    EXPECT_EQ(find_nearest_tile_marker(markers, 7, {}), markers.get(0));
    // The last marker is 1 away from this point, while the other two of type 6 are at the root of
    // 64 + 25, about 9.4.
    EXPECT_EQ(find_nearest_tile_marker(markers, 6, {0.0, 8.0, 0.0}), markers.get(3));
    EXPECT_EQ(find_nearest_tile_marker(markers, 13, {}), nullptr);
}

TEST(tile_marker, colours_by_type_with_the_selected_one_lightened)
{
    struct colour_case
    {
        int32_t type;
        bool lighten;
        mm_color8 expected;
    };
    // Lightening type 5 takes its zero channels three quarters of the way to 255, which is 191,
    // and leaves the full blue and the alpha as they are. Types 15 and -1 give opaque white.
    const colour_case cases[] = {
        {0, false, {255, 50, 50, 255}},    {5, false, {0, 0, 255, 255}},     {5, true, {191, 191, 255, 255}},
        {11, false, {0, 66, 125, 255}},    {13, false, {0, 66, 125, 255}},   {14, false, {255, 0, 255, 255}},
        {15, false, {255, 255, 255, 255}}, {-1, false, {255, 255, 255, 255}}, {9, true, {232, 195, 253, 255}},
    };
    for (const colour_case& c : cases)
    {
        SCOPED_TRACE(c.type);
        const mm_color8 got = tile_marker_draw_color(c.type, c.lighten);
        EXPECT_EQ(got.r, c.expected.r);
        EXPECT_EQ(got.g, c.expected.g);
        EXPECT_EQ(got.b, c.expected.b);
        EXPECT_EQ(got.a, c.expected.a);
    }
    // The blink is on at 0 and 300, off at 330 and on again at 640, as phases of 320 would give.
    EXPECT_TRUE(tile_marker_blink_on(0));
    EXPECT_TRUE(tile_marker_blink_on(300));
    EXPECT_FALSE(tile_marker_blink_on(330));
    EXPECT_TRUE(tile_marker_blink_on(640));
}
