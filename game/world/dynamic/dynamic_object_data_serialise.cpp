/*
 * Turns a dynamic object record into an ordered run of keys and back again, with one routine
 * serving both directions. The document decides whether a call writes the field or overwrites it,
 * so there is no separate reader to keep in step. The type goes first, because the sections after
 * it are chosen by the type. The two byte helpers at the end run the same routine over a binary
 * document, where values carry no names and both ends depend on the same order.
 */
#include "game/services/game_rules/world_content_flags.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_bytes.h"

#include <algorithm>

namespace
{

// Tested on writing and on reading alike, so adding a type here also changes the binary layout of
// that type's records.
bool dynamic_object_has_vitals(e_dynamic_object_type type)
{
    return type == dynamic_object_type_character || type == dynamic_object_type_animal ||
           type == dynamic_object_type_creature;
}

} // namespace

// Adding, removing or moving a key changes the binary form for writer and reader together. A key
// outside the type sections also has to be counted in min_binary_size, at its binary width.
void dynamic_object_data::serialise(mm_document& d, mm_xml_node* node)
{
    static const mm_aabb_f64 zero_box{};
    static const mm_mat4_f64 identity_f64;
    static const mm_mat4 identity;
    static const mm_vec2 zero2{};
    static const mm_vec3 zero3{};
    static const mm_vec3_s32 zero3_s32;
    static const mm_color8 white{255, 255, 255, 255};
    static const mm_string empty;

    // Must stay the first key: when reading, each type test below looks at the value this call has
    // just filled in.
    d.serialise_enum(node, "type", type, dynamic_object_type_none);
    // Creatures belong to the arid-mainland content; without it a creature record is kept
    // only until the next clean-up.
    if (type == dynamic_object_type_creature && !world_content_arid_active())
        destroy_pending = true;
    d.serialise_u32(node, "id", id, 0u);
    d.serialise_u16(node, "char_network_peer_id", char_network_peer_id, uint16_t(0xFFFF));
    d.serialise_aabb_f64(node, "bounds", bounds, zero_box);
    d.serialise_bool(node, "is_mission", is_mission, false);
    // The key default is 0 but a new record holds -1, so XML writes -1 out and reads a missing key
    // as 0.
    d.serialise_int64(node, "char_steam_id", char_steam_id, int64_t(0));
    d.serialise_string(node, "parent_mission_path", parent_mission_path, empty);
    d.serialise_u32(node, "parent_mission_component_id", parent_mission_component_id, 0xFFFFFFFFu);
    d.serialise_bool(node, "is_discard", is_discard, false);

    // The type just read or written decides which sections follow, so a reader always
    // knows the next key.
    if (dynamic_object_has_vitals(type))
    {
        // pseudo_initial_health has no key here, so reading leaves it at whatever the record
        // already held.
        d.serialise_float(node, "pseudo_health", pseudo_health, 100.0f);
        d.serialise_float(node, "pseudo_max_health", pseudo_max_health, 100.0f);
        d.serialise_float(node, "pseudo_health_factor", pseudo_health_factor, 0.0f);
        d.serialise_float(node, "pseudo_oxygen", pseudo_oxygen, 100.0f);
        d.serialise_float(node, "pseudo_dryness", pseudo_dryness, 100.0f);
        d.serialise_float(node, "pseudo_radiation", pseudo_radiation, 0.0f);
        // A new record starts at 15, which differs from the key default and is therefore written
        // to XML; a missing key reads as 37.
        d.serialise_float(node, "pseudo_temp", pseudo_temp, 37.0f);
        d.serialise_int(node, "pseudo_incapacitated_ticks", pseudo_incapacitated_ticks, incapacitated_ticks_none);
        d.serialise_bool(node, "pseudo_damaged", pseudo_damaged, false);
        d.serialise_u32(node, "pseudo_debuffs", pseudo_debuffs, 0u);
        d.serialise_child(node, "attach_state", attach_state);
    }
    // Only part of the character state has keys: the applied look, master_data and is_local_player
    // are left out, and a reader must set them by other means.
    if (type == dynamic_object_type_character)
    {
        d.serialise_enum(node, "char_outfit", char_outfit, 0);
        d.serialise_u32(node, "char_color_seed", char_color_seed, 0u);
        d.serialise_vec3(node, "char_tail_offset", char_tail_offset, zero3);
        d.serialise_child(node, "visual_data", visual_data);
        d.serialise_vec2(node, "char_orientation", char_orientation, zero2);
        d.serialise_enum(node, "char_type", char_type, 0);
        d.serialise_child(node, "inventory_data", inventory_data);
        d.serialise_enum(node, "char_render_mode", char_render_mode, 1);
        d.serialise_bool(node, "is_parachute_open", is_parachute_open, false);
        d.serialise_bool(node, "is_parachute_active", is_parachute_active, false);
        d.serialise_float(node, "parachute_factor", parachute_factor, 0.0f);
        d.serialise_bool(node, "is_flashlight", is_flashlight, false);
        d.serialise_string(node, "network_name", network_name, empty);
        d.serialise_bool(node, "is_ai", is_ai, false);
        d.serialise_bool(node, "survivor_discovered", survivor_discovered, false);
    }
    if (type == dynamic_object_type_animal)
    {
        d.serialise_enum(node, "animal_type", animal_type, 0);
        // The default of 0 is not the initial scale of 1, so an ordinary animal's scale is written
        // to XML and a missing key gives 0.
        d.serialise_float(node, "animal_scale", animal_scale, 0.0f);
        d.serialise_bool(node, "is_animal_perch", is_animal_perch, false);
    }
    if (type == dynamic_object_type_creature)
    {
        // Missing keys give type 0 and scale 0, not the initial 28 and 1 of a new record.
        d.serialise_enum(node, "creature_type", creature_type, 0);
        d.serialise_float(node, "creature_scale", creature_scale, 0.0f);
    }
    if (type == dynamic_object_type_loot)
        d.serialise_enum(node, "loot_type", loot_type, 0);
    // A charge passes through this section and the bomb section below, so its item comes before
    // what it is stuck to.
    if (type == dynamic_object_type_equipment || type == dynamic_object_type_c4)
        serialise_item_data(d, node, item_data);
    if (type == dynamic_object_type_ammo_shell)
    {
        // The key default is 7 while the field starts at 0, so XML writes out a cartridge type of
        // 0.
        d.serialise_enum(node, "weapon_cartridge_type", weapon_cartridge_type, 7);
        d.serialise_bool(node, "weapon_cartridge_spent", weapon_cartridge_spent, false);
    }
    if (type == dynamic_object_type_c4)
    {
        d.serialise_u32(node, "bomb_vehicle_id", bomb_vehicle_id, 0xFFFFFFFFu);
        d.serialise_u32(node, "bomb_body_id", bomb_body_id, 0xFFFFFFFFu);
        d.serialise_u32(node, "bomb_unique_id", bomb_unique_id, 0xFFFFFFFFu);
        d.serialise_vec3(node, "bomb_body_offset", bomb_body_offset, zero3);
        d.serialise_bool(node, "bomb_component", bomb_component, false);
        d.serialise_vec3_s32(node, "bomb_component_voxel", bomb_component_voxel, zero3_s32);
    }
    if (type == dynamic_object_type_drill_rod)
    {
        // On reading, a count of 0 becomes 1 and 5000 becomes 1000; on writing, the count goes out
        // as the record holds it.
        d.serialise_u32(node, "drill_segments", drill_segments, 1u);
        // The rig blocks walk every joint of a held string each tick and size the rod by
        // the count, so a forged count from a save or a peer is brought into range.
        if (!d.writing)
            drill_segments = std::clamp(drill_segments, 1u, max_drill_segments);
    }

    // From here on the keys no longer depend on the type, so even a character's record carries the
    // fire, flare and explosion fields.
    d.serialise_mat4_f64(node, "transform", transform, identity_f64);
    d.serialise_bool(node, "on_map", on_map, false);
    d.serialise_float(node, "fire_size", fire_size, 1.0f);
    d.serialise_float(node, "fire_magnitude", fire_magnitude, 0.0f);
    // A new record's colour is opaque red, so XML writes it out, while a missing key reads as
    // white.
    d.serialise_color8(node, "flare_color", flare_color, white);
    d.serialise_bool(node, "flare_smoke", flare_smoke, true);
    d.serialise_bool(node, "flare_parachute", flare_parachute, false);
    d.serialise_bool(node, "flare_infrared", flare_infrared, false);
    d.serialise_enum(node, "flare_state", flare_state, 2);
    d.serialise_bool(node, "is_fire_lit", is_fire_lit, true);
    d.serialise_bool(node, "is_explosion", is_explosion, false);
    d.serialise_u32(node, "fire_vehicle_parent_id", fire_vehicle_parent_id, 0u);
    d.serialise_mat4(node, "parent_relative_transform", parent_relative_transform, identity);
    d.serialise_float(node, "explosion_ignition_point", explosion_ignition_point, 1.0f);
    d.serialise_bool(node, "is_explosion_detonated", is_explosion_detonated, false);
    d.serialise_float(node, "explosion_magnitude", explosion_magnitude, 1.0f);
    d.serialise_u32(node, "time_alive", time_alive, 0u);
    d.serialise_u32(node, "lifespan", lifespan, 0u);
    d.serialise_float(node, "movable_scale", movable_scale, 1.0f);
    d.serialise_vec3(node, "movable_velocity", movable_velocity, zero3);
}

// The record cannot be const because the shared routine takes its fields by reference. Writing can
// also change it: a creature is marked for deletion while its content is inactive.
mm_byte_buffer dynamic_object_write_bytes(dynamic_object_data& record)
{
    mm_document document(mm_document_binary, 1);
    record.serialise(document, nullptr);
    mm_byte_buffer bytes;
    document.to_buffer(bytes);
    return bytes;
}

// Reads into the record in place and looks for failure only at the end. After false the record may
// hold a mix of new and old values, so it should not be used as a complete one.
bool dynamic_object_read_bytes(dynamic_object_data& record, const mm_byte_buffer& data)
{
    mm_document document(mm_document_binary, 0);
    document.from_buffer(data);
    record.serialise(document, nullptr);
    return !document.failed();
}
