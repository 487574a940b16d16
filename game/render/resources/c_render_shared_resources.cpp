/*
 * Asks the deferred resource manager for the textures, meshes, rigs and generated geometry that
 * the renderer shares, and hands them back again. The path tables at the top drive both load and
 * file_paths, so a row added there reaches the two together. Between load and release,
 * get_item_mesh and get_hand_item_mesh pick a handle by item and value. The creature rigs are
 * filled in the creature type table, outside this object. The build functions only compute
 * vertices and indices on the CPU; load passes their results to the manager.
 */
#include "game/render/resources/c_render_shared_resources.h"

#include "engine/render/c_resource_manager_deferred.h"
#include "game/render/resources/render_shared_item_files.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/creatures/creature_types.h"

#include <cmath>
#include <cstring>

namespace
{

// The position in each path table is the index of the handle in the matching member array. A table
// with too few rows still compiles and leaves null pointers at its end, so change the count and
// the rows together.
const char* const shared_texture_paths[c_render_shared_resources::texture_count] = {
    "graphics/texture_zero.txtr",
    "graphics/texture_one.txtr",
    "graphics/ies/ies_default.txtr",
    "graphics/effects/jet.txtr",
};

// The big rocks take indices 0 to 6, the medium ones 7 to 11.
const char* const seabed_rock_paths[c_render_shared_resources::seabed_rock_count] = {
    "meshes/undersea_assets/rock_seabed_big_01.mesh", "meshes/undersea_assets/rock_seabed_big_02.mesh",
    "meshes/undersea_assets/rock_seabed_big_03.mesh", "meshes/undersea_assets/rock_seabed_big_04.mesh",
    "meshes/undersea_assets/rock_seabed_big_05.mesh", "meshes/undersea_assets/rock_seabed_big_06.mesh",
    "meshes/undersea_assets/rock_seabed_big_07.mesh", "meshes/undersea_assets/rock_seabed_med_01.mesh",
    "meshes/undersea_assets/rock_seabed_med_02.mesh", "meshes/undersea_assets/rock_seabed_med_03.mesh",
    "meshes/undersea_assets/rock_seabed_med_04.mesh", "meshes/undersea_assets/rock_seabed_med_05.mesh",
};

// Three looks (plain, burnt, snow) of three detail levels each: look * 3 + level, so index 5 is
// the burnt tree at level 2.
const char* const tree_paths[c_render_shared_resources::tree_mesh_count] = {
    "meshes/trees/fir_tree.mesh",       "meshes/trees/fir_tree_lod_1.mesh",       "meshes/trees/fir_tree_lod_2.mesh",
    "meshes/trees/fir_tree_burnt.mesh", "meshes/trees/fir_tree_burnt_lod_1.mesh", "meshes/trees/fir_tree_burnt_lod_2.mesh",
    "meshes/trees/fir_tree_snow.mesh",  "meshes/trees/fir_tree_snow_lod_1.mesh",  "meshes/trees/fir_tree_snow_lod_2.mesh",
};

// The aluminium ore file is spelt "aluminum", the ingot "aluminium".
const char* const ore_paths[c_render_shared_resources::ore_count] = {
    "meshes/equipment_coal.mesh",           "meshes/equipment_iron_ore.mesh",
    "meshes/equipment_aluminum_ore.mesh",   "meshes/equipment_gold_ore.mesh",
    "meshes/equipment_gold_rich_dirt.mesh", "meshes/equipment_uranium_ore.mesh",
    "meshes/equipment_iron_ingot.mesh",     "meshes/equipment_steel_ingot.mesh",
    "meshes/equipment_aluminium_ingot.mesh", "meshes/equipment_impure_gold_ingot.mesh",
    "meshes/equipment_gold_ingot.mesh",     "meshes/equipment_uranium_ingot.mesh",
};

// Runs parallel to the first rows of ore_paths: "gold_impure" at index 4 stands beside the
// gold-rich dirt. deposit_level_name tests these indices by number, so reordering the names means
// changing it too.
const char* const deposit_kind_names[c_render_shared_resources::deposit_kinds_loaded] = {
    "coal", "iron", "aluminium", "gold", "gold_impure", "uranium",
};

// Coal and the two golds fill up to "full", the metals to "high".
const char* deposit_level_name(uint32_t kind, uint32_t level)
{
    // Level has to be 0 to 2; it indexes these arrays unchecked.
    static const char* const heaped[3] = {"low", "mid", "full"};
    static const char* const metal[3] = {"low", "mid", "high"};
    const bool is_heaped = kind == 0 || kind == 3 || kind == 4;
    return is_heaped ? heaped[level] : metal[level];
}

// Joins kind and level into a file name: kind 4, level 2 gives
// "meshes/deposits_gold_impure_full.mesh".
mm_string deposit_path(uint32_t kind, uint32_t level)
{
    mm_string path("meshes/deposits_");
    path.append(mm_string(deposit_kind_names[kind]));
    path.append(mm_string("_"));
    path.append(mm_string(deposit_level_name(kind, level)));
    path.append(mm_string(".mesh"));
    return path;
}

constexpr const char* herring_rig_path = "meshes/animal_fish_herring.anim";

using shared = c_render_shared_resources;

// Load step 4, in order; index -1 is the member itself, else an entry of the member array.
struct single_mesh_entry
{
    const char* path;
    // 0 detail, 1 effect, 2 sky sphere, 3 unit cube, 4 smoke particle.
    uint32_t group;
    // Read only for groups 0 and 1, which are arrays. The other groups are single members, and
    // their rows carry 0.
    uint32_t index;
};

// Rows may go in any group order, since each names its own destination. A mesh added here is
// loaded and listed by file_paths, but release names its handles one by one and needs its own
// entry.
constexpr single_mesh_entry single_meshes[] = {
    {"meshes/projectile_speargun.mesh", 1, shared::effect_projectile_speargun},
    {"meshes/equipment_speargun_unloaded.mesh", 0, shared::detail_speargun_unloaded},
    {"meshes/equipment_handitem_speargun_unloaded.mesh", 0, shared::detail_handitem_speargun_unloaded},
    {"meshes/equipment_handitem_compass_needle.mesh", 0, shared::detail_compass_needle},
    {"meshes/geiger_dial.mesh", 0, shared::detail_geiger_dial},
    {"meshes/geiger_screen.mesh", 0, shared::detail_geiger_screen},
    {"meshes/equipment_handitem_pistol_slide.mesh", 0, shared::detail_pistol_slide},
    {"meshes/sky_sphere.mesh", 2, 0},
    {"meshes/unit_cube.mesh", 3, 0},
    {"meshes/smoke_particle.mesh", 4, 0},
    {"meshes/fx_laser.mesh", 1, shared::effect_laser},
    {"meshes/fx_projectile_tracer.mesh", 1, shared::effect_projectile_tracer},
    {"meshes/fx_muzzle_flash.mesh", 1, shared::effect_muzzle_flash},
    {"meshes/projectile_rocket.mesh", 1, shared::effect_projectile_rocket},
    {"meshes/meteor_1.mesh", 1, shared::effect_meteor},
    {"meshes/meteor_additive.mesh", 1, shared::effect_meteor_additive},
    {"meshes/ash__dome.mesh", 1, shared::effect_ash_dome},
};

// Returns a reference so that load can fill the handle in place. A new group needs a case of its
// own, or it would share the smoke particle's handle.
shared::mesh_handle& single_mesh_member(shared& holder, const single_mesh_entry& entry)
{
    switch (entry.group)
    {
    case 0:
        return holder.detail_meshes[entry.index];
    case 1:
        return holder.effect_meshes[entry.index];
    case 2:
        return holder.sky_sphere_mesh;
    case 3:
        return holder.unit_cube_mesh;
    default:
        return holder.smoke_particle_mesh;
    }
}

// Items in the order load asks for them: 74 to 78, then from `first` to `last`.
template <typename F>
void for_each_item_in_load_order(uint32_t first, uint32_t last, F&& f)
{
    for (uint32_t item = 74; item < shared::item_count; ++item)
        f(item);
    // The upper bound is included: 1 and 30 give the items from 74 on, then 1 to 30.
    for (uint32_t item = first; item <= last; ++item)
        f(item);
}

void load_mesh_path(c_resource_manager_deferred& resources, mm_file_system& files, const mm_string& path,
                    shared::mesh_handle& handle)
{
    // An item without such a mesh has an empty path; its handle then stays as it was.
    if (!path.empty())
        resources.load_mesh(files, path, handle);
}

// The rig's geometries go back to the queue that made them; the rig is then empty.
void release_rig(c_anim_rig& rig)
{
    rig.release_geometry();
    rig.parts.resize(0);
    rig.is_loaded = false;
}

// The offset is in bytes and moves on by four per value. Nothing checks the buffer's end, so the
// caller has to size it first.
void write_floats(mm_byte_buffer& bytes, uint32_t offset, std::initializer_list<float> values)
{
    for (float value : values)
    {
        std::memcpy(bytes.data + offset, &value, sizeof(float));
        offset += sizeof(float);
    }
}

void write_word(mm_byte_buffer& bytes, uint32_t offset, uint32_t value)
{
    std::memcpy(bytes.data + offset, &value, sizeof(value));
}

// With all four bytes equal, the order of the channels does not matter.
constexpr uint32_t opaque_white = 0xFFFFFFFFu;

// Asks for an empty geometry, hands the CPU copy over and frees what the queue did not take.
template <uint32_t vertex_size>
void create_generated(c_resource_manager_deferred& resources, c_resource_handle& handle,
                      mm_geometry_data<vertex_size> data)
{
    // The handle has to name an object before the update can fill it. Data comes by value, so a
    // temporary or a moved geometry arrives without the caller keeping a copy.
    resources.create_object_geometry(handle);
    resources.update_object_geometry(handle, data);
}

} // namespace

