#include "game/session/view/update_player_view.h"

#include "engine/foundation/math/mm_quat.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/physics/physics_user_record.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

#include <cmath>
#include <limits>

namespace
{

constexpr float nothing_in_the_way = std::numeric_limits<float>::max();
// The outside camera stops a little short of what it would touch.
constexpr float orbit_reach_factor = 1.1f;
// The outside view in a seat turns with the vehicle, gently.
constexpr float seat_view_easing = 0.06f;

// Free-look limits around a seat or ladder (radians): 126° and 72°; seats that hold the body
// leaning or lying allow less.
constexpr float yaw_limit = 2.1991148f;
constexpr float pitch_limit = 1.2566371f;
constexpr float narrow_yaw_limit = 1.8849558f;
constexpr float narrow_pitch_limit = 0.62831855f;
constexpr int32_t seat_pose_lying = 3;
constexpr int32_t seat_pose_handles = 4;

void set_look_limits(player_view_record& view, float yaw, float pitch_low, float pitch_high)
{
    view.look_yaw_min = -yaw;
    view.look_yaw_max = yaw;
    view.look_pitch_min = pitch_low;
    view.look_pitch_max = pitch_high;
}

const mm_mat4_f64& body_transform_of(const c_scene_object_character& character)
{
    return character.capsule != nullptr ? character.capsule->get_transform() : character.transform;
}

// The rotation of q with each column made unit length; a column of no length becomes x.
mm_mat3 unit_columns_of(const mm_quat& q)
{
    float elements[9];
    math_quat_rotation_elements(q, elements);
    mm_mat3 out;
    for (int column = 0; column < 3; ++column)
    {
        const float* c = elements + column * 3;
        const float length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        for (int row = 0; row < 3; ++row)
            out.m[column * 3 + row] = length > 0.0f ? c[row] / length : (row == 0 ? 1.0f : 0.0f);
    }
    return out;
}

// Objects mark in their physics records whether the outside camera passes through them: the
// record's owner (a character's, a prop's or a block's own body) always, a vehicle's bodies
// while the player sits in one.
bool camera_passes_through(const mm_physics_ray_hit& hit, bool seated)
{
    const auto* record = hit.object != nullptr ? static_cast<const physics_user_record*>(hit.object->get_user_data())
                                               : nullptr;
    if (record == nullptr)
        return false;
    return record->owner != nullptr || (seated && record->id != 0);
}

// Step 5: how far back from the pivot the outside camera may go.
void measure_orbit_clearance(c_game_state_logic& logic, const c_scene_object_character& character)
{
    player_view_record& view = logic.player_view;
    const bool seated = character.seat != nullptr;
    if (seated && character.seat->body != nullptr && character.seat->body->physics_object != nullptr)
        math_mat4_f64_translation(view.view_transform) =
            math_mat4_f64_translation(character.seat->body->physics_object->get_transform());
    const mm_vec3_f64 pivot = math_mat4_f64_translation(view.view_transform);
    const float r = logic.camera_extra.y * orbit_reach_factor;
    const mm_vec3& forward = math_mat3_column(logic.camera_rotation, 2);
    const mm_segment_f64 segment{pivot, {pivot.x - double(forward.x) * r, pivot.y - double(forward.y) * r,
                                         pivot.z - double(forward.z) * r}};
    mm_queue<mm_physics_ray_hit> hits;
    logic.scene->physics.ray_cast_all(segment, hits, 127, 255);
    const mm_physics_ray_hit* nearest = nullptr;
    float best = r * r;
    for (const mm_physics_ray_hit& hit : hits)
    {
        if (hit.squared_distance >= best || camera_passes_through(hit, seated))
            continue;
        best = hit.squared_distance;
        nearest = &hit;
    }
    if (nearest != nullptr)
        view.orbit_clearance = float(std::sqrt(math_vec3_f64_distance_squared(pivot, nearest->point)));
}

} // namespace

void update_player_view(c_game_state_logic& logic)
{
    c_scene_object_character* character = logic.scene->get_focus_character();
    if (character == nullptr || logic.photo_mode != 0)
        return;
    player_view_record& view = logic.player_view;

    mm_quat previous;
    math_quat_from_mat3(previous, math_mat3_from_mat4_f64(view.view_transform));
    character->update_aim(previous, logic.camera_look_yaw, logic.camera_look_pitch);

    math_mat4_f64_set_identity(view.view_transform);
    math_mat4_f64_translation(view.view_transform) = character->get_view_position(character->first_person, true);
    view.orbit_clearance = nothing_in_the_way;
    view.look_limited = 0;
    view.seated_view = 0;
    view.third_person_view = character->third_person_view || view.cinematic_camera != 0 ? 1 : 0;
    set_look_limits(view, 0.0f, 0.0f, 0.0f);

    if (character->third_person_view)
        measure_orbit_clearance(logic, *character);

    const mm_mat3 body = math_mat3_from_mat4_f64(body_transform_of(*character));
    if (character->seat != nullptr)
    {
        view.look_limited = 1;
        view.seated_view = 1;
        const int32_t pose = character->seat->definition != nullptr ? character->seat->definition->seat_pose : 0;
        if (pose == seat_pose_handles)
            set_look_limits(view, narrow_yaw_limit, -pitch_limit, narrow_pitch_limit);
        else if (pose == seat_pose_lying)
            set_look_limits(view, narrow_yaw_limit, -narrow_pitch_limit, narrow_pitch_limit);
        else
            set_look_limits(view, yaw_limit, -pitch_limit, pitch_limit);
        if (!character->third_person_view)
            math_mat4_f64_set_rotation(view.view_transform, body);
        else
        {
            mm_quat toward;
            math_quat_from_mat3(toward, body);
            math_mat4_f64_set_rotation(view.view_transform,
                                       unit_columns_of(math_quat_slerp(previous, toward, seat_view_easing)));
        }
    }
    else if (character->ladder != nullptr && !character->third_person_view)
    {
        view.look_limited = 1;
        set_look_limits(view, yaw_limit, -pitch_limit, pitch_limit);
        math_mat4_f64_set_rotation(view.view_transform, body);
    }

    // A switch between limited and free look starts the renderer's motion afresh.
    if (view.look_limited != logic.look_limited_previous)
        view.previous_view_transform = view.view_transform;
    logic.look_limited_previous = view.look_limited;
}
