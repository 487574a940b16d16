/*
 * Keeps the map's state as events report it and mirrors the revealed cells into a fog texture. The
 * set of cells is the lasting record and the texture is derived from it, so the texture can be
 * released and built again, or be absent, without losing what was revealed. Events add, change and
 * remove vehicles, markers, lines and zones in owned queues. A tick then works out each vehicle's
 * displayed pose, from its spawned group where there is one and otherwise by interpolating between
 * reported poses.
 */
#include "game/world/tiles/map/c_world_map_data.h"

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"

#include <algorithm>
#include <cstring>

namespace
{
// Inclusive limits: 256 cells an axis, the size of the fog_cells quadtree.
constexpr int32_t map_data_grid_min = -128;
constexpr int32_t map_data_grid_max = 127;
// The texture's linear filter: fog edges blur between cells.
constexpr uint32_t map_data_fog_filter = 0x2601;

bool map_data_on_grid(int32_t x, int32_t z)
{
    return x >= map_data_grid_min && x <= map_data_grid_max && z >= map_data_grid_min && z <= map_data_grid_max;
}

// Deletes every record of the ui id; the others keep their order.
template <typename record_t>
void map_data_remove_ui_id(mm_queue_owned<record_t>& records, int32_t ui_id)
{
    // Runs backwards because a removal shifts only later records, which have been visited. For ids
    // 5, 7, 5 and ui id 5, indices 2 and 0 go and 7 stays. An empty queue ends the loop at once.
    for (uint32_t i = records.size(); i-- > 0;)
        if (records.get(i)->ui_id == ui_id)
            records.remove_at(i);
}
}

c_world_map_data::c_world_map_data(c_resource_manager_deferred* resources_in) : resources(resources_in)
{
    if (resources == nullptr)
        return;
    mm_byte_buffer pixels;
    // One byte a texel, 512 * 512 = 262144 bytes.
    pixels.resize(uint32_t(fog_width * fog_height));
    std::memset(pixels.data, fog_hidden, pixels.size);
    resources->create_object_texture_from_data(uint16_t(fog_width), uint16_t(fog_height), pixels, fog_texture,
                                               map_data_fog_filter);
}

c_world_map_data::~c_world_map_data()
{
    // Null after release_fog_texture, so the texture is not destroyed a second time.
    if (resources != nullptr)
        resources->destroy_object(fog_texture);
}

void c_world_map_data::create_fog_texture(c_resource_manager_deferred& resources_in)
{
    if (!fog_texture.empty())
        return;
    // Must be set before the cells are replayed below, since reveal_cell uploads only when there
    // is a manager.
    resources = &resources_in;
    mm_byte_buffer pixels;
    pixels.resize(uint32_t(fog_width * fog_height));
    std::memset(pixels.data, whole_map_cleared ? fog_revealed : fog_hidden, pixels.size);
    resources->create_object_texture_from_data(uint16_t(fog_width), uint16_t(fog_height), pixels, fog_texture,
                                               map_data_fog_filter);
    // The texture was made clear as a whole, so there are no cells left to draw.
    if (whole_map_cleared)
        return;
    // The cells are gathered into a queue first, because reveal_cell goes back into the same tree.
    // They are all present already, so the replay redraws patches and adds no cells.
    mm_queue<mm_vec2_s32> cells;
    fog_cells.query_cells(cells, {map_data_grid_min, map_data_grid_min}, {map_data_grid_max, map_data_grid_max});
    for (const mm_vec2_s32& cell : cells)
        reveal_cell(cell.x, cell.y);
}

void c_world_map_data::release_fog_texture()
{
    if (resources != nullptr)
        resources->destroy_object(fog_texture);
    // From here uploads do nothing, while cells are still recorded for the next
    // create_fog_texture.
    resources = nullptr;
}

void c_world_map_data::upload_whole(uint8_t value)
{
    if (resources == nullptr)
        return;
    mm_byte_buffer pixels;
    pixels.resize(uint32_t(fog_width * fog_height));
    std::memset(pixels.data, value, pixels.size);
    resources->update_object_texture(fog_texture, uint32_t(fog_width), uint32_t(fog_height), pixels);
}

