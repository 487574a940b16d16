/*
 * Gives trees their physics bodies and knocks them over. Standing trees have capsules only in
 * cells that activate_physics_in_box has touched lately; update_physics counts those cells down
 * and removes the capsules again. fell_tree turns a standing tree into a fallen_tree entry with a
 * body of its own, and the methods round it for contacts, explosions and notices settle the id and
 * tell the other side. In a cell, trees, states and capsules share one index, so a slot is emptied
 * but not removed while the others are in use.
 */
#include "engine/foundation/math/mm_random.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_compound_shape.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/world/trees/c_tree_manager.h"

#include <cmath>

namespace
{
// The tree's orientation as a double transform with the given translation.
mm_mat4_f64 tree_pose(uint32_t i, const mm_vec3_f64& translation)
{
    const mm_mat4& r = c_tree_manager::orientation(i);
    mm_mat4_f64 pose;
    for (uint32_t e = 0; e < 16; ++e)
        pose.m[e] = r.m[e];
    // Elements 12 to 14 hold the translation. It is set from doubles after the copy, so world
    // positions don't pass through the float matrix.
    pose.m[12] = translation.x;
    pose.m[13] = translation.y;
    pose.m[14] = translation.z;
    pose.m[15] = 1.0;
    return pose;
}

// Applies the rotation part only, which makes it fit for offsets but not for positions.
mm_vec3_f64 tree_rotate(const double* m, double x, double y, double z)
{
    return {m[0] * x + m[4] * y + m[8] * z, m[1] * x + m[5] * y + m[9] * z, m[2] * x + m[6] * y + m[10] * z};
}
} // namespace

void tree_cell::create_capsules(mm_physics_scene& physics, bool client)
{
    // All slots are made before the first capsule, because each object's user_data points into its
    // slot and the queue must not grow once those addresses are handed out.
    capsules.clear();
    for (uint32_t i = 0; i < trees.size(); ++i)
        capsules.push_back(tree_capsule{});
    const uint32_t group = client ? 8u : 0u;
    const uint32_t mask = client ? 0xa0u : 0u;
    for (uint32_t i = 0; i < trees.size(); ++i)
    {
        // A cell may have no states yet, and then all its trees count as standing. The slot of a
        // fallen tree stays with a null object, so the indices still match.
        if (i < states.size() && (states.get(i) & tree_state::fallen) != 0)
            continue;
        const tree_instance& tree = trees.get(i);
        mm_vec3_f64 base = tree_base(i);
        mm_mat4_f64 pose = tree_pose(i, base);
        // The centre lies halfway along the capsule, on the tree's own tilted axis: a scale of 1.2
        // gives a length of 12 and a centre 6 from the base.
        mm_vec3_f64 up = tree_rotate(pose.m, 0.0, 5.0 * tree.scale, 0.0);
        mm_vec3_f64 centre{base.x + up.x, base.y + up.y, base.z + up.z};
        tree_capsule& slot = capsules.get(i);
        slot.object = physics.create_capsule_tree(centre, 0.5f, 10.0f * tree.scale, 0.0f, group, mask);
        slot.physics_user = {};
        slot.physics_user.kind = physics_owner_kind_standing_tree;
        slot.physics_user.index = i;
        slot.physics_user.extra = this;
        slot.object->user_data = &slot.physics_user;
        // The pose was built at the trunk base, but the capsule is placed by its centre.
        pose.m[12] = centre.x;
        pose.m[13] = centre.y;
        pose.m[14] = centre.z;
        physics.set_transform(slot.object, pose);
    }
    // Set even if no tree was left standing, so that such a cell isn't gone through again at each
    // activation.
    has_capsules = 1;
    has_physics_bodies = true;
}

void tree_cell::destroy_capsules(mm_physics_scene& physics)
{
    for (tree_capsule& slot : capsules)
    {
        // Null for trees that had fallen before the capsules were made, and for those fell_tree
        // has taken down since.
        if (slot.object != nullptr)
            physics.destroy_capsule_tree(slot.object);
    }
    capsules.clear();
    has_capsules = 0;
    has_physics_bodies = false;
}

