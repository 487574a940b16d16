#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/objects/c_scene_object.h"

#include <cstdint>

// Spins an object of its tile about its own position by a fixed step per tick, optionally
// scaled by the wind.
class c_scene_object_logic_rotation : public c_scene_object
{
public:
    static constexpr float full_turn = 6.2831855f;

    c_scene_object_logic_rotation* as_logic_rotation() override { return this; }
    mm_string target;
    // Not owned; found when the tile enters simulation.
    c_scene_object* target_object = nullptr;
    // Accumulated, wrapped by one turn.
    mm_vec3 angles{};
    // Radians per tick about x, y, z.
    mm_vec3 delta_rotation{};
    // Horizontal wind speed / 60, set by the tile before every update.
    float wind_factor = 0.0f;
    // The target's rotation when it was found.
    mm_mat3 base_rotation;
    bool is_on = false;
    bool is_use_wind_speed = false;

    void trigger() override { is_on = !is_on; }
    void set_active(bool active) override { is_on = active; }
    void update(mm_physics_scene* physics) override;
    // "target", "delta_rotation", "is_on", "is_use_wind_speed".
    void serialise(mm_document& document, mm_xml_node* node) override;
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    void populate_properties(c_properties_element_container& container) override;
    // angles, delta_rotation, is_on, is_use_wind_speed.
    void serialise_state(mm_physics_scene* physics, mm_stream& stream) override;

    // Finds the target and keeps its rotation as the base of the spin.
    void bind_targets(c_scene_object_container& tile);
};

c_scene_object_logic_rotation* scene_object_create_logic_rotation(mm_queue_owned<c_scene_object_logic_rotation>& list,
                                                                   uint32_t numeric_id, const mm_string& id,
                                                                   const mm_mat4_f64& transform);
