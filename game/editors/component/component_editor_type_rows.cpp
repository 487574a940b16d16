/*
 * Adds the property rows that belong to one component type. add_type_rows wraps the editor in a
 * short-lived type_rows object, whose add function switches on the definition's type and calls
 * small helpers that each register a row. A helper takes the field as a template argument, so the
 * address shown and the setter called come from the same member. Types may share helpers, fields
 * and even flag bits, so a value set under one type is still there when the type changes. The rows
 * refer to the editor and its definition, not to type_rows, and so can outlive it.
 */
#include "game/editors/component/component_editor_type_rows.h"

#include "game/editors/component/c_application_state_component_editor.h"
#include "game/editors/component/component_editor_setters.h"

#include <cstdint>

namespace component_editor_rows
{
namespace
{
namespace set = component_editor_setters;
using D = component_definition;

// Position is the stored constraint_axis: X is 0, Y is 1 and Z is 2.
const char* const axes[] = {"X", "Y", "Z"};

// Each gate has an explicit value because the order shown differs from the numbering: 10, "float
// switch input", stands beside its output partner, 5. A new gate can be placed anywhere as long as
// its value is unused.
const option gate_types[] = {
    {0, "and"}, {1, "or"}, {2, "xor"}, {3, "not"}, {4, "up down"}, {10, "float switch input"},
    {5, "float switch output"}, {6, "float add"}, {7, "float subtract"}, {8, "float invert"},
    {9, "push to toggle"}, {11, "blink"}, {12, "bool delay"}, {13, "float threshold"}, {14, "float constant"},
    {15, "float multiply"}, {16, "float clamp"}, {17, "bool constant"}, {18, "altimeter"},
    {19, "linear speed sensor"}, {20, "rotation sensor"}, {21, "accelerometer"}, {22, "float less-than"},
    {23, "distance sensor"}, {24, "torque add"}, {25, "torque meter"}, {26, "float modulo"}, {27, "counter"},
    {28, "ping pong counter"}, {29, "pid controller"}, {30, "gps"}, {31, "compass sensor"},
    {32, "memory register"}, {33, "float greater than"}, {34, "sr latch"}, {35, "jk flipflop"},
    {36, "capacitor"}, {37, "divide"}, {38, "abs"}, {39, "humidity sensor"}, {40, "rain sensor"},
    {41, "wind sensor"}, {42, "clock"}, {43, "sin"}, {44, "exponent"}, {45, "function"}, {46, "rail junction"},
    {47, "player sensor"}, {48, "light point sensor"}, {49, "angular speed sensor"}, {50, "radar"}, {51, "mic"},
    {52, "speaker"}, {53, "temperature probe"}, {54, "transponder"}, {55, "transponder locator"},
    {56, "radar detector"}, {57, "impact sensor"}, {58, "pressure sensor"}, {59, "radiation detector"},
    {60, "sonar jammer"}, {61, "physics sensor"},
};

// "siren" has value 11 but is listed after "horn", so the position must not be taken for the
// value.
const option indicator_types[] = {
    {0, "dial"}, {1, "light"}, {2, "artificial horizon"}, {3, "digital display"}, {4, "compass"}, {5, "gauge"},
    {6, "buzzer"}, {7, "foghorn"}, {8, "horn"}, {11, "siren"}, {9, "rgb"}, {10, "laser point"},
};

// Values 16 and 17 are swapped in the order shown; otherwise the list runs from 0 to 28.
const option water_types[] = {
    {0, "port"}, {1, "meter"}, {2, "cannon"}, {3, "valve flow"}, {4, "valve on off"}, {5, "valve variable"},
    {6, "pressure sensor"}, {7, "fluid spawner"}, {8, "tank"}, {9, "radiator"}, {10, "filter deprecated"},
    {11, "jet"}, {12, "suction duct"}, {13, "converter"}, {14, "turbocharger"}, {15, "intake scoop"},
    {17, "intercooler"}, {16, "heat excha."}, {18, "air excha."}, {19, "physics flood"}, {20, "compressed tank"},
    {21, "valve on off manual"}, {22, "pump manual"}, {23, "steam whistle"}, {24, "desalinator"},
    {25, "slurry filter"}, {26, "distillation port"}, {27, "filter"}, {28, "centrifugal separator"},
};

// Values 42 to 71 have no item here.
const option inventory_items[] = {
    {0, "none"}, {1, "diving"}, {2, "firefighter"}, {3, "scuba"}, {4, "parachute"}, {5, "arctic"},
    {6, "binoculars"}, {7, "cable"}, {8, "compass"}, {9, "defibrillator"}, {10, "fire extinguisher"},
    {11, "first aid kit"}, {12, "flare"}, {13, "flaregun"}, {14, "flaregun ammo"}, {15, "flashlight"},
    {16, "hose"}, {17, "night vision binoculars"}, {18, "oxygen mask"}, {19, "radio"},
    {20, "radio signal locator"}, {21, "remote control unit"}, {22, "rope"}, {23, "strobe light"},
    {24, "strobe light infrared"}, {25, "transponder"}, {26, "underwater welding torch"}, {27, "welding torch"},
    {28, "coal"}, {29, "hazmat"}, {30, "radiation detector"}, {72, "glowstick"}, {73, "dog whistle"}, {31, "C4"},
    {32, "C4 Detonator"}, {33, "Speargun"}, {34, "Speargun Ammo"}, {35, "Pistol"}, {36, "Pistol Ammo"},
    {37, "SMG"}, {38, "SMG Ammo"}, {39, "Rifle"}, {40, "Rifle Ammo"}, {41, "Hand Grenade"},
};

// "air manifold" has value 28 and sits next to the other manifolds, ahead of value 10. The values
// cover 0 to 28 without a gap.
const option module_types[] = {
    {0, "crankshaft"}, {1, "cylinder"}, {2, "cylinder_v"}, {3, "clutch"}, {4, "drive belt"}, {5, "alternator"},
    {6, "fluid pump"}, {7, "starter"}, {8, "coolant manifold"}, {9, "fuel manifold"}, {28, "air manifold"},
    {10, "exhaust manifold corner"}, {11, "exhaust manifold straight"}, {12, "exhaust manifold t"},
    {13, "manifold corner"}, {14, "manifold straight"}, {15, "manifold t"}, {16, "temp sensor"},
    {17, "power manifold"}, {18, "crankshaft 3 1"}, {19, "crankshaft 3 3"}, {20, "crankshaft converter 3 1"},
    {21, "clutch 3"}, {22, "piston 3"}, {23, "power manifold 5"}, {24, "crankshaft converter 5 3"},
    {25, "crankshaft 5"}, {26, "clutch 5"}, {27, "piston 5"},
};

// One type's rows, added in the order they are called.
struct type_rows
{
    // Must stay the first member: p and d are initialised from it, and members are initialised in
    // the order of their declaration.
    c_application_state_component_editor& e;
    c_properties_element_container& p = e.properties;
    D& d = e.definition;

