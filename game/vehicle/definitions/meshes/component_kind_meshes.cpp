/*
 * Gives back a component kind's optional meshes by two routes: shared meshes go one by one to the
 * deferred manager, while each mesh set passes through mesh_set_release, which clears it only when
 * it holds geometry. The face triangle buffers take neither route and keep their contents.
 */
#include "game/vehicle/definitions/meshes/component_kind_meshes.h"

#include "engine/render/c_resource_manager_deferred.h"

void mesh_set_release(c_mesh_set& set)
{
    if (!set.geometry.empty())
        set.clear();
}

void component_kind_meshes::release(c_resource_manager_deferred& resources)
{
    for (mm_shared_data<c_resource_mesh>& mesh : wheel_meshes)
        resources.release_mesh(mesh);
    for (mm_shared_data<c_resource_mesh>& mesh : suspension_meshes)
        resources.release_mesh(mesh);
    resources.release_mesh(track_mesh);
    for (mm_shared_data<c_resource_mesh>& mesh : inventory_item_meshes)
        resources.release_mesh(mesh);
    resources.release_mesh(speargun_unloaded_mesh);
    for (c_mesh_set& set : microprocessor_mesh_sets)
        mesh_set_release(set);
    for (c_mesh_set& set : instrument_mesh_sets)
        mesh_set_release(set);
    for (c_mesh_set& set : weapon_mesh_sets)
        mesh_set_release(set);
}
