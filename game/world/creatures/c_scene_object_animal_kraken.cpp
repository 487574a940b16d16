/*
 * Inflates the kraken's embedded rig, loads it, and creates the limb bodies if there is a physics
 * scene.
 */
#include "game/world/creatures/c_scene_object_animal.h"

#include "engine/foundation/system/mm_log_output.h"
#include "game/world/creatures/kraken_rig_blob.h"

void c_scene_object_animal::setup_kraken(c_resource_manager_deferred* resources, mm_physics_scene* physics)
{
    if (resources == nullptr)
        return;
    mm_byte_buffer image;
    if (!kraken_rig_inflate(kraken_rig_embedded(), image))
    {
        log_output_write(log_level_file, "kraken: the embedded rig does not inflate");
        return;
    }
    rig.load_from_buffer(*resources, image);
    if (physics == nullptr)
        return;
    // The limbs are built from the rig and this mesh transform, so the pose must be computed after
    // loading and before creation.
    mm_mat4_f64 mesh_transform;
    update_skeleton_pose(mesh_transform);
    body = limbs.create(*physics, rig, &user_record, mesh_transform);
}
