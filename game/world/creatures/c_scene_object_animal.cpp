/*
 * Sets up a sea animal, sizes and places its physics body, and takes it all down again. Control
 * runs from construct, which stores type, size and transform, to setup_rig, which derives the type
 * scale and from it the body, rig and animation states. Once a body exists the drawn pose follows
 * the body's transform, and moves made through set_position or set_rotation are copied to it. At
 * the end destroy_physics must run before destroy, because it reads the limbs to decide what to
 * free.
 */
#include "game/world/creatures/c_scene_object_animal.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/physics/physics_owner_record.h"

namespace
{

constexpr float animal_base_radius = 0.38f;
constexpr float animal_base_height = 2.74f;
constexpr uint32_t animal_foam_quads = 512;

mm_vec3 animal_rotate(const mm_mat4_f64& m, const mm_vec3& v)
{
    const mm_vec3_f64 r = math_mat4_f64_rotate_vec3(m, {double(v.x), double(v.y), double(v.z)});
    return {float(r.x), float(r.y), float(r.z)};
}

} // namespace

c_scene_object_animal::~c_scene_object_animal()
{
    destroy();
}

// The animal's first target is its own position.
void c_scene_object_animal::construct(dynamic_object_data* owner, const mm_mat4_f64& at, int32_t animal_type,
                                      float size)
{
    construct_with_params(math_mat4_f64_translation(at), 0, mm_string());
    record = owner;
    type = animal_type;
    size_multiplier = size;
    motion_record.construct();
    for (mm_mat4& m : palette)
        m = mm_mat4{};
    animation_states.clear();
    limbs.clear();
    target_position = math_mat4_f64_translation(at);
    // The base was given only the position, so the full transform with its rotation is stored
    // here.
    transform = at;
}

void c_scene_object_animal::setup_rig(c_resource_manager_deferred* resources, mm_file_system* files,
                                      mm_physics_scene* physics)
{
    // Filled in before any body is made, because the body's user_data points at this member. The
    // animal must therefore stay at the same address while its body exists.
    user_record.owner = record;
    user_record.kind = physics_owner_animal;
    type_scale = type == animal_type_whale ? 5.0f : type == animal_type_kraken ? 10.0f : 1.0f;
    if (resources != nullptr)
    {
        foam_trail.create(size_multiplier * 25.0f, *resources, animal_foam_quads);
        foam_particles.create_geometry(*resources);
    }
    motion_record.transform = transform;

    if (type == animal_type_shark || type == animal_type_whale)
    {
        if (physics != nullptr)
            create_physics(*physics);
        if (resources != nullptr && files != nullptr)
            rig.load_file(*resources, *files, mm_string(rig_path()));
    }
    else if (type == animal_type_kraken)
        setup_kraken(resources, physics);
    else
        return;

    // Cleared first, so a repeated setup still ends with one entry per state.
    animation_states.clear();
    for (uint32_t i = 0; i < animal_animation_state::count; ++i)
    {
        animal_animation_state& state = *animation_states.push_back_slot();
        state = animal_animation_state{};
        state.name = mm_string(animal_animation_state_name(type, i));
    }
    set_animation_state(3);
    // The body's length runs along its local y axis, so forward becomes y and up becomes x in
    // place of the defaults.
    forward_axis = {0.0f, 1.0f, 0.0f};
    up_axis = {1.0f, 0.0f, 0.0f};
}

const char* c_scene_object_animal::rig_path() const
{
    if (type == animal_type_whale)
        return "meshes/animal_blue_whale.anim";
    if (type != animal_type_shark)
        return "";
    // The season is tested before the size, so a shark of size 12 also uses the seasonal mesh
    // while the flag is set.
    if ((game_settings_get_season_flags() & game_settings::season_halloween) != 0)
        return "meshes/animal_fish_shark_halloween.anim";
    if (is_megalodon())
        return "meshes/animal_fish_shark_megalodon.anim";
    return "meshes/animal_fish_shark.anim";
}

// A whale of size 2 gets 0.38 * 2 * 5 = 3.8; a kraken of size 1 gets 0.38 * 10 * 2 = 7.6.
float c_scene_object_animal::get_body_radius() const
{
    const float radius = animal_base_radius * size_multiplier * type_scale;
    return type == animal_type_kraken ? radius * 2.0f : radius;
}

// Mass grows with the square of the size but only linearly with the type scale: a whale of size 2
// at density 500 weighs 500 * 4 * 5 = 10000.
float c_scene_object_animal::get_body_mass() const
{
    return density * size_multiplier * size_multiplier * type_scale;
}

float c_scene_object_animal::get_body_height() const
{
    return animal_base_height * size_multiplier * type_scale;
}

// Any earlier body goes first, and with it the grab constraint, so a grab doesn't survive a
// rebuild.
void c_scene_object_animal::create_physics(mm_physics_scene& physics)
{
    destroy_physics(physics);
    const bool host = network_is_server();
    const mm_vec3_f64& position = math_mat4_f64_translation(transform);
    mm_physics_scene_object_capsule* capsule =
        physics.create_capsule(position, get_body_radius(), get_body_height(), get_body_mass(),
                               host ? 0 : client_group, host ? 0 : client_mask, !host, false, physics_axis_y);
    body = capsule;
    // The capsule was created from a position alone; this gives it the animal's rotation as well.
    physics.set_transform(body, transform);
    if (!host)
        physics.set_transform_kinematic(body, transform);
    body->user_data = &user_record;
    // A perched animal can't turn and can move only along y until launch_from_perch restores the
    // factors.
    if (perched != 0)
    {
        physics.set_angular_factor(body, 0.0f);
        physics.set_linear_factor(body, {0.0f, 1.0f, 0.0f});
    }
}

