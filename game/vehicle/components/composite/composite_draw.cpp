/*
 * Adds a composite block's changing parts to a render list without altering the block's own state.
 * draw splits on the composite type: light and lamp go through the definition's mesh drawing, and
 * anything else is treated as a panel. For a panel it builds one instrument_painter per
 * instrument, holding the frames and shared settings, and each case hands that painter a mesh
 * index and a local transform. A preview shows lit parts whatever the values, while a colour
 * override paints in one colour and leaves the instruments' lit parts out.
 */
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/foundation/math/mm_scalar.h"
#include "engine/foundation/system/mm_clock.h"
#include "game/vehicle/components/composite/c_scene_vehicle_component_composite.h"
#include "game/vehicle/components/composite/instrument_mesh_sets.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/meshes/mesh_set_draw.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include <cmath>

// What a composite block shows over its baked mesh: the lamp's glass and glow in its colour,
// or each instrument's needle, marker, lever, lamps and lit segments from the values the
// last tick left.

namespace
{

constexpr float glow = 5.0f;
constexpr double dial_sweep = 4.1887903;  // the needle's travel, 240 degrees
constexpr double dial_start = -2.0943952; // the needle at the minimum, -120 degrees
constexpr double gauge_travel = 0.074;
// Half the travel below zero, so a share of 0.5 puts the marker at 0.5 × 0.074 − 0.037 = 0.
constexpr double gauge_start = -0.037;
constexpr double flip_pivot_height = 0.0695;
constexpr double flip_angle = 0.52359877559829882; // 30 degrees
constexpr double segment_turn = 0.78539816339744831; // 45 degrees
constexpr uint32_t white = 0xFFFFFFFFu;

// Indexes into the array from instrument_mesh_sets_of, so the numbers must match its order. The
// seven-segment display takes 12 to 18, one mesh per segment.
enum e_instrument_mesh : uint32_t
{
    mesh_dial_dynamic = 2,
    mesh_dial_backlight = 3,
    mesh_indicator_dynamic = 5,
    mesh_gauge_dynamic = 7,
    mesh_gauge_backlight = 8,
    mesh_button_dynamic = 10,
    mesh_seven_segment_first = 12,
    mesh_arrow_dynamic = 20,
    mesh_flip_dynamic = 22,
    mesh_radial_dynamic = 24,
    mesh_bar_dynamic = 26,
};

// One instrument's parts under its frame this frame and the last.
struct instrument_painter
{
    const c_mesh_set* sets;
    c_mesh_render_list& list;
    mm_mat4_f64 at;
    mm_mat4_f64 previous;
    uint8_t cull;
    uint8_t damaged;
    float level;
    // Lit parts show at all (override off).
    bool lit_allowed;

    // The plain list in one colour, glow 0.
    void plain(uint32_t mesh, const mm_mat4_f64& local, uint32_t colour, uint8_t damaged_flag) const
    {
        const c_mesh_set& set = sets[mesh];
        // The same local transform goes into both matrices, so they differ by the block's movement
        // alone, not by the part's own.
        render_list_add_mesh_instances(set, list, math_mat4_f64_mul(at, local), math_mat4_f64_mul(previous, local),
                                       cull, set.opaque_ranges, colour, colour, colour, 0, 0.0f, damaged_flag);
    }
    // The lit list in one colour, as bright as the supply.
    void lit(uint32_t mesh, const mm_mat4_f64& local, uint32_t colour) const
    {
        if (!lit_allowed)
            return;
        const c_mesh_set& set = sets[mesh];
        render_list_add_mesh_instances(set, list, math_mat4_f64_mul(at, local), math_mat4_f64_mul(previous, local),
                                       cull, set.additive_ranges, colour, colour, colour, 0, level, damaged);
    }
};

// The share of the range, unclamped; 0 for a range that is empty or reversed.
double dial_share(const instrument_data& instrument)
{
    const double low = instrument.min.value;
    const double high = instrument.max.value;
    // Not clamped, so the needle can pass its end marks: with a range of 0 to 100 and a value of
    // 125 the share is 1.25, and the needle stands at 1.25 × 240 − 120 = 180 degrees.
    return high > low ? (double(instrument.val_float) - low) / (high - low) : 0.0;
}

// The gauge marker's share of its travel, 0 to 1; a quotient that is not a number sits at 0.
double gauge_share(const instrument_data& instrument)
{
    // Unlike the dial, a reversed range works here: from 10 to 0, a value of 4 gives −6 / −10 =
    // 0.6. Equal ends with the value on them give 0 / 0, which the clamp turns into 0.
    const float share = (instrument.val_float - instrument.min.value) / (instrument.max.value - instrument.min.value);
    return math_clamp_or_low(share, 0.0f, 1.0f);
}

uint32_t segment_colour(const instrument_data& instrument, uint32_t i)
{
    // A segment past the end of col_extra takes the instrument's main colour, so the list may be
    // short or empty.
    return math_color8_to_u32(i < instrument.col_extra.count ? *instrument.col_extra.at(i) : instrument.col);
}

} // namespace

