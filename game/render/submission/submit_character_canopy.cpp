/*
 * Draws the parachute canopy of a character whose selected inventory slot holds a parachute,
 * provided the canopy rig is loaded and fits the bone arrays. The canopy is skinned with the
 * palette and bone count of the character's own draw, and is scaled by the record's parachute
 * factor.
 */
#include "engine/net/records/c_inventory_item.h"
#include "game/render/submission/renderer_submit_skinned_mesh.h"
#include "game/render/submission/scene_submission.h"
#include "game/render/submission/submit_character_steps.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"

namespace
{

constexpr uint32_t item_parachute = 4;
constexpr uint32_t chest_bone_ref = 3;
// The canopy opens out from just above the chest.
constexpr double pivot_height = 0.25;

mm_mat4_f64 translation(const mm_vec3_f64& v)
{
    // Only the translation is written, so this relies on a default-constructed matrix being the
    // identity.
    mm_mat4_f64 m;
    math_mat4_f64_translation(m) = v;
    return m;
}

} // namespace

void submit_character_canopy(const character_draw& d)
{
    c_scene_object_character& character = d.character;
    c_character_inventory& inventory = d.record.inventory_data;
    if (inventory.get_slot(inventory.selected_slot).item != item_parachute)
        return;
    const c_anim_rig& canopy = character.rigs[c_scene_object_character::rig_parachute];
    if (!canopy.is_loaded || !render_rig_fits_bone_arrays(canopy))
        return;

    // Scaled about the pivot in the character's frame: to the pivot, scale, back.
    mm_vec3_f64 pivot{0.0, pivot_height, 0.0};
    const c_anim_rig::bone_ref* chest = character.bones[chest_bone_ref];
    // Without a usable chest bone the pivot stays 0.25 above the character's origin. The index is
    // checked against the bone count before the model matrices are read.
    if (chest != nullptr && chest->index >= 0 && uint32_t(chest->index) < d.bone_count)
    {
        const mm_vec3& c = math_mat4_translation(d.model[chest->index]);
        pivot = {double(c.x), double(c.y) + pivot_height, double(c.z)};
    }
    const double f = double(d.record.parachute_factor);
    mm_mat4_f64 scale;
    math_mat4_f64_set_scale_uniform(scale, f);
    // The rightmost matrix acts first. With the pivot at y 1.5 and a factor of 0.5, a point at y
    // 2.5 goes to 1.0, then 0.5, then 2.0, while the pivot itself stays put.
    const mm_mat4_f64 about_pivot = math_mat4_f64_mul(
        math_mat4_f64_mul(translation(pivot), scale), translation({-pivot.x, -pivot.y, -pivot.z}));
    renderer_submit_skinned_mesh(canopy, d.s.camera, math_mat4_f64_mul(d.world, about_pivot),
                                 math_mat4_f64_mul(d.previous, about_pivot), d.box, d.light_factor, 0.0f, d.palette,
                                 character.drawn_palette, d.bone_count, d.s.lists, d.silhouette ? 1 : 0, 0, d.color,
                                 -1, 1.0f);
}
