#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_properties_element_container;
class c_resource_manager_deferred;
class c_scene_object_container;
class mm_document;
class mm_file_system;
class mm_physics_scene;
class mm_stream;

class c_scene_object_light_omni;
class c_scene_object_light_spot;
class c_scene_object_light_tube;
class c_scene_object_static_mesh;
class c_scene_object_edit_grid;
class c_scene_object_screen;
class c_scene_object_physics_mesh_static;
class c_scene_object_physics_static;
class c_scene_object_physics_dynamic;
class c_scene_object_interactable;
class c_scene_object_logic_two_pos;
class c_scene_object_logic_multi_switch;
class c_scene_object_logic_light;
class c_scene_object_logic_rotation;
class c_scene_object_logic_audio;
class c_scene_object_tile_marker;
class c_scene_object_tile_zone;
class c_scene_object_movable;
class c_scene_object_ladder;
class c_scene_object_dynamic_marker;
class c_scene_object_perch;
class c_scene_object_fire;
class c_scene_object_train_track;
class c_scene_object_volcano_marker;
class c_scene_object_mineral_rock;
class c_scene_object_animal;
class c_scene_object_character;
class c_scene_object_creature;

// What every object placed on a tile shares: its transform, the tile that placed it, its
// name and numeric id, an optional parent and purchase link, and its seasons. The tile,
// the editors, the tile-state snapshot and the simulation treat every kind through the
// virtual operations below; code tells kinds apart only through the `as_<kind>` accessors.
class c_scene_object
{
public:
    static constexpr uint32_t season_halloween = 1;
    static constexpr uint32_t season_christmas = 2;

    mm_mat4_f64 transform;
    // The transform the object was last drawn with (the renderer's previous world matrix).
    mm_mat4_f64 transform_prev;
    int32_t tile_x = 0;
    int32_t tile_z = 0;
    mm_string id;
    uint32_t numeric_id = 0;
    mm_string parent_id;
    // Not owned; found from `parent_id` when attached.
    c_scene_object* parent = nullptr;
    // inverse(parent transform) x transform, fixed when the parent is found.
    mm_mat4_f64 transform_parent_relative;
    // Not owned; in the order they attached.
    mm_queue<c_scene_object*> children;
    mm_string purchase_interactable_id;
    bool is_enabled = true;
    // 0: every season; otherwise present only in the seasons whose bits it holds.
    uint32_t seasonal_flags = 0;

    c_scene_object() = default;
    explicit c_scene_object(const mm_string& object_id) : id(object_id) {}
    // Defaults, then both transforms at `position`, the numeric id and the id.
    void construct_with_params(const mm_vec3_f64& position, uint32_t object_numeric_id, const mm_string& object_id);
    // As construct_with_params at the transform's translation, then the whole transform.
    void construct_with_transform(const mm_mat4_f64& at, uint32_t object_numeric_id, const mm_string& object_id);
    // Leaves the parent's children and makes its own children roots, so removing one
    // object never leaves a dangling link.
    virtual ~c_scene_object();
    c_scene_object(const c_scene_object&) = delete;
    c_scene_object& operator=(const c_scene_object&) = delete;

    // Kind accessors: each kind answers its own with itself. The three unnamed places answer
    // nothing and keep the order.
    virtual void* as_unused_0() { return nullptr; }
    virtual c_scene_object_light_omni* as_light_omni() { return nullptr; }
    virtual c_scene_object_light_spot* as_light_spot() { return nullptr; }
    virtual c_scene_object_light_tube* as_light_tube() { return nullptr; }
    virtual c_scene_object_static_mesh* as_static_mesh() { return nullptr; }
    virtual c_scene_object_edit_grid* as_edit_grid() { return nullptr; }
    virtual c_scene_object_screen* as_screen() { return nullptr; }
    virtual void* as_unused_1() { return nullptr; }
    virtual c_scene_object_physics_mesh_static* as_physics_mesh_static() { return nullptr; }
    virtual c_scene_object_physics_static* as_physics_static() { return nullptr; }
    virtual c_scene_object_physics_dynamic* as_physics_dynamic() { return nullptr; }
    virtual c_scene_object_interactable* as_interactable() { return nullptr; }
    virtual c_scene_object_logic_two_pos* as_logic_two_pos() { return nullptr; }
    virtual c_scene_object_logic_multi_switch* as_logic_multi_switch() { return nullptr; }
    virtual c_scene_object_logic_light* as_logic_light() { return nullptr; }
    virtual c_scene_object_logic_rotation* as_logic_rotation() { return nullptr; }
    virtual c_scene_object_logic_audio* as_logic_audio() { return nullptr; }
    virtual c_scene_object_tile_marker* as_tile_marker() { return nullptr; }
    virtual c_scene_object_tile_zone* as_tile_zone() { return nullptr; }
    virtual c_scene_object_movable* as_movable() { return nullptr; }
    virtual c_scene_object_ladder* as_ladder() { return nullptr; }
    virtual c_scene_object_dynamic_marker* as_dynamic_marker() { return nullptr; }
    virtual c_scene_object_perch* as_perch() { return nullptr; }
    virtual c_scene_object_fire* as_fire() { return nullptr; }
    virtual c_scene_object_train_track* as_train_track() { return nullptr; }
    virtual void* as_unused_2() { return nullptr; }
    virtual c_scene_object_volcano_marker* as_volcano_marker() { return nullptr; }
    virtual c_scene_object_mineral_rock* as_mineral_rock() { return nullptr; }
    virtual c_scene_object_animal* as_animal() { return nullptr; }
    virtual c_scene_object_character* as_character() { return nullptr; }
    virtual c_scene_object_creature* as_creature() { return nullptr; }

