/*
 * Turns a damage event into lost health and a burst of blood. One function finds the record by id
 * and branches on whether its live instance is a character, an animal or a creature. Each branch
 * spawns the hit effect before it touches health, so the effect also shows on peers that do not
 * run the victim's vitals. Characters lose health through the damage input functions, while
 * animals and creatures lose it from pseudo_health in the record. The helpers work out what
 * clothing lets through and the axes along which the particles are thrown.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/physics/mm_physics_finite.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/items/c_item_data.h"
#include "game/session/appliers/blood_level.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/characters/character_damage_inputs.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr int32_t damage_char_type_player = 0;
// A shark no bigger than this flees when hurt; larger ones do not.
constexpr float damage_shark_flee_size = 10.0f;
constexpr int32_t animal_state_flee = 5;
constexpr uint32_t animal_flee_ticks = 180;

// What of a hit reaches a character's health through what it wears. With `flag_c` only the
// plate vest protects; `flag_b` picks the second column.
float damage_outfit_multiplier(uint32_t outfit, bool flag_b, bool flag_c)
{
    struct column_pair
    {
        float clear;
        float set;
    };
    // Without a matching outfit a hit passes in full, or threefold with flag_b. As an example, a
    // hit of 10 on a chest rig becomes 8, or 15 with flag_b; with flag_c the rig counts for
    // nothing and the same hit is 10 or 30.
    column_pair pair{1.0f, 3.0f};
    if (flag_c)
    {
        if (outfit == c_item_data::item_outfit_wep_plate_vest)
            pair = {0.2f, 0.6f};
    }
    else
    {
        switch (outfit)
        {
        case c_item_data::item_outfit_wep_plate_vest: pair = {0.5f, 2.0f}; break;
        case c_item_data::item_outfit_wep_chest_rig: pair = {0.8f, 1.5f}; break;
        case c_item_data::item_outfit_wep_bomb_disposal: pair = {0.8f, 3.0f}; break;
        case c_item_data::item_outfit_wep_armor_vest: pair = {0.6f, 1.0f}; break;
        case c_item_data::item_outfit_wep_black_hawk_vest: pair = {0.4f, 0.5f}; break;
        default: break;
        }
    }
    return flag_b ? pair.set : pair.clear;
}

// A unit direction and two axes square to it and to each other; a direction too short to
// point anywhere becomes +x.
void damage_frame_from_direction(const mm_vec3& direction, mm_vec3 axes[3])
{
    mm_vec3 forward = direction;
    if (math_vec3_length(forward) < 0.001f)
        forward = {1.0f, 0.0f, 0.0f};
    math_vec3_normalize(forward);
    // The helper must not be nearly parallel to forward, or the cross product would be close to
    // zero and could not be normalised. Steep directions therefore use x in place of y.
    const mm_vec3 helper = std::fabs(forward.y) < 0.99f ? mm_vec3{0.0f, 1.0f, 0.0f} : mm_vec3{1.0f, 0.0f, 0.0f};
    mm_vec3 side;
    math_vec3_cross(side, helper, forward);
    math_vec3_normalize(side);
    mm_vec3 up;
    // Both inputs are unit length and square to each other, so up is already a unit vector and
    // needs no normalising.
    math_vec3_cross(up, forward, side);
    axes[0] = forward;
    axes[1] = side;
    axes[2] = up;
}

mm_vec3_f64 damage_world_point(const mm_mat4_f64& body, const mm_vec3& local)
{
    return math_mat4_f64_transform_point(body, {double(local.x), double(local.y), double(local.z)});
}

} // namespace

void c_game_state_logic::apply_damage_character(uint32_t character_id, float amount, bool direct, bool flag_b,
                                                bool flag_c, const mm_vec3& hit_point, const mm_vec3& hit_direction,
                                                const server_event_applier_context& context)
{
    if (!physics_all_finite(amount, hit_point, hit_direction))
        return;
    dynamic_object_data* record = scene->dynamic_objects.find(character_id);
    if (record == nullptr || record->instance == nullptr)
        return;
    dynamic_object_instance& live = *record->instance;

    if (c_scene_object_character* character = live.character)
    {
        const game_settings::difficulty& rules = game_settings_get_difficulty_settings();
        // Players and other characters have separate damage settings. When the one that applies is
        // off, the event ends here, before the blood effect as well.
        if (!(record->char_type == damage_char_type_player ? rules.player_damage : rules.npc_damage))
            return;
        spawn_hit_effect(context, amount, 1.0f, direct, character->submersion >= 1.0f,
                         damage_world_point(character->transform, hit_point), hit_direction);
        // The damage counts where the character's vitals run: on the host for its survivors,
        // on each player's own peer for that player.
        const bool runs_vitals =
            (network_is_server() && record->char_type != damage_char_type_player) || record->is_local_player;
        if (!runs_vitals)
            return;
        // Direct damage goes past the outfit, so clothing lowers or raises just the scaled kind.
        if (direct)
            add_character_direct_damage(*character, -amount);
        else
            add_character_scaled_damage(
                *character,
                damage_outfit_multiplier(record->inventory_data.slots[c_character_inventory::outfit_slot].item, flag_b, flag_c) * amount);
        return;
    }

    if (c_scene_object_animal* animal = live.animal)
    {
        // Bigger animals need harder hits for the same effect. A scale product of 4 gives 2 here,
        // and the full effect then takes 100 damage where a character needs 50.
        spawn_hit_effect(context, amount, std::sqrt(animal->type_scale * animal->size_multiplier), direct,
                         animal->submersion >= 1.0f, damage_world_point(animal->transform, hit_point), hit_direction);
        // A dead animal still bleeds but is not hurt again, so the state changes below happen only
        // while it has health left.
        if (!(record->pseudo_health > 0.0f))
            return;
        if (animal->type == animal_type_shark && animal->size_multiplier <= damage_shark_flee_size)
        {
            animal->behaviour_state = animal_state_flee;
            animal->state_timer = animal_flee_ticks;
        }
        record->pseudo_health = std::max(0.0f, record->pseudo_health - amount);
        const bool was_alive = animal->alive != 0;
        animal->alive = record->pseudo_health > 0.0f ? 1 : 0;
        // Set only by the hit that takes the animal from alive to dead; a later hit returns above
        // and does not reach this line.
        animal->died_this_tick = was_alive && animal->alive == 0 ? 1 : 0;
        if (animal->type == animal_type_kraken)
            animal->damage_meter += amount * amount / 200.0f;
        if (network_is_server())
        {
            // Sent after the loss has been taken off, so the request carries the health that
            // remains, which is 0 for a killing hit.
            auto* request = new c_client_to_server_request_sync_character_health;
            request->character_id = record->id;
            request->damaged = true;
            request->health = record->pseudo_health;
            context.session->outgoing_requests.push(request);
        }
        return;
    }

    if (c_scene_object_creature* creature = live.creature)
    {
        spawn_hit_effect(context, amount, 1.0f, direct, false, damage_world_point(creature->transform, hit_point),
                         hit_direction);
        record->pseudo_health -= amount;
    }
}

void c_game_state_logic::spawn_hit_effect(const server_event_applier_context& context, float amount, float scale,
                                          bool direct, bool submerged, const mm_vec3_f64& world_point,
                                          const mm_vec3& direction)
{
    // At a scale of 1/50 or less the share below would divide by 0 or turn negative.
    const float divisor = scale * 50.0f - 1.0f;
    if (direct || !(divisor > 0.0f))
        return;
    // Damage of 1 or less draws no blood. At scale 1 the divisor is 49, so a hit of 25.5 gives a
    // share of 0.5 and, at the full blood setting, a magnitude of 0.5 * 0.7 + 0.3 = 0.65. Hits of
    // 50 and more all give a share of 1.
    const float share = std::clamp((amount - 1.0f) / divisor, 0.0f, 1.0f);
    const int32_t blood = context.application != nullptr ? context.application->graphics.blood_level : 0;
    if (!(share > 0.0f) || blood == blood_level_off)
        return;
    const float magnitude = blood == blood_level_reduced ? 0.3f : share * scale * 0.7f + 0.3f;
    mm_vec3 axes[3];
    damage_frame_from_direction(direction, axes);
    scene->particles.spawn_effect(submerged ? particle_effect_player_blood_splash_underwater : particle_effect_player_blood,
                                  world_point, {0.0f, 0.0f, 0.0f}, {0.22f, 0.7f, 0.22f}, magnitude, 0.2f * share,
                                  axes[0], axes[1], axes[2], 1.0f);
}
