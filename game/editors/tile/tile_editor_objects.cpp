/*
 * Adds, selects, moves, duplicates and deletes the objects placed in one tile, and records edits
 * so that the edit history can replay them. History entries carry construction records instead of
 * relying on object pointers; the callbacks here turn a record back into an object, or find the
 * live one by its two ids. The shared state is tile_editor_scene: the selection, the pending file
 * pick and optional pointers to services such as the history, the ladder registry and the
 * properties panel. File picks finish later in a callback, and edit areas get a preview vehicle
 * that is loaded and released separately.
 */
#include "game/editors/tile/tile_editor_objects.h"

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/platform/mm_file_chooser.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/name_count_list.h"
#include "game/world/objects/c_scene_object_construction_info_kinds.h"
#include "game/world/objects/meshes/scene_object_mesh_create.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/properties/properties_value_text.h"
#include "game/world/objects/scene_object_serialise.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include <cstring>
#include <memory>

namespace
{

// The history and the file chooser pass their context back as void*. It is the &scene given by
// record_snapshot, record_move and open_pick, so operations registered with a pointer to anything
// else would break this cast.
tile_editor_scene& scene_of(void* context)
{
    return *static_cast<tile_editor_scene*>(context);
}

// Sets the translation and leaves the other elements as the default constructor made them. Kinds
// created through this helper therefore get no rotation from their record.
mm_mat4_f64 transform_at(const mm_vec3_f64& position)
{
    mm_mat4_f64 transform;
    math_mat4_f64_translation(transform) = position;
    return transform;
}

// The create operations, one per record kind: the kind's create operation with the record's
// ids, position and the fields it takes. The tile's list owns the new object.
c_scene_object* create_from(tile_editor_scene& s, c_scene_object_construction_info_static_mesh& r)
{
    return scene_object_create_static_mesh(s.definition->meshes, s.files, s.deferred, r.file_name, r.numeric_id, r.id,
                                           r.position);
}
c_scene_object* create_from(tile_editor_scene& s, c_scene_object_construction_info_physics_static& r)
{
    return scene_object_create_physics_static(s.definition->physics_objects, s.physics, s.files, r.file_name,
                                              r.numeric_id, r.id, r.position);
}
c_scene_object* create_from(tile_editor_scene& s, c_scene_object_construction_info_physics_static_mesh& r)
{
    return scene_object_create_physics_mesh_static(s.definition->physics_meshes, s.physics, s.files, r.file_name,
                                                   r.numeric_id, r.id, r.position);
}
c_scene_object* create_from(tile_editor_scene& s, c_scene_object_construction_info_physics_dynamic& r)
{
    return scene_object_create_physics_dynamic(s.definition->physics_dynamics, s.physics, r.size.x, r.size.y, r.size.z,
                                               r.position, r.numeric_id, r.id, r.mass);
}
c_scene_object* create_from(tile_editor_scene& s, c_scene_object_construction_info_light_omni& r)
{
    return scene_object_create_light_omni(s.definition->lights_omni, r.position, r.numeric_id, r.id, r.radius);
}
c_scene_object* create_from(tile_editor_scene& s, c_scene_object_construction_info_light_spot& r)
{
    return scene_object_create_light_spot(s.definition->lights_spot, r.position, r.numeric_id, r.id, r.range);
}
c_scene_object* create_from(tile_editor_scene& s, c_scene_object_construction_info_light_tube& r)
{
    c_scene_object_light_tube* tube = scene_object_create_light_tube(
        s.definition->lights_tube, math_mat4_f64_translation(r.transform), r.numeric_id, r.id, r.length, r.radius);
    // The tube's turn is part of what it lights.
    tube->transform = r.transform;
    // The create call takes only a position, so both transforms are written afterwards. Setting
    // the previous one too makes the new tube start with equal current and previous transforms.
    tube->transform_prev = r.transform;
    return tube;
}
c_scene_object* create_from(tile_editor_scene& s, c_scene_object_construction_info_screen& r)
{
    return scene_object_create_screen(s.definition->screens, r.position, r.numeric_id, r.id, int32_t(r.type), r.width,
                                      r.height, r.resolution_x, r.resolution_y);
}
c_scene_object* create_from(tile_editor_scene& s, c_scene_object_construction_info_edit_grid& r)
{
    return scene_object_create_edit_grid(s.definition->edit_areas, r.position, int32_t(r.grid_size), r.numeric_id,
                                         r.id);
}
c_scene_object* create_from(tile_editor_scene& s, c_scene_object_construction_info_interactable& r)
{
    return scene_object_create_interactable(s.definition->interactables, r.numeric_id, r.id, transform_at(r.position),
                                            r.size);
}
// The list names differ from the record names: this record makes a two-position node in
// door_logic_nodes, and as_logic_two_pos is the matching test in tile_editor_record_added.
c_scene_object* create_from(tile_editor_scene& s, c_scene_object_construction_info_logic& r)
{
    return scene_object_create_logic_two_pos(s.definition->door_logic_nodes, r.numeric_id, r.id,
                                             transform_at(r.position));
}
c_scene_object* create_from(tile_editor_scene& s, c_scene_object_construction_info_logic_light& r)
{
    return scene_object_create_logic_light(s.definition->light_logic_nodes, r.numeric_id, r.id,
                                           transform_at(r.position));
}
c_scene_object* create_from(tile_editor_scene& s, c_scene_object_construction_info_logic_rotation& r)
{
    return scene_object_create_logic_rotation(s.definition->rotation_logic_nodes, r.numeric_id, r.id,
                                              transform_at(r.position));
}
// This record makes a multi-switch node, which lives in hangar_door_logic_nodes; add_like uses
// add_hangar_door_logic for the same kind.
c_scene_object* create_from(tile_editor_scene& s, c_scene_object_construction_info_logic_multi_switch& r)
{
    return scene_object_create_logic_multi_switch(s.definition->hangar_door_logic_nodes, r.numeric_id, r.id,
                                                  transform_at(r.position));
}
c_scene_object* create_from(tile_editor_scene& s, c_scene_object_construction_info_logic_audio& r)
{
    return scene_object_create_logic_audio(s.definition->audio_logic_nodes, r.numeric_id, r.id,
                                           transform_at(r.position));
}
c_scene_object* create_from(tile_editor_scene& s, c_scene_object_construction_info_tile_marker& r)
{
    return scene_object_create_tile_marker(s.definition->tile_markers, r.position, r.numeric_id, r.id,
                                           int32_t(r.marker_type));
}
c_scene_object* create_from(tile_editor_scene& s, c_scene_object_construction_info_tile_zone& r)
{
    // The zone's own settings travel in one parameter block, apart from the ids and the transform
    // that the other kinds also take.
    tile_zone_params params;
    params.size = r.size;
    params.outer_scale = r.outer_scale;
    params.outer_offset = r.outer_offset;
    params.audio_reverb_gain = r.audio_reverb_gain;
    params.audio_reverb_amount = r.audio_reverb_amount;
    params.zone_type = r.zone_type;
    return scene_object_create_tile_zone(s.definition->mission_zones, r.numeric_id, r.id, transform_at(r.position),
                                         params);
}
c_scene_object* create_from(tile_editor_scene& s, c_scene_object_construction_info_dynamic_marker& r)
{
    return scene_object_create_dynamic_marker(s.definition->dynamic_markers, transform_at(r.position), r.numeric_id,
                                              r.id, int32_t(r.item_type));
}
c_scene_object* create_from(tile_editor_scene& s, c_scene_object_construction_info_train_track& r)
{
    return scene_object_create_train_track(s.definition->train_tracks, transform_at(r.position), r.numeric_id, r.id);
}
c_scene_object* create_from(tile_editor_scene& s, c_scene_object_construction_info_ladder& r)
{
    // The registry stored in the record wins, and the scene's is the fallback. With neither, no
    // ladder is made and null comes back, because the create call needs a registry by reference.
    c_ladder_registry* registry = r.registry != nullptr ? r.registry : s.ladders;
    if (registry == nullptr)
        return nullptr;
    return scene_object_create_ladder(*registry, s.definition->ladders, r.transform, r.numeric_id, r.id, r.height);
}
c_scene_object* create_from(tile_editor_scene& s, c_scene_object_construction_info_perch& r)
{
    return scene_object_create_perch(s.definition->perches, transform_at(r.position), r.numeric_id, r.id);
}
c_scene_object* create_from(tile_editor_scene& s, c_scene_object_construction_info_fire& r)
{
    return scene_object_create_fire(s.definition->fires, transform_at(r.position), r.numeric_id, r.id, r.size);
}

// Gives the typed create_from overloads the one signature the history calls. The downcast is
// unchecked, so the record must really be an info_t; tile_editor_object_operations keeps the two
// paired. The created object is not returned, so a null result, as for a ladder without a
// registry, passes silently.
template <class info_t>
void tile_editor_create_object(void* context, c_scene_object_construction_info& record)
{
    create_from(scene_of(context), static_cast<info_t&>(record));
}

// A one-record list holding the object's snapshot, recorded as `kind` (push, then the twin).
template <class info_t, class object_t, class... extra_t>
void record_snapshot(tile_editor_scene& scene, e_edit_history_entry_kind kind, object_t& object, extra_t... extra)
{
    // The history is optional: without one the edit itself still goes ahead and only the recording
    // is skipped.
    if (scene.history == nullptr)
        return;
    mm_queue_owned<info_t> records;
    auto* info = new info_t();
    // The snapshot is read from the live object at this moment, so the caller must have finished
    // setting it up, or must not have removed it yet. The extra arguments serve kinds that need
    // more than the object, such as the ladder's registry.
    info->construct_from_object(object, extra...);
    records.push_back_owned(info);
    const c_edit_history::object_operations ops = tile_editor_object_operations<info_t>();
    // An add or a remove has a single object state, so the same list serves both calls. A move
    // needs two states taken at different times, which is why record_move makes one call at a
    // time.
    scene.history->push_objects(kind, records, ops, &scene);
    scene.history->append_objects(kind, records, ops, &scene);
}

// Fills the properties panel from the selected object, or from the tile itself when nothing is
// selected. With neither, the container is left empty.
void show_selection_rows(tile_editor_scene& scene)
{
    c_properties_element_container* container = scene.properties;
    if (container == nullptr)
        return;
    // Cleared before the choice below, so the rows of the former selection go away even when there
    // is nothing new to show.
    container->clear();
    if (scene.selected_object != nullptr)
        scene.selected_object->populate_properties(*container);
    else if (scene.definition != nullptr)
        scene.definition->populate_properties(*container);
    // The set of rows has just changed, so the panel is laid out and initialised again, in that
    // order. A container without a panel only keeps its rows.
    if (container->panel != nullptr)
    {
        container->panel->layout();
        container->panel->init();
    }
}

} // namespace

