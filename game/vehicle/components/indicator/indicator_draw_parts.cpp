/*
 * Places an indicator's moving parts and submits them to the render list. A caller builds a place
 * with local or absolute and passes it to a drawing method; all of these end in put, which undoes
 * the mirror and picks the definition's call by set number. The plain methods draw opaque ranges
 * with the damaged flag, the lit ones additive ranges.
 */
#include "game/vehicle/components/indicator/indicator_draw_parts.h"

#include "game/vehicle/definitions/component_definition.h"

indicator_part_place indicator_part_painter::local(const mm_mat4_f64& local) const
{
    return {math_mat4_f64_mul(world, local), math_mat4_f64_mul(previous_world, local)};
}

indicator_part_place indicator_part_painter::absolute(const mm_mat4_f64& rotation) const
{
    // Both frames get the same rotation, so only the block's movement separates them and not the
    // part's own turn. The translations are overwritten, so any offset inside `rotation` is
    // dropped.
    indicator_part_place place{rotation, rotation};
    math_mat4_f64_translation(place.at) = math_mat4_f64_translation(world);
    math_mat4_f64_translation(place.previous) = math_mat4_f64_translation(previous_world);
    return place;
}

const c_mesh_set& indicator_part_painter::set_of(uint32_t set) const
{
    // Set 0 maps to mesh set 2 and any other number to 3. The test must match the branch in put,
    // or ranges of one mesh would be drawn with the other.
    return definition.get_primary().mesh_sets[set == 0 ? 2 : 3];
}

void indicator_part_painter::put(uint32_t set, const mm_queue<mesh_range>& ranges, const indicator_part_place& place,
                                 uint32_t c1, uint32_t c2, uint32_t c3, float intensity, uint8_t damaged_flag) const
{
    // The mirror is diagonal with entries of ±1: applied twice it is the identity.
    const mm_mat4_f64 mirror = math_mat4_f64_from_mat4(definition.mirror_matrix);
    // The previous matrix needs the same treatment as the current one, or a part of a mirrored
    // block would seem to jump between frames.
    const mm_mat4_f64 at = math_mat4_f64_mul(place.at, mirror);
    const mm_mat4_f64 previous = math_mat4_f64_mul(place.previous, mirror);
    if (set == 0)
        definition.draw_mesh_0_list(list, at, previous, ranges, c1, c2, c3, intensity, damaged_flag);
    else
        definition.draw_mesh_1_list(list, at, previous, ranges, c1, c2, c3, intensity, damaged_flag);
}

void indicator_part_painter::draw(uint32_t set, const mm_queue<mesh_range>& ranges, const indicator_part_place& place,
                                  uint32_t colour, float intensity, uint8_t damaged_flag) const
{
    put(set, ranges, place, colour, colour, colour, intensity, damaged_flag);
}

void indicator_part_painter::plain(uint32_t set, const indicator_part_place& place) const
{
    put(set, set_of(set).opaque_ranges, place, paint[0], paint[1], paint[2], 1.0f, damaged);
}

void indicator_part_painter::plain_in(uint32_t set, const indicator_part_place& place, uint32_t colour) const
{
    put(set, set_of(set).opaque_ranges, place, colour, colour, colour, 1.0f, damaged);
}

void indicator_part_painter::lit(uint32_t set, const indicator_part_place& place) const
{
    lit_in(set, place, additive);
}

void indicator_part_painter::lit_in(uint32_t set, const indicator_part_place& place, uint32_t colour) const
{
    if (lit_on)
        put(set, set_of(set).additive_ranges, place, colour, colour, colour, lit_intensity, 0);
}
