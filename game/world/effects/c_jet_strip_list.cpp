/*
 * Runs chains of water points from the nozzle to the billboards. A holder gets a strip from
 * add_strip and feeds it through jet_strip_add_point; list and holder share it, and the share
 * count tells update when nobody feeds it any more. Each update measures the bounds, drops empty
 * strips, trims expired points from the front and moves or fades the rest. douse_fire spends
 * points on fires, and the frame path fills the gaps between neighbouring points with quads.
 * Points are stored oldest first, and trimming, the spacing test and drawing depend on that order.
 */
#include "game/world/effects/c_jet_strip_list.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/body/physics/physics_user_record.h"
#include "game/world/effects/effect_geometry.h"

#include <algorithm>
#include <cstring>

namespace
{

// Every physics object a jet point may strike.
constexpr uint32_t jet_ray_group = 127;
constexpr uint32_t jet_ray_mask = 255;
// A landed point fades this many times as fast as a flying one.
constexpr uint32_t jet_landed_fade = 8;

constexpr double jet_bounds_far = 3.4028234663852886e38;

void jet_grow_bounds(mm_aabb_f64& box, const mm_vec3_f64& p, double margin)
{
    box.min = {std::min(box.min.x, p.x - margin), std::min(box.min.y, p.y - margin), std::min(box.min.z, p.z - margin)};
    box.max = {std::max(box.max.x, p.x + margin), std::max(box.max.y, p.y + margin), std::max(box.max.z, p.z + margin)};
}

// A strip is let go when its holder says so or no longer keeps a handle to it.
bool jet_strip_is_released(const mm_shared_data<c_jet_strip>& handle)
{
    // The list itself holds one share, so a count of 1 means no holder is left. The handle has to
    // be the list's own, passed by reference, since a copy alive during the test would count as a
    // holder.
    return handle.get()->released != 0 || handle.get_block()->count.load(std::memory_order_acquire) <= 1;
}

void jet_step_flying(jet_point& point, const c_jet_strip& strip, mm_physics_scene& scene,
                     water_spray_hit_list& hits)
{
    if (point.life > 0)
        --point.life;
    if (strip.collide != 0)
    {
        // The ray looks four ticks of motion ahead, so a point moving 0.5 m per tick lands when
        // something lies within 2 m.
        mm_segment_f64 segment;
        segment.start = point.position;
        segment.end = {point.position.x + double(point.velocity.x * 4.0f),
                       point.position.y + double(point.velocity.y * 4.0f),
                       point.position.z + double(point.velocity.z * 4.0f)};
        mm_vec3_f64 struck;
        mm_physics_scene_object* object = nullptr;
        if (scene.ray_cast_closest(segment, struck, object, jet_ray_group, jet_ray_mask))
        {
            point.state = jet_point_landed;
            point.position = segment.end;
            const void* owner = object != nullptr ? object->get_user_data() : nullptr;
            // The user data pointer carries no type, so the owner kind is checked before the cast.
            if (physics_owner_of(owner).kind == physics_owner_vehicle)
            {
                const auto* record = static_cast<const physics_user_record*>(owner);
                hits.push_back({record->id, record->index, struck});
            }
            return;
        }
    }
    point.position = {point.position.x + double(point.velocity.x), point.position.y + double(point.velocity.y),
                      point.position.z + double(point.velocity.z)};
    // Above the sea the point falls; below it keeps its way.
    if (point.position.y > 0.0)
        point.velocity.y -= 0.01f;
}

void jet_write_vertex(jet_geometry_data& data, uint32_t vertex, mm_color8 colour, float u, float v,
                      const float extra[3])
{
    if (vertex >= data.vertex_count)
        return;
    uint8_t* at = data.vertices.data + uint64_t(vertex) * 36;
    std::memcpy(at + 12, &colour, 4);
    const float uv[2] = {u, v};
    std::memcpy(at + 16, uv, sizeof(uv));
    std::memcpy(at + 24, extra, 3 * sizeof(float));
}

// The preset uv of a jet quad's corners.
constexpr float jet_quad_uv[4][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};

} // namespace

