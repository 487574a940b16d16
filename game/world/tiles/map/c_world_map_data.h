#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_quat.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_quadtree.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

class c_resource_manager_deferred;
class c_server_to_client_event_add_map_line;
class c_server_to_client_event_add_map_object;
class c_server_to_client_event_add_map_vehicle;
class c_server_to_client_event_remove_map_vehicle;
class c_server_to_client_event_update_map_addon_zone;
class c_server_to_client_event_update_map_vehicle;
class c_vehicle_local_container;
class c_vehicle_spawn_list;
class c_vehicle_spawn_record;

// A vehicle on the map: it follows its local vehicle while that one is in the world, and
// otherwise glides from the pose reported before the last to the last one.
struct map_vehicle
{
    c_vehicle_spawn_record* local_vehicle = nullptr;
    mm_vec3_f64 target_position{};
    mm_vec3_f64 previous_position{};
    mm_quat target_rotation{0.0f, 0.0f, 0.0f, 1.0f};
    mm_quat previous_rotation{0.0f, 0.0f, 0.0f, 1.0f};
    float t = 1.0f;
    int32_t vehicle_id = 0;
    mm_mat4_f64 display_transform;
    mm_string name;
    // 2 for a mission vehicle, 1 for any other.
    uint8_t vehicle_kind = 1;
    uint8_t is_editable = 0;
};

// A marker on the map, fixed or riding on a vehicle or an object.
struct map_object
{
    // 0 fixed, 1 on a vehicle, 2 on an object.
    int32_t position_type = 0;
    int32_t marker_type = 0;
    mm_vec3_f64 position{};
    mm_vec3_f64 parent_offset{};
    int32_t vehicle_id = 0;
    int32_t object_id = 0;
    mm_string label;
    mm_string hover_label;
    float radius = 1.0f;
    int32_t ui_id = 0;
    int32_t color = -1;
};

struct map_line
{
    mm_vec3_f64 start{};
    mm_vec3_f64 end{};
    float width = 1.0f;
    int32_t ui_id = 0;
    int32_t color = -1;
};

struct map_addon_zone
{
    mm_mat4_f64 transform;
    mm_string name;
    mm_string text;
    int32_t zone_id = 0;
    int32_t value = 0;
};

// What the map shows: the revealed cells under the fog of war, vehicles, markers, lines and
// addon zones. Filled only by the host's events (the host applies its own too); not saved.
// Logic thread only; the fog texture changes through the deferred resource manager.
class c_world_map_data
{
public:
    static constexpr int32_t fog_size = 512;
    static constexpr uint8_t fog_hidden = 255;
    static constexpr uint8_t fog_revealed = 0;
    // Ticks a map vehicle takes to glide from one reported pose to the next.
    static constexpr float glide_ticks = 60.0f;

    // With a resource manager the fog texture is requested at once, all fog; without one
    // (a dedicated host) nothing is uploaded.
    explicit c_world_map_data(c_resource_manager_deferred* resources = nullptr);
    ~c_world_map_data();
    c_world_map_data(const c_world_map_data&) = delete;
    c_world_map_data& operator=(const c_world_map_data&) = delete;

    // Cell (x, z) owns texel (2x + 256, 2z + 256); the odd texels between two cells show
    // their shared edge, clear once both are revealed. Cells off the grid are ignored.
    void reveal_cell(int32_t x, int32_t z);
    void reset_fog();
    // Every grid cell revealed, and the whole texture cleared.
    void clear_fog();
    // Off the grid: whether the whole map has been cleared.
    bool is_cell_revealed(int32_t x, int32_t z) const;

    void apply_add_map_vehicle(const c_server_to_client_event_add_map_vehicle& event, const c_vehicle_spawn_list& vehicles);
    void apply_remove_map_vehicle(const c_server_to_client_event_remove_map_vehicle& event);
    void apply_update_map_vehicle(const c_server_to_client_event_update_map_vehicle& event);
    void apply_add_map_object(const c_server_to_client_event_add_map_object& event);
    void apply_remove_map_object(int32_t ui_id);
    void apply_add_map_line(const c_server_to_client_event_add_map_line& event);
    void apply_remove_map_line(int32_t ui_id);
    void apply_update_addon_zone(const c_server_to_client_event_update_map_addon_zone& event);
    void apply_remove_addon_zone(int32_t zone_id);
    void attach_map_vehicle(int32_t vehicle_id, const c_vehicle_spawn_list& vehicles);
    void detach_map_vehicle(int32_t vehicle_id);

    // Once per world tick: vehicles in the world are followed, the others glide. A vehicle in
    // the world is named after its first author; one without an author was put there by the
    // world itself, and takes `host_name`, the name of the session's host.
    void update_map_vehicles(const c_vehicle_local_container& container, const mm_string& host_name);

    map_vehicle* find_map_vehicle(int32_t vehicle_id) const;

    // The fog texture for a world made without a resource manager, requested (all fog, or
    // clear where revealed) when its resources load; nothing when it has one already.
    void create_fog_texture(c_resource_manager_deferred& resources_in);
    // Gives the fog texture back when the world's resources go; the map data stays.
    void release_fog_texture();

    mm_quadtree<void, 256> fog_cells;
    c_resource_handle fog_texture;
    int32_t fog_width = fog_size;
    int32_t fog_height = fog_size;
    mm_queue_owned<map_vehicle> map_vehicles;
    mm_queue_owned<map_object> map_objects;
    mm_queue_owned<map_line> map_lines;
    mm_queue_owned<map_addon_zone> addon_zones;
    // Set by clear_fog, cleared by reset_fog: the answer for cells off the grid.
    bool whole_map_cleared = false;

private:
    void upload_whole(uint8_t value);

    c_resource_manager_deferred* resources = nullptr;
};
