#include "game/session/motion/motion_state_changed.h"

namespace
{
double motion_squared_difference(const mm_mat4_f64& a, const mm_mat4_f64& b, int first)
{
    const double x = a.m[first] - b.m[first];
    const double y = a.m[first + 1] - b.m[first + 1];
    const double z = a.m[first + 2] - b.m[first + 2];
    return x * x + y * y + z * z;
}
} // namespace

bool motion_state_changed(const c_vehicle_body_peer_state& record, const mm_mat4_f64& transform, uint32_t interval)
{
    // The tolerances are formed in single precision, as every host forms them.
    const float n = float(interval);
    const float translation = 0.002f * n;
    const float basis = 0.001f * n;
    const double translation_squared = double(translation * translation);
    const double basis_squared = double(basis * basis);
    if (motion_squared_difference(record.transform, transform, 12) > translation_squared)
        return true;
    // The three basis vectors: the first three columns of the stored layout.
    for (int axis = 0; axis < 3; ++axis)
        if (motion_squared_difference(record.transform, transform, 4 * axis) > basis_squared)
            return true;
    return false;
}