// Pairs a create function typed for the kind with one remove function shared by all kinds. Removal
// needs no type, since it uses only the two ids in the base record.
template <class info_t>
c_edit_history::object_operations tile_editor_object_operations()
{
    return {&tile_editor_create_object<info_t>, &tile_editor_remove_object};
}

// The template's body is in this source file, so other translation units can link only to the
// kinds instantiated here. A new kind needs a line in this list and a create_from overload;
// without the line, its use elsewhere fails at link time.
template c_edit_history::object_operations tile_editor_object_operations<c_scene_object_construction_info_static_mesh>();
template c_edit_history::object_operations tile_editor_object_operations<c_scene_object_construction_info_physics_static>();
template c_edit_history::object_operations
tile_editor_object_operations<c_scene_object_construction_info_physics_static_mesh>();
template c_edit_history::object_operations
tile_editor_object_operations<c_scene_object_construction_info_physics_dynamic>();
template c_edit_history::object_operations tile_editor_object_operations<c_scene_object_construction_info_light_omni>();
template c_edit_history::object_operations tile_editor_object_operations<c_scene_object_construction_info_light_spot>();
template c_edit_history::object_operations tile_editor_object_operations<c_scene_object_construction_info_light_tube>();
template c_edit_history::object_operations tile_editor_object_operations<c_scene_object_construction_info_screen>();
template c_edit_history::object_operations tile_editor_object_operations<c_scene_object_construction_info_edit_grid>();
template c_edit_history::object_operations
tile_editor_object_operations<c_scene_object_construction_info_interactable>();
template c_edit_history::object_operations tile_editor_object_operations<c_scene_object_construction_info_logic>();
template c_edit_history::object_operations tile_editor_object_operations<c_scene_object_construction_info_logic_light>();
template c_edit_history::object_operations
tile_editor_object_operations<c_scene_object_construction_info_logic_rotation>();
template c_edit_history::object_operations
tile_editor_object_operations<c_scene_object_construction_info_logic_multi_switch>();
template c_edit_history::object_operations tile_editor_object_operations<c_scene_object_construction_info_logic_audio>();
template c_edit_history::object_operations tile_editor_object_operations<c_scene_object_construction_info_tile_marker>();
template c_edit_history::object_operations tile_editor_object_operations<c_scene_object_construction_info_tile_zone>();
template c_edit_history::object_operations
tile_editor_object_operations<c_scene_object_construction_info_dynamic_marker>();
template c_edit_history::object_operations tile_editor_object_operations<c_scene_object_construction_info_train_track>();
template c_edit_history::object_operations tile_editor_object_operations<c_scene_object_construction_info_ladder>();
template c_edit_history::object_operations tile_editor_object_operations<c_scene_object_construction_info_perch>();
template c_edit_history::object_operations tile_editor_object_operations<c_scene_object_construction_info_fire>();

