/*
 * Hands the fields of the map, economy and research events to an mm_stream, one override per event
 * class. The order of the calls in a method is the layout of that event, and it matches the order
 * in which the header declares the fields. No method branches on a field's value, so the same set
 * of fields travels whatever the event is about. Adding, dropping or swapping a call changes the
 * layout and has to be matched at the other end of the stream.
 */
#include "engine/net/events/server_to_client_events_map.h"

void c_server_to_client_event_purchase_fuel_from_vehicle::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    stream.serialise(tank_index);
    stream.serialise(amount);
    stream.serialise(price);
    stream.serialise(fluid_type);
    stream.serialise(position);
}

void c_server_to_client_event_add_map_vehicle::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
    stream.serialise(position);
    stream.serialise(rotation);
    stream.serialise(value);
    stream.serialise_bool(flag);
}

void c_server_to_client_event_remove_map_vehicle::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
}

// Carries the first three fields of the add event. The value and flag do not travel, so an update
// gives the receiver nothing to change them with.
void c_server_to_client_event_update_map_vehicle::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
    stream.serialise(position);
    stream.serialise(rotation);
}

void c_server_to_client_event_add_map_object::serialise(mm_stream& stream)
{
    // A missing value comes out as 0, which for position_type means a fixed position.
    serialise_u32_or_zero(stream, position_type);
    serialise_u32_or_zero(stream, marker_type);
    stream.serialise(position);
    stream.serialise(parent_offset);
    // Both ids travel whatever position_type says, so a marker attached to a vehicle still carries
    // an object_id, 0 unless it was set.
    stream.serialise(vehicle_id);
    stream.serialise(object_id);
    stream.serialise_string(label);
    stream.serialise_string(hover_label);
    stream.serialise(radius);
    stream.serialise(ui_id);
    stream.serialise(color);
}

void c_server_to_client_event_remove_map_object::serialise(mm_stream& stream)
{
    stream.serialise(ui_id);
}

void c_server_to_client_event_add_map_line::serialise(mm_stream& stream)
{
    stream.serialise(start);
    stream.serialise(end);
    stream.serialise(width);
    stream.serialise(ui_id);
    stream.serialise(color);
}

void c_server_to_client_event_remove_map_line::serialise(mm_stream& stream)
{
    stream.serialise(ui_id);
}

void c_server_to_client_event_initialise_island_positions::serialise(mm_stream& stream)
{
    stream.serialise_queue(islands);
}

void c_server_to_client_event_initialise_map_data::serialise(mm_stream& stream)
{
    stream.serialise_queue(records);
    // The pairs start where the records end, so these two calls cannot trade places on one side
    // only.
    stream.serialise_queue(pairs);
}

void c_server_to_client_event_reveal_tile::serialise(mm_stream& stream)
{
    stream.serialise(cell_x);
    stream.serialise(cell_z);
}

// Same two cells as reveal_tile; kind 71 instead of 70 is what makes it a purchase.
void c_server_to_client_event_purchase_island::serialise(mm_stream& stream)
{
    stream.serialise(cell_x);
    stream.serialise(cell_z);
}

void c_server_to_client_event_set_map_label::serialise(mm_stream& stream)
{
    stream.serialise_queue(labels);
}

void c_server_to_client_event_remove_map_label::serialise(mm_stream& stream)
{
    stream.serialise(ui_id);
}

void c_server_to_client_event_set_currency::serialise(mm_stream& stream)
{
    stream.serialise(money);
    stream.serialise(research_points);
}

void c_server_to_client_event_set_unlocked_research::serialise(mm_stream& stream)
{
    stream.serialise_queue(research_ids);
}

void c_server_to_client_event_give_rewards::serialise(mm_stream& stream)
{
    stream.serialise_bool(flag);
    stream.serialise_queue(rewards);
}

void c_server_to_client_event_add_local_research::serialise(mm_stream& stream)
{
    stream.serialise(research_kind);
    stream.serialise(research_id);
    stream.serialise_string(research_name);
    stream.serialise(value);
}

// Same three fields as unlock_research, so only the event kind, 123 against 124, tells the two
// apart.
void c_server_to_client_event_remove_local_research::serialise(mm_stream& stream)
{
    stream.serialise(research_kind);
    stream.serialise(research_id);
    stream.serialise_string(research_name);
}

void c_server_to_client_event_unlock_research::serialise(mm_stream& stream)
{
    stream.serialise(research_kind);
    stream.serialise(research_id);
    stream.serialise_string(research_name);
}

void c_server_to_client_event_update_map_addon_zone::serialise(mm_stream& stream)
{
    stream.serialise(position);
    stream.serialise_string(text);
    stream.serialise(zone_id);
    stream.serialise(value);
}

void c_server_to_client_event_set_map_vehicle_popup::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
}

void c_server_to_client_event_remove_map_addon_zone::serialise(mm_stream& stream)
{
    stream.serialise(zone_id);
}