void c_tree_manager::activate_physics_in_box(const mm_vec3_f64& min, const mm_vec3_f64& max,
                                             mm_physics_scene& physics)
{
    mm_queue<tree_cell*> nearby;
    collect_cells(nearby, min, max);
    for (tree_cell* cell : nearby)
    {
        if (!cell->bounds_overlap(min, max))
            continue;
        if (cell->has_capsules == 0)
            cell->create_capsules(physics, is_client != 0);
        // Renewed by each call that reaches the cell. After the last one the capsules last through
        // ten calls of update_physics and are destroyed in the eleventh, which spares a rebuild
        // when a vehicle leaves only briefly.
        cell->capsule_countdown = 10;
    }
}

void c_tree_manager::update_physics(mm_physics_scene* physics)
{
    if (physics == nullptr)
        return;
    for (tree_cell* cell : cells)
    {
        if (cell->has_capsules == 0)
            continue;
        if (cell->capsule_countdown < 1)
            cell->destroy_capsules(*physics);
        else
            --cell->capsule_countdown;
    }
    for (fallen_tree* tree : fallen_trees)
    {
        if (tree->body == nullptr)
            continue;
        mm_mat4_f64 pose = tree->body->get_transform();
        // Undoes the offset fell_tree gave the body, whose origin lies 2 * scale up the trunk, to
        // get back to the base. This must come before the columns are scaled, or the scale would
        // count twice in the offset.
        mm_vec3_f64 up = tree_rotate(pose.m, 0.0, 2.0 * tree->scale, 0.0);
        pose.m[12] -= up.x;
        pose.m[13] -= up.y;
        pose.m[14] -= up.z;
        for (uint32_t column = 0; column < 3; ++column)
        {
            for (uint32_t row = 0; row < 3; ++row)
                pose.m[column * 4 + row] *= tree->scale;
        }
        tree->transform = pose;
    }
}

