/*
 * Declares time, weather and hazard events as empty classes that differ only in the kind number
 * passed to their base. An instance holds nothing beyond what the base holds: no hour, wind or
 * position. A value added to one of them needs a member and also a line in a serialise override,
 * as the chat event has; a member alone would stay in memory and not reach the stream.
 */
#pragma once

#include "engine/net/c_server_to_client_event.h"

// Time, weather and hazard events: time of day, date, weather and wind, rogue waves,
// tornadoes, meteors, eruptions, EMPs, explosions, chaff, lightning and radiation.

class c_server_to_client_event_set_time_of_day : public server_to_client_event_of_kind<84>
{
};

class c_server_to_client_event_set_game_date : public server_to_client_event_of_kind<85>
{
};

class c_server_to_client_event_set_time_of_day_stepping : public server_to_client_event_of_kind<86>
{
};

class c_server_to_client_event_set_weather_parameters : public server_to_client_event_of_kind<87>
{
};

class c_server_to_client_event_set_weather_gust_offset : public server_to_client_event_of_kind<88>
{
};

// Kind 89, just below, is clear_fow in the map group, so the weather numbers go from 88 to 90.
class c_server_to_client_event_set_weather_stepping : public server_to_client_event_of_kind<90>
{
};

class c_server_to_client_event_spawn_rogue_wave : public server_to_client_event_of_kind<107>
{
};

class c_server_to_client_event_spawn_tornado : public server_to_client_event_of_kind<108>
{
};

class c_server_to_client_event_despawn_tornado : public server_to_client_event_of_kind<109>
{
};

class c_server_to_client_event_spawn_meteor : public server_to_client_event_of_kind<110>
{
};

class c_server_to_client_event_meteor_impact : public server_to_client_event_of_kind<111>
{
};

class c_server_to_client_event_spawn_volcanic_eruption : public server_to_client_event_of_kind<112>
{
};

class c_server_to_client_event_spawn_emp : public server_to_client_event_of_kind<113>
{
};

class c_server_to_client_event_spawn_explosion : public server_to_client_event_of_kind<114>
{
};

class c_server_to_client_event_spawn_chaff : public server_to_client_event_of_kind<115>
{
};

class c_server_to_client_event_strike_lightning : public server_to_client_event_of_kind<117>
{
};

// Wind direction and its stepping event take 134 and 135, apart from the other weather kinds 87,
// 88 and 90.
class c_server_to_client_event_set_wind_direction : public server_to_client_event_of_kind<134>
{
};

class c_server_to_client_event_set_wind_direction_stepping : public server_to_client_event_of_kind<135>
{
};

class c_server_to_client_event_set_daylight_hours : public server_to_client_event_of_kind<136>
{
};

class c_server_to_client_event_clear_radiation : public server_to_client_event_of_kind<155>
{
};
