/*
 * Draws single panels and lamps into render lists and checks the records that come out: which
 * mesh, which material, what colour and where it is placed. A test sets an instrument's type and
 * range, then either feeds the block's input and ticks it, or writes the instrument's value
 * directly and draws at once. draw() gives a list of its own per call, of() picks the records of
 * one mesh and material from it, and direction() and offset() turn a record's matrix into numbers
 * to compare. The later tests go through the same panel for paint picking, baking, the editor's
 * drawing and the meshes themselves.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/composite/c_scene_vehicle_component_composite.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/meshes/mesh_raycast.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

#include "support/component_records.h"
#include "support/vehicle_block_rig.h"
#include "support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using composite = c_scene_vehicle_component_composite;

constexpr double pi = 3.14159265358979323846;

// Panels and lamps of the generated definitions drawn into render lists.
class composite_drawing : public vehicle_lifecycle_test
{
protected:
    void SetUp() override
    {
        load_definitions({"instrument_display", "composite_lamp_rgb"});
        // The blocks are ticked alone, with no vehicle or battery around them, while several tests
        // need the backlight or the lamp to come on.
        game_settings_get_game_mode_settings().infinite_batteries = true;
        panel = make_component<composite>(*definition("instrument_display"));
        ASSERT_NE(panel, nullptr);
        // A fatal failure here ends SetUp and GoogleTest then skips the test body, so no test goes
        // on to use a null sets pointer.
        ASSERT_NE(panel->definition->get_primary().kind_meshes, nullptr);
        sets = panel->definition->get_primary().kind_meshes->instrument_mesh_sets;
        for (uint32_t i = 0; i < 27; ++i)
            ASSERT_TRUE(sets[i].loaded) << i;
        // Starting from "None" leaves the type-specific parts in a list to the instruments a test
        // sets up itself. The "None" ones still have a fixed mesh, number 0.
        for (instrument_data& instrument : panel->instruments)
            instrument.type = composite::instrument_none;
    }

    c_mesh_render_list draw(composite& block, bool preview = false, bool override = false)
    {
        // A new list per call: counts never include records of an earlier draw.
        c_mesh_render_list list;
        vehicle_component_draw_args draw_args;
        draw_args.show_lit = preview;
        draw_args.override_colors = override;
        // Left at its default, the world matrix adds no movement, so record positions read as
        // block coordinates; offset() depends on that.
        const mm_mat4_f64 world;
        block.draw(list, world, world, false, draw_args);
        return list;
    }

    // Copies of the records of one instrument mesh and material.
    std::vector<mesh_draw_record> of(const c_mesh_render_list& list, uint32_t mesh, uint32_t material) const
    {
        // Callers pass the temporary that draw() returns, which is gone at the end of the
        // statement, so pointers into the list would dangle. The mesh is recognised by the
        // identity of its geometry object, not by its contents.
        std::vector<mesh_draw_record> found;
        for (const mesh_draw_record& record : list.meshes)
            if (record.geometry.object == sets[mesh].geometry.object && record.material_class == material)
                found.push_back(record);
        return found;
    }

    // Where a record turns the instrument's +x, and where it puts its origin, in instrument 1's frame.
    static mm_vec3_f64 direction(const mesh_draw_record& record)
    {
        return math_mat4_f64_rotate_vec3(record.world, {1.0, 0.0, 0.0});
    }
    static mm_vec3_f64 offset(const mesh_draw_record& record)
    {
        // The first instrument's centre lies at +quadrant_offset on both x and z, so only records
        // of panel->instruments[0] come out relative to their own centre. The height stays as it
        // is.
        const mm_vec3_f64& at = math_mat4_f64_translation(record.world);
        return {at.x - composite::quadrant_offset, at.y, at.z - composite::quadrant_offset};
    }
    // A positive turn about y takes +x towards −z: 90 degrees gives (0, 0, −1). Directions are
    // compared, not angles, so turns a full circle apart look the same, such as 240 and −120.
    static void expect_turn(const mesh_draw_record& record, double degrees)
    {
        const double a = degrees * pi / 180.0;
        const mm_vec3_f64 d = direction(record);
        EXPECT_NEAR(d.x, std::cos(a), 1e-5) << degrees;
        EXPECT_NEAR(d.z, -std::sin(a), 1e-5) << degrees;
    }

    // Moves the input into the instruments' values and updates light_is_on. It would overwrite a
    // value written by hand, so tests that set one draw without ticking afterwards.
    void tick(composite& block)
    {
        vehicle_component_update_args alone;
        block.update(alone);
    }

    // As a member it is constructed before SetUp changes the settings and destroyed only after the
    // test is over.
    scoped_game_settings kept_settings;
    std::unique_ptr<composite> panel;
    // Borrowed from the panel's definition and indexed by mesh number, the same numbers that of()
    // takes.
    const c_mesh_set* sets = nullptr;
};

// The needle turns 240 degrees over the range and on beyond it; the gauge's marker stops at
// the ends of its travel; an empty range puts the needle at its start.
TEST_F(composite_drawing, the_dial_needle_is_not_clamped_and_the_gauge_marker_is)
{
    instrument_data& dial = panel->instruments[0];
    dial.type = composite::instrument_dial;
    dial.min = c_editable_float::construct_from_value(0.0f);
    dial.max = c_editable_float::construct_from_value(10.0f);
    // The angle is −120 + 240 * value / 10, so 15 gives 240. A needle stopped at the end would
    // stay at 120, which points elsewhere.
    struct
    {
        float value;
        double degrees;
    } dial_rows[] = {{0.0f, -120.0}, {5.0f, 0.0}, {10.0f, 120.0}, {15.0f, 240.0}};
    for (const auto& row : dial_rows)
    {
        dial.val_float = row.value;
        const auto needles = of(draw(*panel), 2, mesh_draw_record::material_opaque);
        ASSERT_FALSE(needles.empty());
        expect_turn(needles[0], row.degrees);
        EXPECT_EQ(needles[0].colors[0], 0xFFFFFFFFu);
        EXPECT_EQ(needles[0].intensity, 0.0f);
    }
    dial.max = dial.min;
    // 7 lies above the empty range, yet the needle goes to its start and not to its end.
    dial.val_float = 7.0f;
    expect_turn(of(draw(*panel), 2, mesh_draw_record::material_opaque)[0], -120.0);

    dial.type = composite::instrument_gauge;
    // The dial's last check emptied the range, so the maximum has to be set again; the minimum is
    // still 0.
    dial.max = c_editable_float::construct_from_value(10.0f);
    // The marker travels from −0.037 to 0.037. A value of 15 is 1.5 of the range and is held at 1,
    // −5 is held at 0, and 5 lands in the middle.
    struct
    {
        float value;
        double x;
    } gauge_rows[] = {{15.0f, 0.037}, {-5.0f, -0.037}, {5.0f, 0.0}};
    for (const auto& row : gauge_rows)
    {
        dial.val_float = row.value;
        const auto markers = of(draw(*panel), 7, mesh_draw_record::material_opaque);
        ASSERT_FALSE(markers.empty());
        EXPECT_NEAR(offset(markers[0]).x, row.x, 1e-6) << row.value;
    }
    // A range of no width gives a quotient that is not a number: the marker's start.
    dial.max = dial.min;
    // Only zero over zero is not a number; the 5 left from the last row would give infinity
    // instead.
    dial.val_float = 0.0f;
    EXPECT_NEAR(offset(of(draw(*panel), 7, mesh_draw_record::material_opaque)[0]).x, -0.037, 1e-6);
    // A horizontal gauge runs along the block's z.
    dial.max = c_editable_float::construct_from_value(10.0f);
    dial.val_float = 10.0f;
    dial.rot = 1;
    const mm_vec3_f64 across = offset(of(draw(*panel), 7, mesh_draw_record::material_opaque)[0]);
    EXPECT_NEAR(std::fabs(across.z), 0.037, 1e-6);
    EXPECT_NEAR(across.x, 0.0, 1e-6);
}

// A radial display fed 5 lights segments 1 and 3, at 0 and 90 degrees, each in its own colour.
TEST_F(composite_drawing, a_radial_display_fed_5_lights_two_segments_a_quarter_turn_apart)
{
    instrument_data& radial = panel->instruments[0];
    radial.type = composite::instrument_radial_segment;
    // The type has to be set first, as it decides how many extra colours there are. Without the
    // resize there might be no entry 2 to write to below.
    radial.resize_col_extra_for_type();
    *radial.col_extra.at(2) = {0, 255, 0, 255};
    // 5 is binary 101, so bits 0 and 2 are lit. With eight segments 45 degrees apart, bit 2 sits
    // at 90.
    panel->input_value.edit_value().values[0] = 5.0f;
    tick(*panel);
    EXPECT_EQ(radial.val_bits, 5u);
    const auto lit = of(draw(*panel), 24, mesh_draw_record::material_additive);
    ASSERT_EQ(lit.size(), 2u);
    expect_turn(lit[0], 0.0);
    expect_turn(lit[1], 90.0);
    // This segment's extra colour was left alone after the resize and is expected to match the
    // instrument's main colour.
    EXPECT_EQ(lit[0].colors[0], math_color8_to_u32(radial.col));
    EXPECT_EQ(lit[1].colors[0], math_color8_to_u32(mm_color8{0, 255, 0, 255}));

    // Bar segments step 0.0125 m along the bar.
    radial.type = composite::instrument_bar_segment;
    // Bits 0 and 7 are the two ends of the bar, seven steps or 0.0875 m apart. No tick follows, so
    // the bits stay as written.
    radial.val_bits = 0x81;
    const auto bar = of(draw(*panel), 26, mesh_draw_record::material_additive);
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_NEAR(offset(bar[1]).x - offset(bar[0]).x, 7 * 0.0125, 1e-6);
}

// A digit in "Backlight Signal" mode shows only with the backlight on; in "Always" it shows
// regardless. Indicators and buttons light by their own state.
TEST_F(composite_drawing, the_backlight_mode_decides_whether_a_digit_shows)
{
    instrument_data& digit = panel->instruments[0];
    digit.type = composite::instrument_seven_segment;
    panel->input_value.edit_value().values[0] = 7.0f; // segments a, b, c
    tick(*panel);
    ASSERT_FALSE(panel->light_is_on);
    // Draws anew at each call, so it sees the current mode and backlight. The seven segments have
    // a mesh each, numbers 12 to 18.
    auto lit_segments = [&] {
        const c_mesh_render_list list = draw(*panel);
        uint32_t n = 0;
        for (uint32_t j = 0; j < 7; ++j)
            n += uint32_t(of(list, 12 + j, mesh_draw_record::material_additive).size());
        return n;
    };
    // Mode 1 is "Backlight Signal" and mode 0 is "Always".
    digit.mode = 1;
    EXPECT_EQ(lit_segments(), 0u);
    digit.mode = 0;
    EXPECT_EQ(lit_segments(), 3u);
    digit.mode = 1;
    panel->input_bool.value = true;
    // The signal reaches light_is_on only through a tick; drawing straight after setting
    // input_bool would still show the backlight off.
    tick(*panel);
    EXPECT_EQ(lit_segments(), 3u);

    panel->instruments[1].type = composite::instrument_indicator;
    panel->input_bool.value = false;
    tick(*panel);
    // Set after the tick, which would otherwise replace it with the state of the indicator's input
    // channel. The backlight is off by now, so the glow comes from the indicator alone.
    panel->instruments[1].val_bool = true;
    EXPECT_EQ(of(draw(*panel), 5, mesh_draw_record::material_additive).size(), 1u);
    panel->instruments[1].val_bool = false;
    EXPECT_EQ(of(draw(*panel), 5, mesh_draw_record::material_additive).size(), 0u);
}

// The editor's preview lights every part of every instrument at full brightness; recolouring
// leaves the lit parts out.
TEST_F(composite_drawing, the_preview_lights_every_part)
{
    const int32_t types[4] = {composite::instrument_dial, composite::instrument_seven_segment,
                              composite::instrument_radial_segment, composite::instrument_flip_switch};
    for (uint32_t k = 0; k < 4; ++k)
    {
        panel->instruments[k].type = types[k];
        panel->instruments[k].resize_col_extra_for_type();
    }
    // Nothing has been ticked or switched on, so the lit parts counted below come from the preview
    // flag.
    const c_mesh_render_list list = draw(*panel, true);
    EXPECT_EQ(of(list, 2, mesh_draw_record::material_additive).size(), 1u);
    EXPECT_EQ(of(list, 3, mesh_draw_record::material_additive).size(), 1u);
    for (uint32_t j = 0; j < 7; ++j)
        EXPECT_EQ(of(list, 12 + j, mesh_draw_record::material_additive).size(), 1u) << j;
    EXPECT_EQ(of(list, 24, mesh_draw_record::material_additive).size(), 8u);
    for (const mesh_draw_record& record : list.meshes)
    {
        if (record.material_class == mesh_draw_record::material_additive)
        {
            EXPECT_EQ(record.intensity, 1.0f);
        }
    }
    // The lever leans one way off and the other way on.
    const auto lever = of(list, 22, mesh_draw_record::material_opaque);
    ASSERT_EQ(lever.size(), 1u);
    // The lever's own up axis tilts to x = −0.5, the sine of 30 degrees, when off, and to +0.5
    // when on.
    const mm_vec3_f64 up_off = math_mat4_f64_rotate_vec3(lever[0].world, {0.0, 1.0, 0.0});
    EXPECT_NEAR(up_off.x, -0.5, 1e-6);
    EXPECT_NEAR(math_mat4_f64_translation(lever[0].world).y, 0.0695, 1e-6);
    panel->instruments[3].val_bool = true;
    EXPECT_NEAR(math_mat4_f64_rotate_vec3(of(draw(*panel), 22, mesh_draw_record::material_opaque)[0].world,
                                          {0.0, 1.0, 0.0})
                    .x,
                0.5, 1e-6);

    // Both flags are set here, so recolouring has to win over the preview.
    const c_mesh_render_list recoloured = draw(*panel, true, true);
    for (const mesh_draw_record& record : recoloured.meshes)
        EXPECT_NE(record.material_class, uint32_t(mesh_draw_record::material_additive));
}

// The lamp glows in its colour while lit; the preview cycles the hue once every 10 s.
TEST_F(composite_drawing, the_lamp_glows_in_its_colour_and_the_preview_cycles_the_hue)
{
    auto lamp = make_component<composite>(*definition("composite_lamp_rgb"));
    ASSERT_NE(lamp, nullptr);
    auto glows = [&](bool preview) {
        uint32_t n = 0;
        for (const mesh_draw_record& record : draw(*lamp, preview).meshes)
            n += record.material_class == mesh_draw_record::material_additive ? 1 : 0;
        return n;
    };
    // With its input channels untouched the lamp is dark, and the next check shows that the
    // preview does not depend on them.
    EXPECT_EQ(glows(false), 0u);
    EXPECT_GT(glows(true), 0u);
    // In RGB mode channel 1 is green, and 1.0 becomes 255.
    lamp->input_value.edit_value().values[1] = 1.0f;
    tick(*lamp);
    ASSERT_TRUE(lamp->light_is_on);
    // Starts as false so that a list without a lit record fails as well.
    bool green = false;
    for (const mesh_draw_record& record : draw(*lamp).meshes)
    {
        if (record.material_class == mesh_draw_record::material_additive)
            green = record.colors[0] == math_color8_to_u32(mm_color8{0, 255, 0, 255});
    }
    EXPECT_TRUE(green);

    // The hue is the time within a 10 s cycle: 2500 ms gives 0.25, and 12500 ms wraps round to the
    // same hue.
    struct
    {
        uint32_t ms;
        float hue;
    } rows[] = {{0, 0.0f}, {2500, 0.25f}, {5000, 0.5f}, {12500, 0.25f}};
    for (const auto& row : rows)
    {
        mm_color8 expected;
        math_color8_from_hsv(expected, row.hue, 1.0f, 1.0f);
        EXPECT_EQ(math_color8_to_u32(composite::get_preview_lamp_color(row.ms)), math_color8_to_u32(expected))
            << row.ms;
    }
}

// The paint tool's pick: a point of the block in an instrument's frame, then its colour slot.
TEST_F(composite_drawing, paint_picks_the_segment_under_the_point)
{
    instrument_data& radial = panel->instruments[0];
    radial.type = composite::instrument_radial_segment;
    radial.resize_col_extra_for_type();
    // u runs along the block's x and v along its z. Slots follow the drawn segments, 45 degrees
    // apart from +x towards −z: (0, −0.04) is at 90 degrees, slot 2, and (0.03, 0.03) at 315, slot
    // 7. The very centre counts as slot 0.
    struct
    {
        float u, v;
        uint32_t slot;
    } radial_rows[] = {{0.0f, 0.0f, 0}, {0.04f, 0.0f, 0}, {0.0f, -0.04f, 2}, {0.03f, 0.03f, 7}, {-0.04f, 0.0f, 4}};
    for (const auto& row : radial_rows)
    {
        const mm_vec2 at = panel->point_to_instrument({0.0625f + row.u, 0.125f, 0.0625f + row.v}, 0);
        // Addresses are compared and not colours, since slots that were never painted can hold
        // equal colours.
        EXPECT_EQ(radial.get_color_slot_at(at), radial.col_extra.at(row.slot)) << row.u << ", " << row.v;
    }

    instrument_data& bar = panel->instruments[3];
    bar.type = composite::instrument_bar_segment;
    bar.rot = 1;
    bar.resize_col_extra_for_type();
    // The middle of the bar divides slots 3 and 4, with 0.0125 m to a slot: 0.04 is 3.2 slots past
    // the middle, so slot 7. Points beyond either end take the end slot.
    struct
    {
        float along;
        uint32_t slot;
    } bar_rows[] = {{0.001f, 4}, {-0.001f, 3}, {0.04f, 7}, {-1.0f, 0}, {1.0f, 7}};
    for (const auto& row : bar_rows)
    {
        // Turned a quarter, the bar runs along the block's −z.
        const mm_vec2 at = panel->point_to_instrument({-0.0625f, 0.125f, -0.0625f - row.along}, 3);
        EXPECT_EQ(bar.get_color_slot_at(at), bar.col_extra.at(row.slot)) << row.along;
    }
    panel->instruments[1].type = composite::instrument_dial;
    // A dial has no segments to choose from, so the point picks its main colour.
    EXPECT_EQ(panel->instruments[1].get_color_slot_at({0.01f, 0.01f}), &panel->instruments[1].col);

    // Painting the whole panel reaches the segments' extra colours as well as the main colours,
    // whatever the instrument's type.
    panel->set_color({9, 8, 7, 255});
    EXPECT_EQ(bar.col_extra.at(5)->r, 9u);
    EXPECT_EQ(panel->instruments[1].col.g, 8u);
}

// The baked mesh is the four instruments' fixed meshes; the editor draws them and the surfaces.
TEST_F(composite_drawing, the_panel_bakes_and_shows_each_instruments_fixed_mesh)
{
    panel->instruments[0].type = composite::instrument_dial;
    panel->instruments[2].type = composite::instrument_gauge;
    // Instruments 1 and 3 are still "None" from SetUp, hence mesh 0 twice.
    const uint32_t expected = sets[1].get_baked_vertex_count() + sets[6].get_baked_vertex_count() +
                              2 * sets[0].get_baked_vertex_count();
    EXPECT_EQ(panel->get_mesh_vertex_count(false), expected);
    // Without this, meshes that had loaded with no vertices would pass as 0 equal to 0.
    EXPECT_GT(expected, 0u);

    c_mesh_render_list list;
    block_shape_meshes shapes;
    panel->draw_editor(shapes, list, mm_mat4_f64{}, false, 0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u);
    // One record for each opaque range of the mesh, for both "None" instruments.
    EXPECT_EQ(of(list, 0, mesh_draw_record::material_opaque).size(), 2u * sets[0].opaque_ranges.size());
    ASSERT_FALSE(of(list, 1, mesh_draw_record::material_opaque).empty());
    EXPECT_EQ(of(list, 1, mesh_draw_record::material_opaque)[0].colors[0], 0xFF0000FFu);
}

// Every instrument mesh has a plain and a lit list; each fixed mesh is a quarter of the
// block's body in the first paint colour, reaching the quadrant's side.
TEST_F(composite_drawing, the_instrument_meshes_hold_a_quarter_of_the_body_each)
{
    for (uint32_t i = 0; i < 27; ++i)
    {
        EXPECT_FALSE(sets[i].opaque_ranges.empty()) << i;
        EXPECT_FALSE(sets[i].additive_ranges.empty()) << i;
    }
    // The numbers left out are the parts that move or light up, such as needle 2, lever 22 and
    // segment 24.
    for (const uint32_t fixed : {0u, 1u, 4u, 6u, 9u, 11u, 19u, 21u, 23u, 25u})
    {
        float distance = 0.0f;
        uint32_t colour = 0;
        // The meshes are in their instrument's own frame, so a ray from x = 1 towards the centre
        // meets the quadrant's side at x = quadrant_offset. The side is as far from the
        // instrument's centre as that centre is from the block's.
        const mm_ray from_side{{1.0, 0.0, 0.0}, {-1.0, 0.0, 0.0}};
        ASSERT_TRUE(mesh_raycast_triangles(sets[fixed], from_side, mm_mat4_f64{}, distance, false, colour)) << fixed;
        EXPECT_NEAR(distance, 1.0 - composite::quadrant_offset, 1e-5) << fixed;
        EXPECT_EQ(colour, 0xFF007DFFu) << fixed;
    }
}

} // namespace