void c_world_map_data::reveal_cell(int32_t x, int32_t z)
{
    if (!map_data_on_grid(x, z))
        return;
    // Recorded before any drawing and even without a texture, so a world without a manager still
    // knows its revealed cells.
    fog_cells.get_or_create({x, z});
    // Rows follow z, columns x; the centre is the cell itself, the rest its neighbours.
    mm_byte_buffer patch;
    patch.resize(9);
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t column = 0; column < 3; ++column)
        {
            const bool centre = row == 1 && column == 1;
            // A texel beside the centre is open only if the neighbour on that side is revealed.
            // For cell (3, -2), row 1 column 0 asks for cell (2, -2).
            const bool open = centre || fog_cells.contains({x + column - 1, z + row - 1});
            patch.data[row * 3 + column] = open ? fog_revealed : fog_hidden;
        }
    // The patch starts one texel before the cell's own: cell (3, -2) owns texel (262, 252), so
    // left is 261 and bottom 251.
    const int32_t left = 2 * x + 255;
    const int32_t bottom = 2 * z + 255;
    // Starts from 1 to 507 are uploaded, which takes cells -127 to 126 on each axis. The test must
    // precede the unsigned casts, as x = -128 gives left = -1.
    if (resources != nullptr && left > 0 && left < fog_width - 4 && bottom > 0 && bottom < fog_height - 4)
        resources->update_object_texture_region(fog_texture, uint32_t(left), uint32_t(bottom), 3, 3, patch);
}

void c_world_map_data::reset_fog()
{
    fog_cells.clear();
    whole_map_cleared = false;
    upload_whole(fog_hidden);
}

void c_world_map_data::clear_fog()
{
    // All 65536 cells are entered one by one, since on the grid is_cell_revealed and the patches
    // of reveal_cell ask the tree and not the flag.
    for (int32_t x = map_data_grid_min; x <= map_data_grid_max; ++x)
        for (int32_t z = map_data_grid_min; z <= map_data_grid_max; ++z)
            fog_cells.get_or_create({x, z});
    whole_map_cleared = true;
    upload_whole(fog_revealed);
}

bool c_world_map_data::is_cell_revealed(int32_t x, int32_t z) const
{
    if (!map_data_on_grid(x, z))
        return whole_map_cleared;
    return fog_cells.contains({x, z});
}

map_vehicle* c_world_map_data::find_map_vehicle(int32_t vehicle_id) const
{
    for (uint32_t i = 0; i < map_vehicles.size(); ++i)
        if (map_vehicles.get(i)->vehicle_id == vehicle_id)
            return map_vehicles.get(i);
    return nullptr;
}

void c_world_map_data::apply_add_map_vehicle(const c_server_to_client_event_add_map_vehicle& event,
                                             const c_vehicle_spawn_list& vehicles)
{
    const int32_t id = int32_t(event.vehicle_id);
    // A repeated add is ignored and the vehicle keeps the pose it has.
    if (find_map_vehicle(id) != nullptr)
        return;
    auto* vehicle = new map_vehicle;
    vehicle->vehicle_id = id;
    vehicle->target_position = event.position;
    vehicle->previous_position = event.position;
    vehicle->target_rotation = event.rotation;
    vehicle->previous_rotation = event.rotation;
    // Both poses are equal and the glide is finished, so the vehicle stands still until its first
    // update.
    vehicle->t = 1.0f;
    vehicle->vehicle_kind = event.value;
    vehicle->is_editable = event.flag ? 1 : 0;
    vehicle->local_vehicle = vehicles.find(event.vehicle_id);
    map_vehicles.push_back_owned(vehicle);
}

void c_world_map_data::apply_update_map_vehicle(const c_server_to_client_event_update_map_vehicle& event)
{
    map_vehicle* vehicle = find_map_vehicle(int32_t(event.vehicle_id));
    if (vehicle == nullptr)
        return;
    // The glide starts from the last reported pose, not the displayed one, so the old target must
    // be saved before it is overwritten.
    vehicle->previous_position = vehicle->target_position;
    vehicle->previous_rotation = vehicle->target_rotation;
    vehicle->target_position = event.position;
    vehicle->target_rotation = event.rotation;
    vehicle->t = 0.0f;
}

void c_world_map_data::apply_remove_map_vehicle(const c_server_to_client_event_remove_map_vehicle& event)
{
    for (uint32_t i = 0; i < map_vehicles.size(); ++i)
        if (map_vehicles.get(i)->vehicle_id == int32_t(event.vehicle_id))
        {
            map_vehicles.remove_at(i);
            return;
        }
}

void c_world_map_data::attach_map_vehicle(int32_t vehicle_id, const c_vehicle_spawn_list& vehicles)
{
    if (map_vehicle* vehicle = find_map_vehicle(vehicle_id))
        vehicle->local_vehicle = vehicles.find(uint32_t(vehicle_id));
}

void c_world_map_data::detach_map_vehicle(int32_t vehicle_id)
{
    // The record is only borrowed and is read on each tick, so this must run before the record is
    // deleted.
    if (map_vehicle* vehicle = find_map_vehicle(vehicle_id))
        vehicle->local_vehicle = nullptr;
}