c_render_shared_resources::c_render_shared_resources() = default;

void c_render_shared_resources::load(c_resource_manager_deferred& resources, mm_file_system& files)
{
    // The season is read once, here; a later change of season does not swap rigs that are already
    // loaded.
    load(resources, files, game_settings_get_season_flags());
}

void c_render_shared_resources::load(c_resource_manager_deferred& resources, mm_file_system& files,
                                     uint8_t season_flags)
{
    for (uint32_t i = 0; i < texture_count; ++i)
        resources.create_object_texture(mm_string(shared_texture_paths[i]), textures[i], 1);

    for (uint32_t i = 0; i < seabed_rock_count; ++i)
        resources.load_mesh(files, mm_string(seabed_rock_paths[i]), seabed_rock_meshes[i]);
    for (uint32_t i = 0; i < tree_mesh_count; ++i)
        resources.load_mesh(files, mm_string(tree_paths[i]), tree_meshes[i]);
    // Item meshes are requested in two parts, with the ores and deposits between them: items 31 to
    // 73 follow further down. Item 0 is in neither part, though the passes for hand meshes and
    // rigs start at 0.
    for_each_item_in_load_order(1, 30, [&](uint32_t item) {
        load_mesh_path(resources, files, render_shared_item_files_get(item).item_mesh, item_meshes[item]);
    });
    for (uint32_t i = 0; i < ore_count; ++i)
        resources.load_mesh(files, mm_string(ore_paths[i]), ore_meshes[i]);
    // Kinds are rows of deposit_level_count handles: with three levels, gold (3) at "mid" (1)
    // lands at 3 * 3 + 1 = 10.
    for (uint32_t kind = 0; kind < deposit_kinds_loaded; ++kind)
        for (uint32_t level = 0; level < deposit_level_count; ++level)
            resources.load_mesh(files, deposit_path(kind, level), deposit_meshes[kind * deposit_level_count + level]);
    for (uint32_t item = 31; item <= 73; ++item)
        load_mesh_path(resources, files, render_shared_item_files_get(item).item_mesh, item_meshes[item]);
    for_each_item_in_load_order(0, 73, [&](uint32_t item) {
        load_mesh_path(resources, files, render_shared_item_files_get(item).hand_item_mesh, hand_item_meshes[item]);
    });

    for_each_item_in_load_order(0, 73, [&](uint32_t item) {
        male_hand_rigs[item].load_file(resources, files, render_shared_item_files_get(item).male_rig);
    });
    for_each_item_in_load_order(0, 73, [&](uint32_t item) {
        female_hand_rigs[item].load_file(resources, files, render_shared_item_files_get(item).female_rig);
    });

    for (const single_mesh_entry& entry : single_meshes)
        resources.load_mesh(files, mm_string(entry.path), single_mesh_member(*this, entry));

    // The rig is written into the shared type table, so it is common to all users of that table.
    // The season flags matter only here, where they choose the rig's file.
    for (int32_t kind = 0; kind < creature_type_count; ++kind)
    {
        creature_type_info& row = *creature_types_get(kind);
        row.rig.load_file(resources, files, creature_type_rig_path(row, season_flags));
    }
    herring_rig.load_file(resources, files, mm_string(herring_rig_path));

    create_generated(resources, jet_quad, build_jet_quad());
    create_generated(resources, unit_quad, build_unit_quad());
    mm_geometry_data<28> cone = build_spot_cone();
    mm_aabb_f64 box;
    // The bounds have to be taken before the cone is moved into the manager below. For this cone
    // they are about (-1, -1, 0) to (1, 1, 1), stored as six doubles, minimum corner first.
    cone.compute_bounds(box);
    const double corners[6] = {box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z};
    std::memcpy(spot_cone_bounds, corners, sizeof(corners));
    create_generated(resources, spot_cone, std::move(cone));
    create_generated(resources, spiral, build_spiral());

    block_shape_meshes_create(block_shape_meshes, resources);
}

