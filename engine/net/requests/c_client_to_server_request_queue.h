#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/system/mm_ticket_lock.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/net/records/c_inventory_item.h"
#include "engine/net/requests/c_client_to_server_request.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

class c_creative_menu_settings;
struct c_bomb_placement;

// A client's outgoing requests in push order. Any thread may push; reading the queue and
// deleting it belong to the one thread that owns it.
class c_client_to_server_request_queue
{
public:
    // Owned; deleted with the queue in order.
    mm_queue_owned<c_client_to_server_request> requests;

    c_client_to_server_request_queue() = default;
    c_client_to_server_request_queue(const c_client_to_server_request_queue&) = delete;
    c_client_to_server_request_queue& operator=(const c_client_to_server_request_queue&) = delete;

    // Appends the request under the lock and takes ownership of it. Null is ignored.
    void push(c_client_to_server_request* request);
    // Under the lock, moves every request, in order, to the end of `out`.
    void take_all(mm_queue_owned<c_client_to_server_request>& out);

    // Writes or reads the whole queue (serialise_message_list.h says how a damaged stream
    // is read). It takes no lock: only the thread that owns the queue's message calls it.
    void serialise(mm_stream& stream);

    // Helpers for the requests raised from many places: each builds the request from its
    // arguments (in payload order unless said otherwise) and pushes it.
    void push_send_chat_message(const mm_string& text);
    // The value field is always 2, what the repair tool sends.
    void push_repair_vehicle(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                             const mm_vec3_f64& repair_position);
    void push_set_vehicle_button_float_input(uint32_t vehicle_id, uint32_t body_index,
                                             const mm_vec3_s32& voxel_position, float value, uint32_t value_index);
    void push_attach_character_to_seat(uint32_t character_id, uint32_t vehicle_id, uint32_t body_index,
                                       const mm_vec3_s32& voxel_position);
    void push_attach_to_ladder(uint32_t character_id, uint32_t vehicle_id, uint32_t body_index,
                               const mm_vec3_s32& voxel_position, int32_t ladder_object_id);
    // The hand comes first, then the hold and its echo.
    void push_attach_to_handle(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                               bool is_right_hand, bool is_holding, bool is_holding_echo);
    void push_get_vehicle_data(uint32_t vehicle_id);
    void push_sync_creative_menu_settings(const c_creative_menu_settings& settings);
    void push_sync_item_slot(uint32_t slot_index, const c_inventory_item& item);
    void push_on_use_inventory_equipment(uint32_t slot_index, const c_inventory_item& item, const mm_vec3& use_value);
    void push_play_equipment_sfx(uint32_t item_type, const mm_string& sound_name, bool is_start, float volume,
                                 float pitch);
    void push_use_rope_hook(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                            uint32_t slot_index, const c_inventory_item& item, bool alternate_way);
    void push_reload_ammo_belt(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                               uint32_t slot_index, const c_inventory_item& item, bool alternate_way);
    void push_load_coal(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                        uint32_t slot_index, const c_inventory_item& item, bool alternate_way);
    void push_set_manual_door(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                              bool is_sliding, bool is_open);
    // The strength comes first.
    void push_launch_flare(float strength, const mm_vec3_f64& position, const mm_vec3& velocity, mm_color8 color,
                           bool flag_a, bool flag_b, bool has_smoke, bool has_parachute, bool is_infrared,
                           bool flag_c);
    // Placed free or on what the ids name; the voxel position stays zero, the component flag
    // false and the object id -1.
    void push_place_bomb(const c_bomb_placement& placement);
    void push_spawn_coal(const mm_vec3_f64& position, const mm_vec3& velocity, uint32_t resource_kind);
    void push_sync_tree_velocity(uint32_t tree_id);
    void push_weld_drill_rods(const mm_mat4_f64& weld_transform, uint32_t first_rod_id, uint32_t second_rod_id,
                              uint8_t first_segment_count, uint8_t second_segment_count);
    void push_unweld_drill_rods(uint32_t rod_id, bool keeps_positive_side, uint8_t kept_segment_count,
                                uint8_t split_segment_count);

private:
    mm_ticket_lock lock;
};
