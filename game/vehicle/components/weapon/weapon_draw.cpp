/*
 * Draws the parts of a weapon block that depend on its state: breeches, spinning barrels, rounds,
 * heat glow and muzzle flash. The role picks the branch in draw, and the calibre picks the variant
 * within it. Each piece carries two matrices, its present place and its previous one, so a moving
 * part has to work out its pose for both. Poses come from counters that run down to zero, which is
 * why the earlier pose uses a counter one higher. Round positions come from the path that the feed
 * code records in shell_path.
 */
#include "engine/foundation/math/mm_transform_slerp.h"
#include "game/vehicle/components/weapon/ammo_item.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/meshes/mesh_set_draw.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/component_draw_paint.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

constexpr uint32_t heat_glow_color = 0xff2d81ff;
constexpr uint32_t muzzle_flash_color = 0xff00c8ff;
constexpr uint32_t fixed_mesh_muzzle_flash = 4;
// Battle cannon: how far the breech block slides back when open.
constexpr double battle_breech_travel = 0.75;

using weapon_piece = c_scene_vehicle_component_weapon::draw_piece;

// Shifts a piece by an offset given in the block's own space. The offset is multiplied by the
// mirror signs first, so a part at x = 0.2 on a block mirrored in x lands at -0.2.
mm_mat4_f64 translated(const mm_mat4_f64& world, const mm_vec3& offset, const mm_vec3& signs)
{
    mm_mat4_f64 local = math_mat4_f64_make_identity();
    math_mat4_f64_translation(local) = {double(offset.x * signs.x), double(offset.y * signs.y),
                                        double(offset.z * signs.z)};
    return math_mat4_f64_mul(world, local);
}

// The turn is the right-hand factor, so it happens about the block's own y axis before the block
// is placed in the world.
mm_mat4_f64 turned_y(const mm_mat4_f64& world, double angle)
{
    mm_mat4_f64 local = math_mat4_f64_make_identity();
    math_mat4_f64_set_rotation_y(local, angle);
    return math_mat4_f64_mul(world, local);
}

// The matrix that turns about local z and then stands at the offset.
mm_mat4_f64 swung(const mm_mat4_f64& world, double angle, const mm_vec3& offset, const mm_vec3& signs)
{
    mm_mat4_f64 local = math_mat4_f64_make_identity();
    math_mat4_f64_set_rotation_z(local, angle);
    math_mat4_f64_translation(local) = {double(offset.x * signs.x), double(offset.y * signs.y),
                                        double(offset.z * signs.z)};
    return math_mat4_f64_mul(world, local);
}

mm_vec3 add3(const mm_vec3& a, const mm_vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// Widens the local matrix to double before multiplying, so the world position keeps its precision.
mm_mat4_f64 placed_by(const mm_mat4_f64& world, const mm_mat4& local)
{
    return math_mat4_f64_mul(world, math_mat4_f64_from_mat4(local));
}

void draw_set(const c_mesh_set& set, c_mesh_render_list& list, const weapon_piece& at, uint32_t c1, uint32_t c2,
              uint32_t c3, uint8_t flag_b, float intensity, uint8_t damaged)
{
    // The damaged flag goes to the opaque ranges alone; glass and additive ranges are given 0.
    render_list_add_mesh_instances(set, list, at.world, at.previous, 0, set.opaque_ranges, c1, c2, c3, flag_b,
                                   intensity, damaged);
    render_list_add_mesh_instances(set, list, at.world, at.previous, 0, set.glass_ranges, c1, c2, c3, flag_b,
                                   intensity, 0);
    render_list_add_mesh_instances(set, list, at.world, at.previous, 0, set.additive_ranges, c1, c2, c3, flag_b,
                                   intensity, 0);
}

} // namespace

void c_scene_vehicle_component_weapon::draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world)
{
    const int32_t role = get_role();
    if (role == weapon_type_gun || role == weapon_type_ammo_feed)
        draw_component_editor_only_mesh(*this, list, world);
}

