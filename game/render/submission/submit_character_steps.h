#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"

#include <cstdint>

class c_scene_object_character;
class dynamic_object_data;
struct scene_submission;

// What the steps after the pose share when they draw one character: its transforms and box,
// the palette just computed with its bind-space bones, and how the body was drawn.
struct character_draw
{
    scene_submission& s;
    dynamic_object_data& record;
    c_scene_object_character& character;
    mm_mat4_f64 world;
    mm_mat4_f64 previous;
    mm_aabb_f64 box;
    const mm_mat4* palette = nullptr;
    const mm_mat4* model = nullptr;
    uint32_t bone_count = 0;
    float light_factor = 0.0f;
    uint32_t color = 0;
    bool silhouette = false;
    int32_t hidden_bone = -1;
    bool local = false;
};

// The look's turns of the head, chest and stomach into the local pose `local` of `count` bones.
void turn_character_spine(const c_scene_object_character& character, bool preview, mm_mat4* local, uint32_t count);
// The working pose of the body after its clips: hands and fingers at rest, the spine turned
// by the look, the arms blended towards their solved hold by the reach.
void adjust_character_pose(const c_scene_object_character& character, bool preview, uint32_t count);
// The working pose read back from the ragdoll's bodies: bones without a body at rest, the root
// body's frame relative to the character drawn at `world`, the others turned relative to
// their parent's body.
void pose_character_ragdoll(const c_scene_object_character& character, const mm_mat4_f64& world, uint32_t count);

// The clothing drawn again as a glow where it has one; `phase` is the count of characters
// walked before this one.
void submit_character_glow(const character_draw& d, uint32_t phase);
// The parachute's canopy while the parachute is the selected item, grown by its deployment.
void submit_character_canopy(const character_draw& d);
// The local player's first-person hands of the held item, in the look's tint.
void submit_character_hands(const character_draw& d);
// The items carried in slots 1 to 9 and not in the hands, worn at the chest or the hip.
void submit_character_slot_items(const character_draw& d);
// The held item's hand mesh in the right hand.
void submit_character_held_item(const character_draw& d);

class c_inventory_item;
// What the held item adds in its frame `item`: the compass needle, a strobe's flash, the
// welding torches' flames, the geiger counter's dial and screen, a gun's slide and flash.
void submit_character_held_details(const character_draw& d, const c_inventory_item& held, const mm_mat4_f64& item,
                                   const mm_mat4_f64& item_previous);
// A held pistol's, SMG's or rifle's moving slide, muzzle flash and flash light in the ticks
// after a shot.
void submit_character_held_gun(const character_draw& d, const c_inventory_item& held, const mm_mat4_f64& item,
                               const mm_mat4_f64& item_previous);
// One of the shared detail meshes at `frame`, lit fully, in the item's colour; its glowing
// parts at `intensity`.
void submit_character_detail_mesh(const character_draw& d, uint32_t detail, const mm_mat4_f64& frame,
                                  const mm_mat4_f64& previous, uint32_t color, float intensity);
// The head lamp's spot light while the record's lamp is on and its flicker lets it shine.
void submit_character_lamp(const character_draw& d);

// The world frame of a bone of the drawn pose (by the character's bone references); the
// character's frame without the bone.
mm_mat4_f64 character_bone_frame(const character_draw& d, uint32_t bone_ref);
// A frame on the drawn body as the character's previous transform places it (the pose kept).
mm_mat4_f64 character_previous_frame(const character_draw& d, const mm_mat4_f64& frame);
// The drawn pose back into the character for the logic: the bone matrices, the head point,
// the chest, head, shoulder and hand matrices (with the hand's of the frame before) and the
// head, chest and hand world frames.
void store_character_bones(const character_draw& d);
// The same for a pose of `count` bind-space bones `model` drawn at `world`; the hand of the
// frame before is kept when `keep_previous_hand` (a second view of the same tick).
void store_character_pose(c_scene_object_character& character, const mm_mat4_f64& world, const mm_mat4* model,
                          uint32_t count, bool keep_previous_hand);
// The world box of the posed bones, grown to hold the mesh around them.
mm_aabb_f64 character_bone_box(const mm_mat4_f64& world, const mm_mat4* model, uint32_t count);
