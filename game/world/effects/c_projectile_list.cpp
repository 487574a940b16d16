/*
 * Queues new shots and hits in the form the flight and damage code read them. It only converts and
 * stores; nothing moves or is damaged here.
 */
#include "game/world/effects/c_projectile_list.h"

void c_projectile_list::add_projectile(int32_t kind, int32_t owner, const mm_vec3_f64& position,
                                       const mm_vec3& velocity, uint32_t value)
{
    // Fields not set here keep their defaults: age 0 is what makes update_flight run its
    // first-tick work.
    projectile_record projectile;
    projectile.kind = uint32_t(kind);
    projectile.owner = uint32_t(owner);
    projectile.position = position;
    projectile.velocity = {double(velocity.x), double(velocity.y), double(velocity.z)};
    // Only the low 16 bits are kept, so 0xFFFF still fits.
    projectile.value = uint16_t(value);
    projectiles.push_back(std::move(projectile));
}

void c_projectile_list::add_projectile(int32_t owner, const mm_vec3_f64& position, const mm_vec3& velocity,
                                       uint32_t value)
{
    add_projectile(int32_t(default_kind), owner, position, velocity, value);
}

void c_projectile_list::add_hit(uint32_t kind, uint32_t target, uint32_t data, const mm_vec3_f64& position,
                                const mm_vec3& direction, const mm_vec3& normal, float amount)
{
    // The object stays null here; report_hit fills it in afterwards on the queued hit.
    projectile_hit hit;
    hit.kind = kind;
    hit.target = target;
    hit.data = data;
    hit.position = position;
    // A zero vector becomes (1, 0, 0).
    hit.direction = direction;
    math_vec3_normalize(hit.direction);
    hit.normal = normal;
    math_vec3_normalize(hit.normal);
    hit.amount = amount;
    hits.push_back(hit);
}
