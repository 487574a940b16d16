#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/net/records/c_inventory_item.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/scene_submission.h"
#include "game/render/submission/submit_character_steps.h"
#include "game/services/items/c_item_data.h"
#include "game/world/characters/c_scene_object_character.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double pi = 3.14159265358979323846;

struct gun_flash
{
    uint32_t item;
    // In the item's frame; the barrel points along -x.
    mm_vec3_f64 muzzle;
    double scale;
    // Ticks from a shot until the slide is home again.
    uint32_t length;
};

// Each gun's flash length is the fire countdown its shot sets, so the countdown tells the
// ticks since that shot.
const gun_flash guns[] = {
    {c_item_data::item_equipment_pistol, {-0.24, 0.02, -0.055}, 0.4, 6},
    {c_item_data::item_equipment_smg, {-0.35, 0.0, 0.0}, 0.3, 3},
    {c_item_data::item_equipment_rifle, {-0.47, 0.0, 0.0}, 0.6, 7},
};

constexpr double slide_travel = 0.04;
// The flash shows on the first tick or two after a shot.
constexpr double flash_ticks = 1.6;
const mm_color8 flash_color{255, 200, 100, 255};
const mm_vec3 flash_light{24.0f, 22.0f, 16.0f};
constexpr double flash_box = 0.5;

mm_mat4_f64 moved(const mm_mat4_f64& frame, const mm_vec3_f64& v)
{
    mm_mat4_f64 t;
    math_mat4_f64_translation(t) = v;
    return math_mat4_f64_mul(frame, t);
}

// The flash mesh stands along its y axis: turned a quarter about z to point out of the
// barrel, rolled about it, grown by the gun's flash scale.
mm_mat4_f64 flash_frame(const mm_mat4_f64& item, const gun_flash& gun, double roll)
{
    mm_mat4_f64 out, turn, spin, grow;
    math_mat4_f64_set_rotation_z(out, pi * 0.5);
    math_mat4_f64_set_rotation_y(spin, roll);
    math_mat4_f64_set_scale_uniform(grow, gun.scale);
    turn = math_mat4_f64_mul(math_mat4_f64_mul(out, spin), grow);
    return math_mat4_f64_mul(moved(item, gun.muzzle), turn);
}

} // namespace

void submit_character_held_gun(const character_draw& d, const c_inventory_item& held, const mm_mat4_f64& item,
                               const mm_mat4_f64& item_previous)
{
    const gun_flash* gun = nullptr;
    for (const gun_flash& g : guns)
        if (g.item == held.item)
            gun = &g;
    if (gun == nullptr)
        return;
    scene_submission& s = d.s;
    const double length = double(gun->length);
    const double f = std::clamp(length - double(d.character.fire_countdown), 0.0, length);

    if (held.item == c_item_data::item_equipment_pistol)
    {
        // An empty pistol's slide stays locked back.
        const double g = held.uses < 1 ? std::min(f, length * 0.25) : f;
        const mm_vec3_f64 back{slide_travel * std::sin(pi * std::sqrt(g / length)), 0.0, 0.0};
        submit_character_detail_mesh(d, c_render_shared_resources::detail_pistol_slide, moved(item, back),
                                     moved(item_previous, back), math_color8_to_u32(held.color), 1.0f);
    }
    if (f >= flash_ticks)
        return;

    const double roll = double(s.random.next_float(-float(pi), float(pi)));
    const mm_vec3_f64 muzzle = math_mat4_f64_transform_point(item, gun->muzzle);
    const c_resource_object_geometry* mesh =
        scene_first_geometry(s.resources->effect_meshes[c_render_shared_resources::effect_muzzle_flash]);
    if (mesh != nullptr)
        s.lists.add_additive_mesh(s.camera, mesh, 0, 0, flash_frame(item, *gun, roll),
                                  flash_frame(item_previous, *gun, roll), scene_box_around(muzzle, flash_box), 1.0f,
                                  math_color8_to_u32(flash_color), 1.0f, 0, 0);
    const float scale = float(gun->scale);
    s.add_light_faded_near_camera(muzzle, scene_scaled(flash_light, 0.5f * scale), 2.0f * scale);
}
