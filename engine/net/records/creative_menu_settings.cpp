/*
 * Carries the creative menu's settings as 33 separate flags, for reading and writing alike. The
 * stream holds no names or count, so a flag is known only by its position, and sender and receiver
 * must run through the same list in the same order.
 */
#include "engine/net/records/creative_menu_settings.h"

void c_creative_menu_settings::serialise(mm_stream& stream)
{
    stream.serialise_bool(host_lock);
    stream.serialise_bool(vehicle_damage);
    stream.serialise_bool(npc_damage);
    stream.serialise_bool(player_damage);
    // Fifth in the list, so it follows four flags. A new flag put in above it would make an older
    // reader take every later value from its neighbour.
    stream.serialise_bool(sharks);
    stream.serialise_bool(megalodon);
    stream.serialise_bool(lightning);
    stream.serialise_bool(auto_refuel);
    stream.serialise_bool(infinite_money);
    stream.serialise_bool(infinite_batteries);
    stream.serialise_bool(infinite_fuel);
    stream.serialise_bool(engine_overheating);
    stream.serialise_bool(ceasefire);
    stream.serialise_bool(infinite_ammo);
    stream.serialise_bool(map_show_players);
    stream.serialise_bool(map_show_vehicles);
    stream.serialise_bool(show_3d_waypoints);
    stream.serialise_bool(third_person);
    stream.serialise_bool(third_person_vehicle);
    stream.serialise_bool(no_clip);
    stream.serialise_bool(dev_goto);
    stream.serialise_bool(fast_travel);
    stream.serialise_bool(teleport_vehicle);
    stream.serialise_bool(show_name_plates);
    stream.serialise_bool(cleanup_vehicle);
    stream.serialise_bool(clear_fow);
    stream.serialise_bool(vehicle_spawning);
    stream.serialise_bool(photo_mode);
    stream.serialise_bool(respawning);
    stream.serialise_bool(override_weather);
    stream.serialise_bool(override_time);
    stream.serialise_bool(override_wind);
    // Closes the record; whatever is serialised next in the same stream starts right after this
    // flag, so a change in the number of flags shifts that data too.
    stream.serialise_bool(creative_menu);
}
