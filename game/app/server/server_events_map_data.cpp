#include "game/app/server/server_event_walk.h"

#include "engine/net/events/server_to_client_events_map.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/map/c_map_render_data.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/map/c_map_tiles.h"
#include "game/world/tiles/tile_library_entry.h"

#include <bit>
#include <memory>

namespace
{

constexpr double map_cell_size = 1000.0;
constexpr double map_cell_half_size = 500.0;
// Location and label icon kinds that have a picture; 0 is a label's plain icon.
constexpr uint32_t last_icon_kind = 14;

// An icon at the position (its height dropped), indexed by a 1 m box around it.
void add_icon(mm_aabb_quadtree<map_icon_record>& layer, const mm_vec3_f64& position, uint32_t kind)
{
    auto* icon = new map_icon_record();
    icon->transform.m[12] = float(position.x);
    icon->transform.m[14] = float(position.z);
    icon->sprite = kind;
    const mm_vec2 at{float(position.x), float(position.z)};
    layer.insert({at.x - 0.5f, at.y - 0.5f}, {at.x + 0.5f, at.y + 0.5f}, icon);
}

// The tile's map geometry (the library's GPU layers and contour strips) placed at its cell,
// one record per drawable layer or strip into the render data's index of it.
void add_geometry_layers(c_map_render_data& data, const tile_library_entry& tile, double centre_x, double centre_z)
{
    const mm_vec2 min{float(centre_x - map_cell_half_size), float(centre_z - map_cell_half_size)};
    const mm_vec2 max{float(centre_x + map_cell_half_size), float(centre_z + map_cell_half_size)};
    for (int i = 0; i < c_tile_map_geometry::layer_count; ++i)
    {
        if (tile.fill_geometry[i].empty())
            continue;
        auto* record = new map_geometry_layer_record();
        record->transform.m[12] = float(centre_x);
        record->transform.m[14] = float(centre_z);
        record->geometry = tile.fill_geometry[i].object;
        record->min = min;
        record->max = max;
        data.geometry_layers[i].insert(min, max, record);
    }
    // The ten contour strips, each drawn with its line texture (even solid, odd dashed).
    for (int i = 0; i < c_tile_map_geometry::contour_count; ++i)
    {
        if (tile.contour_geometry[i].empty())
            continue;
        auto* strip = new map_icon_record();
        strip->transform.m[12] = float(centre_x);
        strip->transform.m[14] = float(centre_z);
        strip->source = tile.contour_geometry[i].object;
        strip->sprite = uint32_t(i);
        data.marker_icons.insert(min, max, strip);
    }
}

// A label text at the position (its height dropped); values 0 and 1 as the label keeps them.
map_label_text* make_label(const mm_vec3_f64& position, const mm_string& text, uint32_t value_0, uint32_t value_1)
{
    auto* label = new map_label_text();
    label->transform.m[12] = float(position.x);
    label->transform.m[14] = float(position.z);
    label->text = text;
    label->values[0] = value_0;
    label->values[1] = value_1;
    return label;
}

map_tile_record* make_tile_record(const map_data_record& entry)
{
    auto* record = new map_tile_record();
    record->name = entry.name;
    record->cell_x = int32_t(entry.value_a);
    record->cell_z = int32_t(entry.value_b);
    for (const mm_vec3_f64& point : entry.points_a)
        record->points.push_back(point);
    for (const mm_vec3_f64& point : entry.points_b)
        record->zone_points.push_back(point);
    record->flag = entry.flag ? 1 : 0;
    record->value = entry.value_c;
    record->threshold = int32_t(entry.value_c);
    for (const map_data_point& station : entry.markers)
    {
        map_tile_fuel_point* fuel = record->fuel_points.emplace_back();
        fuel->position = station.position;
        fuel->sells = station.flag ? 1 : 0;
        fuel->fluid_type = int32_t(station.type);
        fuel->price = std::bit_cast<float>(station.value);
    }
    return record;
}

} // namespace

// The map as the host describes it to a joining peer: the tile records (for the world's map
// and, as a copy, for the main thread's drawing), the locations' icons and the cells
// already revealed.
void server_event_apply_map_data(server_event_walk& walk, const c_server_to_client_event_initialise_map_data& event)
{
    c_scene& scene = *walk.scene;
    scene.map_tiles.clear();
    scene.map_data.reset_fog();
    std::unique_ptr<c_map_render_data> data = std::make_unique<c_map_render_data>();
    for (const map_data_record& entry : event.records)
    {
        map_tile_record* drawn = make_tile_record(entry);
        const double centre_x = double(drawn->cell_x) * map_cell_size;
        const double centre_z = double(drawn->cell_z) * map_cell_size;
        data->tile_records.insert({float(centre_x - map_cell_half_size), float(centre_z - map_cell_half_size)},
                                  {float(centre_x + map_cell_half_size), float(centre_z + map_cell_half_size)},
                                  drawn);
        // The world's own record; an off-grid or repeated cell is dropped by the list.
        scene.map_tiles.add(make_tile_record(entry));
        if (const tile_library_entry* tile = scene.tile_layout.find_library_entry(entry.name))
            add_geometry_layers(*data, *tile, centre_x, centre_z);
        for (const map_data_label& location : entry.labels)
        {
            const mm_vec3_f64 at{location.position.x, 0.0, location.position.z};
            // Indexed by its point: the drawing's widened view box takes in the text beside it.
            data->location_labels.insert({float(at.x) - 0.5f, float(at.z) - 0.5f},
                                         {float(at.x) + 0.5f, float(at.z) + 0.5f},
                                         make_label(at, location.text, 0, location.type));
            if (location.type >= 1 && location.type <= last_icon_kind)
                add_icon(data->location_icons, at, location.type);
        }
    }
    for (const map_data_pair& cell : event.pairs)
        scene.map_data.reveal_cell(cell.first, cell.second);
    if (walk.logic_to_game == nullptr)
        return;
    c_map_render_data* handed = data.release();
    walk.logic_to_game->push_set_map_render_data(handed);
}

// A script's labels: each a text with its id and kind, and a marker at its place. A kind
// without a picture keeps a marker that draws nothing: the main thread removes a label
// together with the marker at the same position in its list, which must be the label's own.
void server_event_apply_map_labels(server_event_walk& walk, const c_server_to_client_event_set_map_label& event)
{
    if (walk.logic_to_game == nullptr)
        return;
    c_map_render_data* data = new c_map_render_data();
    for (const map_label& label : event.labels)
    {
        const mm_vec3_f64 at{label.position.x, 0.0, label.position.z};
        auto* marker = new map_label_marker();
        marker->transform.m[12] = float(at.x);
        marker->transform.m[14] = float(at.z);
        marker->values[0] = label.label_type;
        data->labels.markers.push_back(marker);
        data->labels.label_texts.push_back(make_label(at, label.name, label.ui_id, label.label_type));
    }
    walk.logic_to_game->push_set_map_label_render_data(data);
}
