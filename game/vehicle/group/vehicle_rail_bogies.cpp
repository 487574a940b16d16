/*
 * Holds train bogies to the world's rail segments, deciding on the host alone. A bogie without a
 * slider constraint searches for a segment close under it; one with a slider is checked for having
 * run past its segment, then for swinging too far on its hinge. Every change goes through attach
 * or detach, which rebuild or drop the slider through set_bogie_track_joint and then tell the
 * remote peers. The bogie's current and next rail nodes name its segment, and the stored direction
 * runs from current to next.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/network_messages.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/world/c_vehicle_world_rails.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/components/train/c_scene_vehicle_component_train.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{

using bogie = c_scene_vehicle_component_train;

// A bogie may roll this far past either end of its segment before it moves on.
constexpr float end_slack = 0.1f;
// 0.15 turns of a half circle (27 degrees): the pivot swing that derails at up to 20 m/s.
constexpr float derail_angle = 0.47123894f;
constexpr float derail_full_speed = 20.0f;
// Counted in updates: try_attach returns early 120 times after a derailment and searches again on
// the next call.
constexpr uint32_t derail_cooldown = 120;

double dot(const mm_vec3& a, const mm_vec3_f64& b)
{
    return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
}

float dot(const mm_vec3& a, const mm_vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// -1 when the definition's mirror flags contain 2. It flips the lift and the cross axes in
// slider_frames and the upright test in try_attach, so the three stay in step.
float y_sign(const bogie& b)
{
    return b.definition != nullptr && (b.definition->mirror_flags & 2) != 0 ? -1.0f : 1.0f;
}

float height_of(const bogie& b)
{
    return b.definition != nullptr ? b.definition->wheel_suspension_height : 0.0f;
}

// Row i of the transform is the body's axis i in world axes.
mm_vec3_f64 body_axis(const mm_physics_scene_object& object, int i)
{
    const mm_mat4_f64& m = object.get_transform();
    return {m.m[4 * i], m.m[4 * i + 1], m.m[4 * i + 2]};
}

mm_vec3_f64 body_position(const mm_physics_scene_object& object)
{
    return math_mat4_f64_translation(object.get_transform());
}

// Links are one-way, so the way back has to be looked up on the other node; null when this node
// has no link to `to`.
const c_rail_edge* find_link(const c_rail_node& node, uint32_t to)
{
    for (const c_rail_edge& link : node.edges)
    {
        if (link.target == to)
            return &link;
    }
    return nullptr;
}

// The frames of the track joint: the world's along the segment, the bogie's turned half a
// turn about its first axis and lifted by its height.
void slider_frames(const bogie& b, const mm_vec3_f64& start, const mm_vec3& direction, mm_mat4_f64& bogie_frame,
                   mm_mat4_f64& world_frame)
{
    const double sigma = y_sign(b);
    const mm_vec3_f64 d{direction.x, direction.y, direction.z};
    // d × (0, 1, 0)
    mm_vec3_f64 w{-d.z * sigma, 0.0, d.x * sigma};
    const double length = std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
    // A vertical segment has no sideways direction and would divide by zero here, so the x axis
    // stands in.
    w = length > 0.0 ? mm_vec3_f64{w.x / length, w.y / length, w.z / length} : mm_vec3_f64{1.0, 0.0, 0.0};
    // For d = (0, 0, 1) and sigma 1, w is (-1, 0, 0) and up is (0, 1, 0). With sigma -1 both flip
    // together, which keeps the frame right-handed.
    const mm_vec3_f64 up{w.y * d.z - w.z * d.y, w.z * d.x - w.x * d.z, w.x * d.y - w.y * d.x};
    world_frame = mm_mat4_f64{};
    const mm_vec3_f64 rows[3] = {d, up, w};
    for (int i = 0; i < 3; ++i)
    {
        world_frame.m[4 * i] = rows[i].x;
        world_frame.m[4 * i + 1] = rows[i].y;
        world_frame.m[4 * i + 2] = rows[i].z;
    }
    math_mat4_f64_translation(world_frame) = start;

    bogie_frame = mm_mat4_f64{};
    bogie_frame.m[5] = -1.0;
    bogie_frame.m[10] = -1.0;
    math_mat4_f64_translation(bogie_frame) = {0.0, sigma * double(height_of(b)), 0.0};
}

// The onward link at a node among the candidates (in link order): the only one, or of the
// first two the one the switch picks by how it bends from the travel.
const c_rail_edge* choose_branch(const c_rail_node& node, const c_rail_edge* const* candidates,
                                       uint32_t count, const mm_vec3& travel)
{
    if (count == 0)
        return nullptr;
    if (count == 1)
        return candidates[0];
    // travel × (0, 1, 0)
    const mm_vec3 side{-travel.z, 0.0f, travel.x};
    const float score_0 = dot(candidates[0]->direction, side);
    const float score_1 = dot(candidates[1]->direction, side);
    // With travel (0, 0, 1) the side is (-1, 0, 0), so a branch bending to -x scores higher than
    // one bending to +x. A set switch takes the higher score and a clear one the lower; on a tie
    // the second candidate counts as the higher.
    const uint32_t higher = score_0 > score_1 ? 0 : 1;
    return candidates[node.switch_flag != 0 ? higher : 1 - higher];
}

// The working set of one update: its references are borrowed from update_rail_bogies and must not
// outlive that call.
struct bogie_rail_step
{
    c_scene_vehicle_group& group;
    mm_physics_scene& scene;
    mm_queue_owned<c_network_peer>& peers;
    const c_vehicle_world_rails& rails;

    void send(const bogie& b, const mm_vec3_f64& position, const mm_vec3& direction, bool attach)
    {
        for (c_network_peer* peer : peers)
        {
            // The local peer needs no message, and a peer without a current update has nowhere to
            // put the event.
            if (peer->is_local || peer->current_update == nullptr)
                continue;
            // Voxel coordinates and direction floats travel as 32-bit patterns, so a voxel of -1
            // is sent as 0xFFFFFFFF and the floats arrive unrounded.
            peer->current_update->events.push_set_train_connector_state(
                group.vehicle_id, uint32_t(b.voxel_position.x), uint32_t(b.voxel_position.y),
                uint32_t(b.voxel_position.z), position, std::bit_cast<uint32_t>(direction.x),
                std::bit_cast<uint32_t>(direction.y), std::bit_cast<uint32_t>(direction.z), attach);
        }
    }

    void attach(bogie& b, uint32_t current, uint32_t next, const mm_vec3_f64& position, const mm_vec3& direction)
    {
        b.rail_node_current = current;
        b.rail_node_next = next;
        // The call destroys the old slider itself, so moving to another segment needs no detach
        // first. It does not touch the node indices, which is why they are set here.
        group.set_bogie_track_joint(scene, b.voxel_position, position, direction, true, true);
        send(b, position, direction, true);
    }

    void detach(bogie& b)
    {
        // Placeholders for the message: on the host set_bogie_track_joint returns before storing
        // them, so the bogie keeps its last rail point and direction.
        const mm_vec3_f64 nowhere{};
        const mm_vec3 forward{0.0f, 0.0f, 1.0f};
        group.set_bogie_track_joint(scene, b.voxel_position, nowhere, forward, false, true);
        send(b, nowhere, forward, false);
    }

    void try_attach(bogie& b)
    {
        if (b.rail_cooldown > 0)
        {
            b.rail_cooldown -= 1;
            return;
        }
        if (b.box == nullptr)
            return;
        // The bogie's (0, -1, 0) in world axes.
        const mm_vec3_f64 row = body_axis(*b.box, 1);
        mm_vec3_f64 v{-row.x, -row.y, -row.z};
        if (y_sign(b) < 0.0f)
            v.y = -v.y;
        // Needs the bogie within about 37 degrees of upright (cosine 0.8). The negated form also
        // turns away a NaN.
        if (!(v.y > 0.8))
            return;
        const double h = height_of(b);
        const mm_vec3_f64 at = body_position(*b.box);
        // The point one suspension height below the bogie, where the rail should be.
        const mm_vec3_f64 probe{at.x - h * v.x, at.y - h * v.y, at.z - h * v.z};

        // The block's own x axis in body axes, then in world axes through the vehicle body
        // that holds it. The box already carries the block's turn, so its axes stand in only
        // for a bogie without a body object.
        const mm_vec3_f64 local{double(b.rotation[0]), double(b.rotation[1]), double(b.rotation[2])};
        const mm_physics_scene_object* frame = b.body != nullptr && b.body->physics_object != nullptr
                                                   ? b.body->physics_object
                                                   : b.box;
        const mm_vec3_f64 x_axis = body_axis(*frame, 0);
        const mm_vec3_f64 y_axis = body_axis(*frame, 1);
        const mm_vec3_f64 z_axis = body_axis(*frame, 2);
        const mm_vec3_f64 forward{local.x * x_axis.x + local.y * y_axis.x + local.z * z_axis.x,
                                  local.x * x_axis.y + local.y * y_axis.y + local.z * z_axis.y,
                                  local.x * x_axis.z + local.y * y_axis.z + local.z * z_axis.z};

        mm_queue<vehicle_rail_segment> found;
        rails.query_segments(probe, found);
        for (const vehicle_rail_segment& segment : found)
        {
            const c_rail_node* a = rails.get_node(segment.node_a);
            const c_rail_node* c = rails.get_node(segment.node_b);
            if (a == nullptr || c == nullptr)
                continue;
            const mm_vec3_f64 ab{c->position.x - a->position.x, c->position.y - a->position.y,
                                 c->position.z - a->position.z};
            const double length_squared = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
            if (!(length_squared > 0.0))
                continue;
            // The probe's place along the segment as a fraction: with A at z = 0, the other end at
            // z = 10 and the probe at z = 2.5, t is 25 / 100 = 0.25. The ends themselves are
            // excluded below.
            const double t = ((probe.x - a->position.x) * ab.x + (probe.y - a->position.y) * ab.y +
                              (probe.z - a->position.z) * ab.z) /
                             length_squared;
            if (!(t > 0.0 && t < 1.0))
                continue;
            const mm_vec3_f64 closest{a->position.x + ab.x * t, a->position.y + ab.y * t, a->position.z + ab.z * t};
            const double dx = probe.x - closest.x, dy = probe.y - closest.y, dz = probe.z - closest.z;
            // The probe must be less than 0.5 m from the track (0.25 is the square) and less than
            // 0.1 m below it.
            if (!(dx * dx + dy * dy + dz * dz < 0.25) || !(probe.y > closest.y - 0.1))
                continue;
            // Allows about 8 degrees between the bogie's x axis and the segment. A segment running
            // the opposite way gives about -1 and is passed over.
            if (!(dot(segment.direction, forward) > 0.99))
                continue;
            attach(b, segment.node_a, segment.node_b, a->position, segment.direction);
        }
    }

    // The next segment past one end of the current one, or a derailment at a dead end.
    void move_on(bogie& b, const c_rail_node& a, const c_rail_node& c, const c_rail_edge& forward,
                 bool past_end)
    {
        const c_rail_node& node = past_end ? c : a;
        // Leaving out the segment's other end keeps the bogie from turning straight back along the
        // track it came from.
        const uint32_t excluded = past_end ? b.rail_node_current : b.rail_node_next;
        const mm_vec3& d = forward.direction;
        const c_rail_edge* candidates[2] = {};
        uint32_t count = 0;
        for (const c_rail_edge& link : node.edges)
        {
            if (link.target == excluded)
                continue;
            const float along = dot(link.direction, d);
            // Keeps links within 60 degrees of the travel. Before the start the bogie travels
            // against d, so the sign turns round: a straight continuation at A has a dot product
            // of -1. Further matches after the first two are ignored.
            if ((past_end ? along > 0.5f : along < -0.5f) && count < 2)
                candidates[count++] = &link;
        }
        const mm_vec3 travel = past_end ? d : mm_vec3{-d.x, -d.y, -d.z};
        const c_rail_edge* chosen = choose_branch(node, candidates, count, travel);
        if (chosen == nullptr)
        {
            // Unlike a derailment this sets no cooldown, so the bogie may catch a segment again on
            // the next update.
            detach(b);
            return;
        }
        const c_rail_node* far = rails.get_node(chosen->target);
        if (far == nullptr)
        {
            detach(b);
            return;
        }
        if (past_end)
        {
            attach(b, b.rail_node_next, chosen->target, c.position, chosen->direction);
            return;
        }
        // The new segment runs from the far node back to A, along the far node's link.
        const c_rail_edge* back = find_link(*far, b.rail_node_current);
        const mm_vec3 direction =
            back != nullptr ? back->direction : mm_vec3{-chosen->direction.x, -chosen->direction.y, -chosen->direction.z};
        // Keeps the direction running from current to next: backing off segment 4 to 5 towards
        // node 3 makes 3 current and 4 next. The indices are passed by value, so attach may
        // overwrite rail_node_current first.
        attach(b, chosen->target, b.rail_node_current, far->position, direction);
    }

    void follow_track(bogie& b, bool vehicle_damage)
    {
        const c_rail_node* a = rails.get_node(b.rail_node_current);
        const c_rail_node* c = rails.get_node(b.rail_node_next);
        const c_rail_edge* forward = a != nullptr ? find_link(*a, b.rail_node_next) : nullptr;
        const c_rail_edge* backward = c != nullptr ? find_link(*c, b.rail_node_current) : nullptr;
        // With either link missing the bogie stays on its joint, and just the hinge check below
        // applies.
        if (forward != nullptr && backward != nullptr && b.box != nullptr)
        {
            const mm_vec3_f64 at = body_position(*b.box);
            const mm_vec3_f64 from_a{at.x - a->position.x, at.y - a->position.y, at.z - a->position.z};
            // Signed distance from A along the unit direction. On a 10 m segment -0.05 and 10.05
            // stay, while -0.2 moves back and 10.2 moves on. After moving on, a straight next
            // segment reads about 0.2, so the slack stops the bogie from flipping between the two.
            const float travelled = float(dot(forward->direction, from_a));
            if (travelled < -end_slack)
                move_on(b, *a, *c, *forward, false);
            else if (travelled > forward->length + end_slack)
                move_on(b, *a, *c, *forward, true);
        }
        // A bogie that left the track above is not derailed again.
        if (b.slider == nullptr || b.hinge == nullptr || !vehicle_damage)
            return;
        // The speed is the lead bogie's along its own rail direction; a bogie without a lead uses
        // itself.
        const bogie* lead = b.lead != nullptr ? b.lead : &b;
        float speed = 0.0f;
        if (lead->box != nullptr)
            speed = std::fabs(dot(lead->rail_direction, lead->box->linear_velocity));
        // At rest the limit is the one of every speed up to 20 m/s, not zero.
        const float k = speed > 0.0f ? std::min(1.0f, derail_full_speed / speed) : 1.0f;
        // At 40 m/s k is 0.5, so a swing of about 13.5 degrees to either side derails.
        if (std::fabs(b.hinge->get_value()) > k * derail_angle)
        {
            b.rail_cooldown = derail_cooldown;
            detach(b);
        }
    }
};

} // namespace

void c_scene_vehicle_group::set_bogie_track_joint(mm_physics_scene& scene, const mm_vec3_s32& voxel,
                                                  const mm_vec3_f64& position, const mm_vec3& direction, bool attach,
                                                  bool host)
{
    c_scene_vehicle_component_base* found = find_component_at_voxel(voxel.x, voxel.y, voxel.z);
    bogie* b = found != nullptr ? found->as_train() : nullptr;
    if (b == nullptr)
        return;
    // The host owns the constraint; elsewhere only the attached flag, point and direction are
    // stored, and no slider is made.
    if (host)
    {
        if (b->slider != nullptr)
        {
            scene.destroy_constraint_slider(b->slider);
            // Must be cleared with the constraint, since update_rail_bogies takes a null slider to
            // mean that the bogie is off the track.
            b->slider = nullptr;
        }
        if (!attach)
            return;
        // Without a box or a scene anchor no slider is made, yet the point and direction are still
        // stored; the next update then searches again.
        if (b->box != nullptr && scene.anchor != nullptr)
        {
            mm_mat4_f64 bogie_frame;
            mm_mat4_f64 world_frame;
            slider_frames(*b, position, direction, bogie_frame, world_frame);
            b->slider = scene.create_constraint_slider(b->box, scene.anchor, bogie_frame, world_frame, false);
        }
    }
    else
    {
        b->rail_attached = attach ? 1 : 0;
    }
    b->rail_point = position;
    b->rail_direction = direction;
}

void c_scene_vehicle_group::update_rail_bogies(mm_physics_scene& scene, mm_queue_owned<c_network_peer>& peers,
                                               const c_vehicle_world_rails& rails, bool host, bool vehicle_damage)
{
    if (!host)
        return;
    bogie_rail_step step{*this, scene, peers, rails};
    for (c_scene_vehicle_component_base* component : rail_bogies)
    {
        bogie* b = component != nullptr ? component->as_train() : nullptr;
        if (b == nullptr)
            continue;
        // Decided once per update, so a bogie that attaches now is first checked against its
        // segment on the next one.
        if (b->slider == nullptr)
            step.try_attach(*b);
        else
            step.follow_track(*b, vehicle_damage);
    }
}
