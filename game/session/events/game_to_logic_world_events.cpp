/*
 * Carries out the world events that the game side sends to the logic: disasters, sea monsters,
 * equipment, unlocks and cleanup. The handler switches on the event's kind, and the helpers work
 * out a place from the focus character, the camera or a view ray. Most cases then fill a request
 * and push it through the shared context, while a few change the scene, the settings or the
 * player's record directly. A case that lacks what it needs, such as a focus character, does
 * nothing but still counts as handled.
 */
#include "engine/foundation/math/mm_random.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_platform_base.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_clear_radiation.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_give_equipment.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_oil_spill.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_emp.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_kraken.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_megalodon.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_meteor.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_rogue_wave.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_test_location.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_tornado.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_volcanic_eruption.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_whirlpool.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_unlock_components.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_unlock_islands.h"
#include "game/session/events/game_to_logic_handlers.h"
#include "game/session/events/game_to_logic_view_ray.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

#include <cmath>

namespace
{

// A rogue wave starts this far up-wind of the player.
constexpr double rogue_wave_distance = 4000.0;
// A whirlpool is looked for this far ahead, then in steps along the level view, over water
// deep enough or open enough.
constexpr double whirlpool_first_distance = 250.0;
constexpr double whirlpool_step = 500.0;
// With a level view the candidates lie 250, 750, 1250 and so on up to 250 + 14 * 500 = 7250 ahead.
constexpr uint32_t whirlpool_candidates = 15;
constexpr float whirlpool_deep_ground = -50.0f;
constexpr float whirlpool_open_sea = 0.275f;
// Sea monsters come in an empty cell within a kilometre, up to 400 m off its centre, 20 m
// down.
constexpr float monster_cell_range = 1000.0f;
// Less than half of the 1000 m cell, so the random offset cannot carry a monster over the cell's
// edge.
constexpr double monster_spread = 400.0;
constexpr double monster_depth = -20.0;
constexpr uint32_t animal_kind_megalodon = 0;
constexpr uint32_t animal_kind_kraken = 4;
constexpr float megalodon_scale = 11.0f;
constexpr float kraken_scale = 1.0f;
// The pulse of the creative menu: its ticks and inner and outer radius.
constexpr uint32_t emp_ticks = 1200;
constexpr float emp_inner_radius = 100.0f;
constexpr float emp_outer_radius = 200.0f;
constexpr float oil_spill_amount = 200.0f;

// False when the scene has no focus character; `out` is then left untouched, so callers must check
// the result before using it.
bool view_position(const c_game_state_logic& logic, mm_vec3_f64& out)
{
    const c_scene_object_character* character = logic.scene->get_focus_character();
    if (character == nullptr)
        return false;
    out = character->get_view_position(character->first_person, true);
    return true;
}

// Places the wave against the wind so that the wind's direction points from it to the player. A
// wind of (3, 4) has length 5 and direction (0.6, 0.8), which puts the wave at x - 2400 and z -
// 3200, at the view's own height.
void spawn_rogue_wave(const game_to_logic_context& context)
{
    mm_vec3_f64 at;
    if (!view_position(context.logic, at))
        return;
    c_weather_sample weather;
    context.logic.scene->weather.sample_at_position(weather, at, true);
    double x = weather.wind_velocity.x;
    double z = weather.wind_velocity.z;
    const double length = std::sqrt(x * x + z * z);
    // Still air would divide by zero and an infinite or NaN wind would spoil the position. These
    // cases take +x as the direction, so the wave starts 4000 towards -x.
    if (length > 0.0 && std::isfinite(length))
    {
        x /= length;
        z /= length;
    }
    else
    {
        x = 1.0;
        z = 0.0;
    }
    auto* request = new c_client_to_server_request_spawn_rogue_wave;
    request->position = {at.x - rogue_wave_distance * x, at.y, at.z - rogue_wave_distance * z};
    request->magnitude = 1.0f;
    game_to_logic_push_request(context, request);
}

// Walks outwards from the camera and requests a whirlpool at the first candidate that passes, so
// the nearest suitable water wins. When none of them passes, no request is sent.
void spawn_whirlpool(const game_to_logic_context& context)
{
    const c_game_state_logic& logic = context.logic;
    const c_scene& world = *logic.scene;
    const mm_vec3_f64 forward = game_to_logic_camera_forward(logic);
    // The first point follows the full view direction, height included. Looking 60 degrees down
    // puts it only 125 ahead and about 217 below the camera; later steps change x and z but keep
    // this height.
    mm_vec3_f64 p{logic.camera_position.x + whirlpool_first_distance * forward.x,
                  logic.camera_position.y + whirlpool_first_distance * forward.y,
                  logic.camera_position.z + whirlpool_first_distance * forward.z};
    double step_x = forward.x;
    double step_z = forward.z;
    const double length = std::sqrt(step_x * step_x + step_z * step_z);
    // Normalising the level part keeps the steps at full length however steep the view is. Looking
    // straight up or down leaves no level part, so the division is skipped and the steps stay
    // zero.
    if (length > 0.0)
    {
        step_x /= length;
        step_z /= length;
    }
    for (uint32_t i = 0; i < whirlpool_candidates; ++i)
    {
        // Either test is enough, and both are strict. Ground at -60 passes at once without
        // sampling the sea map; ground at exactly -50 needs a sea map value above 0.275.
        if (world.get_terrain_height(p) < whirlpool_deep_ground || world.ocean.sample_sea_map(p) > whirlpool_open_sea)
        {
            auto* request = new c_client_to_server_request_spawn_whirlpool;
            request->position = p;
            request->magnitude = 1.0f;
            game_to_logic_push_request(context, request);
            return;
        }
        p.x += whirlpool_step * step_x;
        p.z += whirlpool_step * step_z;
    }
}

// Sends nothing when there is no focus character or when no empty cell lies within range.
void spawn_sea_monster(const game_to_logic_context& context, uint32_t animal_kind, float scale)
{
    mm_vec3_f64 at;
    if (!view_position(context.logic, at))
        return;
    // An empty list: no cell is ruled out beforehand.
    const mm_queue<mm_vec2_s32> no_exclusions;
    mm_vec2_s32 cell{};
    float distance_squared = 0.0f;
    if (!context.logic.scene->tile_layout.find_empty_cell_in_range(at, 0.0f, monster_cell_range, no_exclusions, cell,
                                                                   distance_squared))
        return;
    // The mask keeps 15 bits, so the quotient runs from 0 to 1 with both ends included: 0 gives
    // -400, 32767 gives 400. Each axis has its own draw, so the spread is a square rather than a
    // circle.
    const double r1 = double(mm_rand() & 0x7FFF) / 32767.0 * (2.0 * monster_spread) - monster_spread;
    const double r2 = double(mm_rand() & 0x7FFF) / 32767.0 * (2.0 * monster_spread) - monster_spread;
    auto* request = new c_client_to_server_request_debug_spawn_animal;
    // The cell's y is the world's z. Cell (2, -3) with offsets 100 and -50 gives (2100, -20,
    // -3050).
    math_mat4_f64_translation(request->transform) = {double(cell.x) * 1000.0 + r1, monster_depth,
                                                     double(cell.y) * 1000.0 + r2};
    request->animal_kind = animal_kind;
    request->scale = scale;
    game_to_logic_push_request(context, request);
}

// Writes the item straight into the focus object's record instead of sending a request; without a
// focus object nothing happens.
void give_equipment(const game_to_logic_context& context, const c_event_game_to_logic_give_equipment& event)
{
    dynamic_object_data* record = context.logic.scene->focus_object;
    if (record == nullptr)
        return;
    c_inventory_item item(uint32_t(event.item_type));
    item.oxygen = event.value;
    item.uses = event.data;
    // The index is taken once, before the write, so the inventory and the UI update speak of the
    // same slot.
    const uint32_t slot = record->inventory_data.get_held_slot_index(false);
    record->set_inventory_slot(slot, item);
    // The queue is optional: without it the item is still given. The push follows the write so
    // that the slots passed on already hold the new item.
    if (context.applier.logic_to_game != nullptr)
        context.applier.logic_to_game->push_update_inventory_ui(slot, record->inventory_data.slots);
}

} // namespace

