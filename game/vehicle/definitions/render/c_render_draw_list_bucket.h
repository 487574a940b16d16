#pragma once

#include "engine/templates/mm_queue.h"

// Two lists of draw records kept together by the draw lists. Deleting a bucket frees the
// second list's storage before the first's.
template <typename First, typename Second>
struct c_render_draw_list_bucket
{
    mm_queue<First> first;
    mm_queue<Second> second;

    c_render_draw_list_bucket() = default;
    c_render_draw_list_bucket(const c_render_draw_list_bucket&) = delete;
    c_render_draw_list_bucket& operator=(const c_render_draw_list_bucket&) = delete;
    ~c_render_draw_list_bucket()
    {
        second.clear();
        first.clear();
    }
};