    static mm_string text(const char* s) { return mm_string(s); }

    // The setter is a separate function for each field, made by the compiler from the template
    // argument. That is how a plain function pointer, which can carry no state, knows where to
    // store.
    template <auto field>
    void f32(const char* label)
    {
        p.add_f32(text(label), &(d.*field), &set::set_plain<field>, &e);
    }
    // The absolute value is stored.
    template <auto field>
    void magnitude(const char* label)
    {
        p.add_f32(text(label), &(d.*field), &set::set_magnitude<field>, &e);
    }
    // What is typed is taken as degrees and stored in radians, so an entry of 90 becomes about
    // 1.571 in the definition.
    template <auto field>
    void degrees(const char* label)
    {
        p.add_f32(text(label), &(d.*field), &set::set_degrees<field>, &e);
    }
    template <auto field>
    void u32(const char* label)
    {
        p.add_u32(text(label), &(d.*field), &set::set_plain_u32<field>, &e);
    }
    // Takes a field with an x member; the setter replaces the vector as a whole, also when a
    // single number was edited.
    template <auto field>
    void xyz(const char* label)
    {
        p.add_xyz(text(label), &(d.*field).x, &set::set_triple<field>, &e);
    }
    template <auto field>
    void xyz_s32(const char* label)
    {
        p.add_xyz_s32(text(label), &(d.*field).x, &set::set_triple_s32<field>, &e);
    }
    // Goes through the setter that keeps multibody parent and child exclusive. For bits other than
    // 6 and 7 it has the same effect as plain_flag.
    void flag(const char* label, uint32_t bit) { p.add_flag(text(label), &d.flags, bit, &set::set_definition_flag, &e); }
    void plain_flag(const char* label, uint32_t bit)
    {
        p.add_flag(text(label), &d.flags, bit, &set::set_plain_flag, &e);
    }
    // Returns the row without any choices; the overloads below add them. Picking a choice changes
    // only its field and requests no rebuild, so the rows on show do not depend on it.
    template <auto field>
    c_properties_element_mode& choice(const char* label)
    {
        return *p.add_mode(text(label), &set::get_choice<field>, &set::set_choice<field>, &e);
    }
    // For names whose position is the stored value. The length n is deduced, so a braced list can
    // be passed directly; its array can be relied on only during the call, while the literals in
    // it stay valid.
    template <auto field, uint32_t n>
    void choice(const char* label, const char* const (&labels)[n])
    {
        add_labels(choice<field>(label), labels);
    }
    // For choices with explicit values, needed where the order shown or a gap makes position and
    // value differ.
    template <auto field, uint32_t n>
    void choice(const char* label, const option (&options)[n])
    {
        add_options(choice<field>(label), options);
    }