// Finds the live object a record speaks of, or null. Create operations reuse the recorded ids, so
// an object that was removed and made again is still found, although its address may have changed.
c_scene_object* tile_editor_find_recorded(tile_editor_scene& scene, const c_scene_object_construction_info& record)
{
    if (scene.definition == nullptr)
        return nullptr;
    c_scene_object* found = scene.definition->find_object_by_id(record.numeric_id);
    // Both ids must agree. If a record holds numeric id 12 and id "a" while the tile's object 12
    // has id "b", the result is null and the caller leaves that other object alone.
    if (found == nullptr || !(found->id == record.id))
        return nullptr;
    return found;
}

// The history's remove operation. A record whose object is no longer in the tile is ignored, so
// repeating a removal does no harm to the list.
void tile_editor_remove_object(void* context, c_scene_object_construction_info& record)
{
    tile_editor_scene& scene = scene_of(context);
    c_scene_object* found = tile_editor_find_recorded(scene, record);
    if (found == nullptr)
        return;
    // The selection is dropped while the object still exists; otherwise selected_object and the
    // panel would go on referring to a removed object.
    if (found == scene.selected_object)
        tile_editor_select(scene, nullptr);
    scene.definition->remove_object(found, scene.deferred, scene.physics);
}

// The history's transform operation. The object pointer it passes is ignored, because a removal
// and a later create leave a different object under the same ids; the lookup by record finds the
// present one.
void tile_editor_transform_object(void* context, c_scene_object* unused, const mm_mat4_f64& transform,
                                  c_scene_object_construction_info& record)
{
    (void)unused;
    tile_editor_scene& scene = scene_of(context);
    if (c_scene_object* found = tile_editor_find_recorded(scene, record))
        found->set_transform(scene.physics, transform);
}