void c_scene_object_animal::destroy_physics(mm_physics_scene& physics)
{
    // The constraint refers to the body, so it is destroyed before it.
    if (grab_constraint != nullptr)
        physics.destroy_constraint_fixed(grab_constraint);
    grab_constraint = nullptr;
    // An animal with limbs frees its bodies through the limb set; only one without limbs has its
    // body destroyed as a capsule.
    if (limbs.limbs.size() != 0)
        limbs.destroy_bodies(physics);
    else if (body != nullptr)
        physics.destroy_capsule(static_cast<mm_physics_scene_object_capsule*>(body));
    body = nullptr;
}

// The base updates the transform first, then the body takes it over. Both velocities are zeroed so
// the animal doesn't carry its old motion to the new place; set_rotation leaves them alone.
void c_scene_object_animal::set_position(mm_physics_scene* physics, double x, double y, double z)
{
    c_scene_object::set_position(physics, x, y, z);
    if (physics == nullptr || body == nullptr)
        return;
    physics->set_transform(body, transform);
    physics->set_linear_velocity(body, {0.0f, 0.0f, 0.0f});
    physics->set_angular_velocity(body, {0.0f, 0.0f, 0.0f});
}

void c_scene_object_animal::set_rotation(mm_physics_scene* physics, const mm_mat3& rotation)
{
    c_scene_object::set_rotation(physics, rotation);
    if (physics != nullptr && body != nullptr)
        physics->set_transform(body, transform);
}

void c_scene_object_animal::launch_from_perch(mm_physics_scene& physics)
{
    // Cleared even without a body, so that one created later isn't locked to the perch.
    perched = 0;
    if (body == nullptr)
        return;
    const float mass = body->mass;
    // The factors are restored before the impulse, which they would otherwise restrict.
    physics.set_angular_factor(body, 1.0f);
    physics.set_linear_factor(body, {1.0f, 1.0f, 1.0f});
    const mm_vec3 f = animal_rotate(body->transform, {0.0f, 1.0f, 0.0f});
    const mm_vec3 u = animal_rotate(body->transform, {1.0f, 0.0f, 0.0f});
    // The push goes along the body's forward axis and against its up axis, in proportion to mass:
    // at mass 500 that is 125000 forward and 150000 downward in the body's frame.
    const mm_vec3 force{250.0f * mass * f.x - 300.0f * mass * u.x, 250.0f * mass * f.y - 300.0f * mass * u.y,
                        250.0f * mass * f.z - 300.0f * mass * u.z};
    physics.apply_impulse_clamped(body, force, {0.0f, 0.025f, 0.0f}, true, 5000.0f, mass);
}

void c_scene_object_animal::update_skeleton_pose(mm_mat4_f64& out) const
{
    // Without a body the plain transform is used, with no turn or size scale.
    if (body == nullptr)
    {
        out = transform;
        return;
    }
    // Columns of the model-to-body turn: the rig's length axis onto the body's forward axis.
    mm_mat4_f64 turn;
    if (type == animal_type_shark || type == animal_type_kraken)
    {
        // Rig x goes to body y and rig y to body x; z is negated so that the result is a rotation
        // and not a mirror image.
        turn.m[0] = 0.0, turn.m[1] = 1.0, turn.m[2] = 0.0;
        turn.m[4] = 1.0, turn.m[5] = 0.0, turn.m[6] = 0.0;
        turn.m[8] = 0.0, turn.m[9] = 0.0, turn.m[10] = -1.0;
    }
    else if (type == animal_type_whale)
    {
        // The whale's rig x goes to body minus y, so here z keeps its sign.
        turn.m[0] = 0.0, turn.m[1] = -1.0, turn.m[2] = 0.0;
        turn.m[4] = 1.0, turn.m[5] = 0.0, turn.m[6] = 0.0;
        turn.m[8] = 0.0, turn.m[9] = 0.0, turn.m[10] = 1.0;
    }
    else
        return;
    mm_mat4_f64 scale;
    math_mat4_f64_set_scale_uniform(scale, double(size_multiplier));
    // Applied from right to left: scale, turn, then the body's transform. Only size_multiplier
    // scales the mesh; type_scale affects the body's dimensions and mass.
    out = math_mat4_f64_mul(body->transform, math_mat4_f64_mul(turn, scale));
}

void c_scene_object_animal::release_render_resources(c_resource_manager_deferred& resources)
{
    rig.release_geometry();
    foam_trail.release_geometry(resources);
    foam_particles.release_geometry(resources);
}

// Leaves the body and the constraint alone. Clearing the limbs before destroy_physics would send
// it down the capsule branch for an animal with limbs.
void c_scene_object_animal::destroy()
{
    bite_emitter = c_particle_emitter_handle{};
    probes.clear();
    animation_states.clear();
    limbs.clear();
    motion_record.clear();
}
