/*
 * Finds parts on different bodies that can join and brings them together. Free, ready parts get
 * their world point computed and are put in an octree; each then looks up its neighbours, and the
 * distance decides whether the two are attracted, aligned or locked. Attraction and alignment
 * targets are recorded on every machine, but coupling, uncoupling and the notices to peers happen
 * on the host. The partner pointer marks a part as taken, so it is tested again for each candidate
 * as couplings are made. Belt-fed weapons are linked more simply, by comparing all pairs.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/network_messages.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/templates/mm_aabb_octree.h"
#include "game/vehicle/definitions/block_rotation.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/definitions/component_coupling_definition.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/components/connector/c_scene_vehicle_component_connector.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_dock.h"
#include "game/vehicle/components/nuclear/c_scene_vehicle_component_nuclear.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/group/coupling/coupling_geometry.h"

#include <algorithm>
#include <cmath>

namespace
{

using connector_t = c_scene_vehicle_component_connector;

// How far around its point a part is indexed, in metres on each axis.
constexpr double search_reach = 10.0;
// Squared distances (m²) of the steps of a pairing: attraction, alignment, then locking
// and how close each alignment point must come to one of the other part's.
constexpr double attract_range = 100.0;
// Compared with squared distances, so 25 means 5 m, and the 100 of attract_range means 10 m, the
// same as search_reach. Raising attract_range alone would find nothing reliably beyond the indexed
// box.
constexpr double align_range = 25.0;
// A quarter of a metre, the edge of one voxel.
constexpr double lock_range = 0.0625;
// About 0.11 m between matching alignment points.
constexpr double point_fit = 0.0125;
// Ball, launcher and hardpoint kinds lock within the lock distance itself.
constexpr double lock_range_loose = 0.25;
// 0.15 m between the magnet points, tighter than for connectors and doors.
constexpr double nuclear_lock_range = 0.0225;
// About 0.067 m.
constexpr double nuclear_point_fit = 0.0045;
// 0.1 m between the carriage and the nearest point of the rail.
constexpr double rail_fit = 0.01;

// Payload of the octree. It refers to the part without owning it, and the trees live no longer
// than one pairing pass.
struct tree_key
{
    c_scene_vehicle_component_base* part = nullptr;
};
using part_tree = mm_aabb_octree<tree_key>;

void index_part(part_tree& tree, c_scene_vehicle_component_base* part, const mm_vec3_f64& point)
{
    // The box is grown by the reach here so that a lookup can use a bare point. A box corner lies
    // about 17.3 m away, so callers still have to check the real distance.
    tree.insert({point.x - search_reach, point.y - search_reach, point.z - search_reach},
                {point.x + search_reach, point.y + search_reach, point.z + search_reach}, new tree_key{part});
}

// The parts indexed within reach of the point, in the tree's order.
void find_near(const part_tree& tree, const mm_vec3_f64& point, mm_queue<c_scene_vehicle_component_base*>& out)
{
    out.clear();
    mm_queue<mm_aabb_octree_item*> items;
    // A box of zero size: it meets the grown boxes that contain the point, including that of the
    // searching part itself when it is indexed in this tree.
    tree.query_box(items, mm_aabb_f64{point, point});
    for (const mm_aabb_octree_item* item : items)
        out.push_back(part_tree::payload_of(item)->part);
}

double distance_squared(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    const double x = a.x - b.x;
    const double y = a.y - b.y;
    const double z = a.z - b.z;
    return x * x + y * y + z * z;
}

double dot(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

uint32_t vehicle_of(const c_scene_vehicle_component_base& part)
{
    // Zero stands for a part that has no body or whose body has no vehicle.
    return part.body != nullptr && part.body->group != nullptr ? part.body->group->vehicle_id : 0;
}

float body_mass(const c_scene_vehicle_component_base& part)
{
    if (part.body == nullptr)
        return 0.0f;
    // The physics object's mass takes precedence; the body's own figure serves only while there is
    // no physics object.
    return part.body->physics_object != nullptr ? part.body->physics_object->mass : part.body->mass;
}

// The lighter of the two bodies, or the heavier when the lighter weighs nothing.
float pull_mass(const c_scene_vehicle_component_base& a, const c_scene_vehicle_component_base& b)
{
    // Masses of 500 and 20 give 20, so the heavy body does not fling the light one; 500 and 0 give
    // 500; two zeros give 0.
    const float lighter = std::min(body_mass(a), body_mass(b));
    return lighter > 0.0f ? lighter : std::max(body_mass(a), body_mass(b));
}

mm_vec3 magnet_of(const c_scene_vehicle_component_base& part)
{
    // Without a definition the magnet point is the part's own origin.
    return part.definition != nullptr ? part.definition->magnet_offset : mm_vec3{};
}

mm_vec3 flipped(const c_scene_vehicle_component_base& part, const mm_vec3& offset)
{
    const mm_vec3 signs = coupling_mirror_signs(part);
    return {offset.x * signs.x, offset.y * signs.y, offset.z * signs.z};
}

// The part's alignment points in the world: the magnet point moved by each offset.
struct alignment_points
{
    // Room for four points, so the count passed to aligned must not exceed four.
    mm_vec3_f64 points[4];
    uint32_t count = 0;
};

alignment_points aligned(const c_scene_vehicle_component_base& part, const mm_vec3* offsets, uint32_t count, bool flip)
{
    alignment_points out;
    const mm_vec3 magnet = magnet_of(part);
    for (uint32_t i = 0; i < count; ++i)
    {
        const mm_vec3 offset = flip ? flipped(part, offsets[i]) : offsets[i];
        // Offsets are added in voxel units before the part's rotation, so an offset of 1 ends up
        // 0.25 m from the magnet point.
        out.points[i] = coupling_world_point(part, {magnet.x + offset.x, magnet.y + offset.y, magnet.z + offset.z});
    }
    out.count = count;
    return out;
}

// Four points a quarter turn apart in the x-z plane. As points_fit accepts any pairing of points,
// two such parts fit at each quarter turn.
constexpr mm_vec3 cross_offsets[4] = {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {-1.0f, 0.0f, 0.0f}};
// The same pattern in the x-y plane, for docking doors.
constexpr mm_vec3 door_offsets[4] = {{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}};
// Two opposite points on z, which fit again after a half turn.
constexpr mm_vec3 pin_offsets[2] = {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}};

alignment_points connector_points(const connector_t& part)
{
    const int32_t kind = part.kind();
    // Kinds not named by the two tests take the hinge layout at the end; the ball kinds lock on
    // distance alone and do not ask for points.
    if (kind == connector_t::kind_fixed)
        return aligned(part, cross_offsets, 4, true);
    if (kind == connector_t::kind_launcher || kind == connector_t::kind_hardpoint)
        return aligned(part, pin_offsets, 2, true);
    // The hinge's two points lie either side of it along axis × up.
    const mm_vec3 k = part.definition != nullptr ? part.definition->connector_axis : mm_vec3{};
    const mm_vec3 u = part.definition != nullptr ? part.definition->connector_up : mm_vec3{};
    // Axis (0, 1, 0) and up (0, 0, 1) give side (1, 0, 0), so the points lie at +x and -x of the
    // magnet. Mirroring is left out for this layout.
    const mm_vec3 side{k.y * u.z - k.z * u.y, k.z * u.x - k.x * u.z, k.x * u.y - k.y * u.x};
    const mm_vec3 offsets[2] = {side, {-side.x, -side.y, -side.z}};
    return aligned(part, offsets, 2, false);
}

// Every point of `from` within `fit` of some point of `to`.
bool points_fit(const alignment_points& from, const alignment_points& to, double fit)
{
    // The test runs one way: several points of the first set may share one point of the second,
    // and an empty first set fits.
    for (uint32_t i = 0; i < from.count; ++i)
    {
        bool found = false;
        for (uint32_t j = 0; j < to.count && !found; ++j)
            found = distance_squared(from.points[i], to.points[j]) < fit;
        if (!found)
            return false;
    }
    return true;
}

// Each part is pulled toward the other's point.
template <class part_t>
void attract(part_t& v, part_t& e, float mass)
{
    // Uses the world_position stored when a part is indexed, so both have to be brought up to date
    // before this call. A pair that stays free can be met once from each side, and each meeting
    // adds its own targets.
    v.attraction_targets.push_back({e.world_position, mass});
    e.attraction_targets.push_back({v.world_position, mass});
}

// Each part's alignment points are pulled toward the other's of the same index.
template <class part_t>
void align(part_t& v, const alignment_points& vp, part_t& e, const alignment_points& ep, float mass)
{
    // Stops at the shorter set, so points without a counterpart pull nothing.
    for (uint32_t i = 0; i < vp.count && i < ep.count; ++i)
    {
        v.alignment_targets.push_back({ep.points[i], mass});
        e.alignment_targets.push_back({vp.points[i], mass});
    }
}

bool kinds_match(int32_t a, int32_t b)
{
    // A launcher and a hardpoint join only with each other, not with their own kind; other kinds
    // need an equal one, so a plain ball does not join a powered ball.
    if (a == connector_t::kind_launcher)
        return b == connector_t::kind_hardpoint;
    if (a == connector_t::kind_hardpoint)
        return b == connector_t::kind_launcher;
    return a == b;
}

bool no_attraction(const c_scene_vehicle_component_base& part)
{
    return part.definition != nullptr && (part.definition->flags & connector_t::flag_no_attraction) != 0;
}

bool same_definition(const c_scene_vehicle_component_base& a, const c_scene_vehicle_component_base& b)
{
    const component_definition* x = a.definition;
    const component_definition* y = b.definition;
    // Two separately loaded definitions count as the same when they share a file name. An empty
    // name proves nothing and is refused, unless both parts point to the same definition.
    return x == y || (x != nullptr && y != nullptr && !x->file_name.empty() && x->file_name == y->file_name);
}

// Tells every peer but the local one.
struct coupling_notices
{
    mm_queue_owned<c_network_peer>* peers = nullptr;

    void created(const c_scene_vehicle_component_base& a, const c_scene_vehicle_component_base& b) const
    {
        // With no peer list nobody is told, and a peer that has no update under construction is
        // passed over.
        if (peers != nullptr)
            for (c_network_peer* peer : *peers)
                if (!peer->is_local && peer->current_update != nullptr)
                    peer->current_update->events.push_create_connection(vehicle_of(a), a.voxel_position, vehicle_of(b),
                                                                        b.voxel_position);
    }
    // Names one end only, by vehicle id and voxel position.
    void destroyed(const c_scene_vehicle_component_base& part) const
    {
        if (peers != nullptr)
            for (c_network_peer* peer : *peers)
                if (!peer->is_local && peer->current_update != nullptr)
                    peer->current_update->events.push_destroy_connection(vehicle_of(part), part.voxel_position);
    }
};

// The world direction of a coupling face of a part, flipped where its definition mirrors.
mm_vec3_f64 face_direction(const c_scene_vehicle_component_base& part, int32_t face)
{
    // A face outside 0 to 5 is clamped to the nearest valid one before it becomes an axis.
    const mm_vec3_s32 axis = voxel_direction_from_index(uint32_t(std::clamp(face, 0, 5)));
    return coupling_world_direction(part, flipped(part, {float(axis.x), float(axis.y), float(axis.z)}));
}

// The last free feed-connector coupling of a belt-fed weapon, or null.
const c_vehicle_component_coupling* free_feed_coupling(const c_scene_vehicle_component_weapon& weapon)
{
    const c_vehicle_component_coupling* found = nullptr;
    for (const c_vehicle_component_coupling* coupling : weapon.couplings)
        if (coupling != nullptr && coupling->definition != nullptr && coupling->partner == nullptr &&
            coupling->definition->coupling_name == mm_string("connector"))
            found = coupling;
    // Null when the weapon has no such coupling or each one already has a partner.
    return found;
}

// How a kind of part locks: its four alignment offsets (flipped where its definition
// mirrors), the squared lock distance and how close each alignment point must come.
struct lock_rule
{
    // Must point to four offsets: pair_parts asks for exactly that many.
    const mm_vec3* offsets = nullptr;
    bool flip = false;
    double range = 0.0;
    double fit = 0.0;
};

// The pairing of docking doors and of nuclear parts: the ready ones are indexed, a coupled
// part no longer ready is let go on the host, then every free ready part attracts, aligns
// with and, on the host, locks to the first free ready match of another body in reach.
template <class part_t, class ready_t, class match_t>
void pair_parts(c_vehicle_local_container& container, mm_physics_scene& scene,
                const mm_queue<c_scene_vehicle_component_base*>& parts,
                part_t* (c_scene_vehicle_component_base::*as)(), ready_t ready, match_t match, const lock_rule& rule,
                bool host, const coupling_notices& notices, mm_queue<c_scene_vehicle_component_base*>& near)
{
    // Holds the parts that were free and ready in the first pass. Being in the tree does not mean
    // still being free, since the second pass couples parts as it goes.
    part_tree tree;
    for (c_scene_vehicle_component_base* part : parts)
    {
        part_t* q = (part->*as)();
        if (q == nullptr)
            continue;
        // Only free, ready parts have their world point refreshed and indexed; a coupled part that
        // is still ready is left as it is.
        if (ready(*q) && q->partner == nullptr)
        {
            q->world_position = coupling_world_point(*q, magnet_of(*q));
            index_part(tree, q, q->world_position);
        }
        else if (!ready(*q) && q->partner != nullptr && host)
        {
            // The container finds the part by vehicle id and voxel position, and only the host
            // gets here.
            container.uncouple_component(scene, vehicle_of(*q), q->voxel_position);
            notices.destroyed(*q);
        }
    }
    for (c_scene_vehicle_component_base* part : parts)
    {
        part_t* v = (part->*as)();
        // The partner test also skips a part that an earlier turn of this loop has just coupled.
        if (v == nullptr || !ready(*v) || v->partner != nullptr)
            continue;
        find_near(tree, v->world_position, near);
        for (c_scene_vehicle_component_base* found : near)
        {
            part_t* e = (found->*as)();
            // The lookup returns the part itself as well, hence the test against v. Bodies are
            // compared, not vehicles, so two bodies of one vehicle may join.
            if (e == v || !ready(*e) || e->partner != nullptr || e->body == v->body || !match(*v, *e))
                continue;
            const double d2 = distance_squared(v->world_position, e->world_position);
            // The negated comparison also turns away a NaN distance.
            if (!(d2 < attract_range))
                continue;
            const float mass = pull_mass(*v, *e);
            attract(*v, *e, mass);
            // Between 5 and 10 m the parts are only pulled together; turning them into line starts
            // below 5 m.
            if (!(d2 < align_range))
                continue;
            const alignment_points vp = aligned(*v, rule.offsets, 4, rule.flip);
            const alignment_points ep = aligned(*e, rule.offsets, 4, rule.flip);
            align(*v, vp, *e, ep, mass);
            // The host test comes last, so other machines still get the pulls recorded above but
            // go no further.
            if (d2 < rule.range && points_fit(vp, ep, rule.fit) && host)
            {
                container.couple_components(scene, vehicle_of(*v), v->voxel_position, vehicle_of(*e),
                                            e->voxel_position);
                // A partner set on the part is the sign that the coupling took. Otherwise no
                // notice goes out and the next candidate is tried.
                if (v->partner != nullptr)
                {
                    notices.created(*v, *e);
                    break;
                }
            }
        }
    }
}

} // namespace

void c_vehicle_local_container::pair_belt_weapons()
{
    // All links are dropped before any is made, so weapons that have drifted apart or lost their
    // feed do not stay linked from the previous tick.
    for (c_scene_vehicle_component_base* part : couplers.belt_weapons)
        if (c_scene_vehicle_component_weapon* weapon = part->as_weapon())
            weapon->connector_partner = nullptr;
    for (c_scene_vehicle_component_base* l_part : couplers.belt_weapons)
    {
        c_scene_vehicle_component_weapon* l = l_part->as_weapon();
        if (l == nullptr)
            continue;
        const mm_vec3_f64 l_point = coupling_world_point(*l, magnet_of(*l));
        for (c_scene_vehicle_component_base* c_part : couplers.belt_weapons)
        {
            c_scene_vehicle_component_weapon* c = c_part->as_weapon();
            // A weapon on the same body is no partner, nor is the weapon itself.
            if (c == nullptr || c == l || c->body == l->body)
                continue;
            const mm_vec3_f64 c_point = coupling_world_point(*c, magnet_of(*c));
            // The squared limit is about 0.01, so the two magnet points must lie within 0.1 m.
            if (!(float(distance_squared(l_point, c_point)) < 0.010000001f))
                continue;
            const c_vehicle_component_coupling* l_feed = free_feed_coupling(*l);
            const c_vehicle_component_coupling* c_feed = free_feed_coupling(*c);
            // Both weapons need a free feed coupling, as its definition supplies the directions
            // compared below.
            if (l_feed == nullptr || c_feed == nullptr)
                continue;
            // The alignment faces may point the same or opposite ways, while the orientation faces
            // must look at each other. Orientations of +x and -x have a dot product of -1, so
            // facing is 1; the limit of 0.8 allows a tilt of about 37 degrees.
            const double along = dot(face_direction(*l, l_feed->definition->alignment),
                                     face_direction(*c, c_feed->definition->alignment));
            const double facing = -dot(face_direction(*l, l_feed->definition->orientation),
                                       face_direction(*c, c_feed->definition->orientation));
            if (std::fabs(along) > 0.8 && facing > 0.8)
            {
                // Both ends are set together. No coupling is made and no peer is told: the next
                // call works the links out again from the positions.
                l->connector_partner = c;
                c->connector_partner = l;
            }
        }
    }
}

void c_vehicle_local_container::couple_vehicles(mm_physics_scene& scene, mm_queue_owned<c_network_peer>* peers)
{
    // Read once, so the whole pass uses one answer.
    const bool host = network_is_server();
    const coupling_notices notices{peers};
    // Scratch list shared by the lookups below; find_near empties it before each use.
    mm_queue<c_scene_vehicle_component_base*> near;

    // Connectors.
    {
        // Rails have their own tree, so a carriage sees rails only and other connectors do not see
        // them at all.
        part_tree rails;
        part_tree tree;
        for (c_scene_vehicle_component_base* part : couplers.connectors)
        {
            connector_t* q = part->as_connector();
            if (q == nullptr)
                continue;
            // A rail is indexed whatever its is_attracting and partner say, so one that already
            // has a carriage is still offered to others.
            if (q->kind() == connector_t::kind_rail)
            {
                q->world_position = coupling_world_point(*q, magnet_of(*q));
                index_part(rails, q, q->world_position);
                continue;
            }
            if (q->is_attracting != 0 && q->partner == nullptr)
            {
                q->world_position = coupling_world_point(*q, magnet_of(*q));
                index_part(tree, q, q->world_position);
            }
            else if (q->is_attracting == 0 && q->partner != nullptr && host)
            {
                // A connector switched off while coupled is let go here, ahead of the pairing
                // pass. On other machines nothing happens at this point.
                uncouple_component(scene, vehicle_of(*q), q->voxel_position);
                notices.destroyed(*q);
            }
        }

        for (c_scene_vehicle_component_base* part : couplers.connectors)
        {
            connector_t* v = part->as_connector();
            // Rails do not search; they are found by the carriages.
            if (v == nullptr || v->is_attracting == 0 || v->partner != nullptr || v->kind() == connector_t::kind_rail)
                continue;
            const int32_t kind = v->kind();
            if (kind == connector_t::kind_rail_carriage)
            {
                const mm_vec3 up = v->definition != nullptr ? v->definition->connector_up : mm_vec3{};
                const mm_vec3 axis = v->definition != nullptr ? v->definition->connector_axis : mm_vec3{};
                const mm_vec3_f64 v_up = coupling_world_direction(*v, up);
                const mm_vec3_f64 v_axis = coupling_world_direction(*v, axis);
                // Carriages record no attraction or alignment: they either meet the conditions
                // below or stay free.
                find_near(rails, v->world_position, near);
                for (c_scene_vehicle_component_base* found : near)
                {
                    connector_t* rail = found->as_connector();
                    // A rail piece found nearby stands for its rail_head, whose definition, ends
                    // and body are used from here on. Several pieces can lead to the same head, so
                    // the search can reach a long rail through a piece close to the carriage.
                    connector_t* x = rail->rail_head != nullptr ? rail->rail_head : rail;
                    if (x == v || x->body == v->body || x->definition == nullptr)
                        continue;
                    const float ups = float(dot(v_up, coupling_world_direction(*x, x->definition->connector_up)));
                    const float axes = float(dot(v_axis, coupling_world_direction(*x, x->definition->connector_axis)));
                    // The ups may agree or oppose, but the axes must oppose; 0.99 allows about 8
                    // degrees. The negated tests also reject NaN.
                    if (!(std::fabs(ups) > 0.99f) || !(axes < -0.99f))
                        continue;
                    const mm_physics_scene_object* object = x->body != nullptr ? x->body->physics_object : nullptr;
                    mm_vec3_f64 a{x->rail_start.x, x->rail_start.y, x->rail_start.z};
                    mm_vec3_f64 b{x->rail_end.x, x->rail_end.y, x->rail_end.z};
                    if (object != nullptr)
                    {
                        // The rail's ends are kept in body axes and have to be moved to the world
                        // before they are compared with the carriage's point.
                        a = math_mat4_f64_transform_point(object->get_transform(), a);
                        b = math_mat4_f64_transform_point(object->get_transform(), b);
                    }
                    const mm_vec3_f64 ab{b.x - a.x, b.y - a.y, b.z - a.z};
                    const double length = dot(ab, ab);
                    const mm_vec3_f64 ap{v->world_position.x - a.x, v->world_position.y - a.y,
                                         v->world_position.z - a.z};
                    // The fraction of the way along the rail nearest the carriage; length is the
                    // squared length. A rail from x = 0 to x = 8 with the carriage at x = 6 gives
                    // 48 / 64 = 0.75. A rail of no length gives 0 and fails the next test.
                    const double t = length > 0.0 ? std::clamp(dot(ap, ab) / length, 0.0, 1.0) : 0.0;
                    const mm_vec3_f64 closest{a.x + ab.x * t, a.y + ab.y * t, a.z + ab.z * t};
                    // A carriage level with an end or beyond it is clamped to 0 or 1 and refused,
                    // so it has to be strictly between the ends.
                    if (t > 0.0 && t < 1.0 && distance_squared(closest, v->world_position) < rail_fit && host)
                    {
                        couple_components(scene, vehicle_of(*v), v->voxel_position, vehicle_of(*x), x->voxel_position);
                        if (v->partner != nullptr)
                        {
                            notices.created(*v, *x);
                            break;
                        }
                    }
                }
                // A carriage is finished here whether or not it found a rail, and does not enter
                // the general pairing.
                continue;
            }

            find_near(tree, v->world_position, near);
            for (c_scene_vehicle_component_base* found : near)
            {
                connector_t* e = found->as_connector();
                // The candidate's state is read again because an earlier turn of the outer loop
                // may have coupled it after it was indexed.
                if (e == v || e->is_attracting == 0 || e->partner != nullptr || e->body == v->body ||
                    !kinds_match(kind, e->kind()))
                    continue;
                const double d2 = distance_squared(v->world_position, e->world_position);
                if (!(d2 < attract_range))
                    continue;
                const float mass = pull_mass(*v, *e);
                // Set by the kind's own rule below; coupling itself is done in one place after the
                // branches.
                bool locks = false;
                if (kind == connector_t::kind_fixed || kind == connector_t::kind_hinge)
                {
                    attract(*v, *e, mass);
                    if (d2 < align_range)
                    {
                        const alignment_points vp = connector_points(*v);
                        const alignment_points ep = connector_points(*e);
                        align(*v, vp, *e, ep, mass);
                        // Needs both the magnet points within 0.25 m and each alignment point near
                        // one of the other part's.
                        locks = d2 < lock_range && points_fit(vp, ep, point_fit);
                    }
                }
                else if (kind == connector_t::kind_launcher || kind == connector_t::kind_hardpoint)
                {
                    attract(*v, *e, mass);
                    // Unlike the fixed and hinge kinds, these are turned into line from the full
                    // 10 m, without waiting for align_range.
                    const alignment_points vp = connector_points(*v);
                    const alignment_points ep = connector_points(*e);
                    align(*v, vp, *e, ep, mass);
                    locks = d2 < lock_range_loose && points_fit(vp, ep, point_fit);
                }
                else if (kind == connector_t::kind_ball || kind == connector_t::kind_ball_fluid ||
                         kind == connector_t::kind_ball_powered)
                {
                    // The flag on either part stops the pull for both, yet they can still lock
                    // when brought together some other way.
                    if (!no_attraction(*v) && !no_attraction(*e))
                        attract(*v, *e, mass);
                    // Half a metre is enough, and the angle between the parts does not matter.
                    locks = d2 < lock_range_loose;
                }
                if (locks && host)
                {
                    couple_components(scene, vehicle_of(*v), v->voxel_position, vehicle_of(*e), e->voxel_position);
                    // As in pair_parts, the partner pointer tells whether the coupling was made;
                    // without it the search goes on to the next neighbour.
                    if (v->partner != nullptr)
                    {
                        notices.created(*v, *e);
                        break;
                    }
                }
            }
        }
    }

    // Doors join only with a door of the same definition, and their offsets are used unmirrored.
    pair_parts(*this, scene, couplers.docking_doors, &c_scene_vehicle_component_base::as_door_dock,
               [](const c_scene_vehicle_component_door_dock& q) { return q.is_attract != 0; },
               [](const c_scene_vehicle_component_door_dock& v, const c_scene_vehicle_component_door_dock& e)
               { return same_definition(v, e); },
               {door_offsets, false, lock_range, point_fit}, host, notices, near);
    // Any two nuclear parts that are ready may join, with mirrored offsets and the tighter
    // distances.
    pair_parts(*this, scene, couplers.nuclear_parts, &c_scene_vehicle_component_base::as_nuclear,
               [](const c_scene_vehicle_component_nuclear& q) { return q.join_ready; },
               [](const c_scene_vehicle_component_nuclear&, const c_scene_vehicle_component_nuclear&) { return true; },
               {cross_offsets, true, nuclear_lock_range, nuclear_point_fit}, host, notices, near);
}
