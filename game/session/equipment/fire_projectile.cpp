/*
 * Fires one shot in two forms: a projectile put into the local world at once and a request that
 * tells the host. Both carry the same velocity, scattered in the aim's own frame and then turned
 * into the world. Each shot advances the character's random generator by two draws.
 */
#include "game/session/equipment/fire_projectile.h"

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_add_camera_shake.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

#include <cmath>

namespace
{

constexpr float shot_shake = 0.05f;

} // namespace

void fire_projectile(c_game_state_logic& logic, mm_network_api& session, c_event_logic_to_game_queue& events,
                     c_scene_object_character& character, const mm_vec3& local_offset, float speed, float spread,
                     uint32_t projectile_kind)
{
    if (!character.is_local)
        return;
    const mm_mat4_f64& aim = character.aim_transform;
    const mm_vec3_f64 muzzle =
        math_mat4_f64_transform_point(aim, {double(local_offset.x), double(local_offset.y), double(local_offset.z)});

    // Half the recoil's length widens the weapon's spread: a recoil of length 0.02 with a spread
    // of 0.005 gives a cone of 0.015 radians to each side.
    const mm_vec3& recoil = character.recoil_offset;
    const float cone =
        std::sqrt(recoil.x * recoil.x + recoil.y * recoil.y + recoil.z * recoil.z) * 0.5f + spread;
    const float u1 = float(character.random_state.next()) / 32767.0f;
    const float u2 = float(character.random_state.next()) / 32767.0f;
    // Maps a draw to the range from -cone to +cone: 0 gives -cone and 32767 gives +cone. The first
    // draw tilts the shot and the second turns it.
    const float a = u1 * 2.0f * cone - cone;
    const float b = u2 * 2.0f * cone - cone;
    mm_mat3 turn;
    mm_mat3 tilt;
    math_mat3_rotation_y(turn, b);
    math_mat3_rotation_x(tilt, a);
    const mm_vec3 local = math_mat3_mul_vec3(math_mat3_mul(turn, tilt), {0.0f, 0.0f, speed});
    // The velocity is only rotated, whereas the muzzle point above also takes the aim's position.
    const mm_vec3_f64 world = math_mat4_f64_rotate_vec3(aim, {double(local.x), double(local.y), double(local.z)});
    const mm_vec3 velocity{float(world.x), float(world.y), float(world.z)};

    const uint16_t peer_id = uint16_t(character.peer_id);
    logic.scene->projectiles.add_projectile(int32_t(projectile_kind), 0, muzzle, velocity, peer_id);

    const mm_vec3_f64 from = math_mat4_f64_translation(character.transform);
    auto* request = new c_client_to_server_request_spawn_projectile;
    request->projectile_kind = projectile_kind;
    request->owner_value = 0;
    // The host gets the muzzle as an offset from the character's position, along the world's axes,
    // while the local projectile was given the world position itself.
    request->muzzle_position = {muzzle.x - from.x, muzzle.y - from.y, muzzle.z - from.z};
    request->velocity = velocity;
    request->shooter_peer_id = peer_id;
    session.outgoing_requests.push(request);

    events.push(new c_event_logic_to_game_add_camera_shake(shot_shake, 1));
}
