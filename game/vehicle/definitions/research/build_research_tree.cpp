/*
 * Fills a library's research tree from constant tables: the root's own components first, then one
 * technology per table row, each followed at once by the components it unlocks. A row names its
 * parent by id, and the builder turns that id into a node by searching the nodes made so far, so
 * the order of the rows is part of the data. Each node is made through an add call on its parent,
 * which is also handed the library's shared node list. The tree is sorted once after the last row,
 * and the profiler is called at the very end.
 */
#include "game/vehicle/definitions/research/build_research_tree.h"
#include "engine/platform/mm_profiler_table.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/library/component_definition_library.h"

#include <cstdint>

namespace
{
// The parent column of a technology that sits below the root.
constexpr uint32_t below_root = UINT32_MAX;

// One technology as constant data: numbers and pointers to literals, turned into a node only when
// the builder reaches the row. The table fills the fields by position, so a field added or moved
// here has to be moved in the rows too. The first three fields share a type, so swapping two of
// them in a row still compiles. The row {42, 41, 1772, "research_deep_sea_diving", -1,
// tech_42_components} reads as technology 42 below technology 41, named by text 1772, with cost -1
// and the three components of its list.
struct research_technology_row
{
    // The key by which children find their parent; it must be unique in the table. It says nothing
    // about position or depth: Afterburner has id 43 but is the fifth row, and Trains has id 10
    // but comes after its parent 27. The ids 0 to 58 are each used once, so a new row needs
    // another number, and not UINT32_MAX, which the parent column reserves. Changing an id means
    // changing the parent column of its children as well.
    uint32_t tech_id;
    // The tech_id of the parent's row, not an index into the table. 0 is a real parent here, that
    // of Planes below Helicopters, which is why a row without a parent technology holds below_root
    // and not 0. Chains can be several levels long: Tank Tracks Large names 47, which names 46,
    // which names 27, which names 26, and only that row, Land Vehicles, holds below_root.
    uint32_t parent;
    // Looked up in the localisation table while the tree is built, so the row holds no readable
    // name of its own; the comment at the end of each row is there for the reader only. The
    // numbers cannot be worked out from the row's position or its tech_id: Water Jets, the last
    // row, has 1804, while Oil Industry a few rows above has 2380. A new row needs its own text id
    // given by hand.
    uint32_t text_id;
    // Does not identify a technology, since rows may share an icon: Navigation and Radar and Sonar
    // both use research_navigation, High Capacity Electrics and Radio RX share one too, and the
    // eight rows from Modular Engines to Oil Industry all use plain research. Code that needs to
    // tell technologies apart has to go by tech_id. The literal becomes an mm_string only when the
    // node is added.
    const char* icon_name;
    // Signed because most rows hold -1. Four rows give another value: Helicopters and Docking
    // Doors 15, Custom Doors 10 and Compact Mechanics 20. The builder neither tests for -1 nor
    // replaces it but hands it to add_technology as it stands, so whatever receives the cost has
    // to expect a negative number, for example before adding costs together.
    int32_t cost;
    // Null-terminated list of the definition names the technology unlocks.
    const char* const* components;
};

// The root's block types ("01_block" twice: both entries make a node).
const char* const root_components[] = {
    "01_block",
    "01_block",
    "01_block_static",
    "01_block_weight",
    "02_wedge",
    "03_pyramid",
    "04_invpyramid",
    "05_wedge_2",
    "06_pyramid_2",
    "07_invpyramid_2",
    "08_wedge_4",
    "09_pyramid_4",
    "10_invpyramid_4",
    "11_pyramid_2x2",
    "12_pyramid_2x4",
    "13_pyramid_4x4",
    "14_invpyramid_2x2",
    "15_invpyramid_2x4",
    "16_invpyramid_4x4",
    "button_push",
    "button_toggle",
    "dial",
    "digital_display",
    "inventory_outfit",
    "gate_float_constant",
    "gate_bool_constant",
    "gate_bool_or",
    "gate_bool_not",
    "gate_bool_and",
    "microprocessor",
    "seat_bed",
    "window_corner",
    "window_corner_2",
    "window_large",
    "window_large_angle",
    "window_narrow",
    "window_narrow_angle",
    "window_small_angle",
    "window_1x1",
    "window_1x1_pyramid",
    "window_1x1_inv_pyramid",
    "window_1x1_wedge",
    "window_2x1",
    "window_2x2",
    "window_3x2",
    "window_angle_l_2x3x3",
    "window_angle_m_1x2x2",
    "window_angle_m_2x2x2",
    "window_angle_m_3x2x2",
    "window_angle_s_1x2",
    "window_angle_xl_1x4x4",
    "window_angle_xl_2x4x4",
    "window_angle_xl_3x4x4",
    "window_corner_full_1x1",
    "window_corner_full_large",
    "window_corner_full_medium",
    "window_corner_full_small",
    "window_corner_small",
    "window_diamond_l_1x3x4",
    "window_diamond_l_2x3x4",
    "window_diamond_l_3x3x4",
    "window_diamond_m_1x2x3",
    "window_diamond_m_2x2x3",
    "window_diamond_m_3x2x3",
    "window_diamond_s_1x1",
    "window_diamond_xl_1x4x5",
    "window_diamond_xl_2x4x5",
    "window_diamond_xl_3x4x5",
    "trans_angle",
    "trans_straight",
    "trans_omni",
    "trans_cross",
    "trans_cross_corner",
    "trans_t_corner",
    "trans_t",
    "trans_block_angle",
    "trans_block_straight",
    "trans_block_omni",
    "trans_block_cross",
    "trans_block_cross_corner",
    "trans_block_t_corner",
    "trans_block_t",
    "small_light",
    "searchlight",
    "rudder",
    "rudder_surface",
    "propeller",
    "passenger_seat",
    "ladder_small",
    "indicator",
    "engine",
    "seat",
    "wheel_coaster",
    "connector_small",
    "handle",
    "battery_small",
    "generator_small",
    "electric_curcuit_breaker",
    "motor_small",
    "water_inlet",
    "fluid_tank_small",
    "fluid_tank_medium",
    "fluid_radiator",
    "button_throttle_lever",
    "torque_clutch",
    "torque_gearbox",
    "torque_gearbox_2",
    "modular_engine_gearbox_1x1",
    "connector_water",
    "connector_electric",
    "torque_meter",
    "fluid_exhaust",
    "catalytic_converter",
    "gate_torque_multimeter",
    "seat_hotas",
    "seat_racing",
    "seat_compact",
    "seat_padded",
    "seat_passenger",
    "rope_hook",
    "rope_hook_composite",
    "rope_hook_fluid",
    "inventory_small",
    "inventory_medium",
    "inventory_equipment_binoculars",
    "inventory_equipment_compass",
    "inventory_equipment_defibrillator",
    "inventory_equipment_fire_extinguisher",
    "inventory_equipment_first_aid",
    "inventory_equipment_flare",
    "inventory_equipment_flaregun",
    "inventory_equipment_flaregun_ammo",
    "inventory_equipment_flashlight",
    "inventory_equipment_hose",
    "inventory_equipment_night_vision_binoculars",
    "inventory_equipment_oxygen_mask",
    "inventory_equipment_radio",
    "inventory_equipment_radio_signal_locator",
    "inventory_equipment_remote_control",
    "inventory_equipment_rope",
    "inventory_equipment_cable",
    "inventory_equipment_strobe_light",
    "inventory_equipment_strobe_light_infrared",
    "inventory_equipment_transponder",
    "inventory_equipment_underwater_welding_torch",
    "inventory_equipment_welding_torch",
    "trans_block_corner",
    "trans_corner",
    "physics_flooder",
    "connector_hardpoint_a",
    "connector_hardpoint_b",
    "friction_block",
    "seat_handle",
    "multibody_turret_small_a",
    "fluid_valve_on_off_manual",
    "water_pump_manual",
    "torque_crank",
    nullptr,
};

// Helicopters
const char* const tech_0_components[] = {
    "large_rotor",
    "tail_rotor",
    "rotor_coaxial_small",
    "rotor_coaxial_light",
    "rotor_coaxial_light_end",
    "rotor_coaxial_prop_small",
    "rotor_coaxial_prop_small_end",
    "gyro",
    "landing_float",
    "control_surface_small",
    nullptr,
};

// Planes
const char* const tech_1_components[] = {
    "aircraft_engine",
    "aircraft_propeller",
    "inventory_outfit_parachute",
    "wing_small_front",
    "wing_small",
    "wing_medium",
    "control_surface_medium",
    "wheel_coaster_large",
    nullptr,
};

// Heavy Aircraft
const char* const tech_2_components[] = {
    "wing_large",
    "wing_xl",
    "wing_xxl",
    "parachute",
    "heavy_rotor",
    "heavy_rotor_large",
    "control_surface_large",
    "huge_rotor",
    "rotor_coaxial_large",
    "rotor_coaxial_prop",
    "rotor_coaxial_prop_end",
    nullptr,
};

// Jets
const char* const tech_3_components[] = {
    "turbine",
    "fan_large",
    "fan_small",
    "jet_engine_combustion_chamber",
    "jet_engine_compressor",
    "jet_engine_intake_small",
    "jet_engine_turbine_small",
    "jet_engine_exhaust_basic",
    nullptr,
};

// Afterburner
const char* const tech_43_components[] = {
    "jet_engine_exhaust_afterburner",
    nullptr,
};

// VTOL
const char* const tech_44_components[] = {
    "jet_engine_exhaust_rotating",
    nullptr,
};

// Large Jets
const char* const tech_45_components[] = {
    "jet_engine_intake_large",
    "jet_engine_turbine_medium",
    nullptr,
};

// Jet Ducting
const char* const tech_4_components[] = {
    "jet_engine_duct_angle",
    "jet_engine_duct_cross",
    "jet_engine_duct_diagonal",
    "jet_engine_duct_straight",
    "jet_engine_duct_t",
    nullptr,
};

// Solid Rockets
const char* const tech_50_components[] = {
    "solid_rocket_small",
    "solid_rocket_medium",
    "solid_rocket_large",
    "solid_rocket_huge",
    "solid_rocket_small_fins",
    "solid_rocket_medium_fins",
    "solid_rocket_large_fins",
    "solid_rocket_huge_fins",
    "solid_rocket_nozzle_small",
    "solid_rocket_nozzle_medium",
    "solid_rocket_nozzle_large",
    "solid_rocket_nozzle_huge",
    "control_fin_small",
    "control_fin_medium",
    "control_fin_large",
    nullptr,
};

// Doors
const char* const tech_5_components[] = {
    "door",
    "hatch",
    "door_manual",
    "door_manual_large",
    "door_manual_sliding_small",
    "door_manual_small",
    nullptr,
};

// Docking Doors
const char* const tech_6_components[] = {
    "door_dock_large",
    "door_dock_small",
    nullptr,
};

// Custom Doors
const char* const tech_7_components[] = {
    "door_panel_straight",
    "door_panel_corner",
    "door_frame_controller",
    "door_frame_corner",
    "door_frame_straight",
    "multibody_door_hinge_a",
    nullptr,
};

// Large Boats
const char* const tech_8_components[] = {
    "seat_helm",
    "window_porthole",
    "window_port",
    "foghorn",
    "azimuth_thruster",
    "large_propeller",
    "stair_segment",
    "stair_top",
    nullptr,
};

// Shipping
const char* const tech_9_components[] = {
    "giga_prop",
    "giga_prop_small",
    "engine_diesel",
    "connector_large",
    "connector_hinge",
    nullptr,
};

// Navigation
const char* const tech_11_components[] = {
    "artificial_horizon",
    "compass",
    "altimeter",
    "gps_sensor",
    "compass_sensor",
    "clock",
    "temperature_probe",
    nullptr,
};

// Radar and Sonar
const char* const tech_51_components[] = {
    "radar",
    "radar_sonar",
    "radar_large",
    "radar_dish",
    "radar_huge",
    "radar_detector",
    "radar_sonar_small",
    "radar_advanced",
    "radar_advanced_missile",
    "radar_advanced_awacs",
    "radar_advanced_phalanx",
    "radar_advanced_dish",
    "sonar_advanced",
    "sonar_advanced_5",
    "sonar_advanced_7",
    "sonar_jammer",
    nullptr,
};

// Rescue Equipment
const char* const tech_12_components[] = {
    "seat_harness",
    "seat_stretcher",
    "seat_medical",
    "winch_a",
    "winch_electric",
    "flare_launcher",
    "rope_hook_winch",
    "rope_hook_winch_small",
    nullptr,
};

// Diving Equipment
const char* const tech_41_components[] = {
    "inventory_outfit_scuba",
    nullptr,
};

// Deep Sea Diving
const char* const tech_42_components[] = {
    "inventory_outfit_diving",
    "winch_huge_a",
    "rope_hook_winch_huge",
    nullptr,
};

// Firefighting Equipment
const char* const tech_13_components[] = {
    "inventory_outfit_firefighter",
    "watercannon",
    "water_nozzle",
    nullptr,
};

// Advanced Rescue Equipment
const char* const tech_14_components[] = {
    "winch_large_a",
    "rope_hook_winch_large",
    "magall",
    "siren",
    "vehicle_tool_interact",
    "vehicle_tool_welder",
    nullptr,
};

// Arctic Rescue
const char* const tech_15_components[] = {
    "heater",
    "inventory_outfit_arctic",
    nullptr,
};

// Sensors
const char* const tech_16_components[] = {
    "rotation_sensor",
    "distance_sensor",
    "linear_speed_sensor",
    "angular_speed_sensor",
    "impact_sensor",
    "pressure_sensor",
    nullptr,
};

// Advanced Sensors
const char* const tech_17_components[] = {
    "player_sensor",
    "laser_distance_sensor",
    "laser_point_sensor",
    "laser_beacon",
    "transponder",
    "transponder_locator",
    "physics_sensor",
    nullptr,
};

// Weather Sensors
const char* const tech_18_components[] = {
    "humidity_sensor",
    "rain_sensor",
    "wind_sensor",
    nullptr,
};

// Buttons
const char* const tech_19_components[] = {
    "button_key",
    "button_lock",
    "button_push_2side",
    "button_toggle_2side",
    nullptr,
};

// Keypads
const char* const tech_20_components[] = {
    "button_keypad_small",
    "button_keypad_large",
    nullptr,
};

// Displays
const char* const tech_21_components[] = {
    "buzzer",
    "gauge_display",
    "sign",
    "sign_na",
    nullptr,
};

// Advanced Displays
const char* const tech_22_components[] = {
    "indicator_rgb",
    "small_light_rgb",
    "instrument_display",
    nullptr,
};

// Video Equipment
const char* const tech_23_components[] = {
    "monitor_1",
    "monitor_2",
    "monitor_5",
    "monitor_9",
    "monitor_1x2",
    "monitor_1x3",
    "monitor_2x3",
    "monitor_3",
    "camera_small",
    "camera_gimbal",
    "camera_med",
    "camera_gimbal_laser",
    "monitor_hud_1",
    "monitor_hud_3",
    nullptr,
};

// Basic Mechanics
const char* const tech_24_components[] = {
    "linear_matic_a",
    "linear_module",
    "linear_base",
    "multibody_pivot_a",
    "multibody_suspension_a",
    "multibody_robotic_hinge_01_a",
    "multibody_robotic_pivot_01_a",
    "multibody_robotic_pivot_01_a_fluid",
    "multibody_velocity_pivot_a",
    "multibody_turret_large_a",
    "multibody_turret_medium_a",
    nullptr,
};

// Compact Mechanics
const char* const tech_25_components[] = {
    "linear_compact_base",
    "linear_compact_module",
    "multibody_compact_pivot_robotic_a",
    "multibody_compact_pivot_velocity_a",
    "multibody_piston_suspension_a",
    "connector_slider_gripper",
    "connector_slider_track",
    nullptr,
};

// Land Vehicles
const char* const tech_26_components[] = {
    "wheel_advanced_3",
    "wheel_advanced_5",
    "wheel_advanced_3_sus",
    "wheel_advanced_5_sus",
    "searchlight_small",
    "searchlight_small_2",
    "wheel_medium",
    "wheel_small",
    nullptr,
};

// Heavy Land Vehicles
const char* const tech_27_components[] = {
    "wheel_advanced_7",
    "wheel_advanced_9",
    "wheel_advanced_7_sus",
    "wheel_advanced_9_sus",
    nullptr,
};

// Trains
const char* const tech_10_components[] = {
    "train_wheels",
    "train_wheels_dynamic_flanged",
    "train_wheels_dynamic_flanged_b",
    "train_wheels_dynamic_flanged_c",
    "train_wheels_dynamic_flanged_d",
    "train_wheels_dynamic_steam_basic_mid",
    "train_wheels_dynamic_steam_large",
    "train_wheels_dynamic_steam_large_b",
    "train_wheels_dynamic_steam_mid",
    "train_wheels_dynamic_steam_mid_b",
    "train_wheels_dynamic_steam_small",
    "train_wheels_dynamic_steam_small_b",
    "train_wheels_dynamic_steam_small_basic",
    "train_wheels_dynamic_x1",
    "train_wheels_dynamic_x1_small",
    "train_wheels_dynamic_x2",
    "train_wheels_dynamic_x3",
    "train_wheels_piston",
    "train_wheels_piston_large",
    "train_wheels_piston_mid",
    nullptr,
};

// Tank Tracks Small
const char* const tech_46_components[] = {
    "wheel_tank_1",
    "wheel_tank_drive_1",
    nullptr,
};

// Tank Tracks Medium
const char* const tech_47_components[] = {
    "wheel_tank_5",
    "wheel_tank_drive_5",
    "wheel_tank_5_2",
    "wheel_tank_drive_5_2",
    nullptr,
};

// Tank Tracks Large
const char* const tech_48_components[] = {
    "wheel_tank_7",
    "wheel_tank_drive_7",
    nullptr,
};

// Arctic Land Vehicles
const char* const tech_28_components[] = {
    "ski",
    "ski_small",
    nullptr,
};

// Decorations
const char* const tech_29_components[] = {
    "tyre_large",
    "tyre_small",
    nullptr,
};

// Railings
const char* const tech_30_components[] = {
    "railing_segment_end",
    "railing_segment_corner",
    "railing_segment_middle",
    "railing_segment_extension",
    "railing_segment_corner_diag",
    "railing_segment_middle_diag",
    "railing_extension_angle",
    "railing_segment_end_diag",
    "railing_segment_extension_diag",
    "railing_segment_curve",
    "railing_segment_angle",
    "railing_segment_angle_end",
    nullptr,
};

// Basic Logic
const char* const tech_31_components[] = {
    "gate_float_add",
    "gate_float_subtract",
    "gate_float_multiply",
    "gate_float_divide",
    "gate_float_clamp",
    "gate_float_threshold",
    "gate_push_to_toggle",
    "gate_float_greater_than",
    "gate_float_invert",
    "gate_float_abs",
    "gate_float_switch_input",
    "gate_float_switch",
    "gate_float_modulo",
    "gate_float_less_than",
    "gate_torque_add",
    nullptr,
};

// Functions
const char* const tech_32_components[] = {
    "gate_function_large",
    "gate_function_small",
    "gate_float_sin",
    "gate_float_exponent",
    nullptr,
};

// Behaviour
const char* const tech_33_components[] = {
    "gate_bool_blink",
    "gate_float_counter",
    "gate_bool_delay",
    "gate_float_counter_ping_pong",
    "gate_bool_capacitor",
    nullptr,
};

// Advanced Logic
const char* const tech_34_components[] = {
    "gate_float_register",
    "gate_pid_controller",
    "gate_up_down",
    "gate_bool_xor",
    "gate_jk_flipflop",
    "gate_sr_latch",
    nullptr,
};

// Electrics
const char* const tech_35_components[] = {
    "generator_medium",
    "motor_medium",
    "battery_medium",
    "electric_relay",
    "electric_diode",
    nullptr,
};

// High Capacity Electrics
const char* const tech_36_components[] = {
    "battery_large",
    "generator_large",
    "motor_large",
    "solar",
    nullptr,
};

// Radio RX
const char* const tech_49_components[] = {
    "rx_small",
    "rx_med",
    "rx_large",
    "rx_huge",
    "rx_small_v2",
    "rx_med_v2",
    "rx_large_v2",
    "rx_huge_v2",
    "rx_video_r",
    "rx_video_x",
    "mic",
    "speaker",
    "speaker_medium",
    "speaker_large",
    "no_sleep",
    nullptr,
};

// Modular Engines
const char* const tech_52_components[] = {
    "modular_engine_air_manifold",
    "modular_engine_air_ram",
    "modular_engine_alternator",
    "modular_engine_clutch",
    "modular_engine_coolant_manifold",
    "modular_engine_crankshaft",
    "modular_engine_cylinder_straight",
    "modular_engine_drive_belt",
    "modular_engine_exhaust_manifold_corner",
    "modular_engine_exhaust_manifold_straight",
    "modular_engine_fluid_pump",
    "modular_engine_flywheel",
    "modular_engine_intake_manifold",
    "modular_engine_manifold_corner",
    "modular_engine_manifold_straight",
    "modular_engine_manifold_t",
    "modular_engine_sensor_temperature",
    "modular_engine_starter",
    "air_exchanger",
    "air_filter",
    "fluid_radiator_electric",
    "heat_exchanger_2_2",
    "intercooler",
    "scoop_intake_2",
    "turbocharger",
    "turbocharger_small",
    nullptr,
};

// Medium Modular Engines
const char* const tech_53_components[] = {
    "modular_engine_clutch_3x3",
    "modular_engine_crankshaft_3x1",
    "modular_engine_crankshaft_3x3",
    "modular_engine_crankshaft_converter_3x3",
    "modular_engine_flywheel_3x3",
    "modular_engine_gearbox_3x3",
    "modular_engine_piston_3x3",
    "modular_engine_power_manifold_3x3",
    "air_exchanger_5_2",
    "air_exchanger_5_3",
    "heat_exchanger_5_5",
    "fluid_radiator_electric_5",
    "intercooler_large",
    nullptr,
};

// Heavy Modular Engines
const char* const tech_54_components[] = {
    "modular_engine_clutch_5x5",
    "modular_engine_crankshaft_5x5",
    "modular_engine_crankshaft_converter_5x5",
    "modular_engine_flywheel_5x5",
    "modular_engine_gearbox_5x5",
    "modular_engine_piston_5x5",
    "modular_engine_power_manifold_5x5",
    "air_exchanger_9_3",
    "air_exchanger_9_5",
    "heat_exchanger_9_9",
    nullptr,
};

// Weapons
const char* const tech_40_components[] = {
    "gun_xs",
    "gun_s",
    "gun_s_barrel",
    "gun_v",
    "gun_v_barrel",
    "gun_m",
    "gun_m_barrel",
    "gun_l",
    "gun_l_barrel",
    "gun_xl",
    "gun_xl_barrel",
    "gun_xxl",
    "gun_xxl_barrel",
    "gun_rocket_launcher",
    "gun_belt_straight",
    "gun_belt_corner",
    "gun_belt_corner_flat",
    "gun_belt_junction",
    "gun_belt_loader",
    "gun_belt_receiver",
    "gun_belt_straight_l",
    "gun_belt_corner_l",
    "gun_belt_corner_flat_l",
    "gun_belt_corner_flat_reverse_l",
    "gun_belt_junction_l",
    "gun_belt_loader_l",
    "gun_belt_receiver_l",
    "gun_belt_straight_xl",
    "gun_belt_corner_xl",
    "gun_belt_corner_flat_xl",
    "gun_belt_corner_flat_reverse_xl",
    "gun_belt_junction_xl",
    "gun_belt_loader_xl",
    "gun_belt_receiver_xl",
    "gun_belt_straight_xxl",
    "gun_belt_corner_xxl",
    "gun_belt_corner_flat_xxl",
    "gun_belt_corner_flat_reverse_xxl",
    "gun_belt_junction_xxl",
    "gun_belt_loader_xxl",
    "gun_belt_receiver_xxl",
    "gun_drum_large",
    "gun_drum_medium",
    "gun_drum_small",
    "gun_drum_xsmall",
    "warhead_body_small",
    "warhead_small",
    "warhead_body_medium",
    "warhead_medium",
    "warhead_body_large",
    "warhead_large",
    "warhead_emp",
    "inventory_equipment_c4",
    "inventory_equipment_c4_detonator",
    "inventory_equipment_grenade",
    "inventory_equipment_pistol",
    "inventory_equipment_pistol_ammo",
    "inventory_equipment_speargun",
    "inventory_equipment_speargun_ammo",
    "inventory_equipment_smg",
    "inventory_equipment_smg_ammo",
    "inventory_equipment_rifle",
    "inventory_equipment_rifle_ammo",
    "inventory_outfit_wep_armor_vest",
    "inventory_outfit_wep_black_hawk_vest",
    "inventory_outfit_wep_bomb_disposal",
    "inventory_outfit_wep_chest_rig",
    "inventory_outfit_wep_plate_vest",
    "gun_s_muzzle",
    "gun_s_muzzle_1",
    "gun_s_muzzle_2",
    "gun_s_muzzle_3",
    "gun_m_barrel_1",
    "gun_m_barrel_2",
    "gun_m_barrel_3",
    "gun_m_muzzle",
    "gun_m_muzzle_1",
    "gun_m_muzzle_2",
    "gun_l_barrel_1",
    "gun_l_barrel_2",
    "gun_l_barrel_3",
    "gun_l_muzzle",
    "gun_l_muzzle_1",
    "gun_l_muzzle_2",
    "gun_xl_barrel_1",
    "gun_xl_barrel_2",
    "gun_xl_barrel_3",
    "gun_xl_muzzle",
    "gun_xl_muzzle_1",
    "gun_xl_muzzle_2",
    nullptr,
};

// Industrial Equipment
const char* const tech_57_components[] = {
    "mineral_drill",
    "steam_coal_hopper",
    "steam_coal_hopper_m",
    "steam_coal_hopper_l",
    "steam_coal_duct",
    "steam_coal_duct_m",
    "steam_coal_duct_l",
    "steam_coal_funnel",
    nullptr,
};

// Steam Power
const char* const tech_55_components[] = {
    "steam_coal_firebox",
    "steam_coal_firebox_l",
    "steam_boiler",
    "steam_condenser",
    "steam_turbine",
    "steam_piston",
    "steam_piston_3x3",
    "steam_piston_5x5",
    "steam_whistle",
    nullptr,
};

// Nuclear Power
const char* const tech_56_components[] = {
    "steam_nuclear_control_rod",
    "steam_nuclear_fuel_assembly",
    "steam_nuclear_fuel_rod",
    "radiation_detector",
    "inventory_equipment_geiger_counter",
    "inventory_outfit_hazmat",
    nullptr,
};

// Oil Industry
const char* const tech_58_components[] = {
    "furnace_electric",
    "furnace_industrial",
    "separator",
    "distillation_tray",
    "slurry_filter",
    "oil_rig_drill_connector",
    "oil_rig_drill_driver",
    "oil_rig_drill_grabber",
    "oil_rig_drill_storage",
    "oil_rig_drill_swivel",
    "oil_rig_well_head",
    "oil_rig_pumpjack",
    nullptr,
};

// Fluid Management
const char* const tech_37_components[] = {
    "fluid_valve_on_off",
    "fluid_valve_flow",
    "water_spawner",
    "fluid_filter",
    "fluid_filter_v2",
    "fluid_intake",
    "water_measure",
    "water_pump",
    "water_hose",
    "water_outlet",
    nullptr,
};

// Advanced Fluid Management
const char* const tech_38_components[] = {
    "fluid_tank_large",
    "water_pump_large",
    "fluid_heat_sink",
    "fluid_pressure",
    "fluid_valve_variable",
    "desalinator",
    nullptr,
};

// Water Jets
const char* const tech_39_components[] = {
    "water_jet",
    "water_suction_duct",
    nullptr,
};

// In creation order: a parent always comes before its children.
const research_technology_row technologies[] = {
    {0, below_root, 1754, "research_helicopters", 15, tech_0_components}, // Helicopters
    {1, 0, 1755, "research_planes", -1, tech_1_components}, // Planes
    {2, 1, 1756, "research_heavy_aircraft", -1, tech_2_components}, // Heavy Aircraft
    {3, 1, 1757, "research_jets", -1, tech_3_components}, // Jets
    {43, 3, 1758, "research_jet_afterburner", -1, tech_43_components}, // Afterburner
    {44, 3, 1759, "research_vtol_jet", -1, tech_44_components}, // VTOL
    {45, 3, 1760, "research_large_jets", -1, tech_45_components}, // Large Jets
    {4, 3, 1761, "research_jet_ducting", -1, tech_4_components}, // Jet Ducting
    {50, 3, 1762, "research_solid_rockets", -1, tech_50_components}, // Solid Rockets
    {5, below_root, 1763, "research_doors", -1, tech_5_components}, // Doors
    {6, 5, 1764, "research_docking_doors", 15, tech_6_components}, // Docking Doors
    {7, 5, 1765, "research_custom_doors", 10, tech_7_components}, // Custom Doors
    {8, below_root, 1766, "research_large_boats", -1, tech_8_components}, // Large Boats
    {9, 8, 1767, "research_shipping", -1, tech_9_components}, // Shipping
    {11, below_root, 1768, "research_navigation", -1, tech_11_components}, // Navigation
    {51, 11, 1769, "research_navigation", -1, tech_51_components}, // Radar and Sonar
    {12, below_root, 1770, "research_rescue_equipment", -1, tech_12_components}, // Rescue Equipment
    {41, 12, 1771, "research_diving_equipment", -1, tech_41_components}, // Diving Equipment
    {42, 41, 1772, "research_deep_sea_diving", -1, tech_42_components}, // Deep Sea Diving
    {13, 12, 1773, "research_firefighting_equipment", -1, tech_13_components}, // Firefighting Equipment
    {14, 12, 1774, "research_advanced_rescue_equipment", -1, tech_14_components}, // Advanced Rescue Equipment
    {15, 12, 1775, "research_arctic_rescue", -1, tech_15_components}, // Arctic Rescue
    {16, below_root, 1776, "research_sensors", -1, tech_16_components}, // Sensors
    {17, 16, 1777, "research_advanced_sensors", -1, tech_17_components}, // Advanced Sensors
    {18, 16, 1778, "research_weather_sensors", -1, tech_18_components}, // Weather Sensors
    {19, below_root, 1779, "research_buttons", -1, tech_19_components}, // Buttons
    {20, 19, 1780, "research_keypads", -1, tech_20_components}, // Keypads
    {21, below_root, 1781, "research_displays", -1, tech_21_components}, // Displays
    {22, 21, 1782, "research_advanced_displays", -1, tech_22_components}, // Advanced Displays
    {23, 22, 1783, "video_logic", -1, tech_23_components}, // Video Equipment
    {24, below_root, 1784, "research_basic_mechanics", -1, tech_24_components}, // Basic Mechanics
    {25, 24, 1785, "research_compact_mechanics", 20, tech_25_components}, // Compact Mechanics
    {26, below_root, 1786, "research_land_vehicles", -1, tech_26_components}, // Land Vehicles
    {27, 26, 1787, "research_heavy_land_vehicles", -1, tech_27_components}, // Heavy Land Vehicles
    {10, 27, 1788, "research_trains", -1, tech_10_components}, // Trains
    {46, 27, 1789, "research_tank_tracks", -1, tech_46_components}, // Tank Tracks Small
    {47, 46, 1790, "research_tank_tracks_medium", -1, tech_47_components}, // Tank Tracks Medium
    {48, 47, 1791, "research_tank_tracks_large", -1, tech_48_components}, // Tank Tracks Large
    {28, 26, 1792, "research_arctic_land_vehicles", -1, tech_28_components}, // Arctic Land Vehicles
    {29, below_root, 1793, "research_decorations", -1, tech_29_components}, // Decorations
    {30, 29, 1794, "research_railings", -1, tech_30_components}, // Railings
    {31, below_root, 1795, "research_basic_logic", -1, tech_31_components}, // Basic Logic
    {32, 31, 1796, "research_functions", -1, tech_32_components}, // Functions
    {33, 31, 1797, "research_behaviour", -1, tech_33_components}, // Behaviour
    {34, 31, 1798, "research_advanced_logic", -1, tech_34_components}, // Advanced Logic
    {35, below_root, 1799, "research_electrics", -1, tech_35_components}, // Electrics
    {36, 35, 1800, "research_high_capacity_electrics", -1, tech_36_components}, // High Capacity Electrics
    {49, 35, 1801, "research_high_capacity_electrics", -1, tech_49_components}, // Radio RX
    {52, below_root, 1967, "research", -1, tech_52_components}, // Modular Engines
    {53, 52, 1968, "research", -1, tech_53_components}, // Medium Modular Engines
    {54, 53, 1969, "research", -1, tech_54_components}, // Heavy Modular Engines
    {40, below_root, 1982, "research", -1, tech_40_components}, // Weapons
    {57, below_root, 2219, "research", -1, tech_57_components}, // Industrial Equipment
    {55, 57, 1977, "research", -1, tech_55_components}, // Steam Power
    {56, 55, 1978, "research", -1, tech_56_components}, // Nuclear Power
    {58, below_root, 2380, "research", -1, tech_58_components}, // Oil Industry
    {37, below_root, 1802, "research_fluid_management", -1, tech_37_components}, // Fluid Management
    {38, 37, 1803, "research_advanced_fluid_management", -1, tech_38_components}, // Advanced Fluid Management
    {39, 37, 1804, "research_water_jets", -1, tech_39_components}, // Water Jets
};

} // namespace