float c_scene_vehicle_component_weapon::get_breech_progress(uint32_t counter) const
{
    const weapon_class_row* row = get_class_row();
    // Guards the division below; without a row or a movement time the breech counts as fully open.
    if (row == nullptr || row->breech_ticks == 0)
        return 1.0f;
    // The cap at 1 matters to callers that pass the counter plus one: at the start of a movement
    // 76 of 75 would otherwise give a negative progress.
    const float p = 1.0f - std::min(1.0f, float(counter) / float(row->breech_ticks));
    return breech_open_target != 0 ? p : 1.0f - p;
}

// Gives the place of the round in the block's own space while it slides in from its source. The
// path has two legs that meet at the coupling: from the source's resting place to the partner's
// face, then from this block's face to its own resting place.
mm_mat4 c_scene_vehicle_component_weapon::get_shell_rest() const
{
    if (ammo_shift_counter == 0)
        return feed_transform();
    // Shared default frames stand in until update_shell_path has recorded a path, so the blends
    // below never read through a null pointer.
    static const shell_path_frames unmoved;
    const shell_path_frames& path = shell_path != nullptr ? *shell_path : unmoved;
    const uint32_t s = get_shift_time(ammo_type);
    // Runs from 2 down to 0 as the counter falls. With a shift of 90 ticks, 90 gives 2 (start of
    // the first leg), 45 gives 1 (the coupling), and 0 is the resting place returned above. A
    // shift time of 0 skips the division and gives the resting place too.
    const float h = s != 0 ? 2.0f * float(ammo_shift_counter) / float(s) : 0.0f;
    mm_mat4 out;
    // The blends are written from their end backwards, because h shrinks with time: the first
    // argument is where the leg finishes.
    if (h >= 1.0f)
        math_transform_slerp(path.shell_path_mid, path.shell_path_start, std::min(h - 1.0f, 1.0f), out);
    else
        math_transform_slerp(feed_transform(), path.shell_path_end, h, out);
    return out;
}

