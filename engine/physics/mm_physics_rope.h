#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/physics/mm_physics_record_life.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>
#include <vector>

class btSoftBody;
struct btSoftBodyWorldInfo;
class mm_physics_scene_object;

struct mm_physics_rope_node
{
    mm_vec3_f64 position;
    mm_vec3_f64 previous_position;
    mm_vec3 normal = {0.0f, 1.0f, 0.0f};
    mm_vec3 velocity = {0.0f, 0.0f, 0.0f};
};

// The rest length and the soft body's link coefficients: c0 (the two nodes' inverse masses
// times the link stiffness), c1 (rest length squared), c2 and the gradient.
struct mm_physics_rope_link
{
    float rest_length = 0.0f;
    float c0 = 0.0f;
    float c1 = 0.0f;
    float c2 = 0.0f;
    mm_vec3 gradient = {0.0f, 0.0f, 0.0f};
};

// Node node_index is held at local_offset in the object's space.
struct mm_physics_rope_attachment
{
    uint32_t node_index = 0;
    mm_physics_scene_object* object = nullptr;
    mm_vec3 local_offset = {0.0f, 0.0f, 0.0f};
};

// Longest rope the scene builds; more segments are refused.
constexpr int32_t mm_physics_rope_max_segments = 1024;

// The scene's record of one rope: a chain of segments + 2 soft-body nodes whose state is
// copied into the node and link records after every step.
class mm_physics_rope
{
public:
    mm_physics_rope() = default;
    // Deletes the soft body, which whoever removes the rope has taken out of the world.
    ~mm_physics_rope();
    mm_physics_rope(const mm_physics_rope&) = delete;
    mm_physics_rope& operator=(const mm_physics_rope&) = delete;

    // Makes the soft body (outside the world) from start to end, replacing any previous
    // one, with total mass `mass` and total rest length `length`, and fills the node and
    // link records. A segment count outside [0, mm_physics_rope_max_segments] is refused:
    // nothing changes and the answer is false; true when built.
    bool build(btSoftBodyWorldInfo& info, const mm_vec3_f64& start, const mm_vec3& start_velocity,
               const mm_vec3_f64& end, const mm_vec3& end_velocity, int32_t segments, float mass, float length);

    uint32_t get_attachment_count() const { return attachments.size(); }
    // Attachment i's local offset placed by its object's transform.
    mm_vec3_f64 get_attachment_position(uint32_t i) const;
    // Every attachment on the object, and its live anchor in the soft body, moves to the
    // local offset (between steps, on the thread that steps the world).
    void set_attachment_offset(const mm_physics_scene_object* object, const mm_vec3& offset);

    btSoftBody* soft_body = nullptr;
    std::vector<mm_physics_rope_node> nodes;
    std::vector<mm_physics_rope_link> links;
    mm_queue<mm_physics_rope_attachment> attachments;
    float mass = 20.0f;
    mm_physics_record_life life;
};
