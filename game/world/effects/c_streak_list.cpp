#include "game/world/effects/c_streak_list.h"

void c_streak_list::add_streak(const mm_vec3_f64& origin, const mm_vec3& direction, float speed, float length,
                               float time)
{
    (void)origin, (void)direction, (void)speed, (void)length, (void)time;
}

void c_streak_list::update()
{
}
