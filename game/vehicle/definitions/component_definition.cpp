/*
 * Handles the beginning, reuse and end of a block definition's life. Resetting copies plain fields
 * from one pristine definition built on first use, so the initialisers in the class stay the
 * single source of initial values, while lists are emptied in place. Meshes follow a separate
 * path: reset leaves them loaded, and the destructor hands them back.
 */
#include "game/vehicle/definitions/component_definition.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace
{

// A definition as constructed: the initial value of every field is its initialiser.
const component_definition& initial_state()
{
    // Built on the first call and destroyed at program exit, when its destructor runs
    // release_meshes on a definition that never loaded any. The constructor must not call reset,
    // which would come back here while this object is still being initialised.
    static const component_definition fresh;
    return fresh;
}

} // namespace

// Defaulted here and not in the class because construction and destruction of collision_shape need
// the complete btCollisionShape, which the header only declares.
component_definition::component_definition() = default;

component_definition::~component_definition()
{
    // Runs before the members are destroyed, while the mesh sets and the mesh_resources pointer
    // are still intact. The manager behind that pointer must outlive a definition that holds
    // meshes.
    release_meshes();
}

// Works field by field because definitions cannot be copied or assigned. A field added to the
// class needs a line here too, or its value carries over into the next file loaded. Four members
// are left out on purpose: mesh_sets, kind_meshes, mesh_resources and icon_target.
void component_definition::reset()
{
    const component_definition& fresh = initial_state();
    // The loop variable is a reference to the pointer, so the table entry itself is cleared. The
    // variants are not owned and nothing is deleted; until the table is filled again, get_primary
    // returns this definition.
    for (component_definition*& variant : variants)
        variant = nullptr;
    // Back to variant 0, so a loader has to set the wanted flags after the reset, not before.
    mirror_flags = fresh.mirror_flags;
    surfaces.clear();
    buoyancy_surfaces.clear();
    logic_nodes.clear();
    // The index holds positions in logic_nodes, so the two are emptied together; an old position
    // would point at the wrong node or past the end.
    logic_node_index.clear();
    couplings.clear();
    voxels.clear();
    // Built from the voxels, so it must not outlast them.
    cell_pack.clear();
    voxel_min = fresh.voxel_min;
    voxel_max = fresh.voxel_max;
    voxel_physics_min = fresh.voxel_physics_min;
    voxel_physics_max = fresh.voxel_physics_max;
    // Deletes the Bullet shape, which components share by plain use, so none made from this
    // definition may still be using it.
    collision_shape.reset();
    physics_centre = fresh.physics_centre;
    bb_physics_min = fresh.bb_physics_min;
    bb_physics_max = fresh.bb_physics_max;
    phys_collision_dampen = fresh.phys_collision_dampen;
    compartment_sample_pos = fresh.compartment_sample_pos;
    audio_filename_start = fresh.audio_filename_start;
    audio_filename_loop = fresh.audio_filename_loop;
    audio_filename_end = fresh.audio_filename_end;
    // The sounds go back along with their names. fetch_sounds skips empty names, so a sound kept
    // here would survive into a file that names none.
    audio_start = fresh.audio_start;
    audio_loop = fresh.audio_loop;
    audio_end = fresh.audio_end;
    audio_filename_start_b = fresh.audio_filename_start_b;
    audio_filename_loop_b = fresh.audio_filename_loop_b;
    audio_filename_end_b = fresh.audio_filename_end_b;
    audio_start_b = fresh.audio_start_b;
    audio_loop_b = fresh.audio_loop_b;
    audio_end_b = fresh.audio_end_b;
    audio_gain = fresh.audio_gain;
    sfx_definitions.clear();
    // Back to 1. Loading multibody meshes locks the parts that are not parents, and that lock must
    // not stick when the definition is reused.
    unlocked = fresh.unlocked;
    file_name = fresh.file_name;
    name = fresh.name;
    category = fresh.category;
    type = fresh.type;
    // Gives 1, the class initialiser, and not the 0 that the file format takes for a missing
    // "mass" key.
    mass = fresh.mass;
    value = fresh.value;
    flags = fresh.flags;
    tooltip_properties = fresh.tooltip_properties;
    reward_tier = fresh.reward_tier;
    tags = fresh.tags;
    tag_list.clear();
    revision = fresh.revision;
    constraint_type = fresh.constraint_type;
    constraint_pos_parent = fresh.constraint_pos_parent;
    constraint_pos_child = fresh.constraint_pos_child;
    voxel_location_child = fresh.voxel_location_child;
    child_name = fresh.child_name;
    extender_name = fresh.extender_name;
    constraint_axis = fresh.constraint_axis;
    constraint_range_of_motion = fresh.constraint_range_of_motion;
    max_motor_force = fresh.max_motor_force;
    max_motor_speed = fresh.max_motor_speed;
    cable_radius = fresh.cable_radius;
    cable_length = fresh.cable_length;
    // Only the names are cleared; the sets keep their meshes until a loader empties them. That is
    // why mesh_resources is not reset: it is still needed to release them.
    mesh_data_name = fresh.mesh_data_name;
    mesh_0_name = fresh.mesh_0_name;
    mesh_1_name = fresh.mesh_1_name;
    mesh_2_name = fresh.mesh_2_name;
    mesh_editor_only_name = fresh.mesh_editor_only_name;
    mirror_matrix = fresh.mirror_matrix;
    mirror_parity = fresh.mirror_parity;
    block_type = fresh.block_type;
    seat_pose = fresh.seat_pose;
    seat_health_per_sec = fresh.seat_health_per_sec;
    seat_offset = fresh.seat_offset;
    // The initial front and up are the unit vectors +z and +y, not zero, so a definition without
    // these keys set still has a usable frame.
    seat_front = fresh.seat_front;
    seat_up = fresh.seat_up;
    seat_camera = fresh.seat_camera;
    seat_render = fresh.seat_render;
    buoy_radius = fresh.buoy_radius;
    buoy_factor = fresh.buoy_factor;
    buoy_force = fresh.buoy_force;
    force_emitter_max_force = fresh.force_emitter_max_force;
    force_emitter_max_vector = fresh.force_emitter_max_vector;
    force_dir = fresh.force_dir;
    force_emitter_default_pitch = fresh.force_emitter_default_pitch;
    force_emitter_blade_height = fresh.force_emitter_blade_height;
    force_emitter_rotation_speed = fresh.force_emitter_rotation_speed;
    force_emitter_blade_physics_length = fresh.force_emitter_blade_physics_length;
    force_emitter_blade_efficiency = fresh.force_emitter_blade_efficiency;
    force_emitter_efficiency = fresh.force_emitter_efficiency;
    engine_max_force = fresh.engine_max_force;
    engine_frictionless_force = fresh.engine_frictionless_force;
    trans_conn_type = fresh.trans_conn_type;
    wheel_wishbone_length = fresh.wheel_wishbone_length;
    wheel_suspension_height = fresh.wheel_suspension_height;
    wheel_wishbone_margin = fresh.wheel_wishbone_margin;
    wheel_suspension_offset = fresh.wheel_suspension_offset;
    wheel_wishbone_offset = fresh.wheel_wishbone_offset;
    wheel_radius = fresh.wheel_radius;
    wheel_type = fresh.wheel_type;
    button_type = fresh.button_type;
    light_position = fresh.light_position;
    light_color = fresh.light_color;
    light_intensity = fresh.light_intensity;
    light_range = fresh.light_range;
    light_fov = fresh.light_fov;
    // Returns to the default light map path, not to an empty string.
    light_ies_map = fresh.light_ies_map;
    light_type = fresh.light_type;
    light_forward = fresh.light_forward;
    door_size = fresh.door_size;
    door_lower_limit = fresh.door_lower_limit;
    door_upper_limit = fresh.door_upper_limit;
    door_flipped = fresh.door_flipped;
    custom_door_type = fresh.custom_door_type;
    door_normal = fresh.door_normal;
    door_side = fresh.door_side;
    door_up = fresh.door_up;
    door_side_dist = fresh.door_side_dist;
    door_up_dist = fresh.door_up_dist;
    door_base_pos = fresh.door_base_pos;
    dynamic_body_position = fresh.dynamic_body_position;
    dynamic_rotation_axes = fresh.dynamic_rotation_axes;
    dynamic_side_axis = fresh.dynamic_side_axis;
    dynamic_min_rotation = fresh.dynamic_min_rotation;
    dynamic_max_rotation = fresh.dynamic_max_rotation;
    logic_gate_type = fresh.logic_gate_type;
    logic_gate_subtype = fresh.logic_gate_subtype;
    indicator_type = fresh.indicator_type;
    connector_type = fresh.connector_type;
    magnet_offset = fresh.magnet_offset;
    magnet_force = fresh.magnet_force;
    connector_axis = fresh.connector_axis;
    connector_up = fresh.connector_up;
    // No file sets these two, and mirroring changes them in place, so this is what stops a reload
    // from mirroring twice. In a z-mirrored variant (0, 0, 1) becomes (0, 0, -1); mirrored again
    // without this it would flip back.
    aux_voxel_a = fresh.aux_voxel_a;
    aux_voxel_b = fresh.aux_voxel_b;
    gyro_type = fresh.gyro_type;
    rudder_surface_area = fresh.rudder_surface_area;
    pump_pressure = fresh.pump_pressure;
    water_component_type = fresh.water_component_type;
    torque_component_type = fresh.torque_component_type;
    jet_engine_component_type = fresh.jet_engine_component_type;
    jet_engine_connections_prev.clear();
    jet_engine_connections_next.clear();
    particle_direction = fresh.particle_direction;
    particle_offset = fresh.particle_offset;
    particle_bounds = fresh.particle_bounds;
    particle_speed = fresh.particle_speed;
    inventory_class = fresh.inventory_class;
    inventory_default_item = fresh.inventory_default_item;
    electric_type = fresh.electric_type;
    electric_charge_capacity = fresh.electric_charge_capacity;
    electric_magnitude = fresh.electric_magnitude;
    composite_type = fresh.composite_type;
    // The initial minimum, 1.22, is larger than the initial maximum, 0.5, so code must not assume
    // that the two are in ascending order.
    camera_fov_min = fresh.camera_fov_min;
    camera_fov_max = fresh.camera_fov_max;
    monitor_border = fresh.monitor_border;
    monitor_inset = fresh.monitor_inset;
    // Only definitions of the weapon kind read the weapon keys. If one is reloaded as another
    // kind, nothing but these lines removes the old values.
    weapon_type = fresh.weapon_type;
    weapon_class = fresh.weapon_class;
    weapon_belt_type = fresh.weapon_belt_type;
    weapon_ammo_capacity = fresh.weapon_ammo_capacity;
    weapon_ammo_feed = fresh.weapon_ammo_feed;
    weapon_barrel_length_voxels = fresh.weapon_barrel_length_voxels;
    weapon_breech_position = fresh.weapon_breech_position;
    weapon_breech_normal = fresh.weapon_breech_normal;
    weapon_cart_position = fresh.weapon_cart_position;
    weapon_cart_velocity = fresh.weapon_cart_velocity;
    rx_range = fresh.rx_range;
    rx_length = fresh.rx_length;
    rocket_type = fresh.rocket_type;
    radar_range = fresh.radar_range;
    radar_speed = fresh.radar_speed;
    rope_hook_offset = fresh.rope_hook_offset;
    engine_module_type = fresh.engine_module_type;
    steam_component_type = fresh.steam_component_type;
    nuclear_component_type = fresh.nuclear_component_type;
    radar_type = fresh.radar_type;
    tool_type = fresh.tool_type;
    oil_component_type = fresh.oil_component_type;
    piston_len = fresh.piston_len;
    piston_cam = fresh.piston_cam;
}
