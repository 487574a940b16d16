/*
 * Declares the vehicle requests as plain data holders, each tied to a kind number through its base
 * class. A sender fills the public fields, and serialise then moves them in the order fixed by its
 * definition, which need not be guessed from the order of declaration. Several requests have
 * identical payloads, so the kind number is what tells them apart. Three item transfers go further
 * and share both fields and layout through one template. Requests with no fields leave serialise
 * to their base.
 */
#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/net/records/c_inventory_item.h"
#include "engine/net/requests/c_client_to_server_request.h"

#include <cstdint>

// Vehicle requests: repairs, buttons, vehicle data and states, editing and teleporting,
// spawning, inventories, rope hooks, ammunition, coal, doors, fires and drill rods.

class c_client_to_server_request_repair_vehicle : public client_to_server_request_of_kind<9>
{
public:
    uint32_t vehicle_id = 0;
    // Selects a body within the vehicle; voxel_position then selects a voxel within that body, so
    // neither means anything without vehicle_id.
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;
    mm_vec3_f64 repair_position;
    // The repair tool sends 2.
    uint32_t value = 0;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_use_vehicle_button : public client_to_server_request_of_kind<10>
{
public:
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;
    // Sent separately from is_release; neither flag is derived from the other in this class.
    bool is_pressed = false;
    mm_vec3 press_point;
    bool is_release = false;
    // Sent as text along with the voxel address, so the message names the button as well as saying
    // where it is.
    mm_string button_name;

    void serialise(mm_stream& stream) override;
};

// Sets one number per message: filling both of a keypad's values takes two requests that differ in
// value_index and value.
class c_client_to_server_request_set_vehicle_button_float_input : public client_to_server_request_of_kind<11>
{
public:
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;
    float value = 0.0f;
    // Which of the keypad's two values.
    uint32_t value_index = 0;

    void serialise(mm_stream& stream) override;
};

// Has the same payload as the edit, state and map requests, a lone vehicle id. Only the kind
// number, here 25, separates them.
class c_client_to_server_request_get_vehicle_data : public client_to_server_request_of_kind<25>
{
public:
    uint32_t vehicle_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_edit_vehicle : public client_to_server_request_of_kind<26>
{
public:
    uint32_t vehicle_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_teleport_vehicle : public client_to_server_request_of_kind<27>
{
public:
    uint32_t vehicle_id = 0;
    // Despawn once put back (true), or the sender travels to it (false).
    bool despawn_after = false;

    void serialise(mm_stream& stream) override;
};

// Carries no vehicle id, so it can't be narrowed to a single vehicle; the kind alone is the
// request.
class c_client_to_server_request_clear_all_vehicles : public client_to_server_request_of_kind<31>
{
};

class c_client_to_server_request_debug_spawn_vehicle : public client_to_server_request_of_kind<33>
{
public:
    // Where the vehicle is to be placed, kept in double precision and sent as a matrix.
    mm_mat4_f64 transform;
    mm_string file_name;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_get_vehicle_state : public client_to_server_request_of_kind<39>
{
public:
    uint32_t vehicle_id = 0;

    void serialise(mm_stream& stream) override;
};

// Holds nearly the same fields as the item transfers below but stays outside their template,
// because its slot index comes first on the wire and it has no alternate_way flag.
class c_client_to_server_request_use_vehicle_inventory : public client_to_server_request_of_kind<51>
{
public:
    uint32_t slot_index = 0;
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;
    c_inventory_item item;

    void serialise(mm_stream& stream) override;
};

// Moves the payload kinds 80 to 82 share.
void serialise_vehicle_item_transfer(mm_stream& stream, uint32_t& vehicle_id, uint32_t& body_index,
                                     mm_vec3_s32& voxel_position, uint32_t& slot_index, c_inventory_item& item,
                                     bool& alternate_way);

// The payload kinds 80 to 82 share: a component takes an item from the acting player's
// slot or gives one back.
template <uint32_t kind_number>
class client_to_server_request_vehicle_item_transfer : public client_to_server_request_of_kind<kind_number>
{
public:
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;
    uint32_t slot_index = 0;
    c_inventory_item item;
    // Which of the component's two ways of taking the item.
    bool alternate_way = false;

    // Defined in the header because it belongs to a template. It only forwards to an ordinary
    // function, so the layout itself lives in one source file and is the same for every kind
    // number.
    void serialise(mm_stream& stream) override
    {
        // The arguments have to follow the parameter order: vehicle_id, body_index and slot_index
        // share one type, so exchanging them would still compile and put values in the wrong
        // places.
        serialise_vehicle_item_transfer(stream, vehicle_id, body_index, voxel_position, slot_index, item,
                                        alternate_way);
    }
};

// Adds only the number 80 to the shared transfer; fields and layout come from the template, as
// they do for kinds 81 and 82.
class c_client_to_server_request_use_rope_hook : public client_to_server_request_vehicle_item_transfer<80>
{
};

class c_client_to_server_request_reload_ammo_belt : public client_to_server_request_vehicle_item_transfer<81>
{
};

class c_client_to_server_request_load_coal : public client_to_server_request_vehicle_item_transfer<82>
{
};

class c_client_to_server_request_set_manual_door : public client_to_server_request_of_kind<83>
{
public:
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;
    // Sliding, else hinged.
    bool is_sliding = false;
    // The state is sent outright instead of as a toggle, so repeating the same request asks for
    // the same result.
    bool is_open = false;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_map_vehicle_pressed : public client_to_server_request_of_kind<86>
{
public:
    uint32_t vehicle_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_extinguish_vehicle_body_fire : public client_to_server_request_of_kind<88>
{
public:
    uint32_t vehicle_id = 0;
    // An id, where the other requests here carry a body_index; the two names are kept apart, so
    // don't assume that one can be used for the other.
    uint32_t body_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_client_to_server_request_weld_drill_rods : public client_to_server_request_of_kind<102>
{
public:
    // Travels as the 40-byte transform record.
    mm_mat4_f64 weld_transform;
    uint32_t first_rod_id = 0;
    uint32_t second_rod_id = 0;
    // One byte, so a count can't exceed 255; the matching rod is first_rod_id.
    uint8_t first_segment_count = 0;
    uint8_t second_segment_count = 0;

    void serialise(mm_stream& stream) override;
};

// Takes one rod and describes the cut by two counts. For a rod of 8 segments cut after 3, with the
// shorter part kept, kept_segment_count would be 3 and split_segment_count 5, and
// keeps_positive_side says at which end those 3 lie.
class c_client_to_server_request_unweld_drill_rods : public client_to_server_request_of_kind<103>
{
public:
    uint32_t rod_id = 0;
    // The kept part lies towards the rod's positive axis (true) or its negative one.
    bool keeps_positive_side = false;
    uint8_t kept_segment_count = 0;
    uint8_t split_segment_count = 0;

    void serialise(mm_stream& stream) override;
};

// Carries just a component address with no item or amount, so the request says where and nothing
// about what is stored.
class c_client_to_server_request_spawn_drill_rod_storage : public client_to_server_request_of_kind<104>
{
public:
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;

    void serialise(mm_stream& stream) override;
};
