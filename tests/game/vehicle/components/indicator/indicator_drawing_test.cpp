/*
 * Checks how an indicator's values become mesh records in a render list: needle angles, drum
 * faces, marker positions, colours and lit parts. The digit split is tested alone as a plain
 * function; the other tests share a fixture that loads the definitions. They set a component's
 * fields, draw it into a fresh list and inspect the records by material class. Records are picked
 * by index within a class, so the tests also fix the order in which parts are drawn.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/indicator/c_scene_vehicle_component_indicator.h"
#include "game/vehicle/components/indicator/indicator_drum_faces.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include "support/component_records.h"
#include "support/vehicle_block_rig.h"
#include "support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace
{

using indicator = c_scene_vehicle_component_indicator;

// One eleventh of a turn, 6.2831853 / 11: ten digits plus the point face, number 10.
constexpr double face_angle = 0.5711987;

TEST(indicator_drum_faces, digits_by_point_position)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct
    {
        float value;
        // Index of the drum that shows the point; the drums before it hold the whole part. With
        // point 3, 12.345 gives 0 1 2, the point, then 3 4: the sign is ignored and the last 5 is
        // cut, not rounded up. Point 6 lies past the last drum, so all six show whole digits.
        uint32_t point;
        uint32_t faces[6];
    } rows[] = {
        {-12.345f, 3, {0, 1, 2, 10, 3, 4}},
        {123456.7f, 6, {1, 2, 3, 4, 5, 6}},
        {0.25f, 0, {10, 2, 5, 0, 0, 0}},
        {0.7f, 1, {0, 10, 7, 0, 0, 0}},
        {9876.5f, 4, {9, 8, 7, 6, 10, 5}},
        // Not finite: zeros, and no conversion out of range.
        {inf, 3, {0, 0, 0, 10, 0, 0}},
        {nan, 6, {0, 0, 0, 0, 0, 0}},
        // A point past every drum from a file.
        {5.0f, 4000000000u, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.value);
        uint32_t faces[indicator_drum_count];
        indicator_drum_faces(row.value, row.point, faces);
        for (uint32_t i = 0; i < indicator_drum_count; ++i)
            EXPECT_EQ(faces[i], row.faces[i]) << "drum " << i;
    }
    // Past the integer range a value still shows digits, taken in floating point.
    uint32_t faces[indicator_drum_count];
    indicator_drum_faces(1e30f, 3, faces);
    EXPECT_EQ(faces[3], indicator_drum_point_face);
    // The digits of 1e30 are not pinned, only their range. Faces are unsigned, so a negative digit
    // would wrap to a huge number and fail here too.
    for (uint32_t face : faces)
        EXPECT_LE(face, indicator_drum_point_face);
}

// Indicators of the generated definitions drawn into render lists.
class indicator_drawing : public vehicle_lifecycle_test
{
protected:
    void SetUp() override
    {
        load_definitions({"dial", "digital_display", "gauge_display", "indicator_rgb", "beacon", "compass",
                          "artificial_horizon"});
        game_settings_get_game_mode_settings().infinite_batteries = true;
    }

    // Draws at the origin without rotation, so a record's world matrix is the part's own placement
    // within the block. Tests that need a turned block call the component's draw directly.
    c_mesh_render_list draw(indicator& b, bool preview = false, uint8_t night_vision = 0)
    {
        c_mesh_render_list list;
        list.night_vision = night_vision;
        vehicle_component_draw_args draw_args;
        draw_args.show_lit = preview;
        const mm_mat4_f64 world;
        b.draw(list, world, world, false, draw_args);
        return list;
    }

    // Keeps draw order, which callers rely on when they index the result. The pointers refer into
    // the list's own storage, so the list must be a named object that outlives them and gains no
    // records meanwhile.
    static std::vector<const mesh_draw_record*> of_class(const c_mesh_render_list& list, uint32_t material)
    {
        std::vector<const mesh_draw_record*> found;
        for (const mesh_draw_record& record : list.meshes)
            if (record.material_class == material)
                found.push_back(&record);
        return found;
    }

    // Angles are compared as matrices, so turns that differ by a full circle count as equal. The
    // tolerance covers expected angles written to about seven decimals.
    static void expect_matrix(const mm_mat4_f64& got, const mm_mat4_f64& expected)
    {
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(got.m[i], expected.m[i], 1e-6) << "element " << i;
    }

    // As a member it is constructed before SetUp changes the game settings and destroyed after the
    // test has ended.
    scoped_game_settings kept_settings;
};

// The needle: -120 degrees at the minimum (and for a range of no width), +120 at the
// maximum, and further beyond it.
TEST_F(indicator_drawing, the_dial_needle_sweeps_240_degrees_without_a_clamp)
{
    auto dial = make_component<indicator>(*definition("dial"));
    struct
    {
        float min, max, value;
        // The angle is t * 4.1887903 - 2.0943952 with t = (value - min) / (max - min). Value 2 in
        // the range -1 to 1 gives t = 1.5 and 240 degrees, which looks the same as -120; a clamped
        // needle would stop at +120 and fail.
        double angle;
    } rows[] = {
        {0.0f, 0.0f, 5.0f, -2.0943952}, {-1.0f, 1.0f, -1.0f, -2.0943952}, {-1.0f, 1.0f, 1.0f, 2.0943951},
        {-1.0f, 1.0f, 2.0f, 4.1887903 * 1.5 - 2.0943952},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.value);
        dial->min_value = c_editable_float::construct_from_value(row.min);
        dial->max_value = c_editable_float::construct_from_value(row.max);
        dial->value_1 = row.value;
        const c_mesh_render_list list = draw(*dial);
        const auto needle = of_class(list, mesh_draw_record::material_opaque);
        ASSERT_FALSE(needle.empty());
        expect_matrix(needle[0]->world, math_mat4_f64_make_rotation_y(row.angle));
    }
}

// Drum i is turned back by its face and moved along z; the sign drum turns one face on
// for a negative value.
TEST_F(indicator_drawing, the_drum_counter_turns_each_drum_to_its_face)
{
    auto counter = make_component<indicator>(*definition("digital_display"));
    // Draws the counter and reads the faces back from the matrices. The checks are EXPECT, not
    // ASSERT, because a fatal assertion returns void and this lambda returns a vector; hence the
    // separate guards for an empty list.
    const auto faces_shown = [&](float value, uint32_t point, bool& sign_turned) {
        counter->value_1 = value;
        counter->decimal_point_pos = point;
        const c_mesh_render_list list = draw(*counter);
        const auto drums = of_class(list, mesh_draw_record::material_opaque);
        std::vector<int> faces;
        EXPECT_EQ(drums.size(), 7u);
        // The last opaque record is the sign drum and is left out. Writing i + 1 < size avoids the
        // unsigned wrap that size - 1 would have on an empty list.
        for (size_t i = 0; i + 1 < drums.size(); ++i)
        {
            const mm_mat4_f64& m = drums[i]->world;
            EXPECT_NEAR(m.m[14], 0.06 * double(i) + 0.0050000027, 1e-9);
            const double angle = std::atan2(m.m[1], m.m[0]);
            // atan2 yields angles only within half a turn either way, so faces 6 to 10 come back
            // negative. Face 10 is turned by -5.711987, read as +0.5711987, which rounds to -1 and
            // becomes 10 after adding 11.
            int face = int(std::lround(-angle / face_angle));
            faces.push_back(face < 0 ? face + 11 : face);
        }
        if (!drums.empty())
            sign_turned = std::fabs(std::atan2(drums.back()->world.m[1], drums.back()->world.m[0]) - face_angle) < 1e-6;
        for (const mesh_draw_record* record : drums)
            for (double v : record->world.m)
                EXPECT_TRUE(std::isfinite(v));
        return faces;
    };
    bool sign = false;
    EXPECT_EQ(faces_shown(-12.345f, 3, sign), (std::vector<int>{0, 1, 2, 10, 3, 4}));
    EXPECT_TRUE(sign);
    EXPECT_EQ(faces_shown(123456.7f, 6, sign), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(sign);
    // The returned faces are ignored; what counts are the checks inside the lambda: seven drums,
    // correct spacing and finite matrices.
    for (const float odd : {1e30f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        faces_shown(odd, 3, sign);
}

// The compass card and the level horizon ball keep their world turn whatever the vehicle's
// heading, at the block's place.
TEST_F(indicator_drawing, the_compass_card_and_the_horizon_ball_ignore_the_heading)
{
    auto compass = make_component<indicator>(*definition("compass"));
    auto horizon = make_component<indicator>(*definition("artificial_horizon"));
    for (const double heading : {0.0, 1.0, -2.5})
    {
        SCOPED_TRACE(heading);
        // The heading turns about the same axis as the card. A card that followed the vehicle at
        // heading 1.0 would stand at -0.5707964 instead of -1.5707964.
        mm_mat4_f64 world = math_mat4_f64_make_rotation_y(heading);
        math_mat4_f64_translation(world) = {1.0, 2.0, 3.0};
        vehicle_component_draw_args draw_args;
        for (auto& [block, turn] : {std::pair{compass.get(), -1.5707964}, std::pair{horizon.get(), 1.5707964}})
        {
            c_mesh_render_list list;
            block->draw(list, world, world, false, draw_args);
            const auto plain = of_class(list, mesh_draw_record::material_opaque);
            ASSERT_FALSE(plain.empty());
            mm_mat4_f64 expected = math_mat4_f64_make_rotation_y(turn);
            math_mat4_f64_translation(expected) = {1.0, 2.0, 3.0};
            expect_matrix(plain[0]->world, expected);
        }
    }
}

// The editor's picture: sounding kinds hand over to the definition's own drawing; a dial
// shows its main mesh, the needle turned a third of a turn per unit and its face.
TEST_F(indicator_drawing, the_editor_picture_by_kind)
{
    load_definitions({"buzzer"});
    block_shape_meshes shapes;
    const mm_mat4_f64 world;
    auto speaker = make_component<indicator>(*definition("buzzer"));
    c_mesh_render_list own;
    speaker->draw_editor(shapes, own, world, false, 1u, 2u, 3u);
    c_mesh_render_list definitions;
    speaker->definition->draw(shapes, definitions, world, 0, 1u, 2u, 3u, 0);
    EXPECT_EQ(own.meshes.size(), definitions.meshes.size());

    auto dial = make_component<indicator>(*definition("dial"));
    dial->value_1 = 0.5f;
    c_mesh_render_list list;
    dial->draw_editor(shapes, list, world, false, 1u, 2u, 3u);
    const c_mesh_set& needle = dial->definition->get_primary().mesh_sets[2];
    const c_mesh_set& face = dial->definition->get_primary().mesh_sets[3];
    ASSERT_NE(needle.geometry.object, nullptr);
    // Records are recognised below by their geometry object, so a null or shared object would make
    // a match prove nothing.
    ASSERT_NE(needle.geometry.object, face.geometry.object);
    bool needle_seen = false;
    bool face_seen = false;
    for (const mesh_draw_record& record : list.meshes)
    {
        if (record.geometry.object == needle.geometry.object)
        {
            needle_seen = true;
            // Value 0.5 gives 1.0471976, or 60 degrees, with no -120 degree offset. The in-game
            // formula reaches the same angle for a range of -1 to 1: 0.75 * 4.1887903 - 2.0943952.
            expect_matrix(record.world, math_mat4_f64_make_rotation_y(0.5 * 2.0943952));
            EXPECT_EQ(record.colors[0], 1u);
        }
        face_seen = face_seen || record.geometry.object == face.geometry.object;
    }
    EXPECT_TRUE(needle_seen);
    EXPECT_TRUE(face_seen);
}

// The white marker at value 1, the red at value 2, each clamped to the 0.44 m scale; a
// range of no width puts both at 0.
TEST_F(indicator_drawing, twin_gauge_markers_stay_on_their_scale)
{
    auto gauge = make_component<indicator>(*definition("gauge_display"));
    struct
    {
        float min, max, value_1, value_2;
        // Expected z is the clamped fraction times 0.44: 5 of 10 gives 0.22, 2.5 of 10 gives 0.11,
        // and -5 stops at 0. A NaN value must land at 0 rather than reach the matrix.
        double white, red;
    } rows[] = {
        {0.0f, 10.0f, -5.0f, 5.0f, 0.0, 0.22},
        {0.0f, 10.0f, 20.0f, 2.5f, 0.44, 0.11},
        {3.0f, 3.0f, 7.0f, -7.0f, 0.0, 0.0},
        {0.0f, 10.0f, std::numeric_limits<float>::quiet_NaN(), 10.0f, 0.0, 0.44},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.value_1);
        gauge->min_value = c_editable_float::construct_from_value(row.min);
        gauge->max_value = c_editable_float::construct_from_value(row.max);
        gauge->value_1 = row.value_1;
        gauge->value_2 = row.value_2;
        const c_mesh_render_list list = draw(*gauge);
        const auto markers = of_class(list, mesh_draw_record::material_opaque);
        // White is drawn first and red second; the indices below depend on that order.
        ASSERT_EQ(markers.size(), 2u);
        EXPECT_NEAR(markers[0]->world.m[14], row.white, 1e-6);
        EXPECT_NEAR(markers[0]->world.m[13], 0.002, 1e-9);
        EXPECT_EQ(markers[0]->colors[0], 0xFFFFFFFFu);
        EXPECT_NEAR(markers[1]->world.m[14], row.red, 1e-6);
        EXPECT_EQ(markers[1]->colors[0], math_color8_to_u32(mm_color8{255, 0, 0, 255}));
    }
}

TEST_F(indicator_drawing, a_colour_lamp_shows_its_hue_only_while_bright)
{
    auto lamp = make_component<indicator>(*definition("indicator_rgb"));
    // The hue wraps at 1, so 1.25 must show the same colour as 0.25. The second value is the
    // brightness, and at 0 nothing at all is drawn.
    lamp->value_1 = 1.25f;
    lamp->value_2 = 0.0f;
    EXPECT_TRUE(draw(*lamp).meshes.empty());
    lamp->value_2 = 1.0f;
    const c_mesh_render_list list = draw(*lamp);
    ASSERT_FALSE(list.meshes.empty());
    mm_color8 expected;
    math_color8_from_hsv(expected, 0.25f, 1.0f, 1.0f);
    for (const mesh_draw_record& record : list.meshes)
        EXPECT_EQ(record.colors[0], math_color8_to_u32(expected));
    // Brightness is still 1 here, so the empty list can only come from the damage.
    lamp->set_damage(1);
    EXPECT_TRUE(draw(*lamp).meshes.empty());
}

// An infrared beacon glows only into views that see infrared; its dome is in every view.
TEST_F(indicator_drawing, an_infrared_beacon_glows_only_in_night_vision)
{
    auto beacon = make_component<indicator>(*definition("beacon"));
    // Switched on for all four combinations, so a missing glow is due to the infrared setting and
    // the view alone.
    beacon->value_bool = true;
    for (const bool infrared : {false, true})
        for (const uint8_t night_vision : {uint8_t(0), uint8_t(1)})
        {
            SCOPED_TRACE(testing::Message() << infrared << " " << int(night_vision));
            beacon->is_infrared = infrared;
            const c_mesh_render_list list = draw(*beacon, false, night_vision);
            // The glow may be missing in one case only: an infrared beacon in a view without night
            // vision. An ordinary beacon glows in both views.
            EXPECT_EQ(of_class(list, mesh_draw_record::material_additive).empty(), infrared && night_vision == 0);
            const auto dome = of_class(list, mesh_draw_record::material_glass);
            ASSERT_FALSE(dome.empty());
            EXPECT_EQ(dome[0]->intensity, 5.0f);
            EXPECT_EQ(dome[0]->colors[0], math_color8_to_u32(mm_color8{255, 32, 32, 255}));
        }
}

// Any damage takes every lit part away and keeps the plain ones, marked damaged.
TEST_F(indicator_drawing, damage_removes_the_lit_parts_and_keeps_the_plain_ones)
{
    for (const char* name : {"dial", "digital_display", "gauge_display", "compass"})
    {
        SCOPED_TRACE(name);
        auto b = make_component<indicator>(*definition(name));
        b->value_bool = true;
        const c_mesh_render_list intact = draw(*b);
        const size_t plain = of_class(intact, mesh_draw_record::material_opaque).size();
        // Proves that the intact block has lit parts; otherwise their absence after damage would
        // show nothing.
        EXPECT_FALSE(of_class(intact, mesh_draw_record::material_additive).empty());
        b->set_damage(1);
        const c_mesh_render_list damaged = draw(*b);
        EXPECT_TRUE(of_class(damaged, mesh_draw_record::material_additive).empty());
        const auto kept = of_class(damaged, mesh_draw_record::material_opaque);
        // The same number of plain parts must remain, so damage neither drops one nor adds
        // another.
        EXPECT_EQ(kept.size(), plain);
        for (const mesh_draw_record* record : kept)
            EXPECT_EQ(record->extra_pass, 1);
    }
}

} // namespace
