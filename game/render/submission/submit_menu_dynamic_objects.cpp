/*
 * Draws the menu scene's live dynamic objects, characters by skinning and the rest through the
 * shared object mesh path. A character is posed from its body rig, its spine is turned, the bones
 * are skinned again, and the chosen parts are all drawn with that single palette. The transform
 * and palette are then kept on the character as the next frame's previous pose, and
 * drawn_last_frame tells whether they can be used.
 */
#include "game/render/submission/character_parts.h"
#include "game/render/submission/renderer_submit_menu_scene.h"
#include "game/render/submission/renderer_submit_skinned_mesh.h"
#include "game/render/submission/scene_submission.h"
#include "game/render/submission/submit_character_steps.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/scene/c_menu_scene.h"

#include <cstring>

namespace
{

constexpr uint32_t live_state = 4;
constexpr uint32_t menu_bone_capacity = 32;
constexpr float character_light_factor = 0.98f;
constexpr uint32_t white = 0xffffffffu;

// The menu's own working bones, apart from the game walk's: the menu draws on the main
// thread while a session may still be walking its world. Identity on first use.
struct menu_bones
{
    mm_mat4 local[menu_bone_capacity];
    mm_mat4 palette[menu_bone_capacity];
    mm_mat4 model[menu_bone_capacity];
};

// The static bones outlive the call, so the returned pointers stay valid, but each character's
// pose overwrites the one before.
render_bone_set menu_bone_set()
{
    static menu_bones bones;
    return {bones.local, bones.palette, bones.model, menu_bone_capacity};
}

// A person standing on the island: posed as in the game with the look's turns, dressed with
// the menu's parts, and its drawn pose handed back. No hands, held items, lamp or marker.
void submit_menu_character(c_render_draw_lists& lists, const mm_vec3_f64& camera, c_scene_object_character& character)
{
    using character_t = c_scene_object_character;
    if (!character.has_rig)
    {
        // Clearing the flag makes the next drawn frame start without motion from a stale pose.
        character.drawn_last_frame = 0;
        return;
    }
    const mm_mat4_f64 world = character.get_world_transform(true, true);
    const mm_mat4_f64 previous = character.drawn_last_frame != 0 ? character.drawn_transform : world;

    const render_bone_set bones = menu_bone_set();
    const c_anim_rig& body = character.rigs[character_t::rig_body];
    const c_character_animator& animator = character.animator;
    // A character not drawn last frame takes a fixed weight of 1 instead of the animator's blend.
    const float weight = character.drawn_last_frame != 0 ? animator.get_blend_weight() : 1.0f;
    const uint16_t frame_a = animator.playing != nullptr ? animator.playing->frame : 0;
    const uint16_t frame_b = animator.target != nullptr ? animator.target->frame : 0;
    uint32_t count = scene_pose_rig(bones, body, weight, animator.get_playing_clip(), animator.get_target_clip(),
                                    frame_a, frame_b, 1.0f);
    if (count > 0)
    {
        // The turn is applied to the local bones, so the palette and model bones are out of date
        // until the rig is skinned again.
        turn_character_spine(character, false, bones.local, count);
        count = scene_skin_posed_rig(bones, body);
    }
    if (count == 0)
    {
        character.drawn_last_frame = 0;
        return;
    }
    // On a first frame the previous palette is filled from the current one, before the parts are
    // queued with it, so no bone seems to jump.
    if (character.drawn_last_frame == 0)
        std::memcpy(character.drawn_palette, bones.palette, sizeof(mm_mat4) * count);

    const mm_aabb_f64 box = character_bone_box(world, bones.model, count);
    uint32_t drawn[character_t::rig_count];
    const uint32_t drawn_count =
        character_menu_drawn_rigs(character.appearance, character.rigs[character_t::rig_hat].is_loaded, drawn);
    for (uint32_t i = 0; i < drawn_count; ++i)
    {
        const c_anim_rig& part = character.rigs[drawn[i]];
        // Parts use the body's palette, and a rig too big for the 32 menu bones is left out.
        if (!part.is_loaded || !render_rig_fits_bone_arrays(part, menu_bone_capacity))
            continue;
        renderer_submit_skinned_mesh(part, camera, world, previous, box, character_light_factor, 0.0f, bones.palette,
                                     character.drawn_palette, count, lists, 0, 0, white, -1, 1.0f);
    }
    store_character_pose(character, world, bones.model, count, false);

    // Saved after the loop, because the parts are given drawn_palette as their previous pose.
    std::memcpy(character.drawn_palette, bones.palette, sizeof(mm_mat4) * count);
    character.drawn_transform = world;
    character.drawn_last_frame = 1;
}

} // namespace

void submit_menu_dynamic_objects(c_menu_scene& world, const mm_vec3_f64& camera, c_render_draw_lists& lists)
{
    for (dynamic_object_data* record : world.dynamic_objects.records)
    {
        if (record->state != live_state || record->instance == nullptr)
            continue;
        dynamic_object_instance& instance = *record->instance;
        // A character record whose character is null falls to the next branch and is drawn if it
        // has an object.
        if (record->type == dynamic_object_type_character && instance.character != nullptr)
            submit_menu_character(lists, camera, *instance.character);
        else if (instance.object != nullptr)
        {
            // The island's objects take no damage and glow in full, untinted.
            c_scene_object_movable& object = *instance.object;
            submit_dynamic_object_mesh(lists, camera, *record, object, {1.0f, false, white});
            object.transform_prev = object.transform;
        }
    }
}
