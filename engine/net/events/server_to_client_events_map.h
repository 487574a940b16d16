/*
 * Declares the payloads of the map, economy and research events as plain public fields, nearly
 * always with a serialise override that passes them to the stream. The number given to
 * server_to_client_event_of_kind separates one event type from another, even where two carry the
 * same fields. Map objects and lines are added with a ui_id and removed by sending that id alone,
 * while map vehicles go by vehicle_id and addon zones by zone_id. A field the sender leaves alone
 * goes out with its default, so the receiver cannot tell an unset value from a real one that is
 * equal to it.
 */
#pragma once

#include "engine/foundation/math/mm_quat.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/net/events/c_server_to_client_event.h"
#include "engine/net/records/event_item_records.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// Map, economy and research events: map vehicles, objects, lines, labels and zones,
// islands and their purchase, currency, rewards and research.

class c_server_to_client_event_purchase_fuel_from_vehicle : public server_to_client_event_of_kind<51>
{
public:
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    uint32_t tank_index = 0;
    float amount = 0.0f;
    int32_t price = 0;
    uint32_t fluid_type = 0;
    mm_vec3_f64 position;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_add_map_vehicle : public server_to_client_event_of_kind<52>
{
public:
    uint32_t vehicle_id = 0;
    mm_vec3_f64 position;
    mm_quat rotation;
    uint8_t value = 0;
    bool flag = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_remove_map_vehicle : public server_to_client_event_of_kind<53>
{
public:
    uint32_t vehicle_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_update_map_vehicle : public server_to_client_event_of_kind<54>
{
public:
    uint32_t vehicle_id = 0;
    mm_vec3_f64 position;
    mm_quat rotation;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_add_map_object : public server_to_client_event_of_kind<55>
{
public:
    // 0 fixed, 1 attached to a vehicle, 2 attached to an object; 0 when missing.
    uint32_t position_type = 0;
    // The marker icon; 0 when missing.
    uint32_t marker_type = 0;
    mm_vec3_f64 position;
    mm_vec3_f64 parent_offset;
    uint32_t vehicle_id = 0;
    uint32_t object_id = 0;
    mm_string label;
    mm_string hover_label;
    float radius = 1.0f;
    // The only handle remove_map_object carries, so a removal could not tell apart two markers
    // that share an id.
    uint32_t ui_id = 0;
    // Bytes r, g, b, a from the lowest; opaque white by default.
    uint32_t color = 0xFFFFFFFFu;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_remove_map_object : public server_to_client_event_of_kind<56>
{
public:
    uint32_t ui_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_add_map_line : public server_to_client_event_of_kind<57>
{
public:
    mm_vec3_f64 start;
    mm_vec3_f64 end;
    float width = 1.0f;
    // remove_map_line sends this id and nothing else; the end points play no part in picking out
    // the line.
    uint32_t ui_id = 0;
    // All four bytes are 255, so the default is opaque white whatever order the bytes are read in.
    uint32_t color = 0xFFFFFFFFu;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_remove_map_line : public server_to_client_event_of_kind<58>
{
public:
    uint32_t ui_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_initialise_island_positions : public server_to_client_event_of_kind<64>
{
public:
    mm_queue<tile_island_record> islands;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_initialise_map_data : public server_to_client_event_of_kind<69>
{
public:
    mm_queue<map_data_record> records;
    mm_queue<map_data_pair> pairs;

    void serialise(mm_stream& stream) override;
};

// The cell coordinates are signed, so cells on the negative side of the origin can be named, for
// example x -3, z 5.
class c_server_to_client_event_reveal_tile : public server_to_client_event_of_kind<70>
{
public:
    int32_t cell_x = 0;
    int32_t cell_z = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_purchase_island : public server_to_client_event_of_kind<71>
{
public:
    int32_t cell_x = 0;
    int32_t cell_z = 0;

    void serialise(mm_stream& stream) override;
};

// One event can set several labels, but a removal names a single ui_id, so taking down labels
// under three different ids takes three remove events.
class c_server_to_client_event_set_map_label : public server_to_client_event_of_kind<72>
{
public:
    mm_queue<map_label> labels;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_remove_map_label : public server_to_client_event_of_kind<73>
{
public:
    uint32_t ui_id = 0;

    void serialise(mm_stream& stream) override;
};

// Has no fields and no serialise override of its own: the kind number is all this class adds to
// its base.
class c_server_to_client_event_clear_fow : public server_to_client_event_of_kind<89>
{
};

// Both balances travel together. A sender that changes only the money must still fill in
// research_points, or the default 0 goes out in its place.
class c_server_to_client_event_set_currency : public server_to_client_event_of_kind<95>
{
public:
    int32_t money = 0;
    int32_t research_points = 0;

    void serialise(mm_stream& stream) override;
};

// Holds a list, so one event can name many research ids, whereas the add, remove and unlock events
// name one each.
class c_server_to_client_event_set_unlocked_research : public server_to_client_event_of_kind<119>
{
public:
    mm_queue<uint32_t> research_ids;

    void serialise(mm_stream& stream) override;
};

// The single flag covers the whole list; rewards that need different flag values have to go in
// separate events.
class c_server_to_client_event_give_rewards : public server_to_client_event_of_kind<121>
{
public:
    bool flag = false;
    mm_queue<c_reward> rewards;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_add_local_research : public server_to_client_event_of_kind<122>
{
public:
    uint32_t research_kind = 0;
    uint32_t research_id = 0;
    mm_string research_name;
    // Travels with the add event only; remove and unlock stop after the name.
    uint32_t value = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_remove_local_research : public server_to_client_event_of_kind<123>
{
public:
    uint32_t research_kind = 0;
    uint32_t research_id = 0;
    mm_string research_name;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_unlock_research : public server_to_client_event_of_kind<124>
{
public:
    uint32_t research_kind = 0;
    uint32_t research_id = 0;
    mm_string research_name;

    void serialise(mm_stream& stream) override;
};

// Position, text and value go out with every update, so a sender that changes only the text must
// fill in the other two again.
class c_server_to_client_event_update_map_addon_zone : public server_to_client_event_of_kind<137>
{
public:
    mm_vec3_f64 position;
    mm_string text;
    // The receiver updates the zone with this id, or adds it.
    uint32_t zone_id = 0;
    uint32_t value = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_map_vehicle_popup : public server_to_client_event_of_kind<144>
{
public:
    uint32_t vehicle_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_remove_map_addon_zone : public server_to_client_event_of_kind<157>
{
public:
    uint32_t zone_id = 0;

    void serialise(mm_stream& stream) override;
};
