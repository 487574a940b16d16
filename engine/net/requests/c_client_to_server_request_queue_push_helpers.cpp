/*
 * Turns plain arguments into request objects and queues them. Each helper allocates one request,
 * fills its fields by name and ends by handing it to push, which takes the lock and the ownership.
 * The filling happens before the lock is taken, so threads contend only for the append. After that
 * last call the request must not be touched, because another thread may already have taken and
 * deleted it. The helpers return nothing and check no argument, so ranges and ids are up to the
 * caller.
 */
#include "engine/net/requests/c_client_to_server_request_queue.h"

#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/requests/client_to_server_requests_world.h"

namespace
{

// Fills the six fields that the rope hook, ammo belt and coal requests have in common. It is a
// template because it relies only on the field names, so a request type lacking one of them fails
// to compile. Allocating and pushing stay with the caller.
template <class request_t>
void fill_vehicle_item_transfer(request_t& request, uint32_t vehicle_id, uint32_t body_index,
                                const mm_vec3_s32& voxel_position, uint32_t slot_index, const c_inventory_item& item,
                                bool alternate_way)
{
    request.vehicle_id = vehicle_id;
    request.body_index = body_index;
    request.voxel_position = voxel_position;
    request.slot_index = slot_index;
    request.item = item;
    request.alternate_way = alternate_way;
}

} // namespace

// The text is assigned whole, without a length check here; an empty one is queued like any other.
void c_client_to_server_request_queue::push_send_chat_message(const mm_string& text)
{
    auto* request = new c_client_to_server_request_send_chat_message();
    request->text = text;
    push(request);
}

void c_client_to_server_request_queue::push_repair_vehicle(uint32_t vehicle_id, uint32_t body_index,
                                                           const mm_vec3_s32& voxel_position,
                                                           const mm_vec3_f64& repair_position)
{
    auto* request = new c_client_to_server_request_repair_vehicle();
    request->vehicle_id = vehicle_id;
    request->body_index = body_index;
    request->voxel_position = voxel_position;
    request->repair_position = repair_position;
    // Fixed here rather than passed in, so a caller that needs another value has to build and push
    // the request itself.
    request->value = 2;
    push(request);
}

// The float is neither clamped nor checked for NaN, and value_index is not compared with any
// limit; both reach the request as given.
void c_client_to_server_request_queue::push_set_vehicle_button_float_input(uint32_t vehicle_id, uint32_t body_index,
                                                                           const mm_vec3_s32& voxel_position,
                                                                           float value, uint32_t value_index)
{
    auto* request = new c_client_to_server_request_set_vehicle_button_float_input();
    request->vehicle_id = vehicle_id;
    request->body_index = body_index;
    request->voxel_position = voxel_position;
    request->value = value;
    request->value_index = value_index;
    push(request);
}

// The character comes before the vehicle. Both ids and the body index are uint32_t, so swapped
// arguments compile without an error and name the wrong things.
void c_client_to_server_request_queue::push_attach_character_to_seat(uint32_t character_id, uint32_t vehicle_id,
                                                                     uint32_t body_index,
                                                                     const mm_vec3_s32& voxel_position)
{
    auto* request = new c_client_to_server_request_attach_character_to_seat();
    request->character_id = character_id;
    request->vehicle_id = vehicle_id;
    request->body_index = body_index;
    request->voxel_position = voxel_position;
    push(request);
}

// Takes the seat helper's arguments plus ladder_object_id, which is signed unlike the other ids,
// so a negative value passes through unchanged.
void c_client_to_server_request_queue::push_attach_to_ladder(uint32_t character_id, uint32_t vehicle_id,
                                                             uint32_t body_index, const mm_vec3_s32& voxel_position,
                                                             int32_t ladder_object_id)
{
    auto* request = new c_client_to_server_request_attach_to_ladder();
    request->character_id = character_id;
    request->vehicle_id = vehicle_id;
    request->body_index = body_index;
    request->voxel_position = voxel_position;
    request->ladder_object_id = ladder_object_id;
    push(request);
}

