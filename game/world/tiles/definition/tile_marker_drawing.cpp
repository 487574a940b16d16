/*
 * Draws the tile markers as wire shapes and picks their colours. One clock reading per call sets
 * the blink phase, which lightens the colour only for the selected marker. The marker type then
 * decides both the colour and whether a cylinder or a sphere is drawn.
 */
#include "game/world/tiles/definition/tile_marker_drawing.h"

#include "engine/platform/mm_platform_api.h"

#include <cmath>
#include <numbers>

namespace
{

constexpr float tile_marker_lighten_factor = 0.75f;
// The cylinder size is fixed; a marker's own radius is used only when it is drawn as a sphere.
constexpr float tile_marker_cylinder_radius = 0.22f;
constexpr float tile_marker_cylinder_height = 1.6f;
constexpr int32_t tile_marker_cylinder_segments = 8;
constexpr int32_t tile_marker_sphere_segments = 6;

// Indexed directly by marker type, so the order of the entries matters and a new type needs its
// colour at its own index.
constexpr mm_color8 tile_marker_colors[15] = {
    {255, 50, 50, 255},   {128, 255, 255, 255}, {0, 255, 100, 255}, {0, 128, 255, 255}, {255, 128, 0, 255},
    {0, 0, 255, 255},     {255, 200, 0, 255},   {255, 120, 0, 255}, {30, 230, 5, 255},  {165, 15, 250, 255},
    {244, 66, 185, 255},  {0, 66, 125, 255},    {66, 0, 125, 255},  {0, 66, 125, 255},  {255, 0, 255, 255},
};

uint8_t tile_marker_lightened(uint8_t c, float f)
{
    // Moves c by the fraction f of its distance to 255 and drops the decimals: 50 at 0.75 gives 50
    // + 153 = 203. A byte at 255 stays there, so opaque colours remain opaque, and with f from 0
    // to 1 the result cannot overflow.
    return uint8_t(c + int32_t(float(255 - c) * f));
}

bool tile_marker_is_cylinder(int32_t marker_type)
{
    return marker_type == 0 || marker_type == c_scene_object_tile_marker::marker_type_npc;
}

} // namespace

bool tile_marker_blink_on(uint32_t time_ms)
{
    // The sine has a period of about 628 ms at this scale: time 0 is on, 400 ms (sine of 4.0) is
    // off.
    return std::sin(float(time_ms) * 0.01f) >= 0.0f;
}

mm_color8 tile_marker_draw_color(int32_t marker_type, bool lighten)
{
    mm_color8 c = {255, 255, 255, 255};
    // Negative types and types past the table's end keep the white set above, so the table is
    // never read out of bounds.
    if (marker_type >= 0 && marker_type < int32_t(std::size(tile_marker_colors)))
        c = tile_marker_colors[marker_type];
    if (!lighten)
        return c;
    return {tile_marker_lightened(c.r, tile_marker_lighten_factor), tile_marker_lightened(c.g, tile_marker_lighten_factor),
            tile_marker_lightened(c.b, tile_marker_lighten_factor), tile_marker_lightened(c.a, tile_marker_lighten_factor)};
}

void draw_tile_markers(const mm_queue_owned<c_scene_object_tile_marker>& markers, mm_platform_api& platform,
                       const mm_camera& camera, const c_scene_object* selected, tile_marker_clock clock)
{
    if (markers.empty())
        return;
    // Read once before the loop, so the phase cannot change between markers of one draw.
    const bool blink = tile_marker_blink_on(clock());
    // The cylinder primitive lies along its own z axis; markers stand along their y axis.
    mm_mat4_f64 upright;
    math_mat4_f64_set_rotation_x(upright, std::numbers::pi / 2.0);
    for (c_scene_object_tile_marker* marker : markers)
    {
        // Compares addresses, so a null selection matches no marker and nothing blinks.
        const mm_color8 color = tile_marker_draw_color(marker->marker_type, blink && marker == selected);
        if (tile_marker_is_cylinder(marker->marker_type))
            platform.draw_cylinder_wire(camera, math_mat4_f64_mul(marker->transform, upright),
                                        tile_marker_cylinder_radius, tile_marker_cylinder_height,
                                        tile_marker_cylinder_segments, color);
        else
            platform.draw_sphere(camera, marker->transform, marker->radius, tile_marker_sphere_segments, color);
    }
}