    // Shared by types 4 and 41. The position is kept in constraint_pos_parent, a field that the
    // multibody, winch and monitor rows edit too.
    void wheel()
    {
        f32<&D::wheel_radius>("wheel radius");
        xyz<&D::constraint_pos_parent>("Wheel position");
        choice<&D::constraint_axis>("constraint axis", axes);
    }
    // The labels tie each limit to an input of -1 or 1. Nothing here compares the two, so the
    // minimum may be entered larger than the maximum.
    void rotation_limits()
    {
        degrees<&D::dynamic_min_rotation>("Minimum rotation (-1 input)");
        degrees<&D::dynamic_max_rotation>("Maximum rotation (1 input)");
    }
    // Bits 27 and 18 keep one meaning for lights, logic gates and cameras, which all take their
    // two rows from here.
    void infrared_and_pivot()
    {
        flag("Infrared", 27);
        flag("Pivot", 18);
    }
    // Shared by the fixed and the dynamic light. All rows are shown for both light types, "omni" 0
    // and "spot" 1.
    void light()
    {
        choice<&D::light_type>("light type", {"omni", "spot"});
        xyz_s32<&D::light_position>("Light voxel pos");
        xyz_s32<&D::light_forward>("Light forward");
        xyz<&D::light_color>("Light color");
        f32<&D::light_intensity>("Light intensity");
        f32<&D::light_range>("Light range");
        // Uses its own setter, since this angle is limited and also passed to the editor camera.
        p.add_f32(text("Light fov"), &d.light_fov, &set::set_light_fov, &e);
        p.add_file(text("IES Map"), &d.light_ies_map, &set::set_text<&D::light_ies_map>, &e);
        infrared_and_pivot();
    }
    // Serves the four door types. Size and offsets are floats, while the base position and the
    // three directions are whole numbers.
    void door()
    {
        xyz<&D::door_size>("Door physics size (in voxels)");
        f32<&D::door_lower_limit>("Door closed offset (in voxels)");
        f32<&D::door_upper_limit>("Door open offset (in voxels)");
        xyz_s32<&D::door_base_pos>("base pos");
        xyz_s32<&D::door_up>("up dir");
        u32<&D::door_up_dist>("up length");
        xyz_s32<&D::door_side>("side dir");
        u32<&D::door_side_dist>("side length");
        xyz_s32<&D::door_normal>("normal");
    }
    void child_constraint()
    {
        // The chosen path is not what ends up in child_name: the setter checks the file and stores
        // its name without folder and extension.
        p.add_file(text("Child Component"), &d.child_name, &set::set_child_component, &e);
    }
    // Used by the multibody and the winch, the types that also have a child component.
    void constraint_positions()
    {
        xyz<&D::constraint_pos_parent>("Constraint pos parent");
        xyz<&D::constraint_pos_child>("Constraint pos child");
        xyz_s32<&D::voxel_location_child>("Voxel pos child");
    }

