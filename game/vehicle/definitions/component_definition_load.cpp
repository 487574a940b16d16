/*
 * Fills a component definition from its XML file and derives what the rest of the game reads from
 * it. Loading runs in a fixed order: reset, parse, set the mirror flags, then load meshes, mirror
 * the data and build the values that depend on it. A file that cannot be used is logged but does
 * not stop this; the derived data is then built from the initial values.
 */
#include "game/vehicle/definitions/component_definition.h"

#include "engine/foundation/system/mm_log_output.h"
#include "game/vehicle/definitions/block_rotation.h"
#include "game/vehicle/framework/e_vehicle_component_type.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <cmath>

namespace
{

void log_definition(const mm_string& path, const char* cause)
{
    log_output_write(log_level_file, mm_string("Component definition \"")
                                         .concat(path)
                                         .concat_c_string("\": ")
                                         .concat_c_string(cause)
                                         .concat_c_string("; it keeps its initial values")
                                         .c_str());
}

// Half the span between two corners read from a file: corners in either order make the
// same box, and a span that is not finite makes none (Bullet cannot work with either).
btScalar half_extent(float low, float high)
{
    // Corners -0.25 and 0.5 give 0.375 in either order.
    const btScalar half = std::fabs(btScalar(high) - btScalar(low)) * 0.5;
    return std::isfinite(half) ? half : 0.0;
}

} // namespace

void component_definition::load_file(mm_file_system& files, const mm_string& path,
                                     c_resource_manager_deferred& resources, uint8_t variant_mirror_flags,
                                     c_audio_sound_bank& sounds)
{
    // Resetting first means a failed read leaves the initial values and not those of an earlier
    // file.
    reset();
    {
        mm_xml_archive archive(false);
        mm_string text;
        // read_text returns true on failure, so this branch is the error case.
        if (files.read_text(mm_file_path(mm_file_root_rom, path), text))
            log_definition(path, "the file cannot be read");
        else if (!archive.parse(text))
            log_definition(path, "the file is not well-formed XML");
        else if (mm_xml_node* element = archive.child_element(&archive, "definition"))
            serialise_xml(archive, element);
        else
            log_definition(path, "the file has no \"definition\" element");
    }
    // Set after the reset and the parse, so the caller's variant wins over whatever they leave in
    // the field.
    mirror_flags = variant_mirror_flags;
    load_resources(files, resources, sounds);
}

void component_definition::load_resources(mm_file_system& files, c_resource_manager_deferred& resources,
                                          c_audio_sound_bank& sounds)
{
    // Nothing is ever added to it: it only stands for "no shape of its own".
    collision_shape = std::make_unique<btCompoundShape>(false);

    update_voxel_bounds();

    if (type == vehicle_component_type_block)
    {
        // A block has no meshes of its own; a reloaded definition lets go of earlier ones.
        release_meshes();
        create_block_physics_shape();
    }
    else
        load_kind_meshes(files, resources);

    const mm_vec3_s32 signs = get_mirror_signs();
    mirror_matrix = mm_mat4{};
    mirror_matrix.m[0] = float(signs.x);
    mirror_matrix.m[5] = float(signs.y);
    mirror_matrix.m[10] = float(signs.z);
    // The parity is 1 when an odd number of axes is mirrored: flags 1 and 7 give 1, flags 3 gives
    // 0 because two reflections make a rotation.
    mirror_parity = uint8_t(((mirror_flags >> 0) ^ (mirror_flags >> 1) ^ (mirror_flags >> 2)) & 1u);

    // Mirroring must come before the steps below, which derive the centre, geometry and indexes
    // from the mirrored data.
    if (mirror_flags & 1u)
        mirror(true, false, false);
    if (mirror_flags & 2u)
        mirror(false, true, false);
    if (mirror_flags & 4u)
        mirror(false, false, true);

    mm_vec3 sum{};
    uint32_t physics_voxels = 0;
    for (const component_voxel_definition& voxel : voxels)
    {
        if ((voxel.flags & component_voxel_definition::flag_physics) == 0)
            continue;
        sum.x += float(voxel.position.x) * 0.25f;
        sum.y += float(voxel.position.y) * 0.25f;
        sum.z += float(voxel.position.z) * 0.25f;
        ++physics_voxels;
    }
    physics_centre = {};
    // Without physics voxels the centre stays at zero and no division by zero occurs. Two voxels
    // at x = 0 and x = 3 give (0 + 0.75) / 2 = 0.375.
    if (physics_voxels != 0)
    {
        const float count = float(physics_voxels);
        physics_centre = {sum.x / count, sum.y / count, sum.z / count};
    }

    // This has to precede build_geometry, which works through these pointers and must reach the
    // private surfaces.
    component_surfaces_make_private(surfaces);
    component_surfaces_make_private(buoyancy_surfaces);
    for (component_surface_definition* surface : surfaces)
        surface->build_geometry(false);
    for (component_surface_definition* surface : buoyancy_surfaces)
        surface->build_geometry(true);

    // The matrix is derived from the orientation as it stands after mirroring.
    for (component_coupling_definition& coupling : couplings)
        coupling.rotation_matrix = coupling_orientation_matrix(uint32_t(coupling.orientation));

    if (flags & flag_bounding_box_physics)
    {
        // Centred on the component origin: the centre of the two corners is not applied.
        const btVector3 half(half_extent(bb_physics_min.x, bb_physics_max.x),
                             half_extent(bb_physics_min.y, bb_physics_max.y),
                             half_extent(bb_physics_min.z, bb_physics_max.z));
        // Replaces the shape held so far, which the pointer frees.
        collision_shape = std::make_unique<btBoxShape>(half);
    }

    fetch_sounds(files, sounds);
    // Both are built from the lists as they are now, so a later change to the nodes or voxels
    // needs a rebuild.
    logic_node_index.build(logic_nodes);
    cell_pack.build(voxels);
}
