#include "game/world/ropes/c_scene_ropes.h"

#include "engine/physics/mm_physics_rope.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_geometry_data.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/vehicle/components/rope_hook/rope_hook_get_anchor.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/world/c_vehicle_world_ocean.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace
{

struct rope_style
{
    mm_color8 color;
    float radius;
};

rope_style rope_style_of(uint32_t kind)
{
    switch (kind)
    {
    case rope_kind_rope:
        return {{84, 84, 84, 255}, 0.02f};
    case rope_kind_hose:
        return {{204, 39, 39, 255}, 0.035f};
    case rope_kind_cable:
        return {{48, 132, 170, 255}, 0.03f};
    case rope_kind_winch:
        return {{32, 32, 32, 255}, 0.1f};
    default:
        return {{32, 32, 32, 255}, 0.02f};
    }
}

struct rope_v3
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

rope_v3 operator+(const rope_v3& a, const rope_v3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
rope_v3 operator-(const rope_v3& a, const rope_v3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
rope_v3 operator*(const rope_v3& a, double f) { return {a.x * f, a.y * f, a.z * f}; }
rope_v3 rope_cross(const rope_v3& a, const rope_v3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double rope_length_of(const rope_v3& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
rope_v3 rope_normalised(const rope_v3& a, const rope_v3& fallback)
{
    const double l = rope_length_of(a);
    return l > 0.0 ? a * (1.0 / l) : fallback;
}
rope_v3 rope_v3_of(const mm_vec3_f64& p) { return {p.x, p.y, p.z}; }

// The six corners of the ring around a node, as offsets, for direction d and radius r.
void rope_ring(const rope_v3& d, double r, rope_v3 (&corners)[6])
{
    rope_v3 side = std::abs(d.y) < 0.9 ? rope_cross(d, {0.0, 1.0, 0.0}) : rope_cross(d, {1.0, 0.0, 0.0});
    side = rope_normalised(side, {1.0, 0.0, 0.0});
    const rope_v3 s = side * r;
    const rope_v3 u = rope_cross(d, side) * r;
    corners[0] = s * -1.0;
    corners[1] = u * -1.0 - s * 0.5;
    corners[2] = u * -1.0 + s * 0.5;
    corners[3] = s;
    corners[4] = u + s * 0.5;
    corners[5] = u - s * 0.5;
}

struct rope_mesh_writer
{
    uint8_t* vertices;
    mm_color8 color;

    void put(uint32_t index, const rope_v3& position, const rope_v3& normal) const
    {
        uint8_t* v = vertices + index * c_rope::vertex_stride;
        const float p[3] = {float(position.x), float(position.y), float(position.z)};
        const rope_v3 n = rope_normalised(normal, {0.0, 1.0, 0.0});
        const float nf[3] = {float(n.x), float(n.y), float(n.z)};
        std::memcpy(v, p, sizeof(p));
        std::memcpy(v + 12, &color, 4);
        std::memcpy(v + 16, nf, sizeof(nf));
    }
};

// Water above the point (capped at 1 m), or 0: a flooded compartment first, else the sea.
float rope_node_depth(const mm_vec3_f64& p, const c_vehicle_world_ocean* ocean,
                      std::span<c_scene_vehicle_body* const> bodies)
{
    double level = -1.0e9;
    bool found = false;
    for (c_scene_vehicle_body* body : bodies)
    {
        int32_t index = -1;
        float compartment_level = 0.0f;
        if (body != nullptr && body->get_compartment_at_position(p, index, compartment_level) != nullptr)
        {
            level = compartment_level;
            found = true;
            break;
        }
    }
    if (!found && ocean != nullptr)
    {
        mm_vec3 motion;
        ocean->sample_surface(p.x, p.z, level, motion);
    }
    const double depth = level - p.y;
    return depth > 0.0 ? float(std::min(depth, 1.0)) : 0.0f;
}

void rope_float(c_rope& rope, mm_physics_scene& physics, const c_vehicle_world_ocean* ocean,
                std::span<c_scene_vehicle_body* const> bodies)
{
    const std::vector<mm_physics_rope_node>& nodes = rope.physics_rope->nodes;
    const uint32_t n = uint32_t(nodes.size());
    if (n < 3)
        return;
    // Only a rope with an end in water can have its middle float.
    if (rope_node_depth(nodes.front().position, ocean, bodies) <= 0.0f &&
        rope_node_depth(nodes.back().position, ocean, bodies) <= 0.0f)
        return;
    const mm_vec3 lift = {0.0f, 166.66669f / float(n), 0.0f};
    for (uint32_t i = 1; i + 1 < n; ++i)
        if (rope_node_depth(nodes[i].position, ocean, bodies) > 0.0f)
            physics.apply_rope_node_impulse(rope.physics_rope, int32_t(i), lift);
}

} // namespace

void c_rope::build_mesh(float radius, mm_geometry_data<vertex_stride>& data)
{
    if (physics_rope == nullptr || physics_rope->nodes.size() < 2)
        return;
    c_rope& rope = *this;
    const mm_physics_rope& live = *physics_rope;
    const uint32_t n = uint32_t(live.nodes.size());
    std::vector<rope_v3> p(n);
    for (uint32_t i = 0; i < n; ++i)
        p[i] = rope_v3_of(live.nodes[i].position);
    const uint32_t attached = live.get_attachment_count();
    if (attached > 0)
    {
        p[0] = rope_v3_of(live.get_attachment_position(0));
        p[n - 1] = rope_v3_of(live.get_attachment_position(attached - 1));
    }

    const uint32_t count = n * c_rope::vertices_per_node;
    data = mm_geometry_data<c_rope::vertex_stride>(count, 0);
    if (data.vertex_count != count)
        return;
    std::memset(data.vertices.data, 0, data.vertices.size);
    const rope_mesh_writer out = {data.vertices.data, rope.color};
    const double r = radius;

    std::vector<rope_v3> directions(n);
    for (uint32_t k = 0; k + 1 < n; ++k)
        directions[k] = rope_normalised(p[k + 1] - p[k], {0.0, 1.0, 0.0});
    directions[n - 1] = directions[n - 2];
    std::vector<std::array<rope_v3, 6>> rings(n);
    for (uint32_t k = 0; k < n; ++k)
    {
        rope_v3 corners[6];
        rope_ring(directions[k], r, corners);
        std::copy(std::begin(corners), std::end(corners), rings[k].begin());
    }

    for (uint32_t k = 0; k + 1 < n; ++k)
    {
        for (uint32_t j = 0; j < 6; ++j)
        {
            const uint32_t next = (j + 1) % 6;
            const uint32_t base = k * c_rope::vertices_per_node + 4 * j;
            out.put(base + 0, p[k] + rings[k][j], rings[k][j]);
            out.put(base + 1, p[k] + rings[k][next], rings[k][next]);
            out.put(base + 2, p[k + 1] + rings[k + 1][next], rings[k + 1][next]);
            out.put(base + 3, p[k + 1] + rings[k + 1][j], rings[k + 1][j]);
        }
    }
    // The caps: three quads each, every one fanning two sectors of the ring to the apex.
    const uint32_t caps = (n - 1) * c_rope::vertices_per_node;
    const rope_v3 d_start = directions[0];
    const rope_v3 d_end = directions[n - 2];
    const rope_v3 apex_start = p[0] - d_start * r;
    const rope_v3 apex_end = p[n - 1] + d_end * r;
    for (uint32_t q = 0; q < 3; ++q)
    {
        for (uint32_t side = 0; side < 2; ++side)
        {
            const uint32_t node = side == 0 ? 0 : n - 1;
            const uint32_t base = caps + side * 12 + 4 * q;
            for (uint32_t c = 0; c < 3; ++c)
            {
                const rope_v3& corner = rings[node][(2 * q + c) % 6];
                out.put(base + c, p[node] + corner, corner);
            }
            if (side == 0)
                out.put(base + 3, apex_start, d_start * -1.0);
            else
                out.put(base + 3, apex_end, d_end);
        }
    }

    // Motion: how far each vertex moved since it was last drawn.
    while (rope.previous_positions.size() < count)
        rope.previous_positions.push_back({0.0f, 0.0f, 0.0f});
    for (uint32_t v = 0; v < count; ++v)
    {
        uint8_t* vertex = data.vertices.data + v * c_rope::vertex_stride;
        mm_vec3 position;
        std::memcpy(&position, vertex, 12);
        mm_vec3& previous = *rope.previous_positions.at(v);
        mm_vec3 motion = {0.0f, 0.0f, 0.0f};
        if (rope.is_mesh_built)
            motion = {position.x - previous.x, position.y - previous.y, position.z - previous.z};
        std::memcpy(vertex + 28, &motion, 12);
        previous = position;
    }
    rope.is_mesh_built = true;
}

namespace
{

float rope_hook_cable_length(const c_scene_vehicle_component_rope_hook& hook)
{
    return hook.definition != nullptr ? hook.definition->cable_length : 0.0f;
}

mm_vec3_f64 rope_hook_world_point(const c_scene_vehicle_component_rope_hook& hook)
{
    mm_physics_scene_object* object = nullptr;
    mm_vec3_f64 local;
    mm_vec3_f64 world = hook.world_position;
    rope_hook_get_anchor(hook, object, local, world);
    return world;
}

void rope_snap(c_scene_vehicle_component_rope_hook& hook)
{
    const mm_vec3_f64 at = rope_hook_world_point(hook);
    const double position[3] = {at.x, at.y, at.z};
    hook.snap_sound.edit().start(1.0f, 1.0f, position, false);
    hook.is_snapped = 0;
}

void rope_run_winches(c_rope& rope, mm_physics_scene& physics, c_scene_vehicle_component_rope_hook& a,
                      c_scene_vehicle_component_rope_hook& b)
{
    const float drums = rope_hook_cable_length(a) + rope_hook_cable_length(b);
    float wanted = rope.rope_length;
    for (c_scene_vehicle_component_rope_hook* hook : {&a, &b})
    {
        const float step = hook->speed * hook->winch_step * rope_hook_cable_length(*hook);
        if (hook->down_command != 0)
            wanted += step;
        if (hook->up_command != 0)
            wanted -= step;
        hook->is_winching = 0;
        const float current = rope.rope_length;
        if (current > drums)
        {
            rope.rope_length = current - step;
            physics.set_rope_rest_length(rope.physics_rope, rope.rope_length);
        }
        else if (wanted != current && wanted > 0.1f && wanted < drums)
        {
            hook->is_winching = 1;
            rope.rope_length = wanted;
            physics.set_rope_rest_length(rope.physics_rope, rope.rope_length);
        }
        const mm_physics_scene_object* body = hook->body != nullptr ? hook->body->physics_object : nullptr;
        const mm_vec3 centre = hook->body != nullptr ? hook->body->center_of_mass : mm_vec3{0.0f, 0.0f, 0.0f};
        hook->update_winch_sound(hook->is_winching != 0, body, centre);
    }
}

} // namespace

void c_scene_ropes::tick(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                         const c_vehicle_world_ocean* ocean, std::span<c_scene_vehicle_body* const> bodies)
{
    for (uint32_t i = 0; i < inactive_ropes.size();)
    {
        c_rope* rope = inactive_ropes.get(i);
        if (rope->deferred_destroy_flag)
            delete_rope(resources, physics, rope);
        else
            ++i;
    }

    for (uint32_t i = 0; i < active_ropes.size();)
    {
        c_rope* rope = active_ropes.get(i);
        c_scene_vehicle_component_rope_hook* a = rope->anchor_a.component;
        c_scene_vehicle_component_rope_hook* b = rope->anchor_b.component;
        if (rope->deferred_destroy_flag)
        {
            delete_rope(resources, physics, rope);
            continue;
        }
        const bool a_lets_go = a != nullptr && a->is_snapped != 0;
        const bool b_lets_go = b != nullptr && b->is_snapped != 0;
        if (a_lets_go || b_lets_go)
        {
            for (c_scene_vehicle_component_rope_hook* hook : {a, b})
                if (hook != nullptr)
                    rope_snap(*hook);
            delete_rope(resources, physics, rope);
            continue;
        }
        ++i;
        if (rope->physics_rope == nullptr)
            continue;

        rope_float(*rope, physics, ocean, bodies);
        const rope_style style = rope_style_of(rope->rope_type);
        rope->color = style.color;
        mm_geometry_data<c_rope::vertex_stride> mesh(0, 0);
        rope->build_mesh(style.radius, mesh);
        resources.update_object_geometry_vertices(rope->geometry, mesh);

        const std::vector<mm_physics_rope_node>& nodes = rope->physics_rope->nodes;
        if (rope->auto_spool && !nodes.empty())
        {
            const mm_vec3_f64& first = nodes.front().position;
            const mm_vec3_f64& last = nodes.back().position;
            const double dx = last.x - first.x;
            const double dy = last.y - first.y;
            const double dz = last.z - first.z;
            const float target =
                std::min(float(std::sqrt(dx * dx + dy * dy + dz * dz)) + rope->spool_slack, default_max_length);
            rope->rope_length += (target - rope->rope_length) * 0.6f;
        }
        physics.set_rope_rest_length(rope->physics_rope, rope->rope_length);

        if (rope->is_winch && a != nullptr && b != nullptr)
            rope_run_winches(*rope, physics, *a, *b);

        for (c_scene_vehicle_component_rope_hook* hook : {a, b})
            if (hook != nullptr)
                hook->output_float.value = rope->rope_length;
        rope->update_bounds();
    }
}