void jet_strip_add_point(c_jet_strip& strip, float width, const mm_vec3_f64& position, const mm_vec3& velocity,
                         uint8_t own_colour, mm_color8 colour)
{
    const mm_vec3 half{velocity.x * 0.5f, velocity.y * 0.5f, velocity.z * 0.5f};
    // An open head is moved and its life renewed, while its random values stay those of the
    // append. On a new strip the first call appends an open point, the second moves it and sets it
    // flying because it is alone, and the third appends the next open point, which then follows
    // the nozzle until it is over 3 m from its neighbour.
    if (!strip.points.empty() && strip.points.back()->state == jet_point_open)
    {
        jet_point& head = *strip.points.back();
        head.position = position;
        head.velocity = half;
        head.life = c_jet_strip_list::point_life;
        head.used = 0;
        head.width = width;
        head.own_colour = own_colour;
        head.colour = colour;
        const uint32_t n = strip.points.size();
        // The n < 2 test has to come first, because n - 2 would wrap round on a single point. The
        // distance is squared, so 9.0 means 3 m.
        if (n < 2 || math_vec3_f64_distance_squared(position, strip.points.get(n - 2).position) > 9.0)
            head.state = jet_point_flying;
        return;
    }
    jet_point point;
    point.position = position;
    point.velocity = half;
    point.state = jet_point_open;
    point.life = c_jet_strip_list::point_life;
    point.random_a = math_random_float(-0.5f, 0.5f);
    point.random_b = math_random_float(-0.5f, 0.5f);
    point.used = 0;
    point.width = width;
    point.own_colour = own_colour;
    point.colour = colour;
    strip.points.push_back(point);
}

mm_shared_data<c_jet_strip> c_jet_strip_list::add_strip(uint8_t collide)
{
    // The returned handle is the holder's share, and letting it go counts as release. A strip
    // still without points at the next update leaves the list, so its first point has to be added
    // before then.
    mm_shared_data<c_jet_strip> strip;
    strip.reset(new c_jet_strip());
    strip.get()->collide = collide;
    strips.push_back(strip);
    return strip;
}

void c_jet_strip_list::update(mm_physics_scene& scene, water_spray_hit_list& hits)
{
    // The box is measured before anything moves, so it covers the positions the points had when
    // the tick began.
    bounds.min = {jet_bounds_far, jet_bounds_far, jet_bounds_far};
    bounds.max = {-jet_bounds_far, -jet_bounds_far, -jet_bounds_far};
    for (const mm_shared_data<c_jet_strip>& strip : strips)
        for (const jet_point& point : strip.get()->points)
            jet_grow_bounds(bounds, point.position, double(bounds_margin));

    for (uint32_t i = 0; i < strips.size();)
    {
        // An erase shifts the next strip into slot i, so i only advances when nothing is removed.
        if (strips.get(i).get()->points.empty())
            strips.erase(i);
        else
            ++i;
    }

    for (const mm_shared_data<c_jet_strip>& handle : strips)
    {
        c_jet_strip& strip = *handle.get();
        // Only the front is trimmed. A landed point can run out sooner than older flying ones
        // ahead of it; it then waits in the middle until they go, and write_quads skips it
        // meanwhile.
        while (!strip.points.empty() && strip.points.get(0).life == 0)
            strip.points.pop_front();
        // Nothing drags a let-go strip's open head any more: it flies like the rest, so the
        // strip fades out and goes.
        if (!strip.points.empty() && strip.points.back()->state == jet_point_open && jet_strip_is_released(handle))
            strip.points.back()->state = jet_point_flying;
        for (jet_point& point : strip.points)
        {
            // An open head matches neither case, so it neither ages nor moves here. The landed
            // branch stops at 0 because the unsigned subtraction would otherwise wrap: a life of
            // 20 goes to 12, 4 and then 0.
            if (point.state == jet_point_flying)
                jet_step_flying(point, strip, scene, hits);
            else if (point.state == jet_point_landed)
                point.life = point.life > jet_landed_fade ? point.life - jet_landed_fade : 0;
        }
    }
}

void c_jet_strip_list::douse_fire(const mm_vec3_f64& position, float& magnitude, uint8_t& burning, float size,
                                  mm_queue<mm_vec3_f64>& doused)
{
    // The reach is fixed from the magnitude on entry and does not shrink as points lower it. A
    // magnitude of 1 and a size of 4 give 8 m and 0.015 per point, so 67 points put the fire out.
    const double r = double(std::max(3.0f, magnitude * size * 2.0f));
    for (const mm_shared_data<c_jet_strip>& strip : strips)
    {
        for (jet_point& point : strip.get()->points)
        {
            if (point.used != 0 || math_vec3_f64_distance_squared(point.position, position) >= r * r)
                continue;
            const float before = magnitude;
            magnitude = std::clamp(magnitude - 0.06f / size, 0.0f, 1.0f);
            // Testing the earlier value queues the position only on the step that reaches zero,
            // not again for later points that find it already out.
            if (before > 0.0f && magnitude == 0.0f)
                doused.push_back(position);
            burning = 0;
            // A point works once, though an open head can work again because jet_strip_add_point
            // clears the mark.
            point.used = 1;
        }
    }
}