// The argument order differs from the order of the assignments below. Ending a call with true,
// false, false sets is_right_hand and clears both is_holding and is_holding_echo; as all three are
// bool, a mix-up compiles without an error.
void c_client_to_server_request_queue::push_attach_to_handle(uint32_t vehicle_id, uint32_t body_index,
                                                             const mm_vec3_s32& voxel_position, bool is_right_hand,
                                                             bool is_holding, bool is_holding_echo)
{
    auto* request = new c_client_to_server_request_attach_to_handle();
    request->vehicle_id = vehicle_id;
    request->body_index = body_index;
    request->voxel_position = voxel_position;
    request->is_holding = is_holding;
    request->is_holding_echo = is_holding_echo;
    request->is_right_hand = is_right_hand;
    push(request);
}

// Only queues the question and returns at once; the caller gets no data back from this call.
void c_client_to_server_request_queue::push_get_vehicle_data(uint32_t vehicle_id)
{
    auto* request = new c_client_to_server_request_get_vehicle_data();
    request->vehicle_id = vehicle_id;
    push(request);
}

// Copies all 33 switches as they stand at the call. To change one, pass the complete current
// settings: a freshly built object would send the other 32 as false.
void c_client_to_server_request_queue::push_sync_creative_menu_settings(const c_creative_menu_settings& settings)
{
    auto* request = new c_client_to_server_request_sync_creative_menu_settings();
    request->settings = settings;
    push(request);
}

// Sends the slot together with the item given at the call, so a later change to that slot needs
// another push.
void c_client_to_server_request_queue::push_sync_item_slot(uint32_t slot_index, const c_inventory_item& item)
{
    auto* request = new c_client_to_server_request_sync_item_slot();
    request->slot_index = slot_index;
    request->item = item;
    push(request);
}

// Sends the slot and item as the slot sync does, with a vector added for the use. It is a request
// of its own and does not queue a slot sync as well.
void c_client_to_server_request_queue::push_on_use_inventory_equipment(uint32_t slot_index,
                                                                       const c_inventory_item& item,
                                                                       const mm_vec3& use_value)
{
    auto* request = new c_client_to_server_request_on_use_inventory_equipment();
    request->slot_index = slot_index;
    request->item = item;
    request->use_value = use_value;
    push(request);
}

// The sound goes by name, not by number, so its text is part of the request. Volume and pitch are
// stored without clamping.
void c_client_to_server_request_queue::push_play_equipment_sfx(uint32_t item_type, const mm_string& sound_name,
                                                               bool is_start, float volume, float pitch)
{
    auto* request = new c_client_to_server_request_play_equipment_sfx();
    request->item_type = item_type;
    request->sound_name = sound_name;
    request->is_start = is_start;
    request->volume = volume;
    request->pitch = pitch;
    push(request);
}

// This helper and the next two take the same arguments and differ only in the class they create,
// so that class alone tells the host which action is meant.
void c_client_to_server_request_queue::push_use_rope_hook(uint32_t vehicle_id, uint32_t body_index,
                                                          const mm_vec3_s32& voxel_position, uint32_t slot_index,
                                                          const c_inventory_item& item, bool alternate_way)
{
    auto* request = new c_client_to_server_request_use_rope_hook();
    fill_vehicle_item_transfer(*request, vehicle_id, body_index, voxel_position, slot_index, item, alternate_way);
    push(request);
}

// A field added to this transfer belongs in the shared fill function, or the three requests will
// drift apart.
void c_client_to_server_request_queue::push_reload_ammo_belt(uint32_t vehicle_id, uint32_t body_index,
                                                             const mm_vec3_s32& voxel_position, uint32_t slot_index,
                                                             const c_inventory_item& item, bool alternate_way)
{
    auto* request = new c_client_to_server_request_reload_ammo_belt();
    fill_vehicle_item_transfer(*request, vehicle_id, body_index, voxel_position, slot_index, item, alternate_way);
    push(request);
}

// The item is passed on as given; nothing here checks that it is a bulk resource.
void c_client_to_server_request_queue::push_load_coal(uint32_t vehicle_id, uint32_t body_index,
                                                      const mm_vec3_s32& voxel_position, uint32_t slot_index,
                                                      const c_inventory_item& item, bool alternate_way)
{
    auto* request = new c_client_to_server_request_load_coal();
    fill_vehicle_item_transfer(*request, vehicle_id, body_index, voxel_position, slot_index, item, alternate_way);
    push(request);
}

