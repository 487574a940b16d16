/*
 * Submits one character to the draw lists: decides whether this view may show it, poses and skins
 * the body rig once, then draws the chosen part rigs with that one palette. The pose lives in the
 * shared bone arrays, first as a local pose that the ragdoll or the look step edits, then as
 * palette and model matrices that the later steps read through character_draw. The transform and
 * palette kept on the character serve as the previous frame, and drawn_last_frame tells whether
 * they may be used.
 */
#include "engine/foundation/geometry/mm_geometry_box.h"
#include "game/data/character_appearance.h"
#include "game/render/submission/character_parts.h"
#include "game/render/submission/renderer_submit_skinned_mesh.h"
#include "game/render/submission/scene_submission.h"
#include "game/render/submission/submit_character_steps.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cstring>

namespace
{

// An index into character.bones, not a bone number of the rig; that number is read from the
// entry's index.
constexpr uint32_t head_bone_ref = 2;
// The local player's head is shrunk out of the first-person view rather than left out, so
// its shadow and the neck stay whole.
constexpr float hidden_head_scale = 0.25f;
constexpr float normal_light_factor = 0.98f;
constexpr uint32_t white = 0xffffffffu;
// Packed red-lowest: (0, 0, 0, 255).
constexpr uint32_t silhouette_color = 0xff000000u;
// Values of char_render_mode; with any other value submit_character stops before the body is
// drawn.
constexpr int32_t mode_normal = 1;
constexpr int32_t mode_silhouette = 2;
constexpr int32_t mode_silhouette_in_lightning = 3;

// The first test grants visibility and the later ones only take it away. The local player passes
// only with render_frame_flag_local_character set and no seat, so the preview needs that flag
// besides its own. Without the flag, a character carried by the local one is hidden too.
bool character_visible(const scene_submission& s, const c_scene_object_character& character, bool local,
                       const c_scene_object_character* local_character)
{
    const bool first_person = s.has(render_frame_flag_local_character);
    bool visible;
    if (first_person && character.seat == nullptr)
        visible = true;
    else
    {
        visible = !local && s.world_view();
        if (!first_person && local_character != nullptr && character.carrier == local_character)
            visible = false;
    }
    const bool preview = s.has(render_frame_flag_character_preview);
    if (preview && !local)
        visible = false;
    // A look never chosen or generated is shown to nobody but its owner in the wardrobe.
    const bool complete = character.appearance != nullptr && character.appearance->is_generated;
    if (!complete && !(preview && local))
        visible = false;
    return visible;
}

} // namespace

