/*
 * Fills a c_map_render_list with what the map shows. draw_map empties the queues, writes the
 * clock, weather and palette values, then adds tiles, vehicles, scripted objects, lines, zones and
 * characters in that order, and ends with the local player's position. The list's view centre and
 * rectangle must be set beforehand, as the tile search reads them, and so must the detail flags,
 * which are copied across. Items refer to the atlas and icon objects of this set, so load has to
 * come first.
 */
#include "game/session/map/c_map_icon_set.h"

#include "engine/foundation/geometry/mm_tile_grid.h"
#include "engine/foundation/math/mm_vec.h"
#include "game/session/map/c_map_render_list.h"
#include "game/session/map/map_object_position.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/map/c_map_tiles.h"
#include "game/world/tiles/map/c_world_map_data.h"

#include <cmath>

namespace
{

constexpr double pi = 3.14159265358979323846;
constexpr uint32_t noise_period_ticks = 311040000u;
constexpr int32_t tile_grid_min = -128;
constexpr int32_t tile_grid_max = 127;

// Palette: the map's colours, the three shallows blends filled in by blend_palette.
constexpr mm_color8 palette_base[c_map_render_list::palette_size] = {
    {0x20, 0x20, 0x20, 0xff}, {0x20, 0x20, 0x20, 0xff}, {0xa4, 0xb8, 0x75, 0xff}, {0xe3, 0xd0, 0x8d, 0xff},
    {0x8b, 0x6e, 0x5c, 0xff}, {0x58, 0x3e, 0x2d, 0xff}, {0xd0, 0xd0, 0xc6, 0xff}, {0xff, 0xff, 0xff, 0xff},
    {0x53, 0xb9, 0xd1, 0xff}, {0, 0, 0, 0},                {0, 0, 0, 0},                {0, 0, 0, 0},
    {0x28, 0x64, 0x6e, 0xff}};
constexpr uint32_t palette_shallows = 8;
constexpr uint32_t palette_ocean = 12;

// One channel between the ocean at f = 0 and the shallows at f = 1. The difference is taken in
// signed integers because it can be below zero.
uint8_t blend_channel(uint8_t ocean, uint8_t shallows, float f)
{
    // The product is truncated toward zero, as the map has always shown it.
    return uint8_t(int32_t(ocean) + int32_t(float(int32_t(shallows) - int32_t(ocean)) * f));
}

// The base colours go in first because the blends read entries 8 and 12 from the palette itself.
// Entries 9 to 11 then step from shallows to ocean: across entries 8 to 12 red runs 83, 72, 61,
// 50, 40.
void fill_palette(mm_color8* palette)
{
    for (uint32_t i = 0; i < c_map_render_list::palette_size; ++i)
        palette[i] = palette_base[i];
    const mm_color8& l = palette[palette_ocean];
    const mm_color8& n = palette[palette_shallows];
    const float fractions[3] = {0.75f, 0.5f, 0.25f};
    for (uint32_t k = 0; k < 3; ++k)
        palette[palette_shallows + 1 + k] = {blend_channel(l.r, n.r, fractions[k]), blend_channel(l.g, n.g, fractions[k]),
                                             blend_channel(l.b, n.b, fractions[k]), blend_channel(l.a, n.a, fractions[k])};
}

// A wave over the day or an 11-day cycle: 0 at its start, 1 half way.
float cycle_factor(double phase)
{
    // Whole numbers in the phase change nothing, so a growing day count can be passed as it is. A
    // phase of 0.25 gives 0.5.
    return float(std::sin(2.0 * pi * phase - pi / 2.0) * 0.5 + 0.5);
}

// Maps -256000 to 0, the origin to 127.5 and 256000 to 255. Positions further out leave that
// range, as nothing is clamped.
float noise_sample_coordinate(double value)
{
    return float((value / 512000.0 + 0.5) * 255.0);
}

void write_parameters(const c_scene& world, uint32_t mode_word, c_map_render_list& list)
{
    list.scales[0] = list.scales[1] = list.scales[2] = 1.0f;
    list.draw_flag = 1;
    list.mode_word = mode_word;
    const c_world_clock& clock = world.clock;
    // Unsigned arithmetic wraps at 2^32 before the period is taken, as the weather's noise does.
    const uint32_t t = (uint32_t(clock.seed) * 4746u + clock.total_ticks) % noise_period_ticks;
    list.time_factor = float(double(t) / double(noise_period_ticks));
    // A day length of 0 would otherwise end up as a divisor below.
    const double day_length = clock.ticks_per_day > 0 ? double(clock.ticks_per_day) : 1.0;
    const double tick = double(clock.get_tick_of_day());
    // Half way through day 5 the phase is 5.5 / 11 = 0.5, the top of the wave. The fraction of the
    // day keeps the value from jumping when the day changes.
    list.season_factor = cycle_factor((double(clock.day) + tick / day_length) / 11.0);
    list.daytime_factor = cycle_factor(tick / day_length);
    // The weather reading of the overlay is taken where the player stands.
    mm_vec3_f64 where{};
    // Without a focus object the sample is taken at the world's origin.
    if (world.focus_object != nullptr)
        where = math_mat4_f64_translation(world.focus_object->transform);
    list.sample_position[0] = noise_sample_coordinate(where.x);
    list.sample_position[1] = noise_sample_coordinate(where.z);
    list.fog_texture = world.map_data.fog_texture;
    list.environment_textures[0] = world.weather.gpu_textures[0];
    list.environment_textures[1] = world.weather.gpu_textures[1];
}

int32_t clamp_cell(double cell)
{
    // Written as a negation so that NaN also ends at the lower limit. Converting NaN, or a value
    // beyond the integer's range, would be undefined.
    if (!(cell >= double(tile_grid_min)))
        return tile_grid_min;
    if (cell > double(tile_grid_max))
        return tile_grid_max;
    return int32_t(cell);
}

// Turns the view rectangle, given relative to its centre, into cells of 1000 units. Rounding goes
// outwards so that partly covered cells count: -1500 to 2300 asks for cells -2 to 3.
void collect_tiles(const c_map_tiles& tiles, const c_map_render_list& list, mm_queue<map_tile_record*>& out)
{
    const double min_x = list.view_centre[0] + double(list.view_rect[0]);
    const double min_z = list.view_centre[1] + double(list.view_rect[1]);
    const double max_x = list.view_centre[0] + double(list.view_rect[2]);
    const double max_z = list.view_centre[1] + double(list.view_rect[3]);
    tiles.query_rect(out, clamp_cell(std::floor(min_x / 1000.0)), clamp_cell(std::floor(min_z / 1000.0)),
                     clamp_cell(std::ceil(max_x / 1000.0)), clamp_cell(std::ceil(max_z / 1000.0)));
}

mm_mat4_f64 at_position(const mm_vec3_f64& position)
{
    // Only the translation is written; the rest stays as a default matrix has it.
    mm_mat4_f64 transform;
    math_mat4_f64_translation(transform) = position;
    return transform;
}

// The signed angle from (0, 1) to the x-z direction; 0 for a direction without length.
float heading_from_north(double x, double z)
{
    const double length = std::sqrt(x * x + z * z);
    // True for NaN as well as for 0, so neither reaches the division.
    if (!(length > 0.0))
        return 0.0f;
    return math_vec2_signed_angle({0.0f, 1.0f}, {float(x / length), float(z / length)});
}

// Picks characters with pseudo_incapacitated_ticks above 0, leaving out the focus object and a
// record marked as the local player. The mark still works when there is no focus object to compare
// with.
bool is_drawn_character(const dynamic_object_data& record, const dynamic_object_data* local)
{
    return record.type == dynamic_object_type_character && record.pseudo_incapacitated_ticks > 0 && &record != local &&
           !record.is_local_player;
}

} // namespace

