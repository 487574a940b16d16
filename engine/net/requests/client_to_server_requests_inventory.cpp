/*
 * Passes the fields of the inventory, equipment and weapon requests to a stream in a fixed order
 * that both ends must share. Items are nested records that serialise themselves in the middle of a
 * request, so a change to the item's own layout changes each request that holds one. Nothing here
 * checks ranges: slot indices, ids and amounts go through as they are.
 */
#include "engine/net/requests/client_to_server_requests_inventory.h"

#include "engine/net/records/voxel_position_record.h"

void c_client_to_server_request_sync_item_slot::serialise(mm_stream& stream)
{
    stream.serialise(slot_index);
    item.serialise(stream);
}

void c_client_to_server_request_play_equipment_sfx::serialise(mm_stream& stream)
{
    stream.serialise(item_type);
    stream.serialise_string(sound_name);
    stream.serialise_bool(is_start);
    stream.serialise(volume);
    stream.serialise(pitch);
}

void c_client_to_server_request_collect_dynamic_item::serialise(mm_stream& stream)
{
    // Two slot and item pairs with the object id between them; each index stays directly ahead of
    // its item.
    stream.serialise(slot_index);
    slot_item.serialise(stream);
    stream.serialise(object_id);
    stream.serialise(selected_slot_index);
    selected_item.serialise(stream);
}

void c_client_to_server_request_discard_inventory_item::serialise(mm_stream& stream)
{
    stream.serialise(slot_index);
    item.serialise(stream);
    stream.serialise(character_id);
    stream.serialise(transform);
    stream.serialise(motion);
}

void c_client_to_server_request_set_active_inventory_slot::serialise(mm_stream& stream)
{
    stream.serialise(slot_index);
}

void c_client_to_server_request_on_use_inventory_equipment::serialise(mm_stream& stream)
{
    stream.serialise(slot_index);
    item.serialise(stream);
    stream.serialise(use_value);
}

void c_client_to_server_request_launch_flare::serialise(mm_stream& stream)
{
    stream.serialise(position);
    stream.serialise(velocity);
    stream.serialise(strength);
    stream.serialise(color);
    stream.serialise_bool(flag_a);
    stream.serialise_bool(flag_b);
    stream.serialise_bool(has_smoke);
    stream.serialise_bool(has_parachute);
    stream.serialise_bool(is_infrared);
    // Belongs with `flag_a` and `flag_b` in picking the flare type but comes after the other
    // flags. All six are bools, so a changed order would compile and only mix up their meanings.
    stream.serialise_bool(flag_c);
}

void c_client_to_server_request_launch_glowstick::serialise(mm_stream& stream)
{
    stream.serialise(position);
    stream.serialise(velocity);
    stream.serialise(color);
}

void c_client_to_server_request_place_bomb::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
    stream.serialise(body_id);
    stream_serialise_voxel_position(stream, voxel_position);
    // Sent in all cases, as are the ids that may be -1, so a free-standing bomb's message has the
    // same fields as an attached one's.
    stream.serialise_bool(on_vehicle_component);
    stream.serialise(object_id);
    stream.serialise(transform);
}

void c_client_to_server_request_detonate_bomb::serialise(mm_stream& stream)
{
    // Still part of the message although its value is ignored; dropping it on one side alone would
    // make the two ends disagree on the layout.
    stream.serialise(unused);
}

void c_client_to_server_request_spawn_projectile::serialise(mm_stream& stream)
{
    stream.serialise(projectile_kind);
    stream.serialise(owner_value);
    stream.serialise(muzzle_position);
    stream.serialise(velocity);
    // A 16-bit field, unlike the ids above it; its largest value, 65535, marks a muzzle position
    // given in world space.
    stream.serialise(shooter_peer_id);
}

void c_client_to_server_request_spawn_grenade::serialise(mm_stream& stream)
{
    stream.serialise(position);
    stream.serialise(velocity);
}

void c_client_to_server_request_spawn_coal::serialise(mm_stream& stream)
{
    stream.serialise(position);
    stream.serialise(velocity);
    stream.serialise(resource_kind);
}

void c_client_to_server_request_reload_handheld_equipment::serialise(mm_stream& stream)
{
    stream.serialise(character_id);
    stream.serialise(reload_ticks);
}

void c_client_to_server_request_damage_raycast::serialise(mm_stream& stream)
{
    // Start and end are both positions, so the ray's length is their distance and no separate
    // range is sent.
    stream.serialise(ray_start);
    stream.serialise(ray_end);
    stream.serialise(damage);
}
