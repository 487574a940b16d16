#pragma once

#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/create_vehicle_component.h"

#include <initializer_list>
#include <memory>

// Small definitions built in memory for body tests: cells and surfaces given directly.
struct test_surface
{
    mm_vec3_s32 cell;
    int32_t face = 0;
    int32_t kind = 1;
    int32_t turn = 0;
};

inline std::unique_ptr<component_definition> make_test_definition(std::initializer_list<mm_vec3_s32> cells,
                                                                  std::initializer_list<test_surface> surfaces = {},
                                                                  int32_t type = 0)
{
    auto definition = std::make_unique<component_definition>();
    definition->file_name = mm_string("test_block");
    definition->type = type;
    for (const mm_vec3_s32& cell : cells)
    {
        component_voxel_definition* voxel = definition->voxels.emplace_back();
        voxel->position = cell;
        voxel->flags = 1;
    }
    for (const test_surface& s : surfaces)
    {
        auto* surface = new component_surface_definition(s.cell, s.face, s.turn, s.kind);
        surface->build_geometry(false);
        definition->surfaces.push_back_owned(surface);
    }
    return definition;
}

// Six full faces round the origin cell.
inline std::unique_ptr<component_definition> make_test_cube(int32_t kind = 1)
{
    return make_test_definition({{0, 0, 0}}, {{{0, 0, 0}, 0, kind},
                                              {{0, 0, 0}, 1, kind},
                                              {{0, 0, 0}, 2, kind},
                                              {{0, 0, 0}, 3, kind},
                                              {{0, 0, 0}, 4, kind},
                                              {{0, 0, 0}, 5, kind}});
}

// Appends buoyancy surfaces (the hull's) to a test definition.
inline void add_test_buoyancy_surfaces(component_definition& definition, std::initializer_list<test_surface> surfaces)
{
    for (const test_surface& s : surfaces)
        definition.buoyancy_surfaces.push_back_owned(new component_surface_definition(s.cell, s.face, s.turn, s.kind));
}

// A one-cell block whose hull is its six full faces.
inline std::unique_ptr<component_definition> make_test_hull_cube()
{
    auto definition = make_test_definition({{0, 0, 0}});
    add_test_buoyancy_surfaces(*definition, {{{0, 0, 0}, 0, 1},
                                             {{0, 0, 0}, 1, 1},
                                             {{0, 0, 0}, 2, 1},
                                             {{0, 0, 0}, 3, 1},
                                             {{0, 0, 0}, 4, 1},
                                             {{0, 0, 0}, 5, 1}});
    return definition;
}

// A component of the definition's type at the voxel, unrotated unless a rotation is given.
inline std::unique_ptr<c_scene_vehicle_component_base> make_test_component(const component_definition& definition,
                                                                           const mm_vec3_s32& voxel,
                                                                           const int32_t* rotation = nullptr)
{
    std::unique_ptr<c_scene_vehicle_component_base> component = construct_vehicle_component(definition.type);
    component->set_definition(&definition);
    component->voxel_position = voxel;
    if (rotation != nullptr)
        for (int i = 0; i < 9; ++i)
            component->rotation[i] = rotation[i];
    component->resize_surface_colors();
    return component;
}

// A component made by the factory (ports bound to the definition's nodes, couplings built)
// and placed into the body, which owns it; null when the body refuses it.
template <class component_t = c_scene_vehicle_component_base>
component_t* place_test_component(c_scene_vehicle_body& body, const component_definition& definition,
                                  const mm_vec3_s32& voxel, const int32_t* rotation = nullptr)
{
    std::unique_ptr<c_scene_vehicle_component_base> component =
        create_vehicle_component(definition, {voxel, &body}, 0);
    if (component == nullptr)
        return nullptr;
    if (rotation != nullptr)
        for (int i = 0; i < 9; ++i)
            component->rotation[i] = rotation[i];
    if (!body.add_component(component.get()))
        return nullptr;
    return dynamic_cast<component_t*>(component.release());
}