void c_scene_vehicle_component_weapon::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                            const mm_mat4_f64& previous_world, bool,
                                            const vehicle_component_draw_args& args)
{
    // The helpers called below use definition without testing it, so they rely on this return.
    if (definition == nullptr)
        return;
    const component_definition& own = *definition;
    const component_definition& primary = own.get_primary();
    const component_draw_paint paint(*this, args);
    const uint32_t c1 = paint.words[0], c2 = paint.words[1], c3 = paint.words[2];
    const uint8_t damaged = damage != 0 ? 1 : 0;
    const mm_vec3 signs = get_mirror_scale();
    const weapon_class_row* row = get_class_row();
    const int32_t weapon_class = get_class();
    const weapon_piece plain{world, previous_world};

    switch (get_role())
    {
    case weapon_type_gun:
    {
        if (weapon_class == weapon_class_battle_cannon)
            draw_battle_breech(list, plain, c1, c2, c3, damaged);
        else if (weapon_class == weapon_class_artillery || weapon_class == weapon_class_bertha)
            draw_heavy_breech(list, plain, c1, c2, c3, damaged);
        weapon_piece spun = plain;
        if (weapon_class == weapon_class_rotary_autocannon)
        {
            // The previous angle is the present one less the last step of spin, so the two
            // matrices differ by that turn as well as by the vehicle's motion.
            spun = {turned_y(world, barrel_angle), turned_y(previous_world, barrel_angle - barrel_spin.get())};
            own.draw_mesh_0(list, spun.world, spun.previous, c1, c2, c3, 0, damaged);
        }
        // Uses the spun piece, so on a rotary autocannon the glow turns with the barrels.
        if (weapon_class <= weapon_class_battle_cannon && heat > 0.0f)
            draw_heat_glow(list, spun, heat, args.editor_pass);
        const component_kind_meshes* fixed = primary.kind_meshes.get();
        if (flash_ticks > 0 && fixed != nullptr && row != nullptr)
        {
            // Puts the flash just short of the barrel's end, along the block's y axis; the machine
            // gun's sits slightly lower in z.
            const mm_vec3 offset{0.0f, barrel_length - 0.05f,
                                 weapon_class == weapon_class_machine_gun ? -0.03f : 0.0f};
            mm_mat4_f64 local = math_mat4_f64_make_identity();
            math_mat4_f64_set_rotation_y(local, flash_roll);
            // A battle cannon with a blast scale of 2 gets a flash scaled by 6, a machine gun one
            // scaled by 0.3.
            const double scale = 3.0 * double(row->blast_scale);
            mm_mat4_f64 sized = math_mat4_f64_make_identity();
            math_mat4_f64_set_scale(sized, scale * signs.x, scale * signs.y, scale * signs.z);
            local = math_mat4_f64_mul(local, sized);
            // The same roll and scale go into both matrices, so the random look of the flash does
            // not read as movement.
            const weapon_piece flash{math_mat4_f64_mul(translated(world, offset, signs), local),
                                     math_mat4_f64_mul(translated(previous_world, offset, signs), local)};
            const c_mesh_set& set = fixed->weapon_mesh_sets[fixed_mesh_muzzle_flash];
            draw_set(set, list, flash, muzzle_flash_color, muzzle_flash_color, muzzle_flash_color, 3, 1.0f, 0);
            // Counted down by drawing, and only when the flash was drawn; a gun without meshes or
            // a row keeps its count.
            --flash_ticks;
        }
        break;
    }
    case weapon_type_ammo_feed:
    {
        if (weapon_class >= weapon_class_battle_cannon)
        {
            // From the battle cannon up the round is a mesh of its own. It shows when one is
            // loaded, and otherwise when the editor pass or show_contents asks for the round set
            // in the block's properties.
            const bool shown = ammo_loaded != 0 ||
                               (args.editor_pass && property_ammo_damage < projectile_damage_unloaded) ||
                               (args.show_contents && property_ammo_damage != projectile_damage_unloaded);
            if (!shown)
                break;
            // A loaded round decides the colour; the property is used only when there is none.
            const int32_t damage_type = ammo_loaded != 0 ? ammo_damage : property_ammo_damage;
            const uint32_t colour = ammo_damage_color(damage_type);
            const mm_mat4 rest = get_shell_rest();
            own.draw_mesh_1(list, placed_by(world, rest), placed_by(previous_world, rest), colour, colour, colour, 0,
                            0);
        }
        else if (ammo_loaded != 0)
            own.draw_mesh_0(list, world, previous_world, c1, c2, c3, 0, damaged);
        break;
    }
    case weapon_type_barrel:
    case weapon_type_muzzle:
    {
        weapon_piece spun = plain;
        if (weapon_class == weapon_class_rotary_autocannon)
        {
            // A barrel with no gun linked is still drawn, just without a turn.
            if (linked_gun != nullptr)
            {
                // A flipped barrel turns the other way about its own axis to match the gun. With
                // the gun at 0.5 after a step of 0.1, it stands at -0.5 and stood at -0.4.
                const double sign = linked_flip != 0 ? -1.0 : 1.0;
                const double angle = linked_gun->barrel_angle;
                const double previous = angle - linked_gun->barrel_spin.get();
                spun = {turned_y(world, sign * angle), turned_y(previous_world, sign * previous)};
            }
            own.draw_mesh_0(list, spun.world, spun.previous, c1, c2, c3, 0, damaged);
        }
        // The heat read here is the gun's, so the whole linked barrel glows with it.
        if (weapon_class <= weapon_class_battle_cannon && linked_gun != nullptr && linked_gun->heat > 0.0f)
            draw_heat_glow(list, spun, linked_gun->heat, args.editor_pass);
        break;
    }
    case weapon_type_ammo_box:
        if (weapon_class == weapon_class_machine_gun)
        {
            // Mesh 0 is the box with rounds and mesh 1 the empty one; show_contents can make an
            // empty box look filled from its property.
            const bool full =
                get_stored_total() != 0 || (args.show_contents && property_ammo_damage != projectile_damage_unloaded);
            if (full)
                own.draw_mesh_0(list, world, previous_world, c1, c2, c3, 0, damaged);
            else
                own.draw_mesh_1(list, world, previous_world, c1, c2, c3, 0, damaged);
        }
        break;
    case weapon_type_launcher:
        draw_launcher_rounds(list, plain, c1, c2, c3, damaged, args.editor_pass);
        break;
    default:
        break;
    }
}