// Call this once the object is complete and has its final ids, since the record is copied from it
// here. The as_ tests recover the concrete kind, which the template needs to build the right
// record. An object that matches none of them gets no history entry. The ladder is the one kind
// that passes an extra argument, the scene's registry.
void tile_editor_record_added(tile_editor_scene& scene, c_scene_object& object)
{
    constexpr auto added = e_edit_history_entry_kind::components_added;
    if (auto* o = object.as_static_mesh())
        record_snapshot<c_scene_object_construction_info_static_mesh>(scene, added, *o);
    else if (auto* o = object.as_physics_mesh_static())
        record_snapshot<c_scene_object_construction_info_physics_static_mesh>(scene, added, *o);
    else if (auto* o = object.as_physics_static())
        record_snapshot<c_scene_object_construction_info_physics_static>(scene, added, *o);
    else if (auto* o = object.as_physics_dynamic())
        record_snapshot<c_scene_object_construction_info_physics_dynamic>(scene, added, *o);
    else if (auto* o = object.as_light_omni())
        record_snapshot<c_scene_object_construction_info_light_omni>(scene, added, *o);
    else if (auto* o = object.as_light_spot())
        record_snapshot<c_scene_object_construction_info_light_spot>(scene, added, *o);
    else if (auto* o = object.as_light_tube())
        record_snapshot<c_scene_object_construction_info_light_tube>(scene, added, *o);
    else if (auto* o = object.as_screen())
        record_snapshot<c_scene_object_construction_info_screen>(scene, added, *o);
    else if (auto* o = object.as_edit_grid())
        record_snapshot<c_scene_object_construction_info_edit_grid>(scene, added, *o);
    else if (auto* o = object.as_interactable())
        record_snapshot<c_scene_object_construction_info_interactable>(scene, added, *o);
    else if (auto* o = object.as_logic_two_pos())
        record_snapshot<c_scene_object_construction_info_logic>(scene, added, *o);
    else if (auto* o = object.as_logic_light())
        record_snapshot<c_scene_object_construction_info_logic_light>(scene, added, *o);
    else if (auto* o = object.as_logic_rotation())
        record_snapshot<c_scene_object_construction_info_logic_rotation>(scene, added, *o);
    else if (auto* o = object.as_logic_multi_switch())
        record_snapshot<c_scene_object_construction_info_logic_multi_switch>(scene, added, *o);
    else if (auto* o = object.as_logic_audio())
        record_snapshot<c_scene_object_construction_info_logic_audio>(scene, added, *o);
    else if (auto* o = object.as_tile_marker())
        record_snapshot<c_scene_object_construction_info_tile_marker>(scene, added, *o);
    else if (auto* o = object.as_tile_zone())
        record_snapshot<c_scene_object_construction_info_tile_zone>(scene, added, *o);
    else if (auto* o = object.as_dynamic_marker())
        record_snapshot<c_scene_object_construction_info_dynamic_marker>(scene, added, *o);
    else if (auto* o = object.as_train_track())
        record_snapshot<c_scene_object_construction_info_train_track>(scene, added, *o);
    else if (auto* o = object.as_ladder())
        record_snapshot<c_scene_object_construction_info_ladder>(scene, added, *o, scene.ladders);
    else if (auto* o = object.as_perch())
        record_snapshot<c_scene_object_construction_info_perch>(scene, added, *o);
    else if (auto* o = object.as_fire())
        record_snapshot<c_scene_object_construction_info_fire>(scene, added, *o);
}