mm_color8 c_scene_vehicle_component_composite::get_preview_lamp_color(uint32_t milliseconds)
{
    mm_color8 out;
    // 12500 ms gives 1.25 turns and so a hue of 0.25. The remainder is taken in double before
    // narrowing, since a float would lose the small steps once the clock reading is large.
    math_color8_from_hsv(out, float(std::fmod(double(milliseconds) * 0.0001, 1.0)), 1.0f, 1.0f);
    return out;
}

void c_scene_vehicle_component_composite::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                               const mm_mat4_f64& previous_world, bool,
                                               const vehicle_component_draw_args& args)
{
    if (definition == nullptr || !args.draw_moving_parts)
        return;
    const int32_t kind = get_composite_type();
    const bool preview = args.show_lit;
    const bool override = args.override_colors;
    // A preview is drawn at full brightness, independent of any supply.
    const float level = preview ? 1.0f : get_supply_level();
    const uint8_t damaged = damage > 0 ? 1 : 0;
    const uint32_t override_word = math_color8_to_u32(args.override_color);

    if (kind == composite_light || kind == composite_lamp)
    {
        const c_mesh_set& set = definition->get_primary().mesh_sets[2];
        // The early return skips the additive and glass ranges, so nothing in the lamp's own
        // colour is drawn along with the override.
        if (override)
        {
            definition->draw_mesh_0_list(list, world, previous_world, set.opaque_ranges, override_word, override_word,
                                         override_word, glow, damaged);
            return;
        }
        definition->draw_mesh_0_list(list, world, previous_world, set.opaque_ranges, math_color8_to_u32(color_base),
                                     math_color8_to_u32(color_base_2), math_color8_to_u32(color_base_3), glow,
                                     damaged);
        const uint32_t lamp = math_color8_to_u32(preview ? get_preview_lamp_color(get_time_ms()) : color);
        // Only this pass needs the lamp to be on and dims with the supply; the glass is drawn in
        // the lamp's colour either way.
        if (light_is_on || preview)
            definition->draw_mesh_0_list(list, world, previous_world, set.additive_ranges, lamp, lamp, lamp,
                                         glow * level, damaged);
        definition->draw_mesh_0_list(list, world, previous_world, set.glass_ranges, lamp, lamp, lamp, glow, damaged);
        return;
    }

    const c_mesh_set* sets = instrument_mesh_sets_of(definition);
    if (sets == nullptr)
        return;
    const mm_mat4_f64 mesh = math_mat4_f64_from_mat4(definition->mirror_matrix);
    const mm_mat4_f64 still;
    // Gates the lit parts of dials and gauges; the other kinds test their own values in their
    // cases.
    const bool backlit = (light_is_on || preview) && !override;
    for (uint32_t k = 0; k < instrument_count; ++k)
    {
        const instrument_data& instrument = instruments[k];
        // The instrument's frame applies first and the definition's mirroring second, because
        // get_instrument_frame answers in the block before that matrix. Swapped, a mirrored block
        // could show its instruments in the wrong places.
        const mm_mat4_f64 frame = math_mat4_f64_mul(mesh, math_mat4_f64_from_mat4(get_instrument_frame(k)));
        const instrument_painter p{sets,
                                   list,
                                   math_mat4_f64_mul(world, frame),
                                   math_mat4_f64_mul(previous_world, frame),
                                   definition->mirror_parity,
                                   damaged,
                                   level,
                                   !override};
        const uint32_t own = override ? override_word : math_color8_to_u32(instrument.col);
        const uint32_t plain_white = override ? override_word : white;
        switch (instrument.type)
        {
        case instrument_dial:
        {
            // A share of 0 gives −120 degrees, 0.5 gives 0 and 1 gives +120.
            const mm_mat4_f64 turned = math_mat4_f64_make_rotation_y(dial_share(instrument) * dial_sweep + dial_start);
            p.plain(mesh_dial_dynamic, turned, plain_white, 0);
            if (backlit)
            {
                // The needle is drawn again from its additive ranges, with the same transform so
                // that the light stays on it.
                p.lit(mesh_dial_dynamic, turned, own);
                p.lit(mesh_dial_backlight, still, own);
            }
            break;
        }
        case instrument_gauge:
        {
            const mm_mat4_f64 moved =
                math_mat4_f64_make_translation(gauge_share(instrument) * gauge_travel + gauge_start, 0.0, 0.0);
            p.plain(mesh_gauge_dynamic, moved, plain_white, 0);
            if (backlit)
            {
                p.lit(mesh_gauge_dynamic, moved, own);
                p.lit(mesh_gauge_backlight, still, own);
            }
            break;
        }
        case instrument_indicator:
        case instrument_button:
        case instrument_arrow_button:
            // Lit by the instrument's own value, not by the backlight; the supply still sets how
            // bright.
            if (instrument.val_bool || preview)
                p.lit(instrument.type == instrument_indicator ? mesh_indicator_dynamic
                      : instrument.type == instrument_button  ? mesh_button_dynamic
                                                              : mesh_arrow_dynamic,
                      still, own);
            break;
        case instrument_flip_switch:
        {
            // The lever turns about its pivot, which sits above the face.
            const mm_mat4_f64 lever =
                math_mat4_f64_mul(math_mat4_f64_make_translation(0.0, flip_pivot_height, 0.0),
                                  math_mat4_f64_make_rotation_z(instrument.val_bool ? -flip_angle : flip_angle));
            // The lever is turned about its mesh's origin first and lifted second; the other way
            // round it would swing about the face.
            p.plain(mesh_flip_dynamic, lever, plain_white, damaged);
            break;
        }
        case instrument_seven_segment:
            // In mode 1 the digits need the backlight; in other modes the bits alone decide.
            // val_bits of 6 has bits 1 and 2 set, so meshes 13 and 14 are drawn.
            if (instrument.mode != 1 || light_is_on || preview)
                for (uint32_t j = 0; j < 7; ++j)
                    if (((instrument.val_bits >> j) & 1u) != 0 || preview)
                        p.lit(mesh_seven_segment_first + j, still, own);
            break;
        case instrument_radial_segment:
        case instrument_bar_segment:
            for (uint32_t i = 0; i < 8; ++i)
            {
                if (((instrument.val_bits >> i) & 1u) == 0 && !preview)
                    continue;
                // With val_bits of 5, segments 0 and 2 are lit: a radial places them at 0 and 90
                // degrees, a bar at 0 and two spacings along x.
                const mm_mat4_f64 place =
                    instrument.type == instrument_radial_segment
                        ? math_mat4_f64_make_rotation_y(double(i) * segment_turn)
                        : math_mat4_f64_make_translation(double(i) * instrument_data::bar_segment_spacing, 0.0, 0.0);
                p.lit(instrument.type == instrument_radial_segment ? mesh_radial_dynamic : mesh_bar_dynamic, place,
                      segment_colour(instrument, i));
            }
            break;
        // instrument_none and any type without a case draw nothing.
        default:
            break;
        }
    }
}
