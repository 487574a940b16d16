/*
 * Drives the looping sounds of powered feeders and guns from the block's current state.
 * update_sounds passes each loop an on/off condition and a position, and weapon_feed_heard then
 * registers a playing feed loop as a sound source in the world. Other roles stay silent, as does a
 * block whose `sounds` is null.
 */
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

namespace
{

// A playing feed rattle is heard by the world's listeners.
void weapon_feed_heard(const vehicle_component_update_args& args, const looped_sound_instance& sound)
{
    if (args.world == nullptr || args.world->sources == nullptr || sound.definition == nullptr ||
        sound.state == looped_state_idle)
        return;
    // The range shrinks with volume: an outer range of 40 at volume 0.5 is heard to 20. This must
    // follow the loop's update, whose state, position and volume it reads.
    args.world->sources->add_sound_source({sound.position[0], sound.position[1], sound.position[2]},
                                          sound.definition->range_outer * sound.volume);
}

} // namespace

void c_scene_vehicle_component_weapon::update_sounds(const vehicle_component_update_args& args, bool running)
{
    if (sounds == nullptr)
        return;
    const component_world_point at = component_world_point_get(*this, args.physics_object, args.center_of_mass);
    const int32_t role = get_role();
    if (role == weapon_type_ammo_feed)
    {
        // Only the powered feeder makes a sound; links, splitters and connectors are silent.
        if (get_belt_type() != weapon_belt_powered_feeder)
            return;
        const double position[3] = {at.position.x, at.position.y, at.position.z};
        sounds->sound_feed.update(running, position, 0.75f, 1.0f, 0.0f);
        weapon_feed_heard(args, sounds->sound_feed);
        return;
    }
    if (role != weapon_type_gun)
        return;
    const mm_vec3_f64 muzzle = get_muzzle(at);
    const double position[3] = {muzzle.x, muzzle.y, muzzle.z};
    // These play while the breech is on its way: target open but not yet open, or the reverse.
    // Once state and target agree, both conditions are false.
    sounds->sound_breech_open.update(breech_open_target != 0 && breech_open == 0, position, 1.0f, 1.0f, 0.0f);
    sounds->sound_breech_close.update(breech_open_target == 0 && breech_open != 0, position, 1.0f, 1.0f, 0.0f);
    // Guns without an ammo feed have just the breech sounds.
    if (definition == nullptr || !definition->weapon_ammo_feed)
        return;
    const weapon_class_row* row = get_class_row();
    const bool effective = running && !game_settings_get_game_mode_settings().ceasefire;
    // A missing counter array or class row counts as below the cap, and the null tests must come
    // before the indexing.
    const bool below_cap =
        shot_counters == nullptr || row == nullptr || shot_counters[get_class()] < row->vehicle_tick_cap;
    sounds->sound_feed.update(effective, position, 1.0f, 1.0f, 0.0f);
    weapon_feed_heard(args, sounds->sound_feed);
    // A false condition is passed on instead of skipping the call, so the loop learns that firing
    // has stopped. The feed loop needs neither ammunition nor a finished spin-up, so it can run
    // before the first shot.
    sounds->sound_fire.update(effective && ammo_loaded != 0 && spin_up_counter == 0 && is_overheated == 0 && below_cap,
                        position, 1.0f, 1.0f, 0.0f);
}
