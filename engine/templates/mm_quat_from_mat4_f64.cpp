/*
 * Recovers a quaternion from a matrix's diagonal and paired off-diagonal elements, solving first
 * for the component of largest magnitude and dividing the others by it.
 */
#include "engine/templates/mm_quat_from_mat4_f64.h"

#include <cmath>

void math_quat_from_mat4_f64(mm_quat& out, const mm_mat4_f64& m)
{
    const double* e = m.m;
    // For a pure rotation each candidate equals 4q² - 1 for its component q; the identity gives tw
    // = 3.
    float tw = float(e[0] + e[5] + e[10]);
    float tx = float(e[0] - e[5] - e[10]);
    float ty = float(e[5] - e[0] - e[10]);
    float tz = float(e[10] - e[0] - e[5]);

    // The largest candidate; ties keep the earlier one (trace, x, y, z).
    int chosen = 0;
    float largest = tw;
    if (tx > largest)
        chosen = 1, largest = tx;
    if (ty > largest)
        chosen = 2, largest = ty;
    if (tz > largest)
        chosen = 3, largest = tz;

    // In a pure rotation the largest candidate is at least 0, so h is at least 0.5 and the
    // division stays well conditioned.
    float h = float(std::sqrt(double(largest + 1.0f))) * 0.5f;
    float l = 0.25f / h;
    auto part = [l](double sum) { return float(sum) * l; };
    switch (chosen)
    {
    case 0:
        out = {part(e[6] - e[9]), part(e[8] - e[2]), part(e[1] - e[4]), h};
        break;
    // Here h is x and positive, so w takes its sign from the difference and can be negative.
    case 1:
        out = {h, part(e[4] + e[1]), part(e[8] + e[2]), part(e[6] - e[9])};
        break;
    case 2:
        out = {part(e[4] + e[1]), h, part(e[9] + e[6]), part(e[8] - e[2])};
        break;
    default:
        out = {part(e[8] + e[2]), part(e[9] + e[6]), h, part(e[1] - e[4])};
        break;
    }
}
