/*
 * Owns a block of float samples and copies it by value. Copying and clearing both go through
 * resize, the one place that allocates, so samples and count change together and a count of 0 goes
 * with a null block.
 */
#include "game/vehicle/framework/logic/c_vehicle_logic_data_audio.h"

#include "engine/foundation/memory/mm_memory.h"

#include <cstring>

c_vehicle_logic_data_audio::c_vehicle_logic_data_audio(const c_vehicle_logic_data_audio& other)
{
    assign(other);
}

c_vehicle_logic_data_audio& c_vehicle_logic_data_audio::operator=(const c_vehicle_logic_data_audio& other)
{
    assign(other);
    return *this;
}

c_vehicle_logic_data_audio::~c_vehicle_logic_data_audio()
{
    mm_aligned_free(samples);
}

bool c_vehicle_logic_data_audio::operator==(const c_vehicle_logic_data_audio& other) const
{
    // Counts are compared first, so memcmp reads equal lengths from both blocks. Bytes decide:
    // 0.0f and -0.0f differ, while a NaN equals a NaN with the same bits.
    return count == other.count && std::memcmp(&position, &other.position, sizeof(position)) == 0 &&
           std::memcmp(&level, &other.level, sizeof(level)) == 0 &&
           (count == 0 || std::memcmp(samples, other.samples, size_t(count) * sizeof(float)) == 0);
}

void c_vehicle_logic_data_audio::assign(const c_vehicle_logic_data_audio& other)
{
    // Copying a block onto itself would hand memcpy overlapping ranges, which is undefined.
    if (&other == this)
        return;
    resize(other.count);
    if (count != 0)
        std::memcpy(samples, other.samples, size_t(count) * sizeof(float));
    position = other.position;
    level = other.level;
}

void c_vehicle_logic_data_audio::clear()
{
    resize(0);
    position = {};
    level = 0.0f;
}

void c_vehicle_logic_data_audio::resize(uint32_t n)
{
    // An equal count keeps the old samples and does not zero them.
    if (n == count)
        return;
    mm_aligned_free(samples);
    samples = nullptr;
    count = 0;
    if (n == 0)
        return;
    samples = static_cast<float*>(mm_aligned_alloc(size_t(n) * sizeof(float)));
    std::memset(samples, 0, size_t(n) * sizeof(float));
    count = n;
}
