/*
 * Adds a glow over a character's visible clothing by submitting the parts of the clothing rig
 * again with the pose palette of the character's draw. Silhouettes, hidden clothing and characters
 * without an appearance get none.
 */
#include "game/data/character_appearance.h"
#include "game/render/submission/character_parts.h"
#include "game/render/submission/renderer_submit_skinned_mesh.h"
#include "game/render/submission/scene_submission.h"
#include "game/render/submission/submit_character_steps.h"
#include "game/world/characters/c_scene_object_character.h"

void submit_character_glow(const character_draw& d, uint32_t phase)
{
    const c_scene_object_character& character = d.character;
    if (character.appearance == nullptr || d.silhouette || !character.appearance->is_clothing_visible())
        return;
    const c_anim_rig& clothing = character.rigs[c_scene_object_character::rig_clothing];
    if (!clothing.is_loaded || !render_rig_fits_bone_arrays(clothing))
        return;
    // Found once per call, so all parts of the garment share one strength. Zero or less means this
    // clothing has no glow for this phase, and the loop is skipped.
    const float intensity =
        character_clothing_glow(character.appearance->clothing_mesh, d.s.late_october, d.s.milliseconds, phase);
    if (intensity <= 0.0f)
        return;
    for (uint32_t i = 0; i < clothing.parts.count; ++i)
        renderer_submit_skinned_glow(*clothing.parts.at(i), d.world, d.previous, d.light_factor, d.palette,
                                     character.drawn_palette, d.bone_count, d.s.lists, intensity, d.color);
}
