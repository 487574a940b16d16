/*
 * Appends bubbles with random offsets, speeds and lives to a body's list, bounded by the list's
 * capacity.
 */
#include "game/vehicle/body/render/water_bubbles_emit_box.h"

#include "engine/foundation/math/mm_random.h"

#include <cmath>

namespace
{

// Uniform in [-extent / 2, extent / 2], from the shared generator so that peers agree.
float spread(float extent)
{
    return (math_random_float(0.0f, 1.0f) - 0.5f) * extent;
}

} // namespace

void water_bubbles_emit_box(mm_queue<vehicle_body_bubble>& bubbles, float strength, const mm_vec3_f64& position,
                            const mm_vec3& velocity, const mm_vec3& size)
{
    // Written as a negated test so that a NaN strength is turned away too. The size test also
    // keeps the subtraction below from wrapping.
    if (!(strength > 0.0f) || bubbles.size() >= water_bubbles_capacity)
        return;
    const double room = double(water_bubbles_capacity - bubbles.size());
    // Strength 2.5 gives 12 bubbles, 0.1 gives none. The limit is applied before the cast, so a
    // huge strength never overflows uint32_t.
    const uint32_t count = uint32_t(std::fmin(std::floor(5.0 * double(strength)), room));
    constexpr float jitter = 0.004f;
    for (uint32_t i = 0; i < count; ++i)
    {
        vehicle_body_bubble bubble;
        // Braced lists evaluate left to right, so the draws come in x, y, z order; reordering them
        // would change the results peers have to share.
        bubble.position = {position.x + spread(size.x), position.y + spread(size.y), position.z + spread(size.z)};
        bubble.velocity = {velocity.x + spread(2.0f * jitter), velocity.y + spread(2.0f * jitter),
                           velocity.z + spread(2.0f * jitter)};
        bubble.life = 15 + mm_rand() % 15;
        bubbles.push_back(bubble);
    }
}
