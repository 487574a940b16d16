/*
 * Walks the live characters once a tick and does two separate things with downward rays. The first
 * decides from rain, air temperature and wind whether something stands between the character and
 * the falling rain. The second sets a character whose placement countdown is running on the ground
 * below it. Both rays use the same group and mask and tell characters from other bodies by the
 * owner kind in the physics user data.
 */
#include "game/session/characters/session_tick_shelter_and_drop.h"

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/physics/mm_physics_ray_hit.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/world/c_weather_sample.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr uint32_t ray_group = 0x7f;
constexpr uint32_t ray_mask = 0xff;
// Rain falls from this far along its slant.
constexpr double rain_ray_length = 10000.0;
constexpr float rain_shelter_threshold = 0.1f;
constexpr double drop_from_above = 800.0;
constexpr double drop_to_below = 100.0;
// A dropped character stands this far off the surface it lands on, along its normal.
constexpr double drop_lift = 1.0;

bool is_character_body(const mm_physics_scene_object* object)
{
    return object != nullptr && physics_owner_of(object->get_user_data()).kind == physics_owner_character;
}

// The kind is checked before the cast, because the user data is read as a physics_user_record
// whose owner is compared with this character's record.
bool is_own_body(const mm_physics_scene_object* object, const dynamic_object_data& record)
{
    if (!is_character_body(object))
        return false;
    const auto* user = static_cast<const physics_user_record*>(object->get_user_data());
    return user->owner == &record;
}

// Sets is_sheltered from one ray along the rain's slant. In the Christmas season, or with too
// little rain, it returns early and the flag keeps its last value.
void update_rain_shelter(c_scene& world, const dynamic_object_data& record, c_scene_object_character& character)
{
    if ((game_settings_get_season_flags() & game_settings::season_christmas) != 0)
        return;
    const mm_vec3_f64 at = character.get_position();
    c_weather_sample weather;
    world.weather.sample_at_position(weather, at, false);
    const float air = world.weather.get_air_temperature(at);
    // Frost thins the rain, down to nothing at -5 and colder. At -2 the factor is 0.6, so a rain
    // of 0.15 counts as 0.09 and falls short of the threshold.
    if (!(weather.rain * (1.0f - std::min(std::max(-air, 0.0f), 5.0f) / 5.0f) > rain_shelter_threshold))
        return;
    // The direction the rain falls: the wind sideways and 1 down, so its length cannot be 0 when
    // it is normalized. With a wind of 1 along x the ray starts about 7071 up and 7071 upwind.
    mm_vec3_f64 from{weather.wind_velocity.x, -1.0, weather.wind_velocity.z};
    math_vec3_f64_normalize(from);
    const mm_segment_f64 ray{{at.x - from.x * rain_ray_length, at.y - from.y * rain_ray_length,
                              at.z - from.z * rain_ray_length},
                             at};
    mm_vec3_f64 point;
    mm_physics_scene_object* hit = nullptr;
    const bool found = world.physics.ray_cast_closest(ray, point, hit, ray_group, ray_mask);
    // The ray ends at the character's own position, so meeting its own body first means nothing
    // was in the way. Another character's body counts as shelter.
    character.is_sheltered = found && !is_own_body(hit, record);
}

// Puts a character on the ground while its countdown runs, one step for each call that finds the
// tile live. Repeating the drop lets the placement settle on ground that appears after the first
// try.
void spawn_drop(c_scene& world, mm_network_api& session, dynamic_object_data& record,
                c_scene_object_character& character)
{
    if (character.teleport_to_ground == 0)
        return;
    mm_vec3_f64 at = math_mat4_f64_translation(record.transform);
    const c_pseudo_data_tile* tile = world.tile_layout.find_tile_at(at.x, at.z);
    // Returning before the countdown is lowered keeps the steps for when the tile has loaded;
    // otherwise they could run out over empty space.
    if (tile == nullptr || !tile->is_live())
        return;
    --character.teleport_to_ground;
    const mm_segment_f64 ray{{at.x, at.y + drop_from_above, at.z}, {at.x, at.y - drop_to_below, at.z}};
    mm_queue<mm_physics_ray_hit> hits;
    // All hits are gathered because the closest one may be a character, the dropped one included.
    // The first hit that belongs to none is taken.
    world.physics.ray_cast_all(ray, hits, ray_group, ray_mask);
    for (const mm_physics_ray_hit& hit : hits)
        if (!is_character_body(hit.object))
        {
            // Flat ground at a height of 12 puts the character at 13; on a slope the shift also
            // goes sideways.
            at = {hit.point.x + hit.normal.x * drop_lift, hit.point.y + hit.normal.y * drop_lift,
                  hit.point.z + hit.normal.z * drop_lift};
            break;
        }
    // Applies without a hit too: the position is then the record's own, raised to the ocean's
    // surface if it lies below it.
    at.y = std::max(at.y, world.ocean.get_surface_height(at));
    character.set_position(&world.physics, at.x, at.y, at.z);
    // The record gets the same point as the character, since the next step of the countdown starts
    // its ray from the record's transform.
    math_mat4_f64_translation(record.transform) = at;
    // The character has been moved, so the vehicle body it stood on no longer holds.
    character.ground_vehicle_id = 0;
    character.ground_body_index = 0;
    // The request names no character: only this peer's own player may send it.
    if (!character.is_local)
        return;
    auto* request = new c_client_to_server_request_set_authoritative_transform;
    request->local_position = at;
    request->world_position = at;
    session.outgoing_requests.push(request);
}

} // namespace

void session_tick_shelter_and_drop(c_game_state_logic& logic, mm_network_api& session)
{
    c_scene& world = *logic.scene;
    for (dynamic_object_data* record : world.dynamic_objects.live_records)
    {
        c_scene_object_character* character =
            record->instance != nullptr ? record->instance->character : nullptr;
        if (character == nullptr)
            continue;
        // Shelter is judged first, at the position the character has before this tick's drop moves
        // it.
        update_rain_shelter(world, *record, *character);
        spawn_drop(world, session, *record, *character);
    }
}