uint32_t c_jet_strip_list::count_points() const
{
    uint32_t n = 0;
    for (const mm_shared_data<c_jet_strip>& strip : strips)
        n += strip.get()->points.size();
    return n;
}

void c_jet_strip_list::create_geometry(c_resource_manager_deferred& resources)
{
    effect_geometry_create<36>(resources, geometry, quad_room, [](jet_geometry_data& data) {
        const float none[3] = {0.0f, 0.0f, 0.0f};
        for (uint32_t v = 0; v < data.vertex_count; ++v)
            jet_write_vertex(data, v, mm_color8{255, 255, 255, 255}, jet_quad_uv[v % 4][0], jet_quad_uv[v % 4][1],
                             none);
    });
    quad_count = 0;
}

void c_jet_strip_list::release_geometry(c_resource_manager_deferred& resources)
{
    resources.destroy_object(geometry);
    quad_count = 0;
}

uint32_t c_jet_strip_list::write_quads(jet_geometry_data& data, const mm_vec3& camera_up,
                                       const mm_vec3& camera_right, mm_color8 default_colour, float scale)
{
    uint32_t quads = 0;
    for (const mm_shared_data<c_jet_strip>& handle : strips)
    {
        mm_queue<jet_point>& points = handle.get()->points;
        // Room for a whole pair is checked before writing, so 1024 quads hold 256 pairs and later
        // ones go undrawn. The newest point gets no quads of its own and only ends the last pair.
        for (uint32_t k = 0; k + 1 < points.size() && quads + 4 <= quad_room; ++k)
        {
            jet_point& point = points.get(k);
            if (point.life == 0)
                continue;
            const jet_point& next = points.get(k + 1);
            // b falls from 1 to 0 over the point's life, so a fresh point has no size and spreads
            // as it ages: at life 150, b * b is 0.25 and h is 6 times scale.
            const float b = float(point.life) / float(point_life);
            point.age = b * b;
            const float h = scale * 8.0f * (1.0f - b * b);
            const mm_color8 colour = point.own_colour != 0 ? point.colour : default_colour;
            for (uint32_t q = 0; q < 4; ++q)
            {
                const float t = float(q) * 0.25f;
                const mm_vec3_f64 at{point.position.x + (next.position.x - point.position.x) * double(t),
                                     point.position.y + (next.position.y - point.position.y) * double(t),
                                     point.position.z + (next.position.z - point.position.z) * double(t)};
                effect_write_billboard(data, quads, at, camera_up, camera_right, 0.5f * point.width * h);
                const float extra[3] = {t + point.random_a, point.random_b + t, point.age};
                for (uint32_t j = 0; j < 4; ++j)
                    jet_write_vertex(data, quads * 4 + j, colour, jet_quad_uv[j][0], jet_quad_uv[j][1], extra);
                ++quads;
            }
        }
    }
    return quads;
}

void c_jet_strip_list::build_quads(c_resource_manager_deferred& resources, const mm_vec3& camera_up,
                                   const mm_vec3& camera_right, mm_color8 default_colour, float scale)
{
    if (geometry.empty())
        return;
    jet_geometry_data data(quad_room * 4, 0);
    quad_count = write_quads(data, camera_up, camera_right, default_colour, scale);
    if (quad_count > 0)
        resources.update_object_geometry_vertices(geometry, data);
}

// Narrows the integers to a 0 or 1 flag and an mm_color8, then hands over to the free function;
// the :: is needed because this member hides its name.
void c_jet_strip_list::jet_strip_add_point(c_jet_strip& strip, float width, const mm_vec3_f64& position,
                                           const mm_vec3& velocity, int32_t own_colour, int32_t colour)
{
    ::jet_strip_add_point(strip, width, position, velocity, own_colour != 0 ? 1 : 0,
                          math_color8_from_u32(uint32_t(colour)));
}

uint32_t c_jet_strip_list::get_strip_point_count(uint32_t strip) const
{
    return strip < strips.size() ? strips.get(strip).get()->points.size() : 0;
}

spray_strip_point c_jet_strip_list::get_strip_point(uint32_t strip, uint32_t index) const
{
    if (strip >= strips.size() || index >= strips.get(strip).get()->points.size())
        return {};
    const jet_point& point = strips.get(strip).get()->points.get(index);
    return {point.position, point.state};
}