namespace
{

// Records one end of a move: the start opens the entry with push_transform and the end completes
// it with append_transform. Each call makes its own record from the object as it is at that time.
void record_move(tile_editor_scene& scene, c_scene_object& object, bool start)
{
    if (scene.history == nullptr)
        return;
    mm_queue_owned<c_scene_object_construction_info> records;
    // The plain base record is enough here, because a move creates nothing and
    // tile_editor_transform_object looks only at the ids.
    auto* info = new c_scene_object_construction_info();
    scene_object_construction_info_from_object(*info, object);
    records.push_back_owned(info);
    if (start)
        scene.history->push_transform(object, records, &tile_editor_transform_object, &scene);
    else
        scene.history->append_transform(object, records, &tile_editor_transform_object, &scene);
}

} // namespace

// Must run before the object's transform changes, and be followed by tile_editor_record_move_end
// once the move is finished.
void tile_editor_record_move_start(tile_editor_scene& scene, c_scene_object& object)
{
    record_move(scene, object, true);
}

// Must run after the final transform is set, as the object's state is read during the call.
void tile_editor_record_move_end(tile_editor_scene& scene, c_scene_object& object)
{
    record_move(scene, object, false);
}

// Null clears the selection and brings back the tile's own rows. The rows are rebuilt even when
// the same object is selected again. The scene only points at the object; the tile's lists own it.
void tile_editor_select(tile_editor_scene& scene, c_scene_object* object)
{
    scene.selected_object = object;
    show_selection_rows(scene);
}

// The snapshot comes first, because it reads fields from the object that remove_object is about to
// take out of the tile.
void tile_editor_delete_selected(tile_editor_scene& scene)
{
    c_scene_object* object = scene.selected_object;
    if (object == nullptr || scene.definition == nullptr)
        return;
    constexpr auto removed = e_edit_history_entry_kind::components_removed;
    if (auto* o = object->as_static_mesh())
        record_snapshot<c_scene_object_construction_info_static_mesh>(scene, removed, *o);
    else if (auto* o = object->as_light_omni())
        record_snapshot<c_scene_object_construction_info_light_omni>(scene, removed, *o);
    else if (auto* o = object->as_light_spot())
        record_snapshot<c_scene_object_construction_info_light_spot>(scene, removed, *o);
    else if (auto* o = object->as_edit_grid())
        record_snapshot<c_scene_object_construction_info_edit_grid>(scene, removed, *o);
    else if (auto* o = object->as_physics_static())
        record_snapshot<c_scene_object_construction_info_physics_static>(scene, removed, *o);
    else if (auto* o = object->as_physics_mesh_static())
        record_snapshot<c_scene_object_construction_info_physics_static_mesh>(scene, removed, *o);
    else if (auto* o = object->as_physics_dynamic())
        record_snapshot<c_scene_object_construction_info_physics_dynamic>(scene, removed, *o);
    // If the tile refuses the removal, the object is still there, so the selection and its rows
    // stay as they are.
    if (!scene.definition->remove_object(object, scene.deferred, scene.physics))
        return;
    tile_editor_select(scene, nullptr);
}