// Does the local part of a fall and sends nothing. A null cell, an index out of range or a tree
// already down changes nothing, so a repeated fall adds no second entry.
void c_tree_manager::fell_tree(tree_cell* cell, uint32_t i, uint32_t fallen_id, mm_physics_scene* physics,
                               c_particle_effect_forest_fire_list* particles)
{
    if (cell == nullptr || i >= cell->trees.size())
        return;
    // The states must match the trees in number before get(i) below.
    if (cell->states.size() != cell->trees.size())
        cell->clear_states();
    uint16_t& state = cell->states.get(i);
    if ((state & tree_state::fallen) != 0)
        return;
    const float scale = cell->trees.get(i).scale;
    mm_vec3_f64 base = cell->tree_base(i);
    mm_mat4_f64 rotation = tree_pose(i, base);

    // Makes room before the push, oldest tree first, so the new entry can't take the list past
    // max_fallen_trees. An id can therefore stop being found while the other side still uses it.
    while (fallen_trees.size() >= max_fallen_trees)
    {
        fallen_tree* oldest = fallen_trees.get(0);
        if (oldest->body != nullptr && physics != nullptr)
            physics->destroy_compound_shape(oldest->body);
        oldest->fire_effect.release();
        fallen_trees.pop_front();
    }
    auto* tree = new fallen_tree();
    fallen_trees.push_back_owned(tree);
    tree->id = fallen_id;
    tree->scale = scale;
    // Copied before the fallen flag is set below, so the entry takes over the fire and burnt bits
    // without that flag.
    tree->state = state;
    tree->transform = rotation;
    // Scales the three axis columns and leaves the translation at the trunk base.
    for (uint32_t column = 0; column < 3; ++column)
    {
        for (uint32_t row = 0; row < 3; ++row)
            tree->transform.m[column * 4 + row] *= scale;
    }
    if (tree_state::fire(state) != 0)
        tree->fire_effect = particle_effect_forest_fire_create(particles);

    if (cell->has_capsules != 0 && i < cell->capsules.size() && cell->capsules.get(i).object != nullptr)
    {
        if (physics != nullptr)
            physics->destroy_capsule_tree(cell->capsules.get(i).object);
        // Cleared so that destroy_capsules doesn't destroy the same object again.
        cell->capsules.get(i).object = nullptr;
    }
    // The fire goes on in the fallen entry, so the cell must stop listing the tree as burning;
    // otherwise it would be counted twice in group_forest_fires.
    int32_t entry = cell->find_burning(i);
    if (entry >= 0)
    {
        cell->burning.get(uint32_t(entry)).fire_effect.release();
        cell->burning.erase(uint32_t(entry));
    }
    state |= tree_state::fallen;
    // The burnt flag tells which of the two instance lists holds the tree, and only that one has
    // to be rebuilt without it.
    cell->instance_lists[(state & tree_state::burnt) != 0 ? 1 : 0].dirty = 1;

    // Without physics the tree still counts as fallen but has no body, which is why other methods
    // test body for null.
    if (physics == nullptr)
        return;
    mm_vec3_f64 up = tree_rotate(rotation.m, 0.0, 2.0 * scale, 0.0);
    mm_vec3_f64 origin{base.x + up.x, base.y + up.y, base.z + up.z};
    tree->body = physics->create_compound_shape(2500.0f, 0, 0, false, false, origin);
    rotation.m[12] = origin.x;
    rotation.m[13] = origin.y;
    rotation.m[14] = origin.z;
    physics->set_transform(tree->body, rotation);
    mm_mat4_f64 local;
    // The body's origin is 2 * scale up the trunk and the box 3 * scale above that, so the box is
    // centred at 5 * scale, where the standing capsule had its centre.
    local.m[13] = 3.0 * scale;
    tree->body->add_box(local, {0.5f, 4.75f * scale, 0.5f});
    tree->physics_user.kind = physics_owner_kind_fallen_tree;
    tree->physics_user.extra = this;
    tree->body->user_data = &tree->physics_user;
    physics->set_damping(tree->body, 0.2f, 0.2f);
    physics->set_deactivation_time(tree->body, 5.0f);
    physics->set_active(tree->body);
    play_fall_sound(origin);
}

void c_tree_manager::fell_tree_from_contact(tree_cell* cell, uint32_t i, mm_physics_scene* physics,
                                            c_particle_effect_forest_fire_list* particles)
{
    if (is_client != 0)
        return;
    fell_tree(cell, i, next_fallen_id, physics, particles);
    // Queued for a later notice, as no peers are at hand here. The id must be the one fell_tree
    // was given, so the counter moves on only afterwards.
    pending_falls.push_back({cell, i, next_fallen_id});
    ++next_fallen_id;
}

// Fells the tree and sends the notice at once. On a client fallen_id comes from the caller and the
// counter stays put; elsewhere the counter moves on, so callers there pass next_fallen_id.
void c_tree_manager::fell_tree_and_notify(tree_cell* cell, uint32_t i, uint32_t fallen_id,
                                          c_network_message_sink* peers, mm_physics_scene* physics,
                                          c_particle_effect_forest_fire_list* particles)
{
    fell_tree(cell, i, fallen_id, physics, particles);
    if (is_client != 0 || cell == nullptr)
        return;
    send_fall_notice(*cell, i, fallen_id, peers);
    ++next_fallen_id;
}