    void add(int32_t type);
};

// The numbers are the stored component types. The order of calls within a case is the order of the
// rows, and a type missing here simply gets none.
void type_rows::add(int32_t type)
{
    switch (type)
    {
    case 0:
        // Value 4 is "wedge 2" and 15 "inv pyramid 4x4". This numbering is not that of a voxel's
        // physics shape, where 4 is "wedge 2a".
        choice<&D::block_type>("block type",
                               {"cube", "wedge", "pyramid", "inv pyramid", "wedge 2", "pyramid 2", "inv pyramid 2",
                                "wedge 4", "pyramid 4", "inv pyramid 4", "pyramid 2x2", "pyramid 2x4", "pyramid 4x4",
                                "inv pyramid 2x2", "inv pyramid 2x4", "inv pyramid 4x4"});
        break;
    case 1:
        choice<&D::seat_pose>("seat pose", {"seated", "seated driver", "standing", "lying", "hanging", "driving",
                                            "standing handle"});
        // The row labelled as the exit position edits seat_offset.
        xyz<&D::seat_offset>("exit position");
        f32<&D::seat_health_per_sec>("health per sec");
        break;
    case 2:
        f32<&D::force_emitter_max_force>("force emitter max force");
        f32<&D::force_emitter_max_vector>("force emitter max vector");
        xyz<&D::force_dir>("force emitter direction");
        // None of the four bits used here is 6 or 7, so the setter without the parent and child
        // rule is enough.
        plain_flag("force emitter blade pitch mode", 2);
        plain_flag("force emitter underwater only", 1);
        plain_flag("force emitter disable blade physics", 19);
        plain_flag("Advanced Rotor", 30);
        f32<&D::force_emitter_blade_height>("force emitter blade height");
        f32<&D::force_emitter_rotation_speed>("force emitter rotation speed");
        f32<&D::force_emitter_blade_physics_length>("force emitter blade length");
        xyz_s32<&D::particle_direction>("particle direction");
        xyz<&D::particle_offset>("particle offset");
        f32<&D::particle_speed>("particle speed");
        xyz<&D::particle_bounds>("particle spawn area");
        break;
    case 3:
        f32<&D::buoy_radius>("buoyancy radius");
        f32<&D::buoy_factor>("buoyancy factor");
        f32<&D::buoy_force>("buoyancy force");
        break;
    case 4:
        wheel();
        break;
    case 5:
        f32<&D::engine_max_force>("engine power");
        xyz<&D::dynamic_rotation_axes>("Dynamic rotation axes");
        break;
    case 6:
        choice<&D::trans_conn_type>("transmission connection", {"straight", "angle", "t junction"});
        break;
    case 7:
        // These flags share one word with the general flags of the definition page. The bits must
        // stay clear of the ones used there, such as 10, 11 and 13.
        flag("robotic joint", 8);
        flag("robotic velocity", 9);
        flag("robotic up down", 12);
        flag("Spring", 16);
        flag("Fluid Lift", 14);
        flag("Positive limit", 17);
        // A sign typed here is dropped, so -50 is stored as 50.
        magnitude<&D::max_motor_force>("max motor force");
        magnitude<&D::max_motor_speed>("max motor speed");
        choice<&D::constraint_type>("constraint type", {"hinge", "slider"});
        choice<&D::constraint_axis>("constraint axis", axes);
        child_constraint();
        p.add_file(text("Extender Component"), &d.extender_name, &set::set_extender_component, &e);
        // Shown for a hinge as well, because the rows depend on the component type and not on the
        // constraint type chosen above.
        magnitude<&D::constraint_range_of_motion>("Constraint range of motion (slider)");
        constraint_positions();
        break;
    case 8:
        choice<&D::button_type>("button type", {"push", "toggle", "key", "flip lock", "throttle lever",
                                                "keypad small", "keypad large"});
        break;
    case 10:
        light();
        break;
    case 11:
        // A dynamic light is a fixed light with a rotation in front: the axes and limits come
        // first, then the same rows as type 10.
        xyz<&D::dynamic_rotation_axes>("Dynamic rotation axes");
        rotation_limits();
        light();
        break;
    case 12:
        xyz_s32<&D::dynamic_body_position>("Dynamic body voxel pos");
        xyz<&D::dynamic_rotation_axes>("Dynamic rotation axes");
        rotation_limits();
        break;
    // The four door types differ only in their type number here and edit the same fields.
    case 13:
    case 29:
    case 50:
    case 51:
        door();
        break;
    case 14:
        choice<&D::gyro_type>("gyro type", {"basic", "autopilot"});
        break;
    case 16:
        choice<&D::logic_gate_type>("gate type", gate_types);
        // Shown for every gate, whichever gate type is chosen.
        infrared_and_pivot();
        break;
    case 17:
        choice<&D::connector_type>("connector type", {"fixed", "ball and socket", "hinge", "fluid", "electric",
                                                      "gripper", "track", "hardpoint_a", "hardpoint_b"});
        // The same field as the one edited for type 27, which has no strength row.
        xyz<&D::magnet_offset>("magnet voxel pos");
        f32<&D::magnet_force>("magnet strength");
        flag("No Magnet", 20);
        break;
    case 18:
        xyz_s32<&D::dynamic_body_position>("Dynamic body voxel pos");
        // Same field as the "Dynamic rotation axes" row of other types; only the label differs.
        xyz<&D::dynamic_rotation_axes>("Dynamic rotation axis");
        xyz<&D::dynamic_side_axis>("Dynamic side axis");
        rotation_limits();
        f32<&D::rudder_surface_area>("Surface Area");
        flag("Aerofoil", 15);
        break;
    case 20:
        // Edits the same force, axis, child and position fields as the multibody, so these carry
        // over when one type is changed into the other. The winch has no speed row.
        magnitude<&D::max_motor_force>("max motor force");
        choice<&D::constraint_axis>("constraint axis", axes);
        child_constraint();
        constraint_positions();
        magnitude<&D::cable_radius>("Cable Radius");
        magnitude<&D::cable_length>("Cable Length");
        break;
    case 21:
        choice<&D::indicator_type>("indicator type", indicator_types);
        break;
    case 24:
        choice<&D::water_component_type>("water type", water_types);
        break;
    case 25:
        f32<&D::pump_pressure>("max pressure");
        break;
    case 27:
        xyz<&D::magnet_offset>("magnet voxel pos");
        break;
    case 28:
        flag("No additive", 22);
        break;
    case 30:
        choice<&D::custom_door_type>("custom door type", {"frame edge", "frame corner", "panel edge", "panel corner",
                                                          "frame controller", "frame hinge"});
        break;
    case 31:
        choice<&D::electric_type>("electric type",
                                  {"motor", "generator", "battery", "breaker", "relay", "solar", "diode"});
        break;
    case 32:
        // The item and its class are separate fields, and choosing an item does not adjust the
        // class.
        choice<&D::inventory_default_item>("inventory item", inventory_items);
        choice<&D::inventory_class>("inventory class",
                                    {"none", "equipment (small)", "equipment (large)", "outfit"});
        break;
    case 33:
        choice<&D::torque_component_type>("torque type", {"clutch", "gearbox", "meter", "crank"});
        break;
    case 34:
        choice<&D::jet_engine_component_type>("jet engine type", {"intake", "compressor", "combustion chamber",
                                                                  "turbine", "exhaust", "duct"});
        // Offered for every jet engine part, although its label names only the exhaust.
        flag("rotating exhaust", 21);
        break;
    case 38:
        choice<&D::composite_type>("composite type", {"light", "indicator", "instrument display"});
        break;
    case 41:
        // The rows of a plain wheel come first, so changing type 4 to 41 keeps radius, position
        // and axis and adds the rest.
        wheel();
        // Values 3 and 4 are listed in reverse, which is why this list spells its values out.
        choice<&D::wheel_type>("wheel type", {{0, "wheel"},
                                              {1, "Tank track 1"},
                                              {2, "Tank track 5"},
                                              {4, "Tank track 5 2 wide"},
                                              {3, "Tank track 7"}});
        f32<&D::wheel_wishbone_length>("wishbone/track length");
        f32<&D::wheel_wishbone_margin>("wishbone margin");
        f32<&D::wheel_wishbone_offset>("wishbone z offset");
        f32<&D::wheel_suspension_height>("suspension height");
        f32<&D::wheel_suspension_offset>("suspension y offset");
        flag("No suspension", 23);
        break;
    case 42:
        // Bit 8 is also "robotic joint" of type 7. A definition changed from one type to the other
        // keeps the bit, and it is then shown under the other label.
        flag("Gimbal", 8);
        infrared_and_pivot();
        break;
    case 43:
        f32<&D::monitor_border>("border");
        f32<&D::monitor_inset>("inset");
        // Stored in constraint_pos_parent, the field that holds the wheel position for types 4 and
        // 41.
        xyz<&D::constraint_pos_parent>("screen offset");
        break;
    case 44:
        // "muzzle" is 7 but listed after "barrel", so explicit values are used. The class and belt
        // lists below are in value order and need none.
        choice<&D::weapon_type>("weapon type", {{0, "emp"},
                                                {1, "explosive"},
                                                {2, "gun"},
                                                {3, "belt"},
                                                {4, "barrel"},
                                                {7, "muzzle"},
                                                {5, "box"},
                                                {6, "rocket launcher"}});
        choice<&D::weapon_class>("weapon class",
                                 {"xsmall", "small", "vulcan", "medium", "large", "xlarge", "xxlarge"});
        choice<&D::weapon_belt_type>("weapon belt type",
                                     {"belt default", "belt loader", "belt receiver", "belt junction"});
        u32<&D::weapon_ammo_capacity>("Ammo Capacity");
        // Added directly, as there is no helper for a bool field; this is the one row of that kind
        // here.
        p.add_bool(text("Weapon Ammo Feed"), &d.weapon_ammo_feed, &set::set_bool<&D::weapon_ammo_feed>, &e);
        u32<&D::weapon_barrel_length_voxels>("Barrel Length (Voxels)");
        xyz_s32<&D::weapon_breech_position>("Breech Position");
        xyz_s32<&D::weapon_breech_normal>("Breech Normal");
        xyz<&D::weapon_cart_position>("Cart Position");
        // The label says normal, the field edited is weapon_cart_velocity.
        xyz<&D::weapon_cart_velocity>("Cart Normal");
        break;
    case 45:
        flag("RX receive", 24);
        flag("RX xmit", 25);
        flag("RX video", 26);
        // Audio is bit 28 and not 27, since 27 already means "Infrared" for other types.
        flag("RX audio", 28);
        f32<&D::rx_range>("RX Range");
        f32<&D::rx_length>("RX Antenna Length");
        break;
    case 47:
        // Reuses the two lengths of the door types, so a rocket's size lives in door_up_dist and
        // door_side_dist.
        u32<&D::door_up_dist>("up length");
        u32<&D::door_side_dist>("side length");
        choice<&D::rocket_type>("rocket type", {"nozzle", "fuel"});
        break;
    case 52:
        choice<&D::engine_module_type>("module type", module_types);
        break;
    case 53:
        // Position is the value, from "boiler" at 0 to "furnace diesel" at 12, so new kinds can
        // only be added at the end.
        choice<&D::steam_component_type>("steam type",
                                         {"boiler", "condenser", "turbine", "piston", "coal firebox", "coal hopper",
                                          "coal funnel", "coal duct", "ore converter", "ore drill", "train piston",
                                          "furnace electric", "furnace diesel"});
        break;
    case 54:
        choice<&D::nuclear_component_type>("nuclear type", {"fuel assembly", "fuel rod", "control rod"});
        break;
    case 59:
        // "rod grabber end" has value 6, which is why it stands last and not beside "rod grabber"
        // at 0.
        choice<&D::oil_component_type>("oil rig type", {"rod grabber", "rod connector", "rod storage", "rod driver",
                                                        "rod swivel", "well head", "rod grabber end"});
        break;
    default:
        // The types without rows of their own, and values outside the type list.
        break;
    }
}

} // namespace

// Appends to whatever rows the panel already has and clears nothing, so the caller decides where
// the type's rows appear. After a change of type the panel must be filled again for the new rows
// to show.
void add_type_rows(c_application_state_component_editor& editor)
{
    type_rows{editor}.add(editor.definition.type);
}

} // namespace component_editor_rows