// The result tells whether the kind belongs to this handler, not whether anything was spawned.
// False comes only from the default case.
bool handle_world_game_to_logic_event(const game_to_logic_context& context, const c_event_game_to_logic& event)
{
    c_game_state_logic& logic = context.logic;
    c_scene& world = *logic.scene;
    switch (event.get_type())
    {
    case c_event_game_to_logic_spawn_rogue_wave::event_kind:
        spawn_rogue_wave(context);
        return true;
    case c_event_game_to_logic_spawn_whirlpool::event_kind:
        spawn_whirlpool(context);
        return true;
    case c_event_game_to_logic_spawn_tornado::event_kind:
    {
        auto* request = new c_client_to_server_request_spawn_tornado;
        // The ray may first have to join a running physics step, so this case can block for a
        // while.
        request->position = game_to_logic_view_ray_end(logic);
        game_to_logic_push_request(context, request);
        return true;
    }
    case c_event_game_to_logic_spawn_meteor::event_kind:
    {
        auto* request = new c_client_to_server_request_spawn_meteor;
        request->target_position = game_to_logic_view_ray_end(logic);
        request->magnitude = 1.0f;
        game_to_logic_push_request(context, request);
        return true;
    }
    case c_event_game_to_logic_spawn_volcanic_eruption::event_kind:
    {
        auto* request = new c_client_to_server_request_spawn_volcanic_eruption;
        // The eruption is requested at the camera itself, not where the view ray lands.
        request->position = logic.camera_position;
        game_to_logic_push_request(context, request);
        return true;
    }
    case c_event_game_to_logic_spawn_megalodon::event_kind:
        spawn_sea_monster(context, animal_kind_megalodon, megalodon_scale);
        return true;
    case c_event_game_to_logic_spawn_kraken::event_kind:
        spawn_sea_monster(context, animal_kind_kraken, kraken_scale);
        return true;
    case c_event_game_to_logic_spawn_emp::event_kind:
    {
        mm_vec3_f64 at;
        if (!view_position(logic, at))
            return true;
        // Allocated only once the position is known, so the early return above has nothing to
        // release.
        auto* request = new c_client_to_server_request_spawn_emp;
        request->position = at;
        // The request's strength field carries the pulse's tick count.
        request->strength = emp_ticks;
        request->inner_radius = emp_inner_radius;
        request->outer_radius = emp_outer_radius;
        game_to_logic_push_request(context, request);
        return true;
    }
    case c_event_game_to_logic_clear_radiation::event_kind:
        // The scene's own fallout goes at once; the request then asks the server to clear
        // radiation too.
        world.sources.clear_fallout();
        game_to_logic_push_request(context, new c_client_to_server_request_clear_radiation);
        return true;
    case c_event_game_to_logic_oil_spill::event_kind:
        // Works on this scene directly, with no request to the server.
        world.oil_spill.add_oil(-1, logic.camera_position.x, logic.camera_position.y, logic.camera_position.z,
                                oil_spill_amount);
        return true;
    case c_event_game_to_logic_unlock_islands::event_kind:
        // The setting changes here straight away, and the request tells the server of the
        // purchase.
        game_settings_get_game_mode_settings().unlock_all_islands = true;
        game_to_logic_push_request(context, new c_client_to_server_request_purchase_islands_all);
        return true;
    case c_event_game_to_logic_unlock_components::event_kind:
        // The flag is set before the rebuild so that the new setting is already in place when the
        // unlocks are applied. No request is sent.
        game_settings_get_game_mode_settings().unlock_all_components = true;
        world.components.apply_unlocks_and_rebuild(world.career);
        return true;
    case c_event_game_to_logic_spawn_test_location::event_kind:
    {
        // The cast relies on the case label having already matched the event's kind.
        const auto& test = game_to_logic_as<c_event_game_to_logic_spawn_test_location>(event);
        mm_file_system* files = context.applier.files;
        // The applier's file system comes first and the platform's is the fallback. With neither,
        // the location is not spawned.
        if (files == nullptr && context.platform != nullptr)
            files = &context.platform->file_system;
        // The sign is tested before the conversion, since -1 would turn into 4294967295 as an
        // unsigned id.
        if (files != nullptr && test.location_id >= 0)
            world.spawn_addon_location(*files, test.name, test.store, 0, uint32_t(test.location_id));
        return true;
    }
    case c_event_game_to_logic_give_equipment::event_kind:
        give_equipment(context, game_to_logic_as<c_event_game_to_logic_give_equipment>(event));
        return true;
    default:
        return false;
    }
}