void c_tree_manager::apply_explosion(const mm_vec3_f64& centre, float radius, float strength,
                                     c_network_message_sink* peers, mm_physics_scene* physics,
                                     c_particle_effect_forest_fire_list* particles)
{
    const double r = radius;
    mm_queue<tree_cell*> nearby;
    collect_cells(nearby, {centre.x - r, centre.y - r, centre.z - r}, {centre.x + r, centre.y + r, centre.z + r});
    for (tree_cell* cell : nearby)
    {
        if (cell->states.size() != cell->trees.size())
            cell->clear_states();
        for (uint32_t i = 0; i < cell->trees.size(); ++i)
        {
            uint16_t state = cell->states.get(i);
            if ((state & tree_state::fallen) != 0)
                continue;
            double d2 = math_vec3_f64_distance_squared(cell->tree_base(i), centre);
            if (d2 >= r * r)
                continue;
            // Comparing with a quarter of the squared radius means half the radius. For a radius
            // of 20, a tree nearer than 10 falls about one time in ten; those left standing, and
            // the trees from there out to 20, catch fire about one time in four unless burnt or
            // already alight.
            if (d2 < r * r * 0.25 && mm_rand() % 10 == 0)
            {
                fell_tree_and_notify(cell, i, next_fallen_id, peers, physics, particles);
                continue;
            }
            if (mm_rand() % 4 == 0 && (state & tree_state::burnt) == 0 && tree_state::fire(state) == 0)
                ignite_tree(*cell, i, uint8_t(100 + mm_rand() % 100), peers, particles);
        }
    }
    // Runs after the standing trees, so those felled by this same explosion are pushed as well.
    for (uint32_t f = 0; f < fallen_trees.size(); ++f)
    {
        fallen_tree* tree = fallen_trees.get(f);
        if (tree->body == nullptr)
            continue;
        const mm_mat4_f64& pose = tree->body->get_transform();
        double dx = pose.m[12] - centre.x;
        double dy = pose.m[13] - centre.y;
        double dz = pose.m[14] - centre.z;
        double d = std::sqrt(dx * dx + dy * dy + dz * dz);
        // Written as a negation so that a distance that is not a number is skipped too.
        if (!(d <= r))
            continue;
        if (mm_rand() % 4 == 0 && (tree->state & tree_state::burnt) == 0 && tree_state::fire(tree->state) == 0)
            ignite_fallen_tree(tree->id, uint8_t(100 + mm_rand() % 100), peers, particles);
        // Used when the body lies exactly at the centre, where dividing by d would give no
        // direction.
        mm_vec3 direction{1.0f, 0.0f, 0.0f};
        if (d > 0.0)
            direction = {float(dx / d), float(dy / d), float(dz / d)};
        // The push is the same at any distance inside the radius.
        float push = strength * 200000.0f;
        if (physics != nullptr)
            physics->apply_impulse(tree->body, {direction.x * push, direction.y * push, direction.z * push},
                                   mm_vec3{}, true);
    }
}

// The two sides simulate the fall separately, so after felling the tree this asks the host for its
// motion. The host replies through answer_sync_tree_velocity, and apply_sync_tree_velocity sets
// the result on the local body.
void c_tree_manager::apply_fall_notice(tree_cell& cell, uint32_t i, uint32_t fallen_id,
                                       c_client_to_server_request_queue* host, mm_physics_scene* physics,
                                       c_particle_effect_forest_fire_list* particles)
{
    fell_tree_and_notify(&cell, i, fallen_id, nullptr, physics, particles);
    if (host != nullptr)
        host->push_sync_tree_velocity(fallen_id);
}

void c_tree_manager::answer_sync_tree_velocity(uint32_t fallen_id, c_server_to_client_event_list& requester)
{
    fallen_tree* tree = find_fallen_tree(fallen_id);
    // The tree may have been pushed out by newer ones since the request; then no answer is sent.
    if (tree == nullptr || tree->body == nullptr)
        return;
    requester.push_sync_tree_velocity(fallen_id, tree->body->get_angular_velocity());
}

void c_tree_manager::apply_sync_tree_velocity(uint32_t fallen_id, const mm_vec3& angular_velocity,
                                              mm_physics_scene& physics)
{
    fallen_tree* tree = find_fallen_tree(fallen_id);
    if (tree != nullptr && tree->body != nullptr)
        physics.set_angular_velocity(tree->body, angular_velocity);
}
