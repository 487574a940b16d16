/*
 * Makes, ages and draws the short-lived effects that a particle system shares with its callers. A
 * new streak list, flash light or exhaust link goes into one of the system's lists and is returned
 * as a second handle to the same object. The update functions drop a streak list once it is empty,
 * a light once its ticks run out and a link once no other handle is left. Streaks that remain are
 * written as quads to a buffer, which is then uploaded to the batch.
 */
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/effects/c_particle_system.h"

#include <algorithm>
#include <cstring>

namespace
{

// A streak draws as four quads: two ribbons across its two axes, each from both sides.
constexpr uint32_t streak_quads_each = 4;
// At four quads each this holds 256 streaks; write_streak_quads leaves out the rest.
constexpr uint32_t streak_quad_room = 1024;
constexpr float streak_half_width = 0.025f;

// Callers test handle.get() for null first, as the result is dereferenced here without a check.
c_streak_list& streak_list_of(const c_streak_list_handle& handle)
{
    // The system makes every list it holds.
    return *static_cast<c_streak_list*>(handle.get_unchecked());
}

void streak_write_vertex(streak_geometry_data& data, uint32_t vertex, const mm_vec3_f64& p, mm_color8 colour)
{
    // An index past the buffer is dropped, so vertex_count must still be the full size while quads
    // are written.
    if (vertex >= data.vertex_count)
        return;
    // A vertex takes 28 bytes: 12 of position, 4 of colour and 12 that are zeroed.
    uint8_t* at = data.vertices.data + uint64_t(vertex) * 28;
    const float position[3] = {float(p.x), float(p.y), float(p.z)};
    std::memcpy(at, position, sizeof(position));
    std::memcpy(at + 12, &colour, 4);
    std::memset(at + 16, 0, 12);
}

mm_vec3_f64 streak_offset(const mm_vec3_f64& p, const mm_vec3& v, float k)
{
    return {p.x + double(v.x * k), p.y + double(v.y * k), p.z + double(v.z * k)};
}

} // namespace

mm_shared_data<c_vehicle_world_streak_list> c_particle_system::add_streak_list()
{
    c_streak_list_handle& slot = streak_lists.push_back({});
    slot.reset(new c_streak_list());
    return slot;
}

void c_particle_system::add_streak(const mm_vec3_f64& position, const mm_vec3& direction, float speed, float length,
                                   float time)
{
    // Once a list has run empty, update_streak_lists drops it from the system, and streaks added
    // to it would be neither aged nor drawn. So a fresh list is started instead of refilling the
    // old one.
    if (loose_streaks.get() == nullptr || !loose_streaks.get()->has_streaks())
        loose_streaks = add_streak_list();
    loose_streaks.get()->add_streak(position, direction, speed, length, time);
}

mm_shared_data<c_flash_light> c_particle_system::add_flash_light(const mm_vec3_f64& position, const mm_vec3& colour,
                                                                 float range, uint32_t duration_ticks)
{
    mm_shared_data<c_flash_light>& slot = flash_lights.push_back({});
    slot.reset(new c_flash_light());
    c_flash_light& light = *slot.get();
    light.position = position;
    // Both positions start equal, so the light shows no movement before its first real move.
    light.previous_position = position;
    light.colour = colour;
    light.range = range;
    light.ticks_left = duration_ticks;
    light.total_ticks = duration_ticks;
    return slot;
}

// The caller must keep the returned handle: update_timed_records drops a link that only the system
// still holds.
mm_shared_data<c_exhaust_link> c_particle_system::add_exhaust_link(const mm_vec3_f64& position,
                                                                   const mm_vec3& direction, float size)
{
    mm_shared_data<c_exhaust_link>& slot = exhaust_links.push_back({});
    slot.reset(new c_exhaust_link());
    c_exhaust_link& link = *slot.get();
    link.position = position;
    link.direction = direction;
    link.size = size;
    return slot;
}