void build_research_tree(component_definition_library& library)
{
    // The root is a member of the library and has no row in the technology table, so its state is
    // set by hand. It is the only node whose state this function writes: technologies and
    // components keep whatever add_technology and add_component give them. Setting it before the
    // first add means that the root already counts as researched when its children are attached.
    library.root.state = research_state_researched;

    // The entry is tested before it is used, so the closing nullptr ends the loop and never
    // becomes an mm_string. No count has to be kept in step: a new name can go anywhere before the
    // nullptr, but a list without one would be read past its end. Names are passed on as written,
    // with no check for duplicates in this loop. These components hang on the root itself and so
    // belong to no technology.
    for (const char* const* name = root_components; *name != nullptr; ++name)
        library.root.add_component(library.nodes, mm_string(*name));

    // One pass in table order is enough, because a row depends only on rows above it. Moving a
    // technology therefore means keeping its whole branch below it: if Planes, with parent 0,
    // stood above Helicopters, there would be no node 0 yet when Planes is handled. Siblings may
    // change places as far as the parent search is concerned: Docking Doors and Custom Doors both
    // need only Doors above them.
    for (const research_technology_row& row : technologies)
    {
        // The root is both the answer for below_root rows and the fallback for the search. If no
        // technology with the wanted id is found, parent still points at the root and the
        // technology is added there without a message, so parent is never null. A parent id that
        // matches no earlier row, say 400 typed for 40, shows up as a technology sitting directly
        // under the root, which is the place to look when a branch turns up at the wrong level.
        research_tree_node* parent = &library.root;
        // Rows below the root skip the search, since no technology carries that id. The comparison
        // has to be with the constant and not with zero: Helicopters holds below_root and stays
        // with the root, while Planes holds 0 and must go on to search for technology 0. A plain
        // test for a non-zero parent would leave Planes beside Helicopters instead of below it.
        if (row.parent != below_root)
        {
            // Parents come earlier in the table, so the first match is the one.
            for (research_tree_node* node : library.nodes)
            {
                // The list is flat and shared by the whole tree, with component nodes standing
                // among the technologies, so the kind is checked as well as the id. The id alone
                // would not do: 0 is a valid technology id, and a component must not become a
                // parent whatever its tech_id holds. For Deep Sea Diving, with parent 41, the loop
                // passes over components and over technologies such as Rescue Equipment, 12, until
                // it meets Diving Equipment.
                if (node->kind == research_node_kind_technology && node->tech_id == row.parent)
                {
                    // The list holds pointers, so this is the node in the tree itself and not a
                    // copy; a child added to it below lands in the real tree. It is also not an
                    // address inside the list's own storage, so it does not depend on where the
                    // list keeps its entries when the add calls make it grow.
                    parent = node;
                    // Ids are unique in the table, so looking further could not turn up another
                    // row's node. The break leaves only the search, and the row is still added
                    // below. The search has also ended before library.nodes is handed to
                    // add_technology, so the list is not changed while it is being walked; adding
                    // nodes from inside the search loop would lose that.
                    break;
                }
            }
        }
        // The add call gets library.nodes, the same list the search above reads: a later row can
        // find this technology as its parent only if it is in that list by then. The text lookup
        // and the icon string are made here, once per row, so the localisation table has to be
        // ready before the tree is built. For Compact Mechanics the call is made on the node of
        // technology 24 and passes id 25, text 1785, icon research_compact_mechanics and cost 20.
        // The returned node is kept because the row's components are attached to it next.
        research_tree_node* technology = parent->add_technology(library.nodes, row.tech_id,
                                                                localisation_get_text(row.text_id),
                                                                mm_string(row.icon_name), row.cost);
        // The components go on the technology just made, not on its parent: ski and ski_small end
        // up under Arctic Land Vehicles, which itself sits under Land Vehicles. Each name is a
        // temporary mm_string that lives until its add call has returned. A list holding nothing
        // but the nullptr would give a technology without components, but the row's pointer must
        // not be null, because the loop condition reads through it at once. A name that also
        // stands in another technology's list is not noticed here.
        for (const char* const* name = row.components; *name != nullptr; ++name)
            technology->add_component(library.nodes, mm_string(*name));
    }

    // Runs once, after the last row, so that the sort has the complete tree to work on; rows added
    // after it would be left out of it. The parent search does not rely on sorted nodes, as it
    // compares ids and not positions. The order of the table therefore serves the building, and
    // code that needs the order of the finished tree has to take it from the library and not from
    // the table.
    library.sort_research_tree();
    // Stands last, so the tables, the parent searches and the sort are all done when the profiler
    // is called. There is no early return above, so each run that completes gets here. A step
    // added to the build belongs above this line if it is to come before the profiler call too.
    profiler_clock_callback("build_research_tree", "Build research tree");
}