namespace
{

// The add operation of the source's kind at its position; null for the kinds not copied.
c_scene_object* add_like(tile_editor_scene& scene, c_scene_object& source)
{
    // The definition is dereferenced without a test here; tile_editor_duplicate_selected has
    // already checked it.
    c_scene_tile_definition& tile = *scene.definition;
    const mm_vec3_f64 at = source.get_position();
    // Only the position is carried over at this stage. Other saved properties follow when
    // tile_editor_duplicate_selected copies them through a document.
    const mm_mat4_f64 placed = transform_at(at);
    // Kinds built from a file need its name at creation, so it is taken from the source now and
    // not left to the later property copy.
    if (auto* o = source.as_static_mesh())
        return tile.add_static_mesh(scene.files, scene.deferred, o->file_name, at);
    if (source.as_light_omni() != nullptr)
        return tile.add_light_omni(at);
    if (source.as_light_tube() != nullptr)
        return tile.add_light_tube(at);
    if (source.as_light_spot() != nullptr)
        return tile.add_light_spot(at);
    if (source.as_edit_grid() != nullptr)
        return tile.add_edit_area(at);
    if (auto* o = source.as_physics_mesh_static())
        return tile.add_physics_mesh(scene.physics, scene.files, o->file_name, at);
    if (auto* o = source.as_physics_static())
        return tile.add_physics_object(scene.physics, scene.files, o->file_name, at);
    if (source.as_physics_dynamic() != nullptr)
        return tile.add_physics_dynamic(scene.physics, at);
    if (source.as_interactable() != nullptr)
        return tile.add_interactable(placed);
    if (source.as_logic_rotation() != nullptr)
        return tile.add_rotation_logic(placed);
    if (source.as_logic_light() != nullptr)
        return tile.add_light_logic(placed);
    if (source.as_logic_two_pos() != nullptr)
        return tile.add_door_logic(placed);
    if (source.as_logic_multi_switch() != nullptr)
        return tile.add_hangar_door_logic(placed);
    if (source.as_logic_audio() != nullptr)
        return tile.add_audio_logic(placed);
    if (auto* o = source.as_tile_marker())
        return tile.add_tile_marker(at, int32_t(o->marker_type));
    if (source.as_tile_zone() != nullptr)
        return tile.add_mission_zone(placed);
    if (auto* o = source.as_dynamic_marker())
        return tile.add_dynamic_marker(at, o->item_type);
    if (source.as_train_track() != nullptr)
        return tile.add_train_track(placed);
    // Without a registry a ladder cannot be added, and the null result makes the caller stop just
    // as it does for a kind that is not copied.
    if (auto* o = source.as_ladder())
        return scene.ladders != nullptr ? tile.add_ladder(*scene.ladders, at, o->height) : nullptr;
    if (source.as_perch() != nullptr)
        return tile.add_perch(placed);
    if (source.as_fire() != nullptr)
        return tile.add_fire(at);
    // Screens, for example, match no test above and end here; duplicating one changes nothing.
    return nullptr;
}

} // namespace

// Adds a fresh object of the same kind, then overwrites its properties with those of the source by
// writing the source to a buffer and reading that buffer into the copy. The copy keeps its own ids
// and becomes the selection, so calling this twice copies the copy.
void tile_editor_duplicate_selected(tile_editor_scene& scene)
{
    c_scene_object* source = scene.selected_object;
    if (source == nullptr || scene.definition == nullptr)
        return;
    c_scene_object* copy = add_like(scene, *source);
    if (copy == nullptr)
        return;
    // Kept aside because the read below also brings in the source's ids.
    const mm_string copy_id = copy->id;
    const uint32_t copy_numeric_id = copy->numeric_id;

    // Every saved property through the binary form, as a tile file would carry them.
    mm_document written(mm_document_binary, 1);
    serialise_scene_object(written, nullptr, *source);
    mm_byte_buffer bytes;
    written.to_buffer(bytes);
    mm_document read(mm_document_binary, 0);
    read.from_buffer(bytes);
    serialise_scene_object(read, nullptr, *copy);

    // Puts the copy's own ids back. With the source's ids on both objects,
    // tile_editor_find_recorded could not tell them apart, and undoing an edit could hit the wrong
    // one.
    copy->id = copy_id;
    copy->numeric_id = copy_numeric_id;
    // The links were read from the source, so the copied track would claim the source's
    // connections. It starts unconnected instead.
    if (auto* track = copy->as_train_track())
        track->links.clear();
    // Recording waits until the ids and properties are final, because the snapshot is taken during
    // this call and is later used to find the object again.
    if (copy->as_light_omni() != nullptr || copy->as_light_tube() != nullptr)
        tile_editor_record_added(scene, *copy);
    tile_editor_select(scene, copy);
}

// Applies one matrix to the objects in the lists named below, on top of the transform each already
// has. No history entry is made for it.
void tile_editor_transform_all_objects(tile_editor_scene& scene, const float matrix[16])
{
    if (scene.definition == nullptr)
        return;
    // The input is single precision while object transforms are double, so the elements are
    // widened one by one in the same order, which loses nothing.
    mm_mat4_f64 by;
    for (int i = 0; i < 16; ++i)
        by.m[i] = double(matrix[i]);
    c_scene_tile_definition& t = *scene.definition;
    // A generic lambda, because the lists hold pointers to different object types. The given
    // matrix is the first operand and the object's transform the second; matrix products do not
    // commute, so swapping them would give other placements.
    auto each = [&](auto& list) {
        for (c_scene_object* object : list)
            object->set_transform(scene.physics, math_mat4_f64_mul(by, object->transform));
    };
    // The lists are named one by one. A list added to the tile definition needs its own line here,
    // or its objects stay behind when the rest move.
    each(t.meshes);
    each(t.physics_meshes);
    each(t.physics_objects);
    each(t.physics_dynamics);
    each(t.lights_omni);
    each(t.lights_spot);
    each(t.lights_tube);
    each(t.screens);
    each(t.edit_areas);
    each(t.interactables);
    each(t.door_logic_nodes);
    each(t.light_logic_nodes);
    each(t.rotation_logic_nodes);
    each(t.hangar_door_logic_nodes);
    each(t.audio_logic_nodes);
    each(t.tile_markers);
    each(t.mission_zones);
    each(t.ladders);
    each(t.perches);
    each(t.dynamic_markers);
    each(t.fires);
    each(t.train_tracks);
    each(t.volcano_markers);
    each(t.mineral_rocks);
}