void c_particle_system::update_streak_lists()
{
    // The index moves on only when the entry stays, because an erase puts another entry in its
    // place. A list that is still empty after its update goes, even if a caller holds it.
    for (uint32_t i = 0; i < streak_lists.size();)
    {
        const c_streak_list_handle& handle = streak_lists.get(i);
        if (handle.get() != nullptr)
            streak_list_of(handle).update();
        if (handle.get() == nullptr || streak_list_of(handle).streaks.empty())
            streak_lists.erase(i);
        else
            ++i;
    }
}

void c_particle_system::update_timed_records()
{
    for (uint32_t i = 0; i < flash_lights.size();)
    {
        c_flash_light* light = flash_lights.get(i).get();
        // A light of 2 ticks counts to 1, then 0, and is erased on the third update; one of 0
        // ticks goes on the first. The expired mark tells those who still hold the handle that the
        // system has let go.
        if (light != nullptr && light->ticks_left > 0)
        {
            --light->ticks_left;
            ++i;
            continue;
        }
        if (light != nullptr)
            light->expired = 1;
        flash_lights.erase(i);
    }
    for (uint32_t i = 0; i < exhaust_links.size();)
    {
        const mm_shared_data<c_exhaust_link>& link = exhaust_links.get(i);
        // A count of 1 is the system's own handle. The null test comes first because the block is
        // read through the handle.
        if (link.get() == nullptr || link.get_block()->count.load(std::memory_order_acquire) <= 1)
            exhaust_links.erase(i);
        else
            ++i;
    }
}

uint32_t c_particle_system::write_streak_quads(streak_geometry_data& data) const
{
    const mm_color8 tail{0, 0, 0, 255};
    uint32_t quads = 0;
    for (const c_streak_list_handle& handle : streak_lists)
    {
        if (handle.get() == nullptr)
            continue;
        for (const streak_record& streak : streak_list_of(handle).streaks)
        {
            // Room for a whole streak is checked up front, so none is drawn with only some of its
            // quads.
            if (quads + streak_quads_each > streak_quad_room)
                return quads;
            // Written as a negated comparison so that a NaN time is skipped too.
            if (!(streak.time_left > 0.0f))
                continue;
            // Full brightness until the last unit of time, then a linear fade: at 0.5 left the
            // head is (127, 96, 16).
            const float b = std::min(streak.time_left, 1.0f);
            const mm_color8 head{uint8_t(255.0f * b), uint8_t(192.0f * b), uint8_t(32.0f * b), 255};
            const mm_vec3_f64 end = streak_offset(streak.origin, streak.direction, streak.length);
            for (const mm_vec3* axis : {&streak.side_axis, &streak.second_axis})
            {
                // Corners run start, end, end, start around the ribbon, so the colours below put
                // black at the origin and the bright head at the far end.
                const mm_vec3_f64 corners[4] = {streak_offset(streak.origin, *axis, streak_half_width),
                                                streak_offset(end, *axis, streak_half_width),
                                                streak_offset(end, *axis, -streak_half_width),
                                                streak_offset(streak.origin, *axis, -streak_half_width)};
                const mm_color8 colours[4] = {tail, head, head, tail};
                for (uint32_t j = 0; j < 4; ++j)
                    streak_write_vertex(data, quads * 4 + j, corners[j], colours[j]);
                ++quads;
                // The same corners in reverse order wind the other way, which makes this the back
                // face.
                for (uint32_t j = 0; j < 4; ++j)
                    streak_write_vertex(data, quads * 4 + j, corners[3 - j], colours[3 - j]);
                ++quads;
            }
        }
    }
    return quads;
}

void c_particle_system::build_streak_quads(c_resource_manager_deferred& resources, const c_resource_handle& batch,
                                           uint32_t& quad_count)
{
    streak_geometry_data data(streak_quad_room * 4, 0);
    // The count is set before the early return, so the caller gets the number of quads even when
    // nothing is uploaded. With 0 quads the batch keeps its former vertices.
    quad_count = write_streak_quads(data);
    if (quad_count == 0 || batch.empty())
        return;
    // Only the quads written go up.
    data.vertex_count = quad_count * 4;
    resources.update_object_geometry_vertices(batch, data);
}
