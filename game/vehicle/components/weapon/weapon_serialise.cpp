/*
 * Reads or writes a weapon block's saved fields through one symmetrical call per field, so loading
 * and saving cannot drift apart. The context selects the groups: structure holds what a player
 * sets on the block, runtime state holds the slots, ammunition and counters of a running vehicle,
 * and a call may cover both. Heat, spin-up and barrel spin are not stored here.
 */
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/framework/serialise_editable_float.h"

#include <cstdio>

namespace
{

// The document works on a bool, so the byte passes through one and comes back as exactly 0 or 1; a
// stored 5 becomes 1.
void weapon_serialise_flag(mm_document& document, mm_xml_node* node, const char* key, uint8_t& flag)
{
    bool value = flag != 0;
    document.serialise_bool(node, key, value, false);
    flag = value ? 1 : 0;
}

} // namespace

void c_scene_vehicle_component_weapon::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                 mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        // The key strings are the file format: renaming one makes existing files fall back to the
        // default given as the last argument.
        document.serialise_int(node, "property_ammo_type", property_ammo_type, projectile_type_light_autocannon);
        // Files written before boxes chose a damage type read as kinetic.
        document.serialise_int(node, "property_ammo_damage", property_ammo_damage, projectile_damage_kinetic);
        serialise_editable_float(document, node, "impact_sensor_threshold", impact_sensor_threshold);
    }
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        serialise_logic_slot(context, document, node, "input_bool_0", input_bool_0);
        serialise_logic_slot(context, document, node, "input_bool_1", input_bool_1);
        serialise_logic_slot(context, document, node, "output_bool_0", output_bool_0);
        serialise_logic_slot(context, document, node, "output_bool_1", output_bool_1);
        serialise_logic_slot(context, document, node, "output_float_0", output_float_0);
        serialise_electric_slot(document, node, "input_electric", electric);
        document.serialise_u32(node, "reload_counter", reload_counter, 0);
        weapon_serialise_flag(document, node, "breech_open", breech_open);
        weapon_serialise_flag(document, node, "breech_open_target", breech_open_target);
        document.serialise_u32(node, "ammo_shift_counter", ammo_shift_counter, 0);
        document.serialise_int(node, "ammo_type", ammo_type, projectile_type_light_autocannon);
        document.serialise_int(node, "ammo_damage", ammo_damage, projectile_damage_kinetic);
        document.serialise_u32(node, "ammo_loaded", ammo_loaded, 0);
        for (int32_t i = 0; i < projectile_damage_count; ++i)
        {
            // Fits the 12 letters, up to 11 characters of a 32-bit number and the terminator.
            char key[24];
            // The damage type's index is part of the key, so reordering the damage types would
            // assign saved counts to the wrong ones.
            std::snprintf(key, sizeof key, "ammo_storage%d", i);
            document.serialise_u32(node, key, ammo_storage[i], 0);
        }
        document.serialise_vec3(node, "ammo_shift_offset", ammo_shift_offset, mm_vec3{});
        weapon_serialise_flag(document, node, "is_detonated", is_detonated);
        document.serialise_u32(node, "rng", rng, 0);
    }
}
