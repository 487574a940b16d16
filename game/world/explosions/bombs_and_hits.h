#pragma once

struct explosion_world;

// Once per world tick, not while paused. On the host the bomb fuses count down, and a bomb
// whose fuse ran out is announced to every player (the detonation's applier turns it into a
// hit). Then every hit of the projectile list, on every peer: its attraction point, on the
// host its damage and blast, its fragments, blast sound, effects and flash. The hit queue
// is empty afterwards.
void bombs_and_hits_tick(const explosion_world& world);
