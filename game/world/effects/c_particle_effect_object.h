#pragma once

#include "engine/foundation/mm_color8.h"
#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_particle_effect_object_base;

// A particle of the fire and forest-fire lists (the forest fire leaves `size` unused).
struct fire_particle
{
    mm_vec3_f64 position;
    mm_vec3 velocity{};
    uint32_t ticks_left = 0;
    float brightness = 1.0f;
    float random_a = 0.0f;
    float random_b = 0.0f;
    float size = 0.0f;
};

// A particle of the flare lists.
struct flare_particle
{
    mm_vec3_f64 position;
    mm_vec3 velocity{};
    uint32_t ticks_left = 0;
    uint32_t total_ticks = 0;
    float fade = 0.1f;
    float growth = 0.25f;
    mm_vec3 colour{};
    float size = 0.0f;
    float random_a = 0.0f;
    float random_b = 0.0f;
};

// What the three particle lists share: the objects emitting into the list and its particles.
// The system owns the lists; they outlive their objects until their particles have faded.
template <typename particle>
struct particle_effect_list_head
{
    mm_queue<c_particle_effect_object_base*> users;
    mm_queue<particle> particles;
    float emission_remainder = 0.0f;
    float scale = 1.0f;
    mm_vec3_f64 last_position;
    float magnitude = 0.0f;
};

class c_particle_effect_fire : public particle_effect_list_head<fire_particle>
{
public:
    float heat = 0.0f;
    uint32_t base_life = 80;
};

class c_particle_effect_forest_fire : public particle_effect_list_head<fire_particle>
{
public:
    float heat = 0.0f;
    uint32_t base_life = 80;
};

class c_particle_effect_flare : public particle_effect_list_head<flare_particle>
{
public:
    mm_vec3 particle_tint{};
    mm_vec3 light_colour{};
    mm_vec3 smoothed_light_colour{};
    float smoothed_light_range = 0.0f;
    uint8_t active = 0;
    uint8_t kind = 0;
    float intensity = 0.0f;
};

// A burning thing's handle on its particle list: the list is made by the first emission and
// forgotten (left to fade in the system) when the object goes.
class c_particle_effect_object_base
{
public:
    c_particle_effect_object_base() = default;
    c_particle_effect_object_base(const c_particle_effect_object_base&) = delete;
    c_particle_effect_object_base& operator=(const c_particle_effect_object_base&) = delete;
    virtual ~c_particle_effect_object_base() = default;
    // Forgets the list; the next emission makes a new one.
    virtual void release_particles() = 0;
};

template <typename T>
class c_particle_effect_object : public c_particle_effect_object_base
{
public:
    explicit c_particle_effect_object(mm_queue<T*>* owner_queue) : owner(owner_queue) {}
    ~c_particle_effect_object() override
    {
        if (list != nullptr)
            list->users.remove_value(this);
        list = nullptr;
    }
    void release_particles() override { list = nullptr; }

    T* list = nullptr;
    mm_queue<T*>* owner = nullptr;
};

class c_particle_effect_fire_object : public c_particle_effect_object<c_particle_effect_fire>
{
public:
    using c_particle_effect_object::c_particle_effect_object;
};

class c_particle_effect_flare_object : public c_particle_effect_object<c_particle_effect_flare>
{
public:
    using c_particle_effect_object::c_particle_effect_object;
};
