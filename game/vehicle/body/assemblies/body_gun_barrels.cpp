/*
 * Follows the barrel outward from each breech and gathers its total length, its spread factor and,
 * on joined pieces, a link back to the breech. The walk steps by each piece's length along the
 * breech's mirrored y axis until a muzzle, a cell without a barrel or muzzle, or the body's voxel
 * limit ends it. Breech totals are reset first, so a rebuild does not pile onto old values.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"

#include "game/vehicle/body/assemblies/body_run_cells.h"
#include "game/vehicle/framework/placement/component_axes.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"

#include <algorithm>

namespace
{

constexpr int32_t weapon_breech = 2;
constexpr int32_t weapon_barrel = 4;
constexpr int32_t weapon_muzzle = 7;

mm_vec3_s32 scaled(const mm_vec3_s32& a, int64_t k)
{
    // Kept inside 32 bits; the caller's bounded step rejects anything beyond the body.
    auto clamp = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, -(int64_t(1) << 30), int64_t(1) << 30)); };
    return {clamp(a.x * k), clamp(a.y * k), clamp(a.z * k)};
}

} // namespace

void c_scene_vehicle_body::build_gun_barrels()
{
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
    {
        c_scene_vehicle_component_weapon* breech = component->as_weapon();
        if (breech == nullptr || breech->definition == nullptr || breech->definition->weapon_type != weapon_breech)
            continue;
        const component_definition& definition = *breech->definition;
        // Set before the rotation check, so a breech that cannot be followed still gets the values
        // of a bare gun: with 3 voxels of its own, a length of 3 * 0.25 + 0.175 = 0.925.
        breech->spread_factor = 1.0f;
        breech->barrel_length = float(definition.weapon_barrel_length_voxels) * 0.25f + 0.175f;
        // A forged rotation has no direction to follow.
        if (!breech->is_rotation_valid())
            continue;
        const mm_vec3_s32 along = component_mirrored_axes(*breech).y;
        const uint8_t breech_flip = (definition.mirror_flags & 2) != 0 ? 1 : 0;

        mm_vec3_s32 cell;
        if (!run_cell_step(breech->voxel_position, scaled(along, int64_t(definition.weapon_barrel_length_voxels) + 1),
                           voxel_limit, cell))
            continue;
        for (;;)
        {
            c_scene_vehicle_component_base* found = find_component_at_voxel(cell);
            c_scene_vehicle_component_weapon* piece = found != nullptr ? found->as_weapon() : nullptr;
            if (piece == nullptr || piece->definition == nullptr)
                break;
            const component_definition& piece_definition = *piece->definition;
            const int32_t type = piece_definition.weapon_type;
            if (type != weapon_barrel && type != weapon_muzzle)
                break;
            const mm_vec3_s32 piece_axis = component_mirrored_axes(*piece).y;
            const bool facing = same_vec3_s32(piece_axis, along);
            // A barrel may be laid either way round, but a muzzle must face the breech's way. A
            // barrel that does not join is stepped over without effect, while such a muzzle ends
            // the walk.
            const bool joins = piece_definition.weapon_class == definition.weapon_class &&
                               (facing || (type == weapon_barrel && same_vec3_s32(piece_axis, negated_vec3_s32(along))));
            if (joins)
            {
                breech->barrel_length += float(piece_definition.weapon_barrel_length_voxels) * 0.25f;
                piece->linked_gun = breech;
                const uint8_t piece_flip = (piece_definition.mirror_flags & 2) != 0 ? 1 : 0;
                // Reversal and a differing y mirror each toggle the flip, so a reversed barrel
                // whose mirror also differs from the breech's ends at 0.
                piece->linked_flip = uint8_t((facing ? 0 : 1) ^ (piece_flip != breech_flip ? 1 : 0));
                if (type == weapon_muzzle)
                    break;
                // Joined barrels bring the factor from 1.0 to 0.8, 0.6 and then 0.5, where the
                // floor holds; a muzzle has left the loop before this.
                breech->spread_factor = std::min(1.0f, std::max(0.5f, breech->spread_factor - 0.2f));
            }
            else if (type == weapon_muzzle)
                break;
            // A piece of no length would hold the walk on its own cell.
            if (piece_definition.weapon_barrel_length_voxels == 0 ||
                !run_cell_step(cell, scaled(along, piece_definition.weapon_barrel_length_voxels), voxel_limit, cell))
                break;
        }
    }
}
