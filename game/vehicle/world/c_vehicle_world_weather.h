#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "game/vehicle/world/c_weather_sample.h"

// What blocks and bodies read of the world's weather; the world's weather implements it.
class c_vehicle_world_weather
{
public:
    virtual ~c_vehicle_world_weather() = default;

    // The wind velocity of the weather sample at a world position, metres per second.
    virtual mm_vec3 sample_wind(const mm_vec3_f64& position) const = 0;
    // The air temperature at a world position, degrees.
    virtual float get_air_temperature(const mm_vec3_f64& position) const = 0;
    // The weather's first two base values at a point of the sea plane.
    virtual void sample_noise_field(double x, double z, float& out_first, float& out_second) const = 0;
    // The rain and humidity factors of the weather sample at a world position, 0 to 1.
    virtual void sample_rain_and_humidity(const mm_vec3_f64& position, float& out_rain, float& out_humidity) const = 0;
    // The weather sample at a world position; with `include_storm_cells`, storm cells and
    // vortices near it raise its values and add their winds.
    virtual void sample_at_position(c_weather_sample& out, const mm_vec3_f64& position,
                                    bool include_storm_cells) const = 0;
    // The sea temperature at a world position, degrees.
    virtual float get_water_temperature(const mm_vec3_f64& position) const = 0;
};