// Both limits are strict: at exactly 60000 both flags are 0, at 15000 only near is 1, and at 10000
// both are 1.
void c_map_icon_set::detail_for_zoom(float zoom, uint8_t& near, uint8_t& close)
{
    constexpr float near_zoom = 60000.0f;
    constexpr float close_zoom = 15000.0f;
    near = zoom < near_zoom ? 1 : 0;
    close = zoom < close_zoom ? 1 : 0;
}

void c_map_icon_set::draw_map(c_scene& world, const c_map_tiles& tiles, c_map_render_list& list)
{
    const c_resource_object_base* atlas_id = atlas.object;
    list.clear_items();
    write_parameters(world, logic_tick_count, list);

    mm_queue<map_tile_record*> visible;
    collect_tiles(tiles, list, visible);

    list.owner_flags[0] = map_detail_near;
    list.owner_flags[1] = map_detail_close;
    fill_palette(list.palette);

    const int32_t research_points = world.career.research_points;
    for (const map_tile_record* tile : visible)
    {
        // A record is drawn only if it is the one the lookup gives for its cell, so two records
        // for one cell are not drawn on top of each other.
        if (tiles.find(tile->cell_x, tile->cell_z) != tile)
            continue;
        // The flag chooses which of the two point lists is drawn; fuel points are added either
        // way.
        if (tile->flag != 0)
            for (const mm_vec3_f64& point : tile->points)
                list.push(list.tile_points, at_position(point)).atlas = atlas_id;
        else
            for (const mm_vec3_f64& point : tile->zone_points)
            {
                map_render_item& item = list.push(list.zone_points, at_position(point));
                item.atlas = atlas_id;
                // Marks points whose threshold is not reached yet: with a threshold of 5, 4
                // research points give 1 and 5 give 0.
                item.flag = research_points < tile->threshold ? 1 : 0;
            }
        for (const map_tile_fuel_point& fuel : tile->fuel_points)
            list.add_tile_icon(atlas_id, fuel.position, icons[fuel.sells != 0 ? slot_fuel_sell : slot_fuel_buy].object);
    }

    // The loops from here on go through the world's whole lists, with no test against the view in
    // this method.
    const c_world_map_data& map = world.map_data;
    for (const map_vehicle* vehicle : map.map_vehicles)
    {
        if (vehicle->vehicle_kind != 1 && vehicle->vehicle_kind != 2)
            continue;
        // The forward axis is the transform's third column.
        const mm_mat4_f64& shown = vehicle->display_transform;
        // Only the turn about the vertical axis is kept, so pitch and roll do not tilt the marker.
        // A vehicle pointing straight up has no x-z direction and gets a heading of 0.
        const float heading = heading_from_north(shown.m[8], shown.m[10]);
        mm_mat4_f64 transform;
        math_mat4_f64_set_rotation_y(transform, -double(heading));
        math_mat4_f64_translation(transform) = math_mat4_f64_translation(shown);
        if (vehicle->vehicle_kind == 1)
            list.add_vehicle_a(atlas_id, transform);
        else
            list.add_vehicle_b(atlas_id, transform);
    }

    for (const map_object* object : map.map_objects)
    {
        const map_object copy = *object;
        draw_map_object(copy, world, list);
    }

    for (const map_line* line : map.map_lines)
    {
        const double dx = line->end.x - line->start.x;
        const double dz = line->end.z - line->start.z;
        // Ends at one x-z point give no direction to draw along.
        if (dx == 0.0 && dz == 0.0)
            continue;
        // The line is placed by its middle, and height plays no part in its length: from (0, 0) to
        // (30, 40) in x-z it is 50 long with its middle at (15, 20).
        const mm_vec3_f64 middle{(line->start.x + line->end.x) * 0.5, (line->start.y + line->end.y) * 0.5,
                                 (line->start.z + line->end.z) * 0.5};
        list.add_line(heading_from_north(dx, dz), float(std::sqrt(dx * dx + dz * dz)), at_position(middle), line->width,
                      uint32_t(line->color));
    }

    for (const map_addon_zone* zone : map.addon_zones)
    {
        const mm_vec3_f64& position = math_mat4_f64_translation(zone->transform);
        int32_t cell_x = 0;
        int32_t cell_z = 0;
        world_to_tile_cell(position, cell_x, cell_z);
        // A zone whose cell has no tile record gets no icon.
        if (tiles.find(cell_x, cell_z) == nullptr)
            continue;
        const e_slot slot = zone->value == 1 ? slot_hospital : zone->value == 2 ? slot_terminal : slot_cargo_pickup;
        list.add_location_icon(atlas_id, position, icons[slot].object);
    }

    const dynamic_object_data* local = world.focus_object;
    for (const dynamic_object_data* record : world.dynamic_objects.records)
        if (is_drawn_character(*record, local))
            list.add_character(record->char_orientation.x, record->transform);

    // Starts from no local player. In that case local_player_position is not written here, so a
    // reader has to look at no_local_player first.
    list.no_local_player = 1;
    list.local_player_flag = 1;
    if (local != nullptr)
    {
        list.no_local_player = 0;
        list.local_player_position = math_mat4_f64_translation(local->transform);
    }
}

