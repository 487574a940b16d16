#pragma once

struct explosion_world;
struct projectile_hit;

// On the host: pushes and damages the one physics object the hit struck, by what its contact
// record says it is. Damage goes to every player as events; nothing on a peer that does not
// host.
void hit_apply_to_struck_object(const explosion_world& world, const projectile_hit& hit);

// On the host, for projectile kinds with a blast: pushes and damages every physics object
// within 7.5 × amount of the hit but the struck one, and destroys a vehicle a heavy blast
// holds whole.
void hit_apply_area_blast(const explosion_world& world, const projectile_hit& hit);
