/*
 * Maps each archived field of a component definition to its XML key, in one fixed sequence. Nested
 * objects and lists come first, handed to their own serialisers, followed by the plain fields with
 * the default for each. The weapon keys depend on the type, which is archived before them. Several
 * values stored here steer other methods of the class, such as block_type for the physics shape
 * and the mesh names for mesh loading. Nothing derived is recomputed here.
 */
#include "game/vehicle/definitions/component_definition.h"

#include "game/vehicle/framework/e_vehicle_component_type.h"

namespace
{

// One shared empty string, built on first use, so that the many string keys need no temporary for
// their default.
const mm_string& no_text()
{
    static const mm_string empty;
    return empty;
}

} // namespace

// The keys in file order. Scalars are attributes left out at their defaults; vectors,
// lists and "tooltip_properties" are elements written always. The defaults are the file
// format's, which for some keys differ from a new definition's values.
void component_definition::serialise_xml(mm_xml_archive& archive, mm_xml_node* element)
{
    const mm_string& empty = no_text();
    // Passed as the default for most vectors; those with another resting value, such as
    // seat_front, spell it out in the call.
    const mm_vec3 zero{};
    const mm_vec3_s32 zero_s32{};

    // The callback gets the archive and the nested element, so the tooltip keys land inside
    // tooltip_properties and not beside the definition's own attributes.
    archive.serialise_child_with(element, "tooltip_properties", false, [this](mm_xml_archive& a, mm_xml_node* node) {
        tooltip_properties.serialise(a, node);
    });
    // The first name is the list's element and the second that of each item, so sfx_datas holds
    // sfx_data items.
    archive.serialise_queue(element, "sfx_datas", "sfx_data", sfx_definitions);
    archive.serialise_queue(element, "surfaces", "surface", surfaces);
    // The items are named surface, as in the list above. Only the outer element tells the two
    // lists apart, so its name must stay distinct.
    archive.serialise_queue(element, "buoyancy_surfaces", "surface", buoyancy_surfaces);
    // Goes through a callback because each node writes or reads itself with its own serialise_xml,
    // on the same archive and its own item element.
    archive.serialise_queue_with(element, "logic_nodes", "logic_node", logic_nodes,
                                 [&archive](component_logic_node_definition& node, mm_xml_node* item) {
                                     node.serialise_xml(archive, item);
                                 });
    archive.serialise_queue(element, "couplings", "coupling", couplings);
    archive.serialise_queue(element, "voxels", "voxel", voxels);
    // The four bounds are archived as they stand and are not derived from the voxels listed above.
    // Code that edits voxels has to call update_voxel_bounds before archiving, or the stored
    // bounds will not match the list.
    archive.serialise_vec3_s32(element, "voxel_min", voxel_min, zero_s32);
    archive.serialise_vec3_s32(element, "voxel_max", voxel_max, zero_s32);
    archive.serialise_vec3_s32(element, "voxel_physics_min", voxel_physics_min, zero_s32);
    archive.serialise_vec3_s32(element, "voxel_physics_max", voxel_physics_max, zero_s32);
    archive.serialise_string(element, "name", name, empty);
    archive.serialise_enum(element, "category", category, 0);
    // Has to stay ahead of the weapon block further down, which tests type to decide whether its
    // keys take part.
    archive.serialise_enum(element, "type", type, 0);
    archive.serialise_float(element, "mass", mass, 0.0f);
    archive.serialise_u32(element, "value", value, 0);
    // A bit set. Mesh loading tests flag_multibody_parent and flag_no_suspension in it, so with
    // the default 0 a wheel does get its suspension meshes.
    archive.serialise_u32(element, "flags", flags, 0);
    archive.serialise_string(element, "tags", tags, empty);
    // Corners of a box, expected with min at or below max on each axis; mirror sorts them again
    // after changing signs.
    archive.serialise_vec3(element, "bb_physics_min", bb_physics_min, zero);
    archive.serialise_vec3(element, "bb_physics_max", bb_physics_max, zero);
    archive.serialise_float(element, "phys_collision_dampen", phys_collision_dampen, 0.0f);
    archive.serialise_vec3_s32(element, "compartment_sample_pos", compartment_sample_pos, zero_s32);
    archive.serialise_string(element, "audio_filename_start", audio_filename_start, empty);
    archive.serialise_string(element, "audio_filename_loop", audio_filename_loop, empty);
    archive.serialise_string(element, "audio_filename_end", audio_filename_end, empty);
    archive.serialise_string(element, "audio_filename_start_b", audio_filename_start_b, empty);
    archive.serialise_string(element, "audio_filename_loop_b", audio_filename_loop_b, empty);
    archive.serialise_string(element, "audio_filename_end_b", audio_filename_end_b, empty);
    archive.serialise_float(element, "audio_gain", audio_gain, 0.0f);
    // These five names feed set_file_name: mesh_data_name is set 0, the next three are sets 2 to
    // 4, and the editor-only name is set 5. Leaving one empty is how a definition goes without an
    // optional set.
    archive.serialise_string(element, "mesh_data_name", mesh_data_name, empty);
    archive.serialise_string(element, "mesh_0_name", mesh_0_name, empty);
    archive.serialise_string(element, "mesh_1_name", mesh_1_name, empty);
    archive.serialise_string(element, "mesh_2_name", mesh_2_name, empty);
    archive.serialise_string(element, "mesh_editor_only_name", mesh_editor_only_name, empty);
    // Picks the collision shape in create_block_physics_shape. The default 0 is the plain box, and
    // 1 to 9 are the slanted blocks.
    archive.serialise_enum(element, "block_type", block_type, 0);
    archive.serialise_string(element, "child_name", child_name, empty);
    archive.serialise_string(element, "extender_name", extender_name, empty);
    archive.serialise_enum(element, "constraint_type", constraint_type, 0);
    archive.serialise_enum(element, "constraint_axis", constraint_axis, 0);
    archive.serialise_float(element, "constraint_range_of_motion", constraint_range_of_motion, 0.0f);
    archive.serialise_vec3(element, "constraint_pos_parent", constraint_pos_parent, zero);
    archive.serialise_vec3(element, "constraint_pos_child", constraint_pos_child, zero);
    // In whole voxels, unlike the two constraint positions above, which are float vectors. mirror
    // applies its signs to all three.
    archive.serialise_vec3_s32(element, "voxel_location_child", voxel_location_child, zero_s32);
    archive.serialise_float(element, "max_motor_force", max_motor_force, 0.0f);
    // The default is not zero, so a missing key means 5, and a speed of 0 has to be written out to
    // survive. The same holds for every scalar below with a nonzero default; changing such a
    // default changes the meaning of files that leave the key out.
    archive.serialise_float(element, "max_motor_speed", max_motor_speed, 5.0f);
    archive.serialise_float(element, "cable_radius", cable_radius, 0.02f);
    archive.serialise_float(element, "cable_length", cable_length, 0.0f);
    archive.serialise_enum(element, "seat_pose", seat_pose, 0);
    archive.serialise_float(element, "seat_health_per_sec", seat_health_per_sec, 0.0f);
    archive.serialise_vec3(element, "seat_offset", seat_offset, zero);
    // Defaults face +z with +y up, which are unit length and at right angles. Mirroring keeps both
    // properties, as it only flips signs.
    archive.serialise_vec3(element, "seat_front", seat_front, {0.0f, 0.0f, 1.0f});
    archive.serialise_vec3(element, "seat_up", seat_up, {0.0f, 1.0f, 0.0f});
    archive.serialise_vec3(element, "seat_camera", seat_camera, zero);
    archive.serialise_vec3(element, "seat_render", seat_render, zero);
    archive.serialise_float(element, "buoy_radius", buoy_radius, 0.0f);
    archive.serialise_float(element, "buoy_factor", buoy_factor, 0.0f);
    archive.serialise_float(element, "buoy_force", buoy_force, 0.0f);
    archive.serialise_float(element, "force_emitter_max_force", force_emitter_max_force, 0.0f);
    archive.serialise_float(element, "force_emitter_max_vector", force_emitter_max_vector, 0.0f);
    archive.serialise_vec3(element, "force_dir", force_dir, zero);
    archive.serialise_int(element, "force_emitter_default_pitch", force_emitter_default_pitch, 0);
    // Carries a sign: mirror multiplies it by the y sign, so 0.5 becomes -0.5 in a variant
    // mirrored along y.
    archive.serialise_float(element, "force_emitter_blade_height", force_emitter_blade_height, 0.0f);
    archive.serialise_float(element, "force_emitter_rotation_speed", force_emitter_rotation_speed, 1.0f);
    archive.serialise_float(element, "force_emitter_blade_physics_length", force_emitter_blade_physics_length, 4.0f);
    // The blade efficiency defaults to 0.01 while the emitter's own, on the next line, defaults to
    // 1. The keys are near twins, so take care not to exchange them.
    archive.serialise_float(element, "force_emitter_blade_efficiency", force_emitter_blade_efficiency, 0.01f);
    archive.serialise_float(element, "force_emitter_efficiency", force_emitter_efficiency, 1.0f);
    archive.serialise_float(element, "engine_max_force", engine_max_force, 0.0f);
    archive.serialise_float(element, "engine_frictionless_force", engine_frictionless_force, 0.0f);
    archive.serialise_enum(element, "trans_conn_type", trans_conn_type, 0);
    archive.serialise_float(element, "wheel_radius", wheel_radius, 0.0f);
    // Of the suspension and wishbone measures, only wheel_wishbone_offset rests at zero; a
    // definition that leaves the others out gets a usable set of sizes, not a collapsed one.
    archive.serialise_float(element, "wheel_wishbone_length", wheel_wishbone_length, 1.25f);
    archive.serialise_float(element, "wheel_suspension_height", wheel_suspension_height, 1.0f);
    archive.serialise_float(element, "wheel_wishbone_margin", wheel_wishbone_margin, 0.085f);
    archive.serialise_float(element, "wheel_suspension_offset", wheel_suspension_offset, 0.25f);
    archive.serialise_float(element, "wheel_wishbone_offset", wheel_wishbone_offset, 0.0f);
    // load_wheel_meshes treats 1 to 4 as tracked and uses the value minus one as a table index.
    // The default 0 selects the three suffixed wheel meshes.
    archive.serialise_enum(element, "wheel_type", wheel_type, 0);
    archive.serialise_enum(element, "button_type", button_type, 0);
    // Stored in whole voxels like light_forward below, so the light's direction has integer parts
    // too, with +y as its default.
    archive.serialise_vec3_s32(element, "light_position", light_position, zero_s32);
    archive.serialise_vec3(element, "light_color", light_color, zero);
    archive.serialise_float(element, "light_intensity", light_intensity, 0.0f);
    archive.serialise_float(element, "light_range", light_range, 0.0f);
    archive.serialise_string(element, "light_ies_map", light_ies_map, empty);
    archive.serialise_float(element, "light_fov", light_fov, 0.0f);
    archive.serialise_enum(element, "light_type", light_type, 0);
    archive.serialise_vec3_s32(element, "light_forward", light_forward, {0, 1, 0});
    archive.serialise_vec3(element, "door_size", door_size, zero);
    // The limits are archived as a lower and upper pair. Mirroring along z negates and reorders
    // them and sets door_flipped, so the three belong together.
    archive.serialise_float(element, "door_lower_limit", door_lower_limit, 0.0f);
    archive.serialise_float(element, "door_upper_limit", door_upper_limit, 0.0f);
    archive.serialise_bool(element, "door_flipped", door_flipped, false);
    archive.serialise_enum(element, "custom_door_type", custom_door_type, 0);
    // The default normal, side and up are +z, +x and +y: unit axes at right angles, where side
    // cross up gives the normal.
    archive.serialise_vec3_s32(element, "door_normal", door_normal, {0, 0, 1});
    archive.serialise_vec3_s32(element, "door_side", door_side, {1, 0, 0});
    archive.serialise_vec3_s32(element, "door_up", door_up, {0, 1, 0});
    // Unsigned and defaulting to 1, as is the next key, so a distance of 0 is stored explicitly
    // while 1 is left out.
    archive.serialise_u32(element, "door_side_dist", door_side_dist, 1);
    archive.serialise_u32(element, "door_up_dist", door_up_dist, 1);
    archive.serialise_vec3_s32(element, "door_base_pos", door_base_pos, zero_s32);
    // An integer voxel position, while the two axes that follow are float vectors. mirror changes
    // this one and dynamic_side_axis.
    archive.serialise_vec3_s32(element, "dynamic_body_position", dynamic_body_position, zero_s32);
    archive.serialise_vec3(element, "dynamic_rotation_axes", dynamic_rotation_axes, zero);
    archive.serialise_vec3(element, "dynamic_side_axis", dynamic_side_axis, zero);
    archive.serialise_float(element, "dynamic_min_rotation", dynamic_min_rotation, 0.0f);
    archive.serialise_float(element, "dynamic_max_rotation", dynamic_max_rotation, 0.0f);
    archive.serialise_enum(element, "logic_gate_type", logic_gate_type, 0);
    archive.serialise_u32(element, "logic_gate_subtype", logic_gate_subtype, 0);
    archive.serialise_enum(element, "indicator_type", indicator_type, 0);
    archive.serialise_enum(element, "connector_type", connector_type, 0);
    archive.serialise_vec3(element, "magnet_offset", magnet_offset, zero);
    archive.serialise_float(element, "magnet_force", magnet_force, 0.0f);
    // Axis +y with up +x, at right angles to each other. Up differs here from the seat and door
    // defaults, where it is +y.
    archive.serialise_vec3(element, "connector_axis", connector_axis, {0.0f, 1.0f, 0.0f});
    archive.serialise_vec3(element, "connector_up", connector_up, {1.0f, 0.0f, 0.0f});
    archive.serialise_enum(element, "gyro_type", gyro_type, 0);
    // Left out at 1, not 0, unlike revision on the next line.
    archive.serialise_u32(element, "reward_tier", reward_tier, 1);
    archive.serialise_u32(element, "revision", revision, 0);
    archive.serialise_float(element, "rudder_surface_area", rudder_surface_area, 1.0f);
    archive.serialise_float(element, "pump_pressure", pump_pressure, 0.0f);
    archive.serialise_enum(element, "water_component_type", water_component_type, 0);
    archive.serialise_enum(element, "torque_component_type", torque_component_type, 0);
    archive.serialise_enum(element, "jet_engine_component_type", jet_engine_component_type, 0);
    // Both lists go through one helper of the class, which takes the name of the list's element.
    // Each connection has a position and a normal that mirror changes, in prev and next alike.
    serialise_jet_engine_connections(archive, element, "jet_engine_connections_prev", jet_engine_connections_prev);
    serialise_jet_engine_connections(archive, element, "jet_engine_connections_next", jet_engine_connections_next);
    archive.serialise_vec3_s32(element, "particle_direction", particle_direction, {0, 1, 0});
    archive.serialise_vec3(element, "particle_offset", particle_offset, zero);
    // Defaults to 0.2 on each axis, so a definition silent about bounds still gives its particles
    // some volume around the zero offset.
    archive.serialise_vec3(element, "particle_bounds", particle_bounds, {0.2f, 0.2f, 0.2f});
    archive.serialise_float(element, "particle_speed", particle_speed, 0.05f);
    archive.serialise_enum(element, "inventory_class", inventory_class, 0);
    archive.serialise_int(element, "inventory_default_item", inventory_default_item, 0);
    archive.serialise_enum(element, "electric_type", electric_type, 0);
    archive.serialise_float(element, "electric_charge_capacity", electric_charge_capacity, 0.0f);
    archive.serialise_float(element, "electric_magnitude", electric_magnitude, 0.0f);
    // The value 2 makes load_composite_meshes load the instrument display meshes; the default 0
    // does not.
    archive.serialise_enum(element, "composite_type", composite_type, 0);
    // The default for min, 1.22, is larger than the one for max, 0.5, so code reading the pair
    // can't rely on min being the smaller number.
    archive.serialise_float(element, "camera_fov_min", camera_fov_min, 1.22f);
    archive.serialise_float(element, "camera_fov_max", camera_fov_max, 0.5f);
    archive.serialise_float(element, "monitor_border", monitor_border, 0.0f);
    archive.serialise_float(element, "monitor_inset", monitor_inset, 0.0f);
    // For any other type these ten keys take no part and the members keep the values they had. The
    // test relies on type having been handled earlier in this method, so when reading it sees the
    // type from the file and not that of a new definition.
    if (type == vehicle_component_type_weapon)
    {
        // load_weapon_meshes loads its five extra mesh sets for types 2 and 3 only, so the default
        // 0 means none.
        archive.serialise_enum(element, "weapon_type", weapon_type, 0);
        // Defaults to 1 while its neighbours default to 0, so class 0 appears in the file and
        // class 1 does not.
        archive.serialise_enum(element, "weapon_class", weapon_class, 1);
        archive.serialise_enum(element, "weapon_belt_type", weapon_belt_type, 0);
        archive.serialise_u32(element, "weapon_ammo_capacity", weapon_ammo_capacity, 0);
        archive.serialise_bool(element, "weapon_ammo_feed", weapon_ammo_feed, false);
        // Counted in voxels. With voxels 0.25 wide, as in the block shapes, the default 8 makes a
        // barrel 2 units long.
        archive.serialise_u32(element, "weapon_barrel_length_voxels", weapon_barrel_length_voxels, 8);
        archive.serialise_vec3_s32(element, "weapon_breech_position", weapon_breech_position, zero_s32);
        // Points along -z by default, a whole voxel axis like the breech position above it.
        archive.serialise_vec3_s32(element, "weapon_breech_normal", weapon_breech_normal, {0, 0, -1});
        // The default position lies on the +x side and the velocity below also points along +x, so
        // cartridges move away from the weapon's centre. A definition that changes one will
        // usually have to change the other.
        archive.serialise_vec3(element, "weapon_cart_position", weapon_cart_position, {0.4f, 0.0f, 0.0f});
        archive.serialise_vec3(element, "weapon_cart_velocity", weapon_cart_velocity, {4.0f, 0.0f, 0.0f});
    }
    // From here on the keys apply to every type again, so a definition of any kind carries
    // defaults for them even if it makes no use of them.
    archive.serialise_float(element, "rx_range", rx_range, 10.0f);
    archive.serialise_float(element, "rx_length", rx_length, 1.0f);
    // Starts at 1, so a missing key means type 1; type 0 has to be present in the file to be told
    // apart from it.
    archive.serialise_enum(element, "rocket_type", rocket_type, 1);
    archive.serialise_float(element, "radar_range", radar_range, 20000.0f);
    archive.serialise_float(element, "radar_speed", radar_speed, 0.05f);
    // A vector in the midst of scalars: its element is present even at zero, while the enum keys
    // that follow vanish at 0.
    archive.serialise_vec3(element, "rope_hook_offset", rope_hook_offset, zero);
    archive.serialise_enum(element, "engine_module_type", engine_module_type, 0);
    archive.serialise_enum(element, "steam_component_type", steam_component_type, 0);
    archive.serialise_enum(element, "nuclear_component_type", nuclear_component_type, 0);
    archive.serialise_enum(element, "radar_type", radar_type, 0);
    archive.serialise_enum(element, "tool_type", tool_type, 0);
    archive.serialise_enum(element, "oil_component_type", oil_component_type, 0);
    // Both piston sizes have nonzero defaults, so an engine part that names neither still has a
    // stroke to work with.
    archive.serialise_float(element, "piston_len", piston_len, 0.44f);
    archive.serialise_float(element, "piston_cam", piston_cam, 0.075f);
}
