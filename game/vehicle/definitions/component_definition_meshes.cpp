/*
 * Loads and releases the meshes a component definition needs, chosen by its type. load_kind_meshes
 * drops what is held, remembers the resource manager, then either runs a list of numbered sets
 * whose file names come from the definition, or hands over to a method for one kind. Those methods
 * may also create kind_meshes, which holds meshes that don't fit the numbered sets. Mirrored
 * variants, those with nonzero mirror_flags, skip the set lists and the kind_meshes part.
 */
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/meshes/component_kind_mesh_files.h"
#include "game/vehicle/framework/e_vehicle_component_type.h"

#include <initializer_list>
#include <utility>

namespace
{

// Maps a set number to the name it loads from. Sets 2, 3 and 4 use mesh_0_name, mesh_1_name and
// mesh_2_name, so the digit in the name is two lower than the set. The default branch serves set
// 5, the editor-only mesh. The result refers to the definition's own string.
const mm_string& set_file_name(const component_definition& d, uint32_t set)
{
    switch (set)
    {
    case 0:
        return d.mesh_data_name;
    case 2:
        return d.mesh_0_name;
    case 3:
        return d.mesh_1_name;
    case 4:
        return d.mesh_2_name;
    default:
        return d.mesh_editor_only_name;
    }
}

// Loads set `set` from its name, or only when the name is not empty.
void load_set(component_definition& d, mm_file_system& files, c_resource_manager_deferred& resources, uint32_t set,
              bool only_if_named)
{
    // mirror_flags is not looked at here; that check belongs to load_sets, so a direct call loads
    // for any variant.
    const mm_string& name = set_file_name(d, set);
    if (only_if_named && name.empty())
        return;
    d.mesh_sets[set].load(files, resources, name);
}

// Variant 0 only: the sets of the rule, in the order given.
void load_sets(component_definition& d, mm_file_system& files, c_resource_manager_deferred& resources,
               std::initializer_list<std::pair<uint32_t, bool>> sets)
{
    // A mirrored variant leaves its sets unloaded, even those marked always.
    if (d.mirror_flags != 0)
        return;
    for (const auto& [set, only_if_named] : sets)
        load_set(d, files, resources, set, only_if_named);
}

// These two are values for only_if_named, which is why always is false: it turns the empty-name
// test off, and load is called even with an empty name.
constexpr bool always = false;
constexpr bool if_named = true;

mm_string joined(const mm_string& base, const char* suffix)
{
    // Works on a copy, so the definition's own name keeps its value when several suffixes are
    // tried in turn.
    return mm_string(base).concat_c_string(suffix);
}

} // namespace

void component_definition::release_meshes()
{
    // Sets are released one by one only if the definition holds any.
    if (mesh_sets.held())
        for (uint32_t set = 0; set < definition_mesh_sets::count; ++set)
            mesh_set_release(mesh_sets[set]);
    // The kind meshes go back to the manager remembered at the last load. This has to come before
    // the reset, which destroys the object holding them.
    if (kind_meshes != nullptr && mesh_resources != nullptr)
        kind_meshes->release(*mesh_resources);
    kind_meshes.reset();
}

