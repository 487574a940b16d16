/*
 * Picks the rule method for an animal by its kind, moves the whale, and holds the island avoidance
 * that the kraken and megalodon updates call. Only the host gets past run_animal_rules; each
 * kind's update then advances the state kept in the animal and sends the result through a
 * sea_animal_rule_tick. The avoidance works by overwriting state, target and timer, so it has to
 * run after the state step and before the send.
 */
#include "engine/foundation/geometry/mm_tile_grid.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "game/session/ai/sea_animal_rule_tick.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

#include <cmath>

// The host's sea animals: the rules by kind, the whale's wandering and the way animals turn
// away from islands.

namespace
{

// Within this of an island's centre an animal heading for it turns away.
constexpr double island_avoid_radius_squared = 202500.0;
constexpr float island_escape_search_radius = 10000.0f;
constexpr double island_escape_spread = 300.0;

} // namespace

void c_game_state_logic::run_animal_rules(mm_network_api& network, c_scene_object_animal& animal)
{
    if (!network_is_server())
        return;
    switch (animal.type)
    {
    case animal_type_shark:
        update_shark(network, animal);
        break;
    case animal_type_whale:
        update_whale(network, animal);
        break;
    case animal_type_kraken:
        update_kraken(network, animal);
        break;
    default:
        break;
    }
}

void c_game_state_logic::update_whale(mm_network_api& network, c_scene_object_animal& animal)
{
    sea_animal_rule_tick tick(*scene, network, animal);
    if (animal.state_timer > 0)
        --animal.state_timer;
    if (animal.behaviour_state == 0 && animal.state_timer == 0)
    {
        tick.wander(tick.terrain_height(), -0.5f * tick.s);
        // The timer drops by one per call and a new target waits for zero: a draw of 3 gives (3 +
        // 2) * 60 = 300 calls on one course.
        animal.state_timer = uint32_t(sea_animal_rule_tick::draw_mod(8) + 2) * 60;
        tick.steer_toward(animal.target_position, 2.0f);
    }
    tick.send_state_if_changed();
}

void c_game_state_logic::steer_animal_from_island(c_scene_object_animal& animal)
{
    c_scene& world = *scene;
    const mm_vec3_f64 at = math_mat4_f64_translation(animal.transform);
    const c_pseudo_data_tile* cell = world.tile_layout.find_tile_at(at.x, at.z);
    // Open ocean has no tile definition of its own: nothing to keep away from.
    if (cell == nullptr || cell->tile == nullptr || cell->tile_file_name.empty())
        return;
    const mm_vec3_f64 centre = tile_cell_to_world(cell->x, cell->z);
    mm_vec3_f64 v;
    math_vec3_f64_sub(v, centre, at);
    // The limit is 450 units squared, which saves a square root: at 500 units the 250000 is over
    // it and the animal swims on.
    if (math_vec3_f64_dot(v, v) >= island_avoid_radius_squared)
        return;
    math_vec3_f64_normalize(v);
    // Being near is not enough: an animal whose heading already leads away from the centre keeps
    // its course and its prey.
    const mm_vec3& h = animal.swim_direction;
    if (double(h.x) * v.x + double(h.y) * v.y + double(h.z) * v.z <= 0.1)
        return;
    c_pseudo_data_tile* open_sea = nullptr;
    float distance_squared = 0.0f;
    const mm_queue<mm_vec2_s32> excluded;
    if (!world.tile_layout.find_nearest_tile(at, mm_string(""), island_escape_search_radius, excluded, open_sea,
                                             distance_squared) ||
        open_sea == nullptr)
        return;
    const mm_vec3_f64 escape = tile_cell_to_world(open_sea->x, open_sea->z);
    // A raw draw of 0 lands 300 units below the tile's coordinate and 32767 lands 300 above it; y
    // keeps its old value.
    animal.target_position.x = escape.x + double(float(mm_rand()) / 32767.0f) * 2.0 * island_escape_spread -
                               island_escape_spread;
    animal.target_position.z = escape.z + double(float(mm_rand()) / 32767.0f) * 2.0 * island_escape_spread -
                               island_escape_spread;
    // Doubling the height difference makes the turn steeper: 100 across and 10 up is steered as
    // 100 across and 20 up.
    mm_vec3 to{float(animal.target_position.x - at.x), float(animal.target_position.y - at.y) * 2.0f,
               float(animal.target_position.z - at.z)};
    animal.swim_direction = math_vec3_normalize(to);
    // Both ids are cleared because the megalodon keeps its vehicle in target_character_id and the
    // kraken in target_vehicle_id.
    animal.target_character_id = 0;
    animal.target_vehicle_id = 0;
    animal.behaviour_state = 0;
    // Wandering in state 0 waits for this timer, so the escape course is not redrawn at once; a
    // remainder of 10 gives (10 + 30) * 60 = 2400 calls.
    animal.state_timer = uint32_t(mm_rand() % 30 + 30) * 60;
}
