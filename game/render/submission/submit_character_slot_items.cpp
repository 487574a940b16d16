#include "engine/foundation/image/mm_color8.h"
#include "engine/net/records/c_inventory_item.h"
#include "engine/render/c_resource_mesh.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/renderer_submit_mesh.h"
#include "game/render/submission/scene_submission.h"
#include "game/render/submission/submit_character_steps.h"
#include "game/services/items/c_item_data.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"

namespace
{

constexpr uint32_t chest_bone_ref = 3;
constexpr uint32_t hip_bone_ref = 14;
constexpr uint32_t first_slot = 1;
constexpr uint32_t last_slot = 9;

// Where each carried slot hangs on the body, by slot 1 to 9: an offset in the bone's frame
// (metres) and a turn about the bone's y (chest) or z (hip) axis (radians). Slot 1 sits on
// the chest; the small slots ring the hips, left and right in pairs.
struct slot_place
{
    mm_vec3_f64 offset;
    double angle;
};
constexpr slot_place slot_places[last_slot] = {
    {{0.0, -0.1, 0.15}, 0.5},  {{0.15, 0.0, -0.06}, -1.0}, {{-0.15, 0.0, -0.06}, 1.0},
    {{0.15, 0.0, 0.04}, -2.2}, {{-0.15, 0.0, 0.04}, 2.2},  {{0.06, 0.0, -0.13}, -0.3},
    {{-0.06, 0.0, -0.13}, 0.3}, {{0.06, 0.0, 0.11}, -2.8}, {{-0.06, 0.0, 0.11}, 2.8},
};

// The worn item's frame in the body's: at the slot's offset from the bone, turned by its angle.
bool worn_frame(const character_draw& d, uint32_t slot, e_item_attachment at, mm_mat4_f64& out)
{
    const slot_place& place = slot_places[slot - first_slot];
    mm_mat4_f64 turn;
    uint32_t bone_ref;
    if (at == item_attachment_chest)
    {
        math_mat4_f64_set_rotation_y(turn, place.angle);
        bone_ref = chest_bone_ref;
    }
    else if (at == item_attachment_hip)
    {
        math_mat4_f64_set_rotation_z(turn, place.angle);
        bone_ref = hip_bone_ref;
    }
    else
        return false;
    math_mat4_f64_translation(turn) = place.offset;
    out = math_mat4_f64_mul(character_bone_frame(d, bone_ref), turn);
    return true;
}

} // namespace

void submit_character_slot_items(const character_draw& d)
{
    scene_submission& s = d.s;
    if (s.resources == nullptr)
        return;
    c_character_inventory& inventory = d.record.inventory_data;
    const uint32_t held_slot = inventory.get_held_slot_index(false);
    // Hands busy with a two-handed item leave everything carried on the body, that one too.
    const bool hands_full = c_item_data::get(inventory.get_slot(held_slot).item).has_flag(item_flag_two_handed);
    for (uint32_t slot = first_slot; slot <= last_slot; ++slot)
    {
        if (slot == held_slot && !hands_full)
            continue;
        const c_inventory_item& item = inventory.slots[slot];
        // Loose resources are not hung on the body; kinds from saves and peers past the table
        // draw nothing.
        if (item.item == c_item_data::item_equipment_coal || item.item >= c_item_data::item_count)
            continue;
        mm_mat4_f64 frame;
        if (!worn_frame(d, slot, c_item_data::get(item.item).attachment(), frame))
            continue;
        const mm_mat4_f64 previous = character_previous_frame(d, frame);
        const c_render_shared_resources::mesh_handle* mesh = s.resources->get_item_mesh(int32_t(item.item), item.uses);
        if (mesh != nullptr && mesh->get() != nullptr)
            renderer_submit_mesh(*mesh->get(), s.camera, frame, previous, 1.0f, 0.0f, s.lists, true,
                                 math_color8_to_u32(item.color), false);
        if (item.is_active && scene_item_is_strobe(item, s.night_vision()))
            scene_add_strobe_light(s, frame, d.record.tick_counter);
    }
}
