#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

// An audio signal: a block of samples with the world position of their source and the
// level a listener plays them at. The sample block is owned and 16-byte aligned.
struct c_vehicle_logic_data_audio
{
    float* samples = nullptr;
    uint32_t count = 0;
    mm_vec3_f64 position{};
    float level = 0.0f;

    c_vehicle_logic_data_audio() = default;
    c_vehicle_logic_data_audio(const c_vehicle_logic_data_audio& other);
    c_vehicle_logic_data_audio& operator=(const c_vehicle_logic_data_audio& other);
    ~c_vehicle_logic_data_audio();

    // Bit for bit: the same samples, position and level.
    bool operator==(const c_vehicle_logic_data_audio& other) const;

    // Takes the other's samples, position and level. The block is reallocated only when
    // the counts differ, so a steady stream of equal blocks copies in place.
    void assign(const c_vehicle_logic_data_audio& other);
    // Frees the samples; count, position and level 0.
    void clear();
    // `count` samples, reallocated only when the count changes; new samples read 0.
    void resize(uint32_t n);
};