void c_scene_vehicle_component_weapon::draw_heat_glow(c_mesh_render_list& list, const draw_piece& at,
                                                      float level, bool editor_pass) const
{
    const component_definition& primary = definition->get_primary();
    // The glow grows with the square of the heat: 0.5 gives 0.0625 and 1 gives 0.25. The editor
    // pass gets an intensity of 0.
    const float intensity = editor_pass ? 0.0f : level * level * 0.25f;
    definition->draw_mesh_1_list(list, at.world, at.previous, primary.mesh_sets[3].additive_ranges, heat_glow_color,
                                 heat_glow_color, heat_glow_color, intensity, 0);
}

const c_mesh_set* c_scene_vehicle_component_weapon::get_fixed_mesh(uint32_t index) const
{
    const component_kind_meshes* fixed = definition != nullptr ? definition->get_primary().kind_meshes.get() : nullptr;
    // The index weapon_mesh_none equals the number of meshes, so it fails the range test and gives
    // null, and draw_round then draws nothing.
    return fixed != nullptr && index < 5 ? &fixed->weapon_mesh_sets[index] : nullptr;
}

void c_scene_vehicle_component_weapon::draw_round(c_mesh_render_list& list, uint32_t mesh, const draw_piece& at) const
{
    if (const c_mesh_set* set = get_fixed_mesh(mesh))
    {
        const uint32_t colour = ammo_damage_color(ammo_damage);
        draw_set(*set, list, at, colour, colour, colour, 5, 1.0f, 0);
    }
}

// Slides the breech block back along y and draws the round that goes with it. The round follows
// the block while it moves, rests on the feed path while the breech stands open, and is not drawn
// once the breech is shut and still.
void c_scene_vehicle_component_weapon::draw_battle_breech(c_mesh_render_list& list, const draw_piece& at, uint32_t c1,
                                                          uint32_t c2, uint32_t c3, uint8_t damaged) const
{
    const weapon_class_row* row = get_class_row();
    const mm_vec3 signs = get_mirror_scale();
    // A breech that has reached its target, or has no ticks left, is drawn at one end of its
    // travel instead of in between.
    const bool moving = breech_open != breech_open_target && reload_counter > 0;
    const bool open = breech_open != 0;
    const float p = moving ? get_breech_progress(reload_counter) : (open ? 1.0f : 0.0f);
    // The counter falls by one per step, so one more is the pose just before. With 30 of 75 ticks
    // left while opening, the block is 0.45 back and was 0.44 back.
    const float p_before = moving ? get_breech_progress(reload_counter + 1) : p;
    const mm_vec3 slide{0.0f, -float(battle_breech_travel) * p, 0.0f};
    const mm_vec3 slide_before{0.0f, -float(battle_breech_travel) * p_before, 0.0f};
    const draw_piece block{translated(at.world, slide, signs), translated(at.previous, slide_before, signs)};
    definition->draw_mesh_0(list, block.world, block.previous, c1, c2, c3, 0, damaged);
    // Tested after the block is drawn, so an empty gun still shows its breech.
    if (ammo_loaded == 0 || row == nullptr)
        return;
    if (moving)
    {
        // With is_detonated set the moving breech carries the case mesh in place of the shell,
        // provided the row names one.
        const bool spent_case = is_detonated != 0 && row->case_mesh < 5;
        const mm_vec3 lift{0.0f, spent_case ? 0.08f : 0.25f, 0.0f};
        draw_round(list, spent_case ? row->case_mesh : row->shell_mesh,
                   {translated(at.world, add3(slide, lift), signs),
                    translated(at.previous, add3(slide_before, lift), signs)});
    }
    else if (open)
    {
        const mm_mat4 rest = get_shell_rest();
        draw_round(list, row->shell_mesh, {placed_by(at.world, rest), placed_by(at.previous, rest)});
    }
}