// Two bools end the list, is_sliding before is_open: ending with true, false names a sliding door
// with is_open cleared.
void c_client_to_server_request_queue::push_set_manual_door(uint32_t vehicle_id, uint32_t body_index,
                                                            const mm_vec3_s32& voxel_position, bool is_sliding,
                                                            bool is_open)
{
    auto* request = new c_client_to_server_request_set_manual_door();
    request->vehicle_id = vehicle_id;
    request->body_index = body_index;
    request->voxel_position = voxel_position;
    request->is_sliding = is_sliding;
    request->is_open = is_open;
    push(request);
}

// Strength leads the arguments, while flag_c stands last, apart from flag_a and flag_b. Six bools
// in a row are easy to misplace: after the color, false, false, true, true, false, false sets
// has_smoke and has_parachute and clears the other four.
void c_client_to_server_request_queue::push_launch_flare(float strength, const mm_vec3_f64& position,
                                                         const mm_vec3& velocity, mm_color8 color, bool flag_a,
                                                         bool flag_b, bool has_smoke, bool has_parachute,
                                                         bool is_infrared, bool flag_c)
{
    auto* request = new c_client_to_server_request_launch_flare();
    request->position = position;
    request->velocity = velocity;
    request->strength = strength;
    request->color = color;
    request->flag_a = flag_a;
    request->flag_b = flag_b;
    request->has_smoke = has_smoke;
    request->has_parachute = has_parachute;
    request->is_infrared = is_infrared;
    request->flag_c = flag_c;
    push(request);
}

// Only three fields are taken from the placement. The remaining ones keep the defaults of the
// request class, so changing those defaults changes what this helper sends.
void c_client_to_server_request_queue::push_place_bomb(const c_bomb_placement& placement)
{
    auto* request = new c_client_to_server_request_place_bomb();
    request->vehicle_id = placement.vehicle_id;
    request->body_id = placement.body_id;
    request->transform = placement.transform;
    push(request);
}

// Despite the name, the request takes any resource kind: 0 is coal and 3 is gold ore, for example.
// The kind is not limited here; the lookups in resource_kind.cpp treat 12 and above as coal.
void c_client_to_server_request_queue::push_spawn_coal(const mm_vec3_f64& position, const mm_vec3& velocity,
                                                       uint32_t resource_kind)
{
    auto* request = new c_client_to_server_request_spawn_coal();
    request->position = position;
    request->velocity = velocity;
    request->resource_kind = resource_kind;
    push(request);
}

// Sets nothing but the tree's id, so any other field of the request goes out with its default.
void c_client_to_server_request_queue::push_sync_tree_velocity(uint32_t tree_id)
{
    auto* request = new c_client_to_server_request_sync_tree_velocity();
    request->tree_id = tree_id;
    push(request);
}

// Each rod id pairs with the count of the same position, so swapping the rods means swapping the
// counts too. The counts are uint8_t: a larger integer wraps when converted, 256 becoming 0.
void c_client_to_server_request_queue::push_weld_drill_rods(const mm_mat4_f64& weld_transform, uint32_t first_rod_id,
                                                            uint32_t second_rod_id, uint8_t first_segment_count,
                                                            uint8_t second_segment_count)
{
    auto* request = new c_client_to_server_request_weld_drill_rods();
    request->weld_transform = weld_transform;
    request->first_rod_id = first_rod_id;
    request->second_rod_id = second_rod_id;
    request->first_segment_count = first_segment_count;
    request->second_segment_count = second_segment_count;
    push(request);
}

// Names one rod only, with two counts for its two parts, the kept one first. Both are uint8_t, so
// exchanging them compiles without an error, and 255 is the most either can hold.
void c_client_to_server_request_queue::push_unweld_drill_rods(uint32_t rod_id, bool keeps_positive_side,
                                                              uint8_t kept_segment_count,
                                                              uint8_t split_segment_count)
{
    auto* request = new c_client_to_server_request_unweld_drill_rods();
    request->rod_id = rod_id;
    request->keeps_positive_side = keeps_positive_side;
    request->kept_segment_count = kept_segment_count;
    request->split_segment_count = split_segment_count;
    push(request);
}