// Gives back what load asked for and needs the same manager. Arrays are walked whole, while the
// detail and effect meshes are listed by name.
void c_render_shared_resources::release(c_resource_manager_deferred& resources)
{
    for (c_resource_handle& texture : textures)
        resources.destroy_object(texture);
    for (mesh_handle& rock : seabed_rock_meshes)
        resources.release_mesh(rock);
    for (mesh_handle& tree : tree_meshes)
        resources.release_mesh(tree);
    for (uint32_t item = 0; item < item_count; ++item)
    {
        resources.release_mesh(item_meshes[item]);
        resources.release_mesh(hand_item_meshes[item]);
        release_rig(male_hand_rigs[item]);
        release_rig(female_hand_rigs[item]);
    }
    for (uint32_t detail : {detail_compass_needle, detail_geiger_dial, detail_geiger_screen, detail_pistol_slide})
        resources.release_mesh(detail_meshes[detail]);
    resources.release_mesh(effect_meshes[effect_projectile_speargun]);
    resources.release_mesh(detail_meshes[detail_speargun_unloaded]);
    resources.release_mesh(detail_meshes[detail_handitem_speargun_unloaded]);
    resources.release_mesh(sky_sphere_mesh);
    resources.release_mesh(unit_cube_mesh);
    resources.release_mesh(smoke_particle_mesh);
    for (uint32_t effect : {effect_laser, effect_projectile_tracer, effect_muzzle_flash, effect_projectile_rocket,
                            effect_meteor, effect_meteor_additive, effect_ash_dome})
        resources.release_mesh(effect_meshes[effect]);
    for (c_resource_handle* geometry : {&jet_quad, &spot_cone, &unit_quad, &spiral})
        resources.destroy_object(*geometry);
    // Deposits are walked with the ores, one row per ore, though load fills only the first
    // deposit_kinds_loaded rows; the handle array has to have a row for each ore.
    for (uint32_t ore = 0; ore < ore_count; ++ore)
    {
        resources.release_mesh(ore_meshes[ore]);
        for (uint32_t level = 0; level < deposit_level_count; ++level)
            resources.release_mesh(deposit_meshes[ore * deposit_level_count + level]);
    }
    for (int32_t kind = 0; kind < creature_type_count; ++kind)
        release_rig(creature_types_get(kind)->rig);
    release_rig(herring_rig);
    for (uint32_t kind = 0; kind < surface_shape_count; ++kind)
        for (uint32_t variant = 0; variant < block_shape_mesh_variant_count; ++variant)
            resources.destroy_object(block_shape_meshes[block_shape_mesh_index(variant, kind)]);
}

