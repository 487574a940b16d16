/*
 * Turns the values of the last tick into placed, coloured meshes. The draw method first settles
 * what all kinds share, namely lit state, brightness and paint, in one painter, then switches on
 * the kind to work out where each part goes. Parts fixed to the block are placed through the
 * painter's local call, while the horizon ball and compass card, whose directions are already in
 * world space, go through its absolute call. Nothing here changes the indicator, so drawing twice
 * between ticks shows the same values.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/foundation/math/mm_scalar.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/system/mm_clock.h"
#include "game/vehicle/components/indicator/c_scene_vehicle_component_indicator.h"
#include "game/vehicle/components/indicator/indicator_draw_parts.h"
#include "game/vehicle/components/indicator/indicator_drum_faces.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include <cmath>

// What an indicator shows over its definition's meshes: the needle, lamp, ball, drums,
// compass card, gauge markers, colour lamp or beacon of its kind, from the values the last
// tick left. Each part has a plain layer (always, in the paint) and a lit layer (while on,
// intact and not recoloured, as bright as the supply allows).

namespace
{

constexpr double dial_sweep = 4.1887903;  // the needle's travel, 240 degrees
constexpr double dial_start = -2.0943952; // the needle at the minimum, -120 degrees
constexpr double quarter_turn = 1.5707964;
constexpr double drum_face_angle = 0.5711987; // one eleventh of a turn
// Drums sit side by side along local z: drum 2 is at 0.06 * 2 + 0.005 = 0.125.
constexpr double drum_spacing = 0.06;
constexpr double drum_first = 0.0050000027;
constexpr double gauge_travel = 0.44;
// Keeps the white marker clear of the red one when both values are equal.
constexpr double gauge_white_lift = 0.002;
// A range narrower than this shows its minimum.
constexpr double flat_range = 0.00001;
constexpr float beacon_glow = 5.0f;
constexpr mm_color8 marker_white{255, 255, 255, 255};
constexpr mm_color8 marker_red{255, 0, 0, 255};

// The share of the range, unclamped; 0 for a range of no width.
double range_share(double value, double low, double high)
{
    // For -1 to 1, a value of 0.5 gives 0.75 and a value of 2 gives 1.5. Callers that must stay on
    // a scale clamp the result themselves.
    return high - low > flat_range ? (value - low) / (high - low) : 0.0;
}

// The horizon ball's turn: tilted by twice the block's tilt about the horizontal axis across
// its heading, then turned to the heading.
mm_mat4_f64 horizon_rotation(const mm_mat4_f64& world, int32_t mirror_y)
{
    // The block's local y in world space, flipped for a mirrored block so that both halves of a
    // symmetric pair read alike.
    const mm_vec3_f64 u0 = math_mat4_f64_rotate_vec3(world, {0.0, 1.0, 0.0});
    const mm_vec3_f64 u{u0.x * mirror_y, u0.y * mirror_y, u0.z * mirror_y};
    // Length of that axis's horizontal part: 1 when it lies level, 0 when it is vertical.
    const double h2 = u.x * u.x + u.z * u.z;
    const double h = std::sqrt(h2);
    double tilt = 0.0;
    double heading = 0.0;
    mm_vec3_f64 axis{1.0, 0.0, 0.0};
    if (h2 > 0.01)
    {
        // Angle between the axis and the horizontal. Raised by 30 degrees, h is 0.866 and tilt
        // becomes -30, so the ball turns by -60. The min guards acos against an h rounded just
        // above 1, which would give NaN. Within about 6 degrees of vertical this is skipped and
        // tilt stays 0.
        tilt = std::acos(std::min(h, 1.0));
        if (u.y > 0.0)
            tilt = -tilt;
    }
    // Guards the divisions by h; for an exactly vertical axis the heading stays 0 and the x axis
    // set above is used.
    if (h2 > 0.0)
    {
        const mm_vec2 d{float(u.x / h), float(u.z / h)};
        heading = math_vec2_signed_angle(d, mm_vec2{0.0f, 1.0f});
        axis = {std::cos(heading), 0.0, -std::sin(heading)};
    }
    mm_mat4_f64 tilted;
    math_mat4_f64_set_axis_angle(tilted, 2.0 * tilt, axis);
    return math_mat4_f64_mul(tilted, math_mat4_f64_make_rotation_y(heading + quarter_turn));
}

} // namespace

void c_scene_vehicle_component_indicator::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                               const mm_mat4_f64& previous_world, bool,
                                               const vehicle_component_draw_args& args)
{
    if (definition == nullptr || !args.draw_moving_parts)
        return;
    const component_definition& primary = definition->get_primary();
    // Mesh sets 2 and 3 are the painter's parts 0 and 1. A kind that lacks a set it needs draws
    // nothing.
    const bool has_0 = primary.mesh_sets[2].loaded != 0;
    const bool has_1 = primary.mesh_sets[3].loaded != 0;
    const bool force_lit = args.show_lit;
    const bool override = args.override_colors;
    const mm_vec3_s32 signs = definition->get_mirror_signs();

    indicator_part_painter p{*definition, list, world, previous_world};
    // show_lit stands in for the on state only; recolouring or any damage still puts the light
    // out.
    p.lit_on = (value_bool || force_lit) && !override && damage == 0;
    p.lit_intensity = force_lit ? 1.0f : get_supply_level();
    p.damaged = damage > 0 ? 1 : 0;
    const uint32_t override_word = math_color8_to_u32(args.override_color);
    const mm_color8* own[3] = {&color_base, &color_base_2, &color_base_3};
    for (int i = 0; i < 3; ++i)
        p.paint[i] = override ? override_word : math_color8_to_u32(*own[i]);
    p.additive = math_color8_to_u32(color_additive);
    const mm_mat4_f64 still;

    switch (get_indicator_kind())
    {
    case indicator_dial:
    {
        if (!has_0 || !has_1)
            break;
        // Range -1 to 1 with value 0.5: 0.75 * 240 - 120 = 60 degrees. The share is not clamped,
        // so a value beyond the range carries the needle past its ends. The lit preview uses 0,
        // the middle of the travel.
        const double angle = force_lit ? 0.0
                                       : range_share(value_1, min_value.value, max_value.value) * dial_sweep +
                                             dial_start;
        const mm_mat4_f64 turned = math_mat4_f64_make_rotation_y(angle);
        // Both layers of the needle take the same turn, or the glow would leave the needle. Part 1
        // has only a lit layer here and does not move.
        p.lit(0, p.local(turned));
        p.lit(1, p.local(still));
        p.plain(0, p.local(turned));
        break;
    }
    case indicator_lamp:
        if (has_0)
            p.lit(0, p.local(still));
        break;
    case indicator_horizon:
    {
        if (!has_0 || !has_1)
            break;
        // The rotation is built from the world matrix already; placing it locally would apply the
        // vehicle's attitude a second time.
        const indicator_part_place ball = p.absolute(horizon_rotation(world, signs.y));
        p.lit(0, ball);
        p.plain(0, ball);
        p.lit(1, p.local(still));
        break;
    }
    case indicator_drum_counter:
    {
        if (!has_0 || !has_1)
            break;
        uint32_t faces[indicator_drum_count];
        indicator_drum_faces(value_1, decimal_point_pos, faces);
        for (uint32_t i = 0; i < indicator_drum_count; ++i)
        {
            // Face 3 turns the drum by -3/11 of a turn, about -98 degrees. The z sign reverses the
            // row of drums on a mirrored block.
            const mm_mat4_f64 drum =
                math_mat4_f64_mul(math_mat4_f64_make_translation(0.0, 0.0, (drum_spacing * i + drum_first) * signs.z),
                                  math_mat4_f64_make_rotation_z(-double(faces[i]) * drum_face_angle));
            p.lit(0, p.local(drum));
            p.plain(0, p.local(drum));
        }
        // Part 1 carries the sign: one face step for a negative value, unturned for zero and
        // above.
        const mm_mat4_f64 sign = value_1 < 0.0f ? math_mat4_f64_make_rotation_z(drum_face_angle) : still;
        p.lit(1, p.local(sign));
        p.plain(1, p.local(sign));
        break;
    }
    case indicator_compass:
    {
        if (!has_0)
            break;
        // The card keeps one world direction whatever the vehicle's heading.
        const indicator_part_place card = p.absolute(math_mat4_f64_make_rotation_y(-quarter_turn));
        p.lit(0, card);
        // The card's plain layer takes the additive colour, not one of the three base paints.
        const uint32_t card_paint = override ? override_word : p.additive;
        p.plain_in(0, card, card_paint);
        break;
    }
    case indicator_twin_gauge:
    {
        if (!has_0 || !has_1)
            break;
        const double low = min_value.value;
        const double high = max_value.value;
        // The preview ignores the inputs and sets the markers at 20% and 10% of the range so that
        // they can be told apart.
        const double s1 = force_lit ? low + 0.2 * (high - low) : double(value_1);
        const double s2 = force_lit ? low + 0.1 * (high - low) : double(value_2);
        // Clamped, unlike the dial: in a range of -1 to 1 the value 3 has share 2, is cut to 1 and
        // stops at 0.44.
        const double t1 = math_clamp_or_low(float(range_share(s1, low, high)), 0.0f, 1.0f) * gauge_travel;
        const double t2 = math_clamp_or_low(float(range_share(s2, low, high)), 0.0f, 1.0f) * gauge_travel;
        const mm_mat4_f64 offset = math_mat4_f64_from_mat4(definition->mirror_matrix);
        // The mirror matrix is the outer factor, so the slide along z is mirrored with the block.
        const mm_mat4_f64 white_at = math_mat4_f64_mul(offset, math_mat4_f64_make_translation(0.0, gauge_white_lift, t1));
        const mm_mat4_f64 red_at = math_mat4_f64_mul(offset, math_mat4_f64_make_translation(0.0, 0.0, t2));
        p.lit(0, p.local(offset));
        // Both markers use the mesh of part 1; only colour and place differ.
        p.lit_in(1, p.local(white_at), math_color8_to_u32(marker_white));
        p.lit_in(1, p.local(red_at), math_color8_to_u32(marker_red));
        p.plain_in(1, p.local(white_at), override ? override_word : math_color8_to_u32(marker_white));
        p.plain_in(1, p.local(red_at), override ? override_word : math_color8_to_u32(marker_red));
        break;
    }
    case indicator_colour_lamp:
    {
        // The on/off state is not asked here: a brightness above 0 lights the lamp. Hue comes from
        // the fraction of value_1, so 0.25 and 1.25 look alike.
        if (!has_0 || override || damage != 0 || !(value_2 > 0.0f || force_lit))
            break;
        // One colour cycle a second in the editor's preview.
        const float hue = force_lit ? std::fmod(float(get_time_ms() % 1000u) / 1000.0f, 1.0f)
                                    : std::fmod(value_1, 1.0f);
        const float brightness = force_lit ? 1.0f : math_clamp_or_low(value_2, 0.0f, 1.0f);
        mm_color8 colour;
        math_color8_from_hsv(colour, hue, 1.0f, brightness);
        const uint32_t word = math_color8_to_u32(colour);
        definition->draw_mesh_0(list, world, previous_world, word, word, word, 0, 0);
        break;
    }
    case indicator_beacon:
    {
        if (!has_0 || override)
            break;
        const mm_mat4_f64 offset = math_mat4_f64_from_mat4(definition->mirror_matrix);
        const indicator_part_place at = p.local(offset);
        const uint32_t glow = math_color8_to_u32(beacon_colour);
        // An infrared beacon glows only in views that see infrared.
        if (p.lit_on && (!is_infrared || list.night_vision != 0))
            p.draw(0, primary.mesh_sets[2].additive_ranges, at, glow, beacon_glow * p.lit_intensity, 0);
        // Drawn whether the beacon is on or off and in every view, at a strength that does not
        // follow the supply.
        p.draw(0, primary.mesh_sets[2].glass_ranges, at, glow, beacon_glow, p.damaged);
        break;
    }
    // Speakers, horns, the siren and a kind of -1 have no parts to draw.
    default:
        break;
    }
}
