#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/text/mm_string.h"
#include "game/editors/shared/c_edit_history.h"

#include <cstdint>

class c_ladder_registry;
class c_properties_element_container;
class c_resource_manager_deferred;
class c_scene_object;
class c_scene_tile_definition;
class component_definition_library;
class mm_file_system;
class mm_physics_scene;

// What the tile editor's object operations act on: the edited tile and the editor's
// services. The editor owns all of it and keeps this record alive as long as its history,
// whose entries hand its address to the operations as their context.
struct tile_editor_scene
{
    c_scene_tile_definition* definition = nullptr;
    mm_file_system* files = nullptr;
    c_resource_manager_deferred* deferred = nullptr;
    mm_physics_scene* physics = nullptr;
    c_ladder_registry* ladders = nullptr;
    c_edit_history* history = nullptr;
    // The panel that shows the selection; null leaves the rows alone.
    c_properties_element_container* properties = nullptr;
    // The definitions the debris previews are read with.
    component_definition_library* library = nullptr;
    // The editor's selection, null when none.
    c_scene_object* selected_object = nullptr;
    // An open pick: 0 none, 1 mesh, 2 physics static, 3 physics static mesh; the point the
    // chosen file is placed at (the editor's, read when the answer comes).
    int32_t pending_pick = 0;
    const mm_vec3_f64* pick_placement = nullptr;
};

// The history's operations of one object step of the tile editor: the kind's create
// operation (one per kind, from its record) and the shared remove.
template <class info_t>
c_edit_history::object_operations tile_editor_object_operations();

// The object a record names: both its id and its numeric id must match, since ids come from
// a list's count and repeat after a delete. Null when there is none.
c_scene_object* tile_editor_find_recorded(tile_editor_scene& scene, const c_scene_object_construction_info& record);
// Removes the recorded object; the panel shows the tile's rows when it was the selection.
void tile_editor_remove_object(void* context, c_scene_object_construction_info& record);
// Moves the recorded object to `transform` (nothing when it already stands there).
void tile_editor_transform_object(void* context, c_scene_object* unused, const mm_mat4_f64& transform,
                                  c_scene_object_construction_info& record);

// An object the editor just added: its snapshot recorded as an addition (a step and its
// twin). Volcanoes and rocks are not recorded.
void tile_editor_record_added(tile_editor_scene& scene, c_scene_object& object);
// A gizmo drag: at the press the object's transform before the move, at the release the one
// after it.
void tile_editor_record_move_start(tile_editor_scene& scene, c_scene_object& object);
void tile_editor_record_move_end(tile_editor_scene& scene, c_scene_object& object);

// Makes `object` the selection (null for none) and fills the panel with its rows, or with
// the tile's rows.
void tile_editor_select(tile_editor_scene& scene, c_scene_object* object);
// Records (static meshes, lights other than tubes, edit grids and the physics kinds) and
// removes the selected object; nothing without a selection.
void tile_editor_delete_selected(tile_editor_scene& scene);
// A copy of the selected object beside it, with every saved property but its own ids,
// selected afterwards; screens, volcanoes and rocks are not copied. Only omni and tube
// copies are recorded.
void tile_editor_duplicate_selected(tile_editor_scene& scene);
// `matrix` (column-major) × every object's transform, list by list; nothing is recorded.
void tile_editor_transform_all_objects(tile_editor_scene& scene, const float matrix[16]);

// The pickers' file: accepted only below a path component "rom" and with the extension
// ("mesh" or "phys") exactly; the new object stands at `position`, is recorded and selected.
// False, with nothing added, for any other path.
bool tile_editor_add_mesh_file(tile_editor_scene& scene, const mm_string& chosen_path, const mm_vec3_f64& position);
bool tile_editor_add_physics_file(tile_editor_scene& scene, const mm_string& chosen_path, bool triangle_mesh,
                                  const mm_vec3_f64& position);
// Opens the registered file chooser on "rom" with "*.mesh", or "*.phys", and adds the chosen
// file at `placement` as above; `placement` is read when the answer comes. False when no
// chooser is registered.
bool tile_editor_pick_mesh(tile_editor_scene& scene, const mm_vec3_f64* placement);
bool tile_editor_pick_physics(tile_editor_scene& scene, const mm_vec3_f64* placement, bool triangle_mesh);
// Forgets an unanswered pick (the editor is going away).
void tile_editor_cancel_pick(tile_editor_scene& scene);

// Once per fixed step: each edit grid naming a default vehicle shows it, loaded from
// "data/debris/" under "rom/" when the name changed or the last load failed.
void tile_editor_update_debris_vehicles(tile_editor_scene& scene);
// Gives back every preview's render geometry and drops the previews (the editor's unload).
void tile_editor_release_debris_vehicles(tile_editor_scene& scene);
