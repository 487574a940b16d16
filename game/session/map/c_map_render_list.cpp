/*
 * Fills the per-kind queues that the map is drawn from. The adders go through push, which appends
 * a default item, narrows its transform and hands the item back so the caller can set the fields
 * its kind uses; area circles have an item type of their own and repeat those steps themselves.
 * The position offset is read at each append, so it has to be set before the first one: changing
 * it later leaves queued items where they were.
 */
#include "game/session/map/c_map_render_list.h"

namespace
{
// Positions stay in doubles until the offset brings them near the view; then floats.
void narrow_with_offset(mm_mat4& out, const mm_mat4_f64& transform, const mm_vec3_f64& offset)
{
    for (uint32_t i = 0; i < 16; ++i)
        out.m[i] = float(transform.m[i]);
    // Summed in doubles before the cast: x = 100000.3 with an offset of -100000 keeps its 0.3,
    // while a float near 100000 only moves in steps of about 0.008.
    out.m[12] = float(transform.m[12] + offset.x);
    out.m[13] = float(transform.m[13] + offset.y);
    out.m[14] = float(transform.m[14] + offset.z);
}

// Lets the adders that get only a position share push, which wants a whole transform.
mm_mat4_f64 at_position(const mm_vec3_f64& position)
{
    mm_mat4_f64 transform;
    math_mat4_f64_translation(transform) = position;
    return transform;
}
} // namespace

map_render_item& c_map_render_list::push(mm_queue<map_render_item>& queue, const mm_mat4_f64& transform)
{
    // The reference points at the appended item, so callers finish with it before they append
    // again.
    map_render_item& item = queue.push_back(map_render_item());
    narrow_with_offset(item.transform, transform, position_offset);
    return item;
}

void c_map_render_list::add_icon(const c_resource_object_base* atlas_id, const c_resource_object_base* geometry_id,
                                 const mm_mat4_f64& transform, uint32_t colour)
{
    map_render_item& item = push(scripted_icons, transform);
    item.atlas = atlas_id;
    item.geometry = geometry_id;
    item.colour = colour;
}

void c_map_render_list::add_marker(const c_resource_object_base* atlas_id, const mm_mat4_f64& transform,
                                   uint32_t colour)
{
    map_render_item& item = push(scripted_markers, transform);
    item.atlas = atlas_id;
    item.colour = colour;
}

void c_map_render_list::add_area_circle(float radius, const mm_mat4_f64& transform, uint8_t dashed, uint32_t colour)
{
    map_area_circle_item& item = area_circles.push_back(map_area_circle_item());
    narrow_with_offset(item.transform, transform, position_offset);
    item.colour = colour;
    item.radius = radius;
    item.dashed = dashed;
}

void c_map_render_list::add_vehicle_a(const c_resource_object_base* atlas_id, const mm_mat4_f64& transform)
{
    push(vehicles_a, transform).atlas = atlas_id;
}

void c_map_render_list::add_vehicle_b(const c_resource_object_base* atlas_id, const mm_mat4_f64& transform)
{
    push(vehicles_b, transform).atlas = atlas_id;
}

void c_map_render_list::add_character(float heading, const mm_mat4_f64& transform)
{
    push(characters, transform).angle = heading;
}

void c_map_render_list::add_tile_icon(const c_resource_object_base* atlas_id, const mm_vec3_f64& position,
                                      const c_resource_object_base* geometry_id)
{
    // Tile icons go to the fuel_points queue and keep the default white, as no colour is passed.
    map_render_item& item = push(fuel_points, at_position(position));
    item.atlas = atlas_id;
    item.geometry = geometry_id;
}

void c_map_render_list::add_location_icon(const c_resource_object_base* atlas_id, const mm_vec3_f64& position,
                                          const c_resource_object_base* geometry_id)
{
    map_render_item& item = push(locations, at_position(position));
    item.atlas = atlas_id;
    item.geometry = geometry_id;
}

void c_map_render_list::add_line(float angle, float length, const mm_mat4_f64& transform, float width,
                                 uint32_t colour)
{
    map_render_item& item = push(lines, transform);
    item.angle = angle;
    item.length = length;
    item.width = width;
    item.colour = colour;
}

// Each queue has to be listed here; one left out would carry its old items into the next fill.
void c_map_render_list::clear_items()
{
    scripted_icons.clear();
    scripted_markers.clear();
    vehicles_a.clear();
    vehicles_b.clear();
    area_circles.clear();
    tile_points.clear();
    zone_points.clear();
    characters.clear();
    fuel_points.clear();
    locations.clear();
    lines.clear();
}