// Adds the radius circle first and then a marker or icon by kind. An object of a kind the switch
// does not list therefore still gets its circle, but no icon.
void c_map_icon_set::draw_map_object(const map_object& object, c_scene& world, c_map_render_list& list)
{
    const mm_mat4_f64 transform = at_position(map_object_position(object, world));
    const uint32_t colour = uint32_t(object.color);
    const int32_t kind = object.marker_type;

    // Kind 8 is left out because its own case adds the circle, at whatever radius and with 1 as
    // the third argument. For other kinds a radius of 1 or less gives no circle.
    if (kind != 8 && object.radius > 1.0f)
        list.add_area_circle(object.radius, transform, 0, colour);

    // slot_count is not a valid index into icons, so a case that breaks out of the switch must set
    // slot first; the others return.
    e_slot slot = slot_count;
    switch (kind)
    {
    case 0:
    case 3:
        list.add_marker(atlas.object, transform, colour);
        return;
    case 8:
        list.add_area_circle(object.radius, transform, 1, colour);
        return;
    case 1:
    case 6: slot = slot_survivor; break;
    case 2: slot = slot_crate; break;
    case 4: slot = slot_question_mark; break;
    case 5: slot = slot_fire; break;
    case 7: slot = slot_ice; break;
    case 9: slot = slot_flag_1; break;
    case 10: slot = slot_flag_2; break;
    case 11: slot = slot_house; break;
    case 12: slot = slot_car; break;
    case 13: slot = slot_plane; break;
    case 14: slot = slot_tank; break;
    case 15: slot = slot_helicopter; break;
    case 16: slot = slot_ship; break;
    case 17: slot = slot_small_boat; break;
    case 18: slot = slot_attack; break;
    case 19: slot = slot_defence; break;
    default: return;
    }
    list.add_icon(atlas.object, icons[slot].object, transform, colour);
}
