/*
 * Draws what a character has in its hands: the hand rig of the local character, and the mesh of
 * the held item. Both steps read the same held item and check its type against the item table
 * before using it as an index. The item's frame is the right hand's bone frame times a grip from
 * the item's definition, and that frame is then passed on to place the item's lights and moving
 * parts.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/net/records/c_inventory_item.h"
#include "engine/render/c_resource_mesh.h"
#include "game/data/character_appearance.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/character_parts.h"
#include "game/render/submission/renderer_submit_mesh.h"
#include "game/render/submission/renderer_submit_skinned_mesh.h"
#include "game/render/submission/scene_submission.h"
#include "game/render/submission/submit_character_steps.h"
#include "game/services/items/c_item_data.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"

namespace
{

constexpr uint32_t right_hand_bone_ref = 1;
constexpr uint32_t item_cable = 7;
constexpr uint32_t item_hose = 16;
constexpr uint32_t item_rope = 22;
constexpr uint32_t item_coal = 28;
// Ingots lie further out in the hand than ore.
constexpr double ingot_shift = 0.045;

// The held item; item types come from saves and peers unchecked.
const c_inventory_item& held_item(const character_draw& d)
{
    return d.record.inventory_data.get_held_item(false);
}

} // namespace

void submit_character_hands(const character_draw& d)
{
    const scene_submission& s = d.s;
    if (!d.local || s.resources == nullptr || !s.has(render_frame_flag_local_character) ||
        s.has(render_frame_flag_character_preview))
        return;
    const c_inventory_item& held = held_item(d);
    // The type indexes both the hand rig arrays and the item table, so this check has to come
    // before either lookup.
    if (held.item >= c_item_data::item_count)
        return;
    uint32_t rig_item = held.item;
    // A line's end not yet fastened is carried in empty hands, as is anything held in both.
    const bool line = held.item == item_rope || held.item == item_hose || held.item == item_cable;
    // Entry 0 is the empty-handed rig. A hose (16) uses rig 0 while held_rope is null and rig 16
    // once it is set, unless the item is flagged two-handed.
    if ((line && d.character.held_rope == nullptr) || c_item_data::get(held.item).has_flag(item_flag_two_handed))
        rig_item = 0;
    const character_appearance* look = d.character.appearance;
    // A character without an appearance counts as male here and in the choice of held offset
    // below, so hands and item agree.
    const bool male = look == nullptr || look->is_male;
    const c_anim_rig& hands = male ? s.resources->male_hand_rigs[rig_item] : s.resources->female_hand_rigs[rig_item];
    if (!hands.is_loaded || !render_rig_fits_bone_arrays(hands))
        return;
    uint32_t tint = 0xffffffffu;
    if (look != nullptr)
        tint = character_hand_tint(*look, d.character.rigs[c_scene_object_character::rig_clothing].is_loaded);
    renderer_submit_skinned_mesh(hands, s.camera, d.world, d.previous, d.box, d.light_factor, 0.0f, d.palette,
                                 d.character.drawn_palette, d.bone_count, d.s.lists, d.silhouette ? 1 : 0, 0, tint,
                                 -1, 1.0f);
}

void submit_character_held_item(const character_draw& d)
{
    const scene_submission& s = d.s;
    if (s.resources == nullptr)
        return;
    const c_inventory_item& held = held_item(d);
    // Type 0 is the empty hand and has nothing to draw.
    if (held.item == 0 || held.item >= c_item_data::item_count)
        return;
    const c_item_data& definition = c_item_data::get(held.item);
    const character_appearance* look = d.character.appearance;
    const mm_vec3& offset =
        look != nullptr && !look->is_male ? definition.held_offset_female : definition.held_offset_male;
    mm_mat4_f64 grip;
    math_mat4_f64_set_euler(grip, definition.held_rotation.x, definition.held_rotation.y, definition.held_rotation.z);
    math_mat4_f64_translation(grip) = {double(offset.x), double(offset.y), double(offset.z)};
    // Uses 6 to 10 of this item are the ingots; 5 and 11 keep the plain grip. The shift is
    // multiplied on the right, so it runs along the item's own x axis after the held rotation, not
    // along the hand's.
    if (held.item == item_coal && held.uses >= 6 && held.uses <= 10)
    {
        mm_mat4_f64 shift;
        math_mat4_f64_translation(shift) = {ingot_shift, 0.0, 0.0};
        grip = math_mat4_f64_mul(grip, shift);
    }
    const mm_mat4_f64 hand = character_bone_frame(d, right_hand_bone_ref);
    // The previous frame is derived from the current hand frame, and the same grip is applied to
    // both, so the item moves rigidly with the hand between frames.
    const mm_mat4_f64 hand_previous = character_previous_frame(d, hand);
    const mm_mat4_f64 item = math_mat4_f64_mul(hand, grip);
    const mm_mat4_f64 item_previous = math_mat4_f64_mul(hand_previous, grip);
    const c_render_shared_resources::mesh_handle* handle = s.resources->get_hand_item_mesh(int32_t(held.item), held.uses);
    if (handle != nullptr && handle->get() != nullptr)
        renderer_submit_mesh(*handle->get(), s.camera, item, item_previous, 1.0f, 0.0f, d.s.lists, true,
                             math_color8_to_u32(held.color), false);
    // Runs even when the item has no mesh, so its lights and details do not depend on one. The
    // resources are known to be non-null by now, which the detail step relies on.
    submit_character_held_details(d, held, item, item_previous);
}
