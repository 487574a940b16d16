#pragma once

#include "engine/foundation/math/mm_quat.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/objects/c_scene_object.h"

#include <cstdint>

// Moves another object of its tile (a door, gate or lift) between the poses of two marker
// objects when triggered, optionally oscillating on its own and switching a further object
// on while it moves.
class c_scene_object_logic_two_pos : public c_scene_object
{
public:
    static constexpr int32_t behavior_play_once = 0;
    static constexpr int32_t behavior_play_oscillate = 1;

    c_scene_object_logic_two_pos* as_logic_two_pos() override { return this; }
    mm_string target_a;
    mm_string target_b;
    mm_string target_movable;
    mm_string target_triggered;
    // Not owned; found when the tile enters simulation.
    c_scene_object* movable = nullptr;
    c_scene_object* triggered = nullptr;
    mm_vec3_f64 position_a;
    mm_vec3_f64 position_b;
    mm_quat rotation_a;
    mm_quat rotation_b;
    // The pose being moved toward: 0 A, 1 B.
    int32_t pos_index = 0;
    float pos_factor = 0.0f;
    uint32_t anim_duration = 100;
    uint32_t anim_delay = 0;
    uint32_t anim_delay_back = 0;
    int32_t behavior = behavior_play_once;
    // Keep moving on its own, reversing at each end.
    bool is_on = false;
    uint32_t delay_counter = 0;

    void trigger() override;
    // True while moving (always for a pose index other than 0 or 1).
    bool is_active() override;
    void update(mm_physics_scene* physics) override;
    // "target_a", "target_b", "target_movable", "target_triggered", "pos_index",
    // "pos_factor", "anim_duration", "anim_delay", "anim_delay_back", "is_on", "behavior".
    void serialise(mm_document& document, mm_xml_node* node) override;
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    void populate_properties(c_properties_element_container& container) override;
    // pos_factor, delay counter, is_on, pos_index; the pose is applied after a read.
    void serialise_state(mm_physics_scene* physics, mm_stream& stream) override;

    // Finds the movable, the two marker poses and the triggered object, then applies the
    // pose once. A marker not found leaves its pose as it was.
    void bind_targets(c_scene_object_container& tile, mm_physics_scene* physics);
    // Places the movable at the blend of the two poses (slerp of the rotations).
    void apply_position(mm_physics_scene* physics);

private:
    void reverse();
};

// A mover with the given numeric id, id and transform, appended to `list`.
c_scene_object_logic_two_pos* scene_object_create_logic_two_pos(mm_queue_owned<c_scene_object_logic_two_pos>& list,
                                                                 uint32_t numeric_id, const mm_string& id,
                                                                 const mm_mat4_f64& transform);

class mm_camera;
class mm_platform_api;

// The tile editor's view of the movers: a unit box each, brighter for the selected one, and
// for the selected one its movable's mesh bounds at both poses.
void draw_logic_two_pos_editor(mm_platform_api& platform, const mm_camera& camera,
                               mm_queue_owned<c_scene_object_logic_two_pos>& movers, c_scene_object* selected,
                               c_scene_object_container& tile);