void component_definition::load_kind_meshes(mm_file_system& files, c_resource_manager_deferred& resources)
{
    // Must run before mesh_resources is replaced, since the old kind meshes are released through
    // the old manager. It also makes a repeated load start from nothing instead of adding to what
    // is held.
    release_meshes();
    mesh_resources = &resources;
    // Each list gives set numbers in load order. A set marked always is loaded whatever its name;
    // one marked if_named is skipped when the definition leaves that name empty.
    switch (type)
    {
    case vehicle_component_type_seat:
        load_seat_meshes(files, resources);
        break;
    case vehicle_component_type_force_emitter:
    case vehicle_component_type_logic_gate:
    case vehicle_component_type_water:
    case vehicle_component_type_torque:
    case vehicle_component_type_jet_engine:
        load_sets(*this, files, resources, {{0, always}, {2, if_named}, {3, if_named}, {5, if_named}});
        break;
    case vehicle_component_type_wheel:
    case vehicle_component_type_rudder:
    case vehicle_component_type_winch:
        load_sets(*this, files, resources, {{0, always}, {2, if_named}, {5, if_named}});
        break;
    case vehicle_component_type_engine:
    case vehicle_component_type_connector:
    case vehicle_component_type_ladder:
    case vehicle_component_type_magall:
    case vehicle_component_type_friction:
        load_sets(*this, files, resources, {{0, always}, {2, if_named}});
        break;
    case vehicle_component_type_transmission:
        load_sets(*this, files, resources, {{0, if_named}, {5, if_named}});
        break;
    case vehicle_component_type_multibody:
        load_multibody_meshes(files, resources);
        break;
    case vehicle_component_type_button:
    case vehicle_component_type_parachute:
    case vehicle_component_type_train:
    case vehicle_component_type_ski:
    case vehicle_component_type_camera:
        load_sets(*this, files, resources, {{0, if_named}, {2, if_named}, {3, if_named}, {5, if_named}});
        break;
    case vehicle_component_type_basic:
        load_sets(*this, files, resources, {{0, if_named}});
        break;
    case vehicle_component_type_gyro:
    case vehicle_component_type_handle:
    case vehicle_component_type_pump:
        load_sets(*this, files, resources, {{0, always}});
        break;
    case vehicle_component_type_indicator:
        load_sets(*this, files, resources, {{0, always}, {2, if_named}, {3, if_named}});
        break;
    case vehicle_component_type_sign:
        load_sets(*this, files, resources, {{5, if_named}});
        break;
    case vehicle_component_type_light:
    case vehicle_component_type_basic_dynamic:
    case vehicle_component_type_door:
    case vehicle_component_type_door_custom:
    case vehicle_component_type_heater:
    case vehicle_component_type_monitor:
    case vehicle_component_type_radio_rx:
    case vehicle_component_type_no_sleep:
    case vehicle_component_type_solid_rocket:
    case vehicle_component_type_rope_hook:
    case vehicle_component_type_flare_launcher:
        load_common_meshes(files, resources);
        break;
    case vehicle_component_type_dynamic_light:
        load_common_meshes(files, resources);
        load_sets(*this, files, resources, {{5, if_named}});
        break;
    case vehicle_component_type_door_dock:
    case vehicle_component_type_electric:
    case vehicle_component_type_door_manual:
    case vehicle_component_type_door_manual_sliding:
    case vehicle_component_type_modular_engine:
    case vehicle_component_type_nuclear:
    case vehicle_component_type_radar:
    case vehicle_component_type_sonar:
    case vehicle_component_type_tool:
    case vehicle_component_type_oil_rig:
        load_common_meshes(files, resources);
        load_set(*this, files, resources, 3, if_named);
        break;
    case vehicle_component_type_steam:
        load_common_meshes(files, resources);
        load_set(*this, files, resources, 3, if_named);
        load_set(*this, files, resources, 4, if_named);
        break;
    case vehicle_component_type_inventory:
        load_inventory_meshes(files, resources);
        break;
    case vehicle_component_type_microprocessor:
        load_microprocessor_meshes(files, resources);
        break;
    case vehicle_component_type_composite:
        load_composite_meshes(files, resources);
        break;
    case vehicle_component_type_wheel_advanced:
        load_wheel_meshes(files, resources);
        break;
    case vehicle_component_type_weapon:
        load_weapon_meshes(files, resources);
        break;
    default:
        // Buoyancy, fire, the two deprecated kinds and unknown types load nothing.
        break;
    }
}

void component_definition::load_common_meshes(mm_file_system& files, c_resource_manager_deferred& resources)
{
    // No set is compulsory here: a definition with all three names empty loads nothing and is
    // still valid.
    load_sets(*this, files, resources, {{0, if_named}, {2, if_named}, {5, if_named}});
}

void component_definition::load_seat_meshes(mm_file_system& files, c_resource_manager_deferred& resources)
{
    load_sets(*this, files, resources, {{0, always}, {2, if_named}, {3, if_named}, {4, if_named}, {5, if_named}});
}

void component_definition::load_multibody_meshes(mm_file_system& files, c_resource_manager_deferred& resources)
{
    // Done before load_sets and outside its mirror check, so a mirrored variant that is not a
    // multibody parent has unlocked cleared as well.
    if ((flags & flag_multibody_parent) == 0)
        unlocked = 0;
    // The editor-only set 5 comes second here, ahead of 2 and 3; the list order is the load order.
    load_sets(*this, files, resources, {{0, always}, {5, if_named}, {2, if_named}, {3, if_named}});
}

void component_definition::load_microprocessor_meshes(mm_file_system& files, c_resource_manager_deferred& resources)
{
    // Leaves kind_meshes null for mirrored variants, so users of it must test the pointer first.
    if (mirror_flags != 0)
        return;
    kind_meshes = std::make_unique<component_kind_meshes>();
    // The five files come from a fixed table, not from names in the definition, so each
    // microprocessor definition loads the same ones.
    for (uint32_t i = 0; i < 5; ++i)
        kind_meshes->microprocessor_mesh_sets[i].load(files, resources, mm_string(microprocessor_mesh_files[i]));
    const mm_mat4 identity{};
    // The faces are generated instead of read from a file: element 0 by build_shape and element 1
    // by build_shape_outlined, from the same arguments.
    kind_meshes->microprocessor_face_geometry[0].build_shape(1, 0, identity, false);
    kind_meshes->microprocessor_face_geometry[1].build_shape_outlined(1, 0, identity, false);
}