// Works the breech in two stages that share one progress value: the block swings a quarter turn,
// then the shell moves along y. When the breech closes, the progress runs backwards, so the shell
// goes in before the block swings shut.
void c_scene_vehicle_component_weapon::draw_heavy_breech(c_mesh_render_list& list, const draw_piece& at, uint32_t c1,
                                                         uint32_t c2, uint32_t c3, uint8_t damaged) const
{
    const weapon_class_row* row = get_class_row();
    const mm_vec3 signs = get_mirror_scale();
    const bool artillery = get_class() == weapon_class_artillery;
    // The first vector is the pivot of the swinging block, the second the shell's place with the
    // breech shut, and the third the shell's travel. Callers pass artillery or bertha, so the
    // second set of numbers is bertha's.
    const mm_vec3 v1 = artillery ? mm_vec3{0.215f, -0.41f, 0.0f} : mm_vec3{0.445f, -0.7f, 0.0f};
    const mm_vec3 v2 = artillery ? mm_vec3{0.0f, 0.25f, 0.0f} : mm_vec3{0.0f, 0.5f, 0.0f};
    const mm_vec3 v3 = artillery ? mm_vec3{0.0f, -1.25f, 0.0f} : mm_vec3{0.0f, -2.0f, 0.0f};
    const bool moving = breech_open != breech_open_target && reload_counter > 0;
    const bool open = breech_open != 0;
    const float p = moving ? get_breech_progress(reload_counter) : (open ? 1.0f : 0.0f);
    const float p_before = moving ? get_breech_progress(reload_counter + 1) : p;
    constexpr double quarter = std::numbers::pi / 2.0;
    // The first half of the progress drives the swing and the second half the shell. At 0.25 the
    // block has turned 45 degrees and the shell has not moved; at 0.75 the turn is complete and
    // the shell is halfway.
    const float a = std::clamp(2.0f * p, 0.0f, 1.0f), a_before = std::clamp(2.0f * p_before, 0.0f, 1.0f);
    const float b = std::clamp(2.0f * p - 1.0f, 0.0f, 1.0f), b_before = std::clamp(2.0f * p_before - 1.0f, 0.0f, 1.0f);
    definition->draw_mesh_0(list, swung(at.world, a * quarter, v1, signs), swung(at.previous, a_before * quarter, v1, signs),
                            c1, c2, c3, 0, damaged);
    if (ammo_loaded == 0 || row == nullptr)
        return;
    // Once open and still, the round is placed by the feed path, so a shell sliding in from a feed
    // is seen on its way.
    if (open && !moving)
    {
        const mm_mat4 rest = get_shell_rest();
        draw_round(list, row->shell_mesh, {placed_by(at.world, rest), placed_by(at.previous, rest)});
        return;
    }
    // Covers a moving breech and a shut one. Artillery's shell stands at y = 0.25 when shut and at
    // 0.25 - 1.25 = -1 when fully open.
    const mm_vec3 shell{v2.x + b * v3.x, v2.y + b * v3.y, v2.z + b * v3.z};
    const mm_vec3 shell_before{v2.x + b_before * v3.x, v2.y + b_before * v3.y, v2.z + b_before * v3.z};
    draw_round(list, row->shell_mesh, {translated(at.world, shell, signs), translated(at.previous, shell_before, signs)});
}

// Shows the rounds left by drawing only the front part of one mesh that holds them all. This needs
// the mesh to give each round the same number of indices, one round after another.
void c_scene_vehicle_component_weapon::draw_launcher_rounds(c_mesh_render_list& list, const draw_piece& at, uint32_t c1,
                                                            uint32_t c2, uint32_t c3, uint8_t damaged,
                                                            bool editor_pass) const
{
    const uint32_t capacity = weapon_capacity();
    const c_mesh_set& set = definition->get_primary().mesh_sets[2];
    const uint32_t n = editor_pass ? capacity : ammo_loaded;
    // A capacity of 0 would divide by zero; a stock above it (from a file, or infinite
    // ammunition) stays within the mesh.
    if (capacity == 0 || n == 0 || set.opaque_ranges.size() == 0)
        return;
    const uint64_t total = set.index_data.count;
    // With 1200 indices and a capacity of 8 a round takes 150, so 3 rounds draw 450. The second
    // limit keeps the result within the mesh and within the 16 bits of index_count.
    const uint64_t count = std::min<uint64_t>(uint64_t(n) * (total / capacity), std::min<uint64_t>(total, 0xffff));
    if (count == 0)
        return;
    mm_queue<mesh_range> ranges;
    // Copies the first opaque range to keep its other fields, then replaces its start and length.
    mesh_range range = set.opaque_ranges.get(0);
    range.first_index = 0;
    range.index_count = uint16_t(count);
    ranges.push_back(range);
    render_list_add_mesh_instances(set, list, at.world, at.previous, 0, ranges, c1, c2, c3, 0, 1.0f, damaged);
}
