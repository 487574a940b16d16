/*
 * Starts a mesh with inside-out bounds and, when destroyed, deletes the handle objects its parts
 * still hold.
 */
#include "engine/render/c_resource_mesh.h"

#include "engine/render/c_resource_object.h"

#include <cfloat>

c_resource_mesh::c_resource_mesh()
{
    bounds.min = {DBL_MAX, DBL_MAX, DBL_MAX};
    bounds.max = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
}

c_resource_mesh::~c_resource_mesh()
{
    for (uint32_t i = 0; i < parts.count; ++i)
        delete parts.at(i)->geometry.object;
}
