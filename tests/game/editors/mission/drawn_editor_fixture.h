#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/render/mm_resource_manager.h"
#include "game/editors/mission/c_game_state_mission_editor.h"
#include "game/editors/mission/drawing/mission_marker_canvas.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/addons/c_playlist.h"
#include "game/world/environment/view_frustum.h"
#include "game/world/scene/c_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

// A mesh of one sub-mesh per material kind given, each the unit cube round its origin; its
// geometry never reaches a GPU, which the draw lists do not need.
inline std::unique_ptr<c_resource_mesh> unit_cube_of_kinds(std::initializer_list<uint16_t> kinds)
{
    auto mesh = std::make_unique<c_resource_mesh>();
    mesh->parts.resize(uint32_t(kinds.size()));
    uint32_t i = 0;
    for (uint16_t kind : kinds)
    {
        c_resource_mesh_part& part = *mesh->parts.at(i++);
        part.bounds = {{-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}};
        part.level_of_detail = kind;
    }
    mesh->loaded = 1;
    return mesh;
}

// A component of `kind` with `id`, standing unturned at `at` with the box, at the end of the
// location's list.
inline c_playlist_location_component& add_location_component(c_playlist_location& location, uint32_t kind,
                                                             uint32_t id, const mm_vec3_f64& at,
                                                             const mm_aabb_f64& box)
{
    auto* component = new c_playlist_location_component();
    location.components.push_back_owned(component);
    component->component_type = kind;
    component->id = id;
    component->spawn_transform.m[12] = float(at.x);
    component->spawn_transform.m[13] = float(at.y);
    component->spawn_transform.m[14] = float(at.z);
    component->spawn_bounds = box;
    return *component;
}

// The mission editor without create: what the drawing reads is set by each test. Its unit
// cube and crate are meshes of one opaque sub-mesh, made here.
class drawn_mission_editor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene = std::make_unique<c_scene>();
        editor = std::make_unique<c_game_state_mission_editor>(deferred, gpu, *scene);
        editor->unit_cube_mesh.reset(unit_cube_of_kinds({0}).release());
        editor->object_type_meshes[2].reset(unit_cube_of_kinds({0}).release());
        // The planes create gives the camera.
        editor->camera.near_plane = 0.025f;
        editor->camera.far_plane = c_game_state_mission_editor::camera_far_plane;
        editor->camera.field_of_view = c_game_state_mission_editor::camera_field_of_view;
        look(/*from*/ {0.0, 0.0, -10.0}, /*pitch*/ 0.0);
    }

    // The camera at `from`, turned about x by `pitch` (positive looks down) from looking
    // along +z, updated for a 16:9 window, and its frustum.
    void look(const mm_vec3_f64& from, double pitch)
    {
        mm_mat4_f64 m;
        math_mat4_f64_set_rotation_x(m, pitch);
        math_mat4_f64_translation(m) = from;
        editor->camera.transform = m;
        editor->camera.update(aspect);
        frustum_from_camera(frustum, aspect, editor->camera);
    }

    static constexpr float aspect = 16.0f / 9.0f;
    std::unique_ptr<c_scene> scene;
    c_resource_manager_deferred deferred;
    mm_resource_manager gpu;
    std::unique_ptr<c_game_state_mission_editor> editor;
    view_frustum frustum;
};

// One segment of a dash entered along the x axis: where it starts and ends, read back from
// its shadow caster (every dash casts one, seen or not): the unit cube's z runs along the dash.
struct dash_span
{
    double from = 0.0;
    double to = 0.0;
};

inline std::vector<dash_span> dashes_along_x(const c_render_draw_lists& lists)
{
    std::vector<dash_span> out;
    for (const c_render_shadow_caster& r : lists.shadow_casters)
    {
        const float* m = r.transform.m;
        const double length = std::sqrt(double(m[8]) * m[8] + double(m[9]) * m[9] + double(m[10]) * m[10]);
        const double centre = double(m[12]) - lists.origin.x;
        out.push_back({centre - length / 2.0, centre + length / 2.0});
    }
    return out;
}

// Every marker call, as a kind of shape with its points or transform, colour and pass.
class recording_marker_canvas final : public mission_marker_canvas
{
public:
    enum e_shape
    {
        shape_line,
        shape_box_wire,
        shape_box_solid,
        shape_box_wire_centered,
        shape_box_solid_centered,
        shape_cylinder_wire,
    };
    struct shape
    {
        e_shape kind;
        mm_vec3_f64 from;
        mm_vec3_f64 to;
        mm_mat4_f64 transform;
        mm_color8 colour;
        float radius = 0.0f;
        float height = 0.0f;
        int32_t segments = 0;
        // 1 hidden pass, 2 visible pass, 3 over everything, 0 before any.
        int pass = 0;
    };

    void begin_pass(bool hidden) override { pass = hidden ? 1 : 2; }
    void begin_overlay() override { pass = 3; }
    void line(const mm_vec3_f64& from, const mm_vec3_f64& to, mm_color8 colour) override
    {
        shapes.push_back({shape_line, from, to, {}, colour, 0.0f, 0.0f, 0, pass});
    }
    void box_wire(const mm_mat4_f64& transform, const mm_vec3_f64& min, const mm_vec3_f64& max,
                  mm_color8 colour) override
    {
        shapes.push_back({shape_box_wire, min, max, transform, colour, 0.0f, 0.0f, 0, pass});
    }
    void box_solid(const mm_mat4_f64& transform, const mm_vec3_f64& min, const mm_vec3_f64& max,
                   mm_color8 colour) override
    {
        shapes.push_back({shape_box_solid, min, max, transform, colour, 0.0f, 0.0f, 0, pass});
    }
    void box_wire_centered(const mm_mat4_f64& transform, const mm_vec3_f64& size, mm_color8 colour) override
    {
        shapes.push_back({shape_box_wire_centered, size, size, transform, colour, 0.0f, 0.0f, 0, pass});
    }
    void box_solid_centered(const mm_mat4_f64& transform, const mm_vec3_f64& size, mm_color8 colour) override
    {
        shapes.push_back({shape_box_solid_centered, size, size, transform, colour, 0.0f, 0.0f, 0, pass});
    }
    void cylinder_wire(const mm_mat4_f64& transform, float radius, float height, int32_t segments,
                       mm_color8 colour) override
    {
        shapes.push_back({shape_cylinder_wire, {}, {}, transform, colour, radius, height, segments, pass});
    }

    std::vector<shape> shapes;
    int pass = 0;
};
