/*
 * Declares the messages that keep a client's clock, calendar, weather and wind in step with the
 * server and that announce hazards. Each class fixes its kind number through its base and holds
 * just the values to be sent; two have no fields, so their kind is the whole message. Continuous
 * settings are split from their stepping switches: time of day, weather and wind direction each
 * have one event for the values and another for `is_stepping`. Hazard positions are `mm_vec3_f64`,
 * apart from the rogue wave's, which is two floats.
 */
#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/net/events/c_server_to_client_event.h"

#include <cstdint>

// Time, weather and hazard events: time of day, date, weather and wind, rogue waves,
// tornadoes, meteors, eruptions, EMPs, explosions, chaff, lightning and radiation.

class c_server_to_client_event_set_time_of_day : public server_to_client_event_of_kind<84>
{
public:
    uint32_t minute = 0;
    uint32_t hour = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_game_date : public server_to_client_event_of_kind<85>
{
public:
    // Day and month default to 0, which is no calendar date, so the sender must fill all three
    // fields.
    uint32_t day = 0;
    uint32_t month = 0;
    uint32_t year = 0;

    void serialise(mm_stream& stream) override;
};

// Separate from the time itself, so the switch can be sent without resending the hour and minute.
class c_server_to_client_event_set_time_of_day_stepping : public server_to_client_event_of_kind<86>
{
public:
    bool is_stepping = false;

    void serialise(mm_stream& stream) override;
};

// All four values travel every time. To change only the rain, the sender must still fill in the
// current fog, wind and last value, or they go out as 0.
class c_server_to_client_event_set_weather_parameters : public server_to_client_event_of_kind<87>
{
public:
    float rain = 0.0f;
    float fog = 0.0f;
    float wind = 0.0f;
    float value = 0.0f;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_weather_gust_offset : public server_to_client_event_of_kind<88>
{
public:
    uint32_t offsets[4] = {};

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_weather_stepping : public server_to_client_event_of_kind<90>
{
public:
    bool is_stepping = false;

    void serialise(mm_stream& stream) override;
};

// Describes the whole state of the wave event, progress included, and not just its start. A
// default instance has type 0 and level 0, which is a tsunami that is not under way.
class c_server_to_client_event_spawn_rogue_wave : public server_to_client_event_of_kind<107>
{
public:
    // Only x and z are held, with no height. They are sent together as a pair, so `serialise`
    // copies them through an array.
    float epicentre_x = 0.0f;
    float epicentre_z = 0.0f;
    uint32_t duration_ticks = 0;
    uint32_t phase = 0;
    // The event is under way while this is above 0.
    float wave_level = 0.0f;
    float magnitude = 0.0f;
    uint32_t start_tick = 0;
    // 0 tsunami, 1 whirlpool.
    uint32_t event_type = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_spawn_tornado : public server_to_client_event_of_kind<108>
{
public:
    mm_vec3_f64 position;

    void serialise(mm_stream& stream) override;
};

// Has no fields and so no `serialise` of its own. It can't say which tornado is meant; the kind
// number alone is the instruction.
class c_server_to_client_event_despawn_tornado : public server_to_client_event_of_kind<109>
{
};

class c_server_to_client_event_spawn_meteor : public server_to_client_event_of_kind<110>
{
public:
    mm_vec3_f64 position;
    mm_vec3 velocity;
    float size = 0.0f;
    // The impact also raises a tsunami.
    bool raises_tsunami = false;

    void serialise(mm_stream& stream) override;
};

// Distinct from the spawn event, and it carries no id linking it to an earlier meteor. The impact
// point is given outright, so it needn't be worked out from the spawn position and velocity.
class c_server_to_client_event_meteor_impact : public server_to_client_event_of_kind<111>
{
public:
    mm_vec3_f64 position;
    float magnitude = 0.0f;
    bool flag = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_spawn_volcanic_eruption : public server_to_client_event_of_kind<112>
{
public:
    // The two values naming the volcano, moved as one 8-byte unit.
    uint32_t volcano[2] = {};

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_spawn_emp : public server_to_client_event_of_kind<113>
{
public:
    mm_vec3_f64 position;
    // Ticks of disruption at full strength.
    uint32_t strength = 0;
    // Both radii travel as given; nothing in this class checks that the inner one is the smaller.
    float inner_radius = 0.0f;
    float outer_radius = 0.0f;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_spawn_explosion : public server_to_client_event_of_kind<114>
{
public:
    mm_vec3_f64 position;
    float magnitude = 0.0f;
    float value = 0.0f;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_spawn_chaff : public server_to_client_event_of_kind<115>
{
public:
    mm_vec3_f64 position;
    uint32_t effect_value = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_strike_lightning : public server_to_client_event_of_kind<117>
{
public:
    mm_vec3_f64 position;

    void serialise(mm_stream& stream) override;
};

// The `wind` value travels in the weather parameters event, so changing both it and the direction
// takes two events.
class c_server_to_client_event_set_wind_direction : public server_to_client_event_of_kind<134>
{
public:
    float direction = 0.0f;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_wind_direction_stepping : public server_to_client_event_of_kind<135>
{
public:
    bool is_stepping = false;

    void serialise(mm_stream& stream) override;
};

// The three values go as a set, so changing one means sending the other two again with their
// current values.
class c_server_to_client_event_set_daylight_hours : public server_to_client_event_of_kind<136>
{
public:
    float sunrise = 0.0f;
    float sunset = 0.0f;
    uint32_t day_night_length = 0;

    void serialise(mm_stream& stream) override;
};

// Like the tornado's removal, this has no fields: it names no place, and its arrival is the whole
// message.
class c_server_to_client_event_clear_radiation : public server_to_client_event_of_kind<155>
{
};