// The box, the parts and the attached items all read the finished pose, so posing comes first; the
// stored history is overwritten only after they are submitted.
void submit_character(scene_submission& s, dynamic_object_data& record, c_scene_object_character& character,
                      uint32_t characters_seen)
{
    const bool local = s.world.focus_object == &record;
    const c_scene_object_character* local_character = s.world.get_focus_character();
    const bool preview = s.has(render_frame_flag_character_preview);
    if (!character_visible(s, character, local, local_character) || !character.has_rig)
    {
        // Without history the next draw takes its own transform and palette as the previous ones,
        // so a character coming back into view shows no jump from where it was last drawn.
        character.drawn_last_frame = 0;
        return;
    }

    // -1 means that no bone is shrunk.
    int32_t hidden_bone = -1;
    if (local && !preview && character.bones[head_bone_ref] != nullptr)
        hidden_bone = character.bones[head_bone_ref]->index;

    // The preview shows the character standing plain, without crouch or the surface lift.
    mm_mat4_f64 world = character.get_world_transform(!preview, !preview);
    mm_mat4_f64 previous = character.drawn_transform;
    // The local player's own eyes sit where the view was corrected to, unless attached.
    if (local && !preview && character.first_person && character.seat == nullptr && character.ladder == nullptr)
    {
        mm_vec3_f64& at = math_mat4_f64_translation(world);
        at = {at.x + double(character.view_correction.x), at.y + double(character.view_correction.y),
              at.z + double(character.view_correction.z)};
    }
    // The stored transform is stale after a gap, so the character counts as not having moved.
    if (character.drawn_last_frame == 0)
        previous = world;

    if (character.seat == nullptr)
        s.lists.add_character_marker(record.char_network_peer_id, math_mat4_f64_translation(world),
                                     character.previous_position, 0);

    const c_anim_rig& body = character.rigs[c_scene_object_character::rig_body];
    const c_character_animator& animator = character.animator;
    // After a gap the animator's running blend is passed over and the fixed weight 1 is used.
    const float weight = character.drawn_last_frame != 0 ? animator.get_blend_weight() : 1.0f;
    const uint16_t frame_a = animator.playing != nullptr ? animator.playing->frame : 0;
    const uint16_t frame_b = animator.target != nullptr ? animator.target->frame : 0;
    uint32_t count = scene_pose_rig(body, weight, animator.get_playing_clip(), animator.get_target_clip(), frame_a,
                                    frame_b, 1.0f);
    if (count > 0)
    {
        // Both branches edit the local pose left by scene_pose_rig, so they must run before the
        // skinning turns it into matrices. A ragdoll takes its pose from its bodies and gets none
        // of the look or arm adjustments.
        if (character.ragdoll_bodies.size() != 0)
            pose_character_ragdoll(character, world, count);
        else
            adjust_character_pose(character, preview, count);
        count = scene_skin_posed_rig(body);
    }
    // Catches a failure of either the posing or the skinning, since count is taken anew from the
    // latter.
    if (count == 0)
    {
        character.drawn_last_frame = 0;
        return;
    }
    render_scene_bones& bones = render_scene_bone_arrays();
    if (character.drawn_last_frame == 0)
        std::memcpy(character.drawn_palette, bones.palette, sizeof(mm_mat4) * count);
    // Emitting advances the world's particles: the main view's walk does it, once a tick.
    if (!s.secondary_view())
    {
        character.update_particle_effects(s.world.particles, character.is_burning);
        character.update_held_effects(s.world.particles, s.world.sources);
    }

    // Visibility modes of the record: normal, silhouette, or silhouette only in a bolt's light.
    const int32_t mode = record.char_render_mode;
    bool silhouette = false;
    if (mode == mode_silhouette)
        silhouette = true;
    else if (mode == mode_silhouette_in_lightning)
    {
        // The effects above have already been advanced, so a character left undrawn by its mode
        // still emits its particles.
        if (s.world.lightning.visible == 0)
            return;
        silhouette = true;
    }
    else if (mode != mode_normal)
        return;

    const mm_aabb_f64 box = character_bone_box(world, bones.model, count);
    const float light_factor = silhouette ? 0.0f : normal_light_factor;
    const uint32_t color = silhouette ? silhouette_color : white;
    uint32_t drawn[c_scene_object_character::rig_count];
    // The appearance can still be null here, for the local player in the preview.
    const uint32_t drawn_count = character_drawn_rigs(character.appearance, drawn);
    for (uint32_t i = 0; i < drawn_count; ++i)
    {
        const c_anim_rig& part = character.rigs[drawn[i]];
        // A part that isn't loaded or has too many bones for the shared arrays is left out alone;
        // the other parts are still drawn.
        if (!part.is_loaded || !render_rig_fits_bone_arrays(part))
            continue;
        renderer_submit_skinned_mesh(part, s.camera, world, previous, box, light_factor, 0.0f, bones.palette,
                                     character.drawn_palette, count, s.lists, silhouette ? 1 : 0, 0, color,
                                     hidden_bone, hidden_head_scale);
    }

    // The initialiser goes by position, so its order must match the fields of character_draw. The
    // palette and model pointers lead into the shared bone arrays, which must keep this pose until
    // the copy at the end.
    const character_draw draw{s,           record,       character, world,      previous, box,   bones.palette,
                              bones.model, count,        light_factor, color,   silhouette, hidden_bone, local};
    submit_character_glow(draw, characters_seen);
    submit_character_canopy(draw);
    submit_character_hands(draw);
    submit_character_slot_items(draw);
    submit_character_held_item(draw);
    store_character_bones(draw);
    // The lamp follows the head of the main view's pose.
    if (!s.secondary_view())
        character.advance_render_transforms();
    submit_character_lamp(draw);

    // A secondary view leaves the history alone, so the main view's next draw compares with the
    // main view's last one.
    if (!s.secondary_view())
    {
        std::memcpy(character.drawn_palette, bones.palette, sizeof(mm_mat4) * count);
        character.drawn_transform = world;
    }
    character.drawn_last_frame = 1;
}