namespace
{

// The chosen file below "rom", when its extension is exactly `extension`.
bool picked_file(const mm_string& chosen_path, const char* extension, mm_string& out)
{
    const size_t extension_length = std::strlen(extension);
    // There must be room for the extension and its dot, so "mesh" needs at least 5 characters.
    // This also keeps tail[-1] below inside the string.
    if (chosen_path.length < extension_length + 1)
        return false;
    const char* tail = chosen_path.c_str() + chosen_path.length - extension_length;
    // For "a.mesh" the length is 6, so tail points at index 2 and tail[-1] is the dot at index 1.
    // The comparison is case-sensitive: "a.MESH" is refused, and so is "amesh", which has no dot.
    if (tail[-1] != '.' || std::memcmp(tail, extension, extension_length) != 0)
        return false;
    // A matching extension is not enough; the path must also convert to one below "rom", and that
    // call decides the result.
    return properties_path_below_rom(chosen_path, out);
}

} // namespace

// Returns false and leaves the scene unchanged when there is no tile or the path is not an
// acceptable .mesh file. Otherwise the new mesh is recorded for undo and selected.
bool tile_editor_add_mesh_file(tile_editor_scene& scene, const mm_string& chosen_path, const mm_vec3_f64& position)
{
    mm_string file_name;
    if (scene.definition == nullptr || !picked_file(chosen_path, "mesh", file_name))
        return false;
    c_scene_object_static_mesh* mesh = scene.definition->add_static_mesh(scene.files, scene.deferred, file_name, position);
    tile_editor_record_added(scene, *mesh);
    tile_editor_select(scene, mesh);
    return true;
}

// Works like tile_editor_add_mesh_file for .phys files. The triangle_mesh flag decides whether the
// file becomes a physics mesh or a physics object, and the extension check is the same for both.
bool tile_editor_add_physics_file(tile_editor_scene& scene, const mm_string& chosen_path, bool triangle_mesh,
                                  const mm_vec3_f64& position)
{
    mm_string file_name;
    if (scene.definition == nullptr || !picked_file(chosen_path, "phys", file_name))
        return false;
    // The two add calls return different pointer types, so both are cast to the common base to
    // give the conditional expression a single type.
    c_scene_object* made =
        triangle_mesh
            ? static_cast<c_scene_object*>(
                  scene.definition->add_physics_mesh(scene.physics, scene.files, file_name, position))
            : static_cast<c_scene_object*>(
                  scene.definition->add_physics_object(scene.physics, scene.files, file_name, position));
    tile_editor_record_added(scene, *made);
    tile_editor_select(scene, made);
    return true;
}

namespace
{

// The file chooser's callback, which finishes what open_pick began. A null path means no file was
// chosen.
void picked(void* user, const mm_string* path)
{
    tile_editor_scene& scene = scene_of(user);
    const int32_t pick = scene.pending_pick;
    // Reset before any early return, so the pick counts as finished whether or not a file was
    // chosen.
    scene.pending_pick = 0;
    if (path == nullptr || scene.pick_placement == nullptr)
        return;
    // The position is read now, not when the chooser opened, so the object lands where the
    // placement points at the time of choosing. The pointer given to open_pick must therefore stay
    // valid until the pick ends.
    const mm_vec3_f64 at = *scene.pick_placement;
    // The codes are 1 for a mesh, 2 for a physics object and 3 for a physics triangle mesh; 0
    // means no pick is pending. For code 3 the expression pick == 3 passes true as the
    // triangle_mesh flag, and for code 2 it passes false.
    if (pick == 1)
        tile_editor_add_mesh_file(scene, *path, at);
    else if (pick == 2 || pick == 3)
        tile_editor_add_physics_file(scene, *path, pick == 3, at);
}

// Returns false with the scene untouched when no chooser is registered. True means only that the
// chooser was asked to open; whether an object is added is settled later in picked.
bool open_pick(tile_editor_scene& scene, const mm_vec3_f64* placement, int32_t pick, const char* filter)
{
    mm_file_chooser* chooser = file_chooser_registered();
    if (chooser == nullptr)
        return false;
    // Both fields are set before the chooser opens, because picked reads them and would otherwise
    // find no pick if it were called straight away.
    scene.pending_pick = pick;
    scene.pick_placement = placement;
    chooser->open(mm_string("rom"), mm_string(filter), &picked, &scene);
    return true;
}

} // namespace