// The result is never null: an item or ore out of range gives an empty static handle. Value means
// different things by item: for the speargun, 0 or less selects the unloaded mesh; for item_coal
// it is the ore's index, so 3 gives gold ore. Other items ignore it. The pointer leads into this
// object and lasts no longer than it does.
const c_render_shared_resources::mesh_handle* c_render_shared_resources::get_item_mesh(int32_t item,
                                                                                        int32_t value) const
{
    static const mesh_handle none;
    if (item < 0 || item >= int32_t(item_count))
        return &none;
    if (item == item_speargun)
        return value <= 0 ? &detail_meshes[detail_speargun_unloaded] : &item_meshes[item];
    if (item == item_coal)
        return value >= 0 && value < int32_t(ore_count) ? &ore_meshes[value] : &none;
    return &item_meshes[item];
}

// Follows the rules of get_item_mesh with the hand meshes, except that ores have no separate hand
// mesh and share the one in ore_meshes.
const c_render_shared_resources::mesh_handle* c_render_shared_resources::get_hand_item_mesh(int32_t item,
                                                                                             int32_t value) const
{
    static const mesh_handle none;
    if (item < 0 || item >= int32_t(item_count))
        return &none;
    if (item == item_speargun)
        return value <= 0 ? &detail_meshes[detail_handitem_speargun_unloaded] : &hand_item_meshes[item];
    if (item == item_coal)
        return value >= 0 && value < int32_t(ore_count) ? &ore_meshes[value] : &none;
    return &hand_item_meshes[item];
}

