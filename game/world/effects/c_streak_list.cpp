/*
 * Holds streaks that fly in straight lines at constant speed until their time runs out. Adding one
 * fixes its axes and its step per tick; the update then moves it, removes it when spent and refits
 * the bounds to the origins of the survivors.
 */
#include "game/world/effects/c_streak_list.h"

#include <algorithm>

void c_streak_list::add_streak(const mm_vec3_f64& origin, const mm_vec3& direction, float speed, float length,
                               float time)
{
    streak_record streak;
    streak.origin = origin;
    streak.direction = direction;
    math_vec3_normalize(streak.direction);
    math_vec3_cross(streak.side_axis, streak.direction, {0.0f, 1.0f, 0.0f});
    // Zero (a vertical streak) becomes the first axis.
    math_vec3_normalize(streak.side_axis);
    // Both inputs are unit and perpendicular, so this is unit without normalizing. A vertical
    // streak gets x and -z.
    math_vec3_cross(streak.second_axis, streak.direction, streak.side_axis);
    // Sixty ticks make a second: 30 metres per second becomes 0.5 per tick.
    streak.speed = speed / 60.0f;
    streak.length = length;
    streak.time_left = time;
    streaks.push_back(streak);
}

void c_streak_list::update()
{
    bool first = true;
    for (uint32_t i = 0; i < streaks.size();)
    {
        streak_record& streak = streaks.get(i);
        streak.origin = {streak.origin.x + double(streak.direction.x * streak.speed),
                         streak.origin.y + double(streak.direction.y * streak.speed),
                         streak.origin.z + double(streak.direction.z * streak.speed)};
        streak.time_left -= 1.0f / 60.0f;
        // Written as a negation so that a NaN time is removed too.
        if (!(streak.time_left > 0.0f))
        {
            streaks.erase(i);
            continue;
        }
        const mm_vec3_f64& o = streak.origin;
        // The first survivor restarts the box; with no survivors the old bounds remain.
        if (first)
        {
            bounds_min = o;
            bounds_max = o;
            first = false;
        }
        bounds_min = {std::min(bounds_min.x, o.x), std::min(bounds_min.y, o.y), std::min(bounds_min.z, o.z)};
        bounds_max = {std::max(bounds_max.x, o.x), std::max(bounds_max.y, o.y), std::max(bounds_max.z, o.z)};
        ++i;
    }
}