// Keeps the placement pointer rather than its value, so the caller must leave it valid until a
// file is chosen or the pick is cancelled.
bool tile_editor_pick_mesh(tile_editor_scene& scene, const mm_vec3_f64* placement)
{
    return open_pick(scene, placement, 1, "*.mesh");
}

// The flag is folded into the pick code, 3 for a triangle mesh and 2 otherwise, and picked turns
// it back into a flag.
bool tile_editor_pick_physics(tile_editor_scene& scene, const mm_vec3_f64* placement, bool triangle_mesh)
{
    return open_pick(scene, placement, triangle_mesh ? 3 : 2, "*.phys");
}

void tile_editor_cancel_pick(tile_editor_scene& scene)
{
    // Without a pending pick the chooser is not touched at all, since this scene has nothing open
    // in it.
    if (scene.pending_pick == 0)
        return;
    // Zeroed before the cancel, so that even if the chooser calls picked during it, the code is 0,
    // neither branch matches and nothing is added.
    scene.pending_pick = 0;
    if (mm_file_chooser* chooser = file_chooser_registered())
        chooser->cancel(&scene);
}

namespace
{

// Needs a non-null scene.deferred, which both callers check. The group is cleared through it
// before being destroyed. The grid's preview_name is left alone, as the update loop handles it.
void release_preview(tile_editor_scene& scene, c_scene_object_edit_grid& grid)
{
    if (grid.preview_vehicle == nullptr)
        return;
    grid.preview_vehicle->clear(*scene.deferred);
    grid.preview_vehicle.reset();
}

} // namespace

// Drops the previews but not the names they were loaded from. A later
// tile_editor_update_debris_vehicles sees a missing vehicle and loads it again. Call it while
// scene.deferred is still set, because without it nothing is released.
void tile_editor_release_debris_vehicles(tile_editor_scene& scene)
{
    if (scene.definition == nullptr || scene.deferred == nullptr)
        return;
    for (c_scene_object_edit_grid* grid : scene.definition->edit_areas)
        release_preview(scene, *grid);
}

// Brings each edit area's preview in line with its default_vehicle name. It is cheap to repeat: an
// area whose preview is already loaded under the current name is skipped.
void tile_editor_update_debris_vehicles(tile_editor_scene& scene)
{
    if (scene.definition == nullptr || scene.files == nullptr || scene.deferred == nullptr || scene.library == nullptr)
        return;
    for (c_scene_object_edit_grid* grid : scene.definition->edit_areas)
    {
        if (grid->default_vehicle.empty())
            continue;
        // Both conditions are needed. After a failed load the name matches but the vehicle is
        // null, so the area falls through and is tried again.
        if (grid->preview_vehicle != nullptr && grid->preview_name == grid->default_vehicle)
            continue;
        // A failed name is tried again every step; it is reported on its first try only.
        const bool first_try = !(grid->preview_name == grid->default_vehicle);
        // Must come after first_try is worked out, or the names would always match. If the default
        // changes from "a" to "b" and "b" cannot load, the first pass compares "a" with "b" and
        // logs; the next compares "b" with "b" and stays silent.
        grid->preview_name = grid->default_vehicle;
        // The old vehicle goes before the new one is loaded, so a name that fails leaves the area
        // without a preview instead of showing the previous vehicle.
        release_preview(scene, *grid);
        mm_string path;
        if (!grid->get_vehicle_path(path))
            continue;
        auto group = std::make_unique<c_scene_vehicle_group>(mm_mat4_f64{});
        mm_queue<name_count> warnings;
        if (!group->load_file(*scene.files, *scene.deferred, path, scene.physics, *scene.library, warnings, 1))
        {
            // A failed load may have got part of the way, so the group is cleared through the
            // renderer before the unique_ptr destroys it at the end of this pass.
            group->clear(*scene.deferred);
            if (first_try)
            {
                const mm_string line =
                    mm_string("Edit area \"").concat(grid->id).concat_c_string("\": cannot load ").concat(path);
                log_output_write(log_level_file, line.c_str());
            }
            continue;
        }
        // Loading alone does not build the render geometry, so each body's is built and uploaded
        // here, with fresh queues per body to keep one body's chunks out of the next.
        for (c_scene_vehicle_body* body : group->bodies)
        {
            mm_queue_owned<body_mesh_built_chunk> surfaces;
            mm_queue_owned<body_mesh_built_chunk> damage;
            body->build_render_geometry(surfaces, damage, 0);
            body->upload_render_geometry(*scene.deferred, surfaces, damage);
        }
        // Ownership passes to the grid only once all bodies are uploaded, so a vehicle that failed
        // to load is never stored as a preview.
        grid->preview_vehicle = std::move(group);
    }
}