// Lists each file once, in order of first mention, from the tables that load uses. Generated
// geometry has no file and does not appear. A mesh that load takes from somewhere other than these
// tables has to be added here by hand.
mm_queue<mm_string> c_render_shared_resources::file_paths()
{
    mm_queue<mm_string> paths;
    auto add = [&paths](const mm_string& path) {
        if (path.empty())
            return;
        // Items may share a file, and the seasons often can give the same rig path, so repeats are
        // dropped by a search of the whole list.
        for (uint32_t i = 0; i < paths.size(); ++i)
            if (paths.get(i) == path)
                return;
        paths.push_back(path);
    };
    for (const char* path : shared_texture_paths)
        add(mm_string(path));
    for (const char* path : seabed_rock_paths)
        add(mm_string(path));
    for (const char* path : tree_paths)
        add(mm_string(path));
    for (const char* path : ore_paths)
        add(mm_string(path));
    for (uint32_t kind = 0; kind < deposit_kinds_loaded; ++kind)
        for (uint32_t level = 0; level < deposit_level_count; ++level)
            add(deposit_path(kind, level));
    for (uint32_t item = 0; item < item_count; ++item)
    {
        const render_shared_item_files item_files = render_shared_item_files_get(item);
        add(item_files.item_mesh);
        add(item_files.hand_item_mesh);
        add(item_files.male_rig);
        add(item_files.female_rig);
    }
    for (const single_mesh_entry& entry : single_meshes)
        add(mm_string(entry.path));
    for (int32_t kind = 0; kind < creature_type_count; ++kind)
    {
        const creature_type_info& row = *creature_types_get(kind);
        // All three season values are asked for, so the list can hold rigs that a single load,
        // with its one season, does not request.
        for (uint8_t season : {uint8_t(0), game_settings::season_halloween, game_settings::season_christmas})
            add(creature_type_rig_path(row, season));
    }
    add(mm_string(herring_rig_path));
    return paths;
}

mm_queue<mm_string> c_render_shared_resources::missing_files(mm_file_system& files)
{
    mm_queue<mm_string> missing;
    const mm_queue<mm_string> paths = file_paths();
    // Paths are looked up under the ROM root, and the result keeps the order of file_paths.
    for (uint32_t i = 0; i < paths.size(); ++i)
        if (files.is_missing(mm_file_path(mm_file_root_rom, paths.get(i))))
            missing.push_back(paths.get(i));
    return missing;
}

mm_geometry_data<24> c_render_shared_resources::build_jet_quad()
{
    mm_geometry_data<24> data(4, 6);
    data.write_quad_indices(1);
    // The quad is 0.75 wide and 2 high with its foot at y = 0, and shows the middle quarter of the
    // texture's width.
    data.set_quad_rect(0, -0.375f, 0.0f, 0.375f, 2.0f);
    data.set_quad_uv(0, 0.375f, 0.0f, 0.625f, 1.0f);
    data.set_color(opaque_white);
    return data;
}

mm_geometry_data<28> c_render_shared_resources::build_unit_quad()
{
    mm_geometry_data<28> data(4, 6);
    data.write_quad_indices(1);
    data.set_quad_rect(0, -1.0f, -1.0f, 1.0f, 1.0f);
    data.set_quad_normal(0, 0.0f, 0.0f, -1.0f);
    data.set_color(opaque_white);
    return data;
}

