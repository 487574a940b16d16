#pragma once

#include "engine/render/c_resource_mesh.h"
#include "game/editors/vehicle_render/vehicle_editor_scene_pass.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/framework/create_vehicle_component.h"

#include "support/vehicle_editor_fixture.h"

#include <set>

// The editor entered on a 5 m area at the origin with every block unlocked, and the pieces
// the scene tests look at in its draw lists.
class vehicle_editor_scene_test : public vehicle_editor_test
{
protected:
    void SetUp() override
    {
        vehicle_editor_test::SetUp();
        game_settings_get_game_mode_settings().unlock_all_components = true;
        enter(area({0.0, 0.0, 0.0}, {5.0f, 5.0f, 5.0f}));
        place_camera({40.0, 30.0, 40.0});
    }

    void place_camera(const mm_vec3_f64& at) { math_mat4_f64_translation(editor->camera.transform) = at; }

    c_render_draw_lists& fill()
    {
        vehicle_editor_fill_draw_lists(*editor, 1.0f, nullptr);
        return *editor->draw_lists;
    }

    // The geometries of one of the editor's meshes.
    std::set<const void*> parts_of(uint32_t mesh)
    {
        std::set<const void*> out;
        const c_resource_mesh* m = editor->meshes[mesh].get();
        EXPECT_NE(m, nullptr);
        if (m != nullptr)
            for (uint32_t i = 0; i < m->parts.count; ++i)
                out.insert(m->parts.data[i].geometry.object);
        return out;
    }

    template <class Records>
    static uint32_t count_of(const Records& records, const std::set<const void*>& meshes)
    {
        uint32_t n = 0;
        for (const auto& r : records)
            n += meshes.count(r.mesh) != 0 ? 1 : 0;
        return n;
    }

    c_scene_vehicle_component_base* place(const char* name, const mm_vec3_s32& voxel, c_scene_vehicle_body* body)
    {
        const component_definition* definition =
            component_definition_library::find_variant(&scene().components, mm_string(name), 0);
        EXPECT_NE(definition, nullptr) << name;
        if (definition == nullptr)
            return nullptr;
        auto component = create_vehicle_component(*definition, {voxel, body}, body->unique_id);
        c_scene_vehicle_component_base* child = nullptr;
        EXPECT_TRUE(vehicle().add_component(scene().components, component.get(), nullptr, child)) << name;
        return component.release();
    }

    // The vehicle's chunk meshes built again (through the editor's queue, which nothing runs).
    void rebuild_meshes() { vehicle().rebuild_render_meshes(deferred, 0); }
};
