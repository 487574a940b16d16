/*
 * Moves the inventory, equipment, weapon and effect events through the stream in a fixed order
 * that both ends must share. Simple fields go directly to the stream, while items, voxel positions
 * and lists are handed to their own routines, so a change to one of those layouts alters each
 * message that embeds it. The three vehicle item transfers have no bodies here, as they take their
 * layout from a common base.
 */
#include "engine/net/events/server_to_client_events_inventory.h"

#include "engine/net/records/voxel_position_record.h"

// Serialises one list entry and not a whole event. The name's length varies, so the flag can only
// be found after the name has been read.
void named_flag::serialise(mm_stream& stream)
{
    stream.serialise_string(name);
    stream.serialise_bool(value);
}

void c_server_to_client_event_use_vehicle_inventory::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise(slot_index);
    // The item writes its own fields in the middle of the message. The vehicle id, body index and
    // voxel position come after it, so both ends must agree on the item's layout to find them.
    item.serialise(stream);
    stream.serialise(vehicle_id);
    stream.serialise(body_index);
    // Goes through the shared voxel position record and not a plain `stream.serialise`, so the
    // encoding is set there. Both directions must keep using this helper.
    stream_serialise_voxel_position(stream, voxel_position);
}

void c_server_to_client_event_set_inventory_item::serialise(mm_stream& stream)
{
    stream.serialise(character_id);
    stream.serialise(slot_index);
    item.serialise(stream);
    stream.serialise_bool(play_equip_sound);
}

void c_server_to_client_event_set_active_inventory_slot::serialise(mm_stream& stream)
{
    stream.serialise(character_id);
    stream.serialise(slot_index);
}

void c_server_to_client_event_on_use_inventory_equipment::serialise(mm_stream& stream)
{
    stream.serialise(character_id);
    stream.serialise(slot_index);
    item.serialise(stream);
    stream.serialise(use_value);
}

void c_server_to_client_event_play_equipment_sfx::serialise(mm_stream& stream)
{
    stream.serialise(character_id);
    stream.serialise(item_type);
    stream.serialise_string(sound_name);
    stream.serialise_bool(is_start);
    stream.serialise(volume_factor);
    stream.serialise(pitch_factor);
}

void c_server_to_client_event_set_inventory::serialise(mm_stream& stream)
{
    // The queue is passed whole, and its entries are of type `named_flag`.
    stream.serialise_queue(entries);
}

void c_server_to_client_event_launch_flare::serialise(mm_stream& stream)
{
    stream.serialise(position);
    stream.serialise(velocity);
    stream.serialise(strength);
}

void c_server_to_client_event_place_bomb::serialise(mm_stream& stream)
{
    stream.serialise(value_a);
    stream.serialise(value_b);
}

void c_server_to_client_event_detonate_bomb::serialise(mm_stream& stream)
{
    stream.serialise(object_id);
    stream.serialise(value);
}

void c_server_to_client_event_detonate_grenade::serialise(mm_stream& stream)
{
    stream.serialise(object_id);
}

void c_server_to_client_event_spawn_projectile::serialise(mm_stream& stream)
{
    stream.serialise(projectile_kind);
    stream.serialise(owner_value);
    stream.serialise(position);
    stream.serialise(velocity);
    // The peer id comes last, yet it decides how the position is to be understood. A receiver must
    // therefore read the whole event before it places the projectile.
    stream.serialise(peer_id);
}

void c_server_to_client_event_spawn_impact::serialise(mm_stream& stream)
{
    stream.serialise(impact_kind);
    stream.serialise(object_id);
    stream.serialise(position);
    stream.serialise(direction);
    stream.serialise(surface_normal);
    stream.serialise(amount);
    stream.serialise(value);
}

void c_server_to_client_event_reload_handheld_equipment::serialise(mm_stream& stream)
{
    stream.serialise(character_id);
    stream.serialise(reload_ticks);
}

void c_server_to_client_event_play_sfx::serialise(mm_stream& stream)
{
    stream.serialise(sound_id);
    stream.serialise(position);
    stream.serialise(inner_range);
    stream.serialise(outer_range);
    stream.serialise(gain);
    stream.serialise(pitch);
    stream.serialise(priority);
}

void c_server_to_client_event_pfx_play_once::serialise(mm_stream& stream)
{
    stream.serialise(effect_type);
    stream.serialise(position);
    stream.serialise(value_a);
    stream.serialise(value_b);
}

void c_server_to_client_event_update_workbench_inventory::serialise(mm_stream& stream)
{
    // The cell that identifies the workbench goes first, then the four stocks: coal and uranium as
    // integers, diesel and jet fuel as floats.
    stream.serialise(tile_cell);
    stream.serialise(coal);
    stream.serialise(uranium);
    stream.serialise(diesel);
    stream.serialise(jet_fuel);
}