    // Moves the object by a whole matrix (characters move themselves; others ignore it).
    virtual void move_by_transform(mm_physics_scene* physics, const mm_mat4_f64& by) { (void)physics; (void)by; }
    // The use input: logic objects and interactables act on it.
    virtual void trigger() {}
    // The counterpart of `trigger`, passed on by interactables and multi-switches.
    virtual void release() {}
    // Logic objects set their on state.
    virtual void set_active(bool active) { (void)active; }
    virtual bool is_active() { return false; }
    // Writes the translation; kinds with bodies move them too.
    virtual void set_position(mm_physics_scene* physics, double x, double y, double z);
    virtual mm_vec3_f64 get_position();
    // Writes the rotation, widened to doubles, into the upper-left 3 x 3.
    virtual void set_rotation(mm_physics_scene* physics, const mm_mat3& rotation);
    // Kinds with a size take it here (width, height, depth or their own triple).
    virtual void set_size(float x, float y, float z) { (void)x; (void)y; (void)z; }
    // Leaves the outputs untouched unless the kind has a size: callers set them first.
    virtual void get_size(float& x, float& y, float& z) { (void)x; (void)y; (void)z; }
    // The base keys through a document (XML or binary), tile-relative; kinds add theirs after.
    virtual void serialise(mm_document& document, mm_xml_node* node);
    // Finds the parent through the tile and fixes the relative transform; kinds load their
    // resources here too (every override calls the base first).
    virtual void attach_to_parent(mm_file_system* files, c_resource_manager_deferred* resources, c_scene_object_container* tile);
    // Once per tick: a root places its tree of children.
    virtual void update(mm_physics_scene* physics);
    // The base property rows; kinds add theirs after.
    virtual void populate_properties(c_properties_element_container& container);
    // Only the "name", "position" and "rotation" rows, for kinds that show no other base row.
    void populate_name_and_transform_properties(c_properties_element_container& container);
    // The running state for the tile-state snapshot (written or read by the stream's direction).
    virtual void serialise_state(mm_physics_scene* physics, mm_stream& stream) { (void)physics; (void)stream; }

    // Moves to a whole transform through the virtual setters; an equal matrix changes nothing.
    void set_transform(mm_physics_scene* physics, const mm_mat4_f64& to);
    // The position offset by the tile cell (1000 m per cell).
    mm_vec3_f64 get_world_position();
    // Places every descendant from its relative transform, depth first.
    void propagate_child_transforms(mm_physics_scene* physics);

    // True when the object belongs in a world whose current seasons are `season_flags`.
    bool is_in_season(uint32_t season_flags) const
    {
        return seasonal_flags == 0 || (seasonal_flags & season_flags) != 0;
    }

    // The tile-file record: "id", "parent_id", "purchase_interactable_id",
    // "seasonal_flags", then the element "transform", always written, holding the
    // transform relative to the tile's centre. Kinds add their keys after these.
    virtual void serialise_xml(mm_xml_archive& archive, mm_xml_node* node);
};

// One entry of an editor pick: the object and the hit distance along the pick segment.
struct scene_object_hit
{
    c_scene_object* object = nullptr;
    float distance = 0.0f;
};
