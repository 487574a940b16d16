#pragma once

#include "game/world/explosions/explosion_world.h"

class c_wildlife_manager;

// The wildlife as blasts and hits see it: a fish by its capsule's contact record, and the
// scare of a blast.
class c_wildlife_explosion_link : public c_explosion_wildlife
{
public:
    explicit c_wildlife_explosion_link(c_wildlife_manager& wildlife) : wildlife(wildlife) {}

    bool find_fish(const physics_user_record& record, explosion_fish& out) override;
    void add_disturbance(const mm_vec3_f64& position, float radius) override;

private:
    c_wildlife_manager& wildlife;
};
