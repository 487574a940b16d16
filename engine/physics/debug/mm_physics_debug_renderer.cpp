/*
 * Turns the physics library's debug-draw calls into coloured lines on the platform. Construction
 * registers the object with the scene's world, and draw_world_near then walks the world's objects
 * and soft bodies. The library breaks each shape down and calls back into drawLine, drawTriangle
 * and drawContactPoint, which end in the platform's line call. Platform, camera and scene are kept
 * as plain pointers, so they must outlive the renderer.
 */
#include "engine/physics/debug/mm_physics_debug_renderer.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_world.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_camera.h"

#include <BulletSoftBody/btSoftBodyHelpers.h>

namespace
{
mm_vec3_f64 to_vec3_f64(const btVector3& v)
{
    return {double(v.x()), double(v.y()), double(v.z())};
}

// Each component times 255, truncated.
mm_color8 to_color8(const btVector3& color, btScalar alpha = 1.0)
{
    mm_color8 out;
    // The conversion takes three components and its result supplies only the colour here. Alpha
    // therefore goes through a second conversion as the red component, which gives it the same
    // scaling: 0.5 becomes 127.
    math_color8_from_vec3(out, {float(color.x()), float(color.y()), float(color.z())});
    mm_color8 a;
    out.a = math_color8_from_vec3(a, {float(alpha), 0.0f, 0.0f}).r;
    return out;
}

// White is active, green asleep, cyan about to sleep and yellow excluded from simulation. Any
// other state, such as DISABLE_DEACTIVATION, comes out red.
btVector3 activation_color(int state)
{
    switch (state)
    {
    case ACTIVE_TAG:
        return {1, 1, 1};
    case ISLAND_SLEEPING:
        return {0, 1, 0};
    case WANTS_DEACTIVATION:
        return {0, 1, 1};
    case DISABLE_SIMULATION:
        return {1, 1, 0};
    default:
        return {1, 0, 0};
    }
}
}

mm_physics_debug_renderer::mm_physics_debug_renderer(mm_platform_api& platform, const mm_camera& camera,
                                                     mm_physics_scene& scene, float draw_distance)
    : platform(&platform), camera(&camera), scene(&scene), draw_distance(draw_distance)
{
    if (scene.world != nullptr)
        scene.world->setDebugDrawer(this);
    debug_mode = default_debug_mode;
}

mm_physics_debug_renderer::~mm_physics_debug_renderer()
{
    // Unregisters only itself: if another drawer has been set on the world since, that one stays.
    if (scene->world != nullptr && scene->world->getDebugDrawer() == this)
        scene->world->setDebugDrawer(nullptr);
}

void mm_physics_debug_renderer::drawLine(const btVector3& from, const btVector3& to, const btVector3& color)
{
    platform->draw_line(*camera, to_vec3_f64(from), to_vec3_f64(to), to_color8(color));
}

void mm_physics_debug_renderer::drawTriangle(const btVector3& v0, const btVector3& v1, const btVector3& v2,
                                             const btVector3& color, btScalar alpha)
{
    mm_color8 c = to_color8(color, alpha);
    mm_vec3_f64 a = to_vec3_f64(v0);
    mm_vec3_f64 b = to_vec3_f64(v1);
    mm_vec3_f64 d = to_vec3_f64(v2);
    platform->draw_line(*camera, a, b, c);
    platform->draw_line(*camera, b, d, c);
    platform->draw_line(*camera, d, a, c);
}

void mm_physics_debug_renderer::drawContactPoint(const btVector3& point, const btVector3& normal, btScalar, int,
                                                 const btVector3& color)
{
    // The contact distance and lifetime are ignored, so a unit normal always gives a line one unit
    // long.
    drawLine(point, point + normal, color);
}

void mm_physics_debug_renderer::draw_world_near()
{
    const mm_vec3_f64 origin = {0.0, 0.0, 0.0};
    platform->draw_line(*camera, origin, {1.0, 0.0, 0.0}, {255, 0, 0, 255});
    platform->draw_line(*camera, origin, {0.0, 1.0, 0.0}, {0, 255, 0, 255});
    platform->draw_line(*camera, origin, {0.0, 0.0, 1.0}, {0, 0, 255, 255});

    mm_physics_world* world = scene->world;
    // Without a world the axes above are still drawn.
    if (world == nullptr)
        return;
    const mm_vec3_f64& eye = math_mat4_f64_translation(camera->transform);
    const btVector3 eye_bt(eye.x, eye.y, eye.z);
    // Compared with squared distances, which spares a square root per object: a draw distance of
    // 50 gives 2500.
    const btScalar reach_squared = btScalar(draw_distance) * btScalar(draw_distance);

    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
    {
        btCollisionObject* object = objects[i];
        int flags = object->getCollisionFlags();
        // Moving and kinematic bodies lack the static flag and are skipped, as are static ones
        // marked as not to be visualized.
        if ((flags & btCollisionObject::CF_STATIC_OBJECT) == 0 ||
            (flags & btCollisionObject::CF_DISABLE_VISUALIZE_OBJECT) != 0)
            continue;
        const btTransform& transform = object->getWorldTransform();
        // Measured to the object's origin, not to its nearest surface. Written as a negated
        // less-than so that a NaN distance is skipped too.
        if (!(transform.getOrigin().distance2(eye_bt) < reach_squared))
            continue;
        if ((debug_mode & DBG_DrawWireframe) != 0)
            world->debugDrawObject(transform, object->getCollisionShape(),
                                   activation_color(object->getActivationState()));
        // The default mode 0x809 has the wireframe bit (1) but not this one (2), so boxes appear
        // only after setDebugMode turns them on.
        if ((debug_mode & DBG_DrawAabb) != 0)
        {
            btVector3 min;
            btVector3 max;
            object->getCollisionShape()->getAabb(transform, min, max);
            // Widens the box by 0.02 on each side, which keeps its lines off the faces of a
            // box-shaped object.
            const btVector3 margin(0.02, 0.02, 0.02);
            drawAabb(min - margin, max + margin, btVector3(1, 0, 0));
        }
    }

    btSoftBodyArray& soft_bodies = world->getSoftBodyArray();
    for (int i = 0; i < soft_bodies.size(); ++i)
    {
        // Soft bodies pass neither the distance test nor the debug_mode checks; the world's own
        // draw flags choose which of their parts are drawn.
        btSoftBodyHelpers::DrawFrame(soft_bodies[i], this);
        btSoftBodyHelpers::Draw(soft_bodies[i], this, world->getDrawFlags());
    }
}