void c_world_map_data::update_map_vehicles(const c_vehicle_local_container& container, const mm_string& host_name)
{
    for (uint32_t i = 0; i < map_vehicles.size(); ++i)
    {
        map_vehicle& vehicle = *map_vehicles.get(i);
        // Null both for a detached vehicle and for one the container has no entry for; either then
        // glides.
        const c_vehicle_local_container_entry* entry =
            vehicle.local_vehicle != nullptr ? container.find_entry(vehicle.local_vehicle->id) : nullptr;
        if (entry != nullptr && entry->is_spawned())
        {
            const c_scene_vehicle_group& group = *entry->group;
            vehicle.display_transform = group.transform;
            // Both poses take the live one and the glide counts as finished, so a vehicle that
            // leaves the world rests where it was last seen and its next update glides from there.
            vehicle.target_position = math_mat4_f64_translation(group.transform);
            vehicle.previous_position = vehicle.target_position;
            math_quat_from_mat3(vehicle.target_rotation, math_mat3_from_mat4_f64(group.transform));
            vehicle.previous_rotation = vehicle.target_rotation;
            vehicle.t = 1.0f;
            // Set only while the vehicle is in the world; afterwards it keeps its last name.
            vehicle.name = !group.authors.empty() ? group.authors.get(0).username : host_name;
            continue;
        }
        // Grows by 1/60 a tick and stops at 1, where the vehicle stays on its target. Going from x
        // = 0 to x = 120, t = 0.25 shows it at x = 30.
        vehicle.t = std::min(1.0f, vehicle.t + 1.0f / glide_ticks);
        const double t = vehicle.t;
        const mm_vec3_f64& a = vehicle.previous_position;
        const mm_vec3_f64& b = vehicle.target_position;
        // The slerp's quaternion is written as it comes, not renormalised.
        const mm_quat q = math_quat_slerp(vehicle.previous_rotation, vehicle.target_rotation, vehicle.t);
        math_quat_to_mat4_f64_rotation(q, vehicle.display_transform);
        math_mat4_f64_translation(vehicle.display_transform) = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                                                                a.z + (b.z - a.z) * t};
    }
}

void c_world_map_data::apply_add_map_object(const c_server_to_client_event_add_map_object& event)
{
    // Existing ids are not checked, so several markers may share a ui id; apply_remove_map_object
    // takes them all.
    auto* object = new map_object;
    object->position_type = int32_t(event.position_type);
    object->marker_type = int32_t(event.marker_type);
    object->position = event.position;
    object->parent_offset = event.parent_offset;
    object->vehicle_id = int32_t(event.vehicle_id);
    object->object_id = int32_t(event.object_id);
    object->label = event.label;
    object->hover_label = event.hover_label;
    object->radius = event.radius;
    object->ui_id = int32_t(event.ui_id);
    object->color = int32_t(event.color);
    map_objects.push_back_owned(object);
}

void c_world_map_data::apply_remove_map_object(int32_t ui_id)
{
    map_data_remove_ui_id(map_objects, ui_id);
}

void c_world_map_data::apply_add_map_line(const c_server_to_client_event_add_map_line& event)
{
    // As with markers, lines may share a ui id and are removed together.
    auto* line = new map_line;
    line->start = event.start;
    line->end = event.end;
    line->width = event.width;
    line->ui_id = int32_t(event.ui_id);
    line->color = int32_t(event.color);
    map_lines.push_back_owned(line);
}

void c_world_map_data::apply_remove_map_line(int32_t ui_id)
{
    map_data_remove_ui_id(map_lines, ui_id);
}

void c_world_map_data::apply_update_addon_zone(const c_server_to_client_event_update_map_addon_zone& event)
{
    map_addon_zone* zone = nullptr;
    // The loop ends as soon as a zone is found, so a known id is updated in place and ids stay
    // unique.
    for (uint32_t i = 0; i < addon_zones.size() && zone == nullptr; ++i)
        if (addon_zones.get(i)->zone_id == int32_t(event.zone_id))
            zone = addon_zones.get(i);
    if (zone == nullptr)
    {
        zone = new map_addon_zone;
        addon_zones.push_back_owned(zone);
    }
    zone->name = event.text;
    zone->zone_id = int32_t(event.zone_id);
    // Only the translation is written; the rest of the transform stays as it was.
    math_mat4_f64_translation(zone->transform) = event.position;
    zone->value = int32_t(event.value);
}

void c_world_map_data::apply_remove_addon_zone(int32_t zone_id)
{
    for (uint32_t i = 0; i < addon_zones.size(); ++i)
        if (addon_zones.get(i)->zone_id == zone_id)
        {
            // Ids are unique, so the first match is the only one and the search can end; an
            // unknown id changes nothing.
            addon_zones.remove_at(i);
            return;
        }
}