void component_definition::load_composite_meshes(mm_file_system& files, c_resource_manager_deferred& resources)
{
    // Needed although load_sets tests the flags too: that test only leaves load_sets, and without
    // this one a mirrored composite would go on to load instrument meshes.
    if (mirror_flags != 0)
        return;
    load_sets(*this, files, resources, {{0, if_named}, {2, if_named}, {3, if_named}});
    // Instrument displays.
    if (composite_type != 2)
        return;
    kind_meshes = std::make_unique<component_kind_meshes>();
    // The table decides only the order of loading. Slot and file share the same index, so an entry
    // 4 loads file 4 into slot 4 whenever its turn comes.
    for (uint8_t index : instrument_mesh_load_order)
        kind_meshes->instrument_mesh_sets[index].load(files, resources, mm_string(instrument_mesh_files[index]));
}

void component_definition::load_weapon_meshes(mm_file_system& files, c_resource_manager_deferred& resources)
{
    // Stops mirrored weapons before kind_meshes is created, which the check inside load_sets could
    // not do.
    if (mirror_flags != 0)
        return;
    load_sets(*this, files, resources, {{0, if_named}, {2, if_named}, {3, if_named}, {5, if_named}});
    // Guns and belt-fed guns.
    if (weapon_type != 2 && weapon_type != 3)
        return;
    // Reached only for weapon types 2 and 3; for the others kind_meshes stays null.
    kind_meshes = std::make_unique<component_kind_meshes>();
    for (uint32_t i = 0; i < 5; ++i)
        kind_meshes->weapon_mesh_sets[i].load(files, resources, mm_string(weapon_mesh_files[i]));
}

void component_definition::load_inventory_meshes(mm_file_system& files, c_resource_manager_deferred& resources)
{
    if (mirror_flags != 0)
        return;
    // The inventory component's own meshes; the meshes of the items it can show follow below.
    load_sets(*this, files, resources, {{0, always}, {2, if_named}, {5, if_named}});
    kind_meshes = std::make_unique<component_kind_meshes>();
    for (const inventory_mesh_file& entry : inventory_mesh_files)
    {
        // One item number is kept out of the array and has its own holder; the rest index
        // inventory_item_meshes directly, so a new table entry needs a slot at its item number.
        // The reference lets load_mesh fill the chosen holder in place.
        mm_shared_data<c_resource_mesh>& holder = entry.item == inventory_mesh_speargun_unloaded
                                                      ? kind_meshes->speargun_unloaded_mesh
                                                      : kind_meshes->inventory_item_meshes[entry.item];
        resources.load_mesh(files, mm_string(entry.file), holder);
    }
}

void component_definition::load_wheel_meshes(mm_file_system& files, c_resource_manager_deferred& resources)
{
    if (mirror_flags != 0)
        return;
    load_sets(*this, files, resources, {{0, always}, {5, if_named}});
    kind_meshes = std::make_unique<component_kind_meshes>();
    // With flag_no_suspension set, the four suspension meshes stay unloaded. Otherwise each file
    // name is mesh_0_name plus a suffix from the table.
    if ((flags & flag_no_suspension) == 0)
        for (uint32_t i = 0; i < 4; ++i)
            resources.load_mesh(files, joined(mesh_0_name, suspension_mesh_suffixes[i]),
                                kind_meshes->suspension_meshes[i]);
    // Types 1 to 4 are tracked: type 3 takes track file 2, as the table starts at zero. They use
    // mesh_0_name without a suffix for one wheel mesh in slot 0, and the return leaves slots 1 and
    // 2 unloaded.
    if (wheel_type >= 1 && wheel_type <= 4)
    {
        resources.load_mesh(files, mm_string(track_mesh_files[wheel_type - 1]), kind_meshes->track_mesh);
        resources.load_mesh(files, mesh_0_name, kind_meshes->wheel_meshes[0]);
        return;
    }
    // Any other wheel type, 0 included, gets three wheel meshes, each named from mesh_0_name and a
    // suffix, and no track mesh.
    for (uint32_t i = 0; i < 3; ++i)
        resources.load_mesh(files, joined(mesh_0_name, wheel_mesh_suffixes[i]), kind_meshes->wheel_meshes[i]);
}