// A closed cone with its tip at the origin, opening along +z to a circle of radius 1 at z = 1.
// Sixteen rim vertices, the tip and the centre of the base make 18 vertices; 16 side and 16 base
// triangles make 96 indices.
mm_geometry_data<28> c_render_shared_resources::build_spot_cone()
{
    constexpr uint32_t segments = 16;
    constexpr uint32_t apex = 16;
    constexpr uint32_t base_centre = 17;
    mm_geometry_data<28> data(segments + 2, segments * 6);
    for (uint32_t i = 0; i < segments; ++i)
    {
        const float theta = float(i) * 2.0f * 3.14159265f / float(segments);
        // Position fills bytes 0 to 11 and the normal 16 to 27; the four bytes between are the
        // colour, set for the whole mesh afterwards. Step 4 of 16 is a quarter turn and gives (1,
        // 0, 1).
        write_floats(data.vertices, i * 28, {std::sin(theta), std::cos(theta), 1.0f});
        write_floats(data.vertices, i * 28 + 16, {std::sin(theta), std::cos(theta), 0.0f});
    }
    write_floats(data.vertices, apex * 28, {0.0f, 0.0f, 0.0f});
    write_floats(data.vertices, apex * 28 + 16, {0.0f, 0.0f, -1.0f});
    write_floats(data.vertices, base_centre * 28, {0.0f, 0.0f, 1.0f});
    write_floats(data.vertices, base_centre * 28 + 16, {0.0f, 0.0f, 1.0f});
    data.set_color(opaque_white);
    uint16_t* indices = reinterpret_cast<uint16_t*>(data.indices.data);
    for (uint32_t i = 0; i < segments; ++i)
    {
        // Wraps the last segment, 15, back to rim vertex 0 to close the cone.
        const uint16_t next = uint16_t((i + 1) % segments);
        uint16_t* side = indices + i * 3;
        side[0] = apex;
        side[1] = uint16_t(i);
        side[2] = next;
        // The base's triangles follow all the side ones. They take the rim in the opposite
        // direction, so that they face away from the tip.
        uint16_t* cap = indices + segments * 3 + i * 3;
        cap[0] = base_centre;
        cap[1] = next;
        cap[2] = uint16_t(i);
    }
    return data;
}

// A ribbon wound around the y axis as a grid of 129 by 129 vertices: columns follow the winding,
// rows climb from y = 0 to 1. That is 16641 vertices, which 16-bit indices can still address.
mm_geometry_data<36> c_render_shared_resources::build_spiral()
{
    constexpr uint32_t side = 129;
    constexpr uint32_t cells = side - 1;
    mm_geometry_data<36> data(side * side, cells * cells * 6);
    for (uint32_t r = 0; r < side; ++r)
        for (uint32_t c = 0; c < side; ++c)
        {
            const float e = float(c) / float(cells);
            const float t = float(r) / float(cells);
            // 3.5 turns, narrowing to a quarter towards the last column.
            const float g = e * 21.99115f;
            const float k = 1.0f - 0.75f * e;
            const float x = k * std::cos(g), z = k * std::sin(g);
            // Maps the columns to -1 to 1, so the sixth power fades both ends of the ribbon and
            // leaves the middle nearly opaque. The other factor falls to 0 at the top row. At e =
            // 0.75 and t = 0, edge is 0.5 and alpha is 251.
            const float edge = 2.0f * e - 1.0f;
            const int32_t alpha =
                int32_t(std::pow(1.0f - t, 0.1f) * (1.0f - std::pow(edge, 6.0f)) * 255.0f);
            // Light grey in the three low bytes, with alpha in the highest.
            const uint32_t colour = 220u | (220u << 8) | (220u << 16) | (uint32_t(alpha & 0xFF) << 24);
            const float length = std::sqrt(x * x + z * z);
            const float nx = length > 0.0f ? x / length : 1.0f;
            const float nz = length > 0.0f ? z / length : 0.0f;
            const uint32_t offset = (r * side + c) * 36;
            write_floats(data.vertices, offset, {x, t, z});
            write_word(data.vertices, offset + 12, colour);
            // Texture coordinates, then the normal, which points straight out from the y axis and
            // ignores the narrowing. The first coordinate runs against the winding, from 1 down to
            // 0.
            write_floats(data.vertices, offset + 16, {1.0f - e, t, nx, 0.0f, nz});
        }
    uint16_t* indices = reinterpret_cast<uint16_t*>(data.indices.data);
    for (uint32_t r = 0; r < cells; ++r)
        for (uint32_t c = 0; c < cells; ++c)
        {
            // The first corner of the cell; n + side is the vertex one row up. The last cell
            // starts at 16510 and reaches vertex 16640.
            const uint16_t n = uint16_t(side * r + c);
            uint16_t* quad = indices + (r * cells + c) * 6;
            quad[0] = n;
            quad[1] = uint16_t(n + 1);
            quad[2] = uint16_t(n + side);
            quad[3] = uint16_t(n + 1);
            quad[4] = uint16_t(n + side);
            quad[5] = uint16_t(n + side + 1);
        }
    return data;
}
