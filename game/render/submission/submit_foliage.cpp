/*
 * Submits the trees of the visible cells as instanced foliage and shadow casters, and the fallen
 * trees as single meshes. The tree manager gives the cells, the level of detail and the fire
 * states, and the weather decides between plain and snowy looks. Burning trees also give light:
 * standing ones through the walk's lights, fallen ones through the heatmap list.
 */
#include "engine/render/c_resource_object.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/scene_submission.h"
#include "game/render/submission/scene_world_geometry.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/environment/weather/c_scene_weather.h"
#include "game/world/trees/c_tree_manager.h"

#include <algorithm>

namespace
{

constexpr uint32_t white = 0xffffffffu;
// What a burning tree's fire gives off, per unit of its intensity.
constexpr float fire_light = 100.0f;
const mm_vec3 fire_color{1.0f, 0.45f, 0.12f};

enum : int32_t
{
    foliage_standing = 0,
    foliage_burnt = 1,
    foliage_snowy = 2,
};

// These values pick the group of three meshes in tree_meshes, so their order must match that
// array.
enum : uint32_t
{
    tree_normal = 0,
    tree_burnt = 1,
    tree_snow = 2,
};

// Brings the fire part of a tree's state to 0 to 1 by its top value: 51 gives 0.2.
float fire_intensity(uint16_t state)
{
    return float(tree_state::fire(state)) / 255.0f;
}

// One instance list of a cell as foliage and as a tree shadow caster: its record count and
// which list it is, the list itself as the reference. The records also carry the list's
// buffer object, which the passes read on the main thread while the world moves on.
void add_part(scene_geometry_walk& w, const tree_cell& cell, uint32_t part, int32_t kind, uint8_t list,
              int32_t level)
{
    const tree_instance_list& instances = cell.get_instance_list(part);
    // An empty list adds neither a foliage nor a shadow entry.
    if (instances.count == 0)
        return;
    const auto* buffer = static_cast<const c_resource_object_instance_buffer*>(instances.buffer.object);
    const mm_aabb_f64 box{cell.bounds_min, cell.bounds_max};
    w.lists.add_foliage(list, kind, level, instances.count, part, cell.transform, cell.transform, box, 0.0f,
                        &instances)
        .instances = buffer;
    w.lists.add_tree_shadow_caster(kind, level, instances.count, part, cell.transform, cell.transform, box)
        .instances = buffer;
}

} // namespace

bool scene_tree_is_snowy(const c_scene_weather& weather, const mm_vec3_f64& position, bool december)
{
    if (december)
        return true;
    // The snow grows from 0 at zero degrees to 1 at -5, and more than half is needed: -3 gives 0.6
    // and is snowy, while -2.5 gives exactly 0.5 and isn't.
    const float snow = std::clamp(-weather.get_air_temperature(position) / 5.0f, 0.0f, 1.0f);
    return snow > 0.5f;
}

void submit_foliage(scene_geometry_walk& w, const c_tree_manager& trees, const c_scene_weather& weather,
                    bool december)
{
    for (const tree_cell* cell : trees.get_visible_cells())
    {
        const mm_vec3_f64 at = cell->origin();
        // Level and snow are both taken at the cell's origin, so all the trees of a cell change
        // together.
        const int32_t level = int32_t(trees.select_lod(w.camera, at));
        const bool snowy = scene_tree_is_snowy(weather, at, december);
        // Part 0 is the unburnt trees, which take the snowy look; part 1 is the burnt ones, which
        // keep theirs in any weather. From level 2 on, the unburnt trees go into list 1, where the
        // burnt ones go at every level.
        add_part(w, *cell, 0, snowy ? foliage_snowy : foliage_standing, level >= 2 ? 1 : 0, level);
        add_part(w, *cell, 1, foliage_burnt, 1, level);
        for (const burning_tree& fire : cell->burning)
        {
            // A burning entry refers to its tree by index, so it is checked against both arrays
            // before either is read.
            if (fire.tree_index >= cell->states.size() || fire.tree_index >= cell->trees.size())
                continue;
            const float intensity = fire_intensity(cell->states.get(fire.tree_index));
            const mm_vec3_f64 base = cell->tree_base(fire.tree_index);
            // The fire's strength sets only the range: at intensity 0.2 the light reaches 20, in
            // the same colour as a full fire.
            w.add_light(base, base, scene_scaled(fire_color, w.light_scale), fire_light * intensity);
        }
    }
}

void submit_fallen_trees(scene_geometry_walk& w, const c_tree_manager& trees, const c_scene_weather& weather,
                         bool december)
{
    if (w.resources == nullptr)
        return;
    const uint32_t colors[3] = {white, white, white};
    for (const fallen_tree* tree : trees.get_fallen_trees())
    {
        const mm_vec3_f64 base = tree->base();
        const uint32_t level = trees.select_lod(w.camera, base);
        uint32_t state = tree_normal;
        // Burnt is tested first, so a burnt tree shows no snow even in December.
        if ((tree->state & tree_state::burnt) != 0)
            state = tree_burnt;
        else if (scene_tree_is_snowy(weather, base, december))
            state = tree_snow;
        // Three levels for each state: a snowy tree at level 1 takes mesh 2 * 3 + 1 = 7.
        const c_resource_object_geometry* mesh = scene_first_geometry(w.resources->tree_meshes[state * 3 + level]);
        if (mesh != nullptr)
        {
            // A fallen tree is about as long as ten times its scale.
            const mm_aabb_f64 box = scene_box_around(base, 10.0 * tree->scale);
            w.lists.add_damageable_mesh(mesh, 0, 0, tree->transform, tree->transform, box, 1.0f, colors, 0);
            w.lists.add_shadow_caster(mesh, 0, 0, tree->transform, tree->transform, box, 0, 0);
        }
        // Stands outside the mesh test, so a burning tree gives its heat even when its mesh is
        // missing.
        if (tree_state::fire(tree->state) > 0)
            w.lists.add_heatmap_light(base, fire_light * fire_intensity(tree->state));
    }
}
