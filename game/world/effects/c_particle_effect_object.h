#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/world/c_vehicle_world_fire_effect.h"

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
// Deleting a list tells each of its users to forget it.
template <typename particle>
struct particle_effect_list_head
{
    mm_queue<c_particle_effect_object_base*> users;
    mm_queue<particle> particles;
    float emission_remainder = 0.0f;
    float scale = 1.0f;
    mm_vec3_f64 last_position;
    float magnitude = 0.0f;

    particle_effect_list_head() = default;
    particle_effect_list_head(const particle_effect_list_head&) = delete;
    particle_effect_list_head& operator=(const particle_effect_list_head&) = delete;
    ~particle_effect_list_head();
};

class c_particle_effect_fire : public particle_effect_list_head<fire_particle>
{
public:
    static constexpr uint32_t max_particles = 4096;

    float heat = 0.0f;
    uint32_t base_life = 80;

    // `single` adds exactly one particle whatever the count and the room.
    void spawn(const mm_vec3_f64& position, const mm_vec3& velocity, float magnitude, float spread, float size,
               bool single);
    void update(const mm_vec3& wind);
    // Kept by the system while it has particles or its magnitude has not died down.
    bool is_alive() const { return !particles.empty() || magnitude > 0.0f; }
};

class c_particle_effect_forest_fire : public particle_effect_list_head<fire_particle>
{
public:
    static constexpr uint32_t max_particles = 4096;

    float heat = 0.0f;
    uint32_t base_life = 80;

    void spawn(const mm_vec3_f64& position, const mm_vec3& velocity, float magnitude, float emit_heat);
    void update(const mm_vec3& wind);
    bool is_alive() const { return !particles.empty() || magnitude > 0.0f; }
};

class c_particle_effect_flare : public particle_effect_list_head<flare_particle>
{
public:
    static constexpr uint32_t max_particles = 1024;

    mm_vec3 particle_tint{};
    mm_vec3 light_colour{};
    mm_vec3 smoothed_light_colour{};
    float smoothed_light_range = 0.0f;
    uint8_t active = 0;
    uint8_t kind = 0;
    float intensity = 0.0f;

    void spawn(const mm_vec3_f64& position, const mm_color8& colour, uint8_t emit_kind, float emit_intensity);
    void update(const mm_vec3& wind);
    bool is_alive() const { return !particles.empty() || active != 0; }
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
    // The owner queue is the system's list of lists of this kind; without one the object
    // never emits.
    explicit c_particle_effect_object(mm_queue<T*>* owner_queue = nullptr) : owner(owner_queue) {}
    ~c_particle_effect_object() override
    {
        // The list stays in the system and fades out.
        if (list != nullptr)
            list->users.remove_value(this);
        list = nullptr;
    }
    void release_particles() override { list = nullptr; }

    T* list = nullptr;
    mm_queue<T*>* owner = nullptr;

protected:
    // The object's list, made and handed to the owner queue on first use; null without one.
    T* attach()
    {
        if (list != nullptr || owner == nullptr)
            return list;
        list = new T();
        list->users.push_back(this);
        owner->push_back(list);
        return list;
    }
};

template <typename particle>
particle_effect_list_head<particle>::~particle_effect_list_head()
{
    particles.clear();
    for (c_particle_effect_object_base* user : users)
        user->release_particles();
    users.clear();
}

// The fire of a world fire, a character or a vehicle's compartment.
class c_particle_effect_fire_object : public c_particle_effect_object<c_particle_effect_fire>,
                                      public c_vehicle_world_fire_effect
{
public:
    using c_particle_effect_object::c_particle_effect_object;

    void emit(const mm_vec3_f64& position, const mm_vec3& velocity, float magnitude, float spread, float size,
              bool single);
    // The vehicles' form: one particle, spread over a voxel, at the magnitude's size.
    void emit(const mm_vec3_f64& position, const mm_vec3& velocity, float magnitude) override;
    bool has_particles() const override { return list != nullptr; }
    void set_anchor(const mm_vec3_f64& position) override;
};

// The flames of one burning tree.
class c_particle_effect_forest_fire_object : public c_particle_effect_object<c_particle_effect_forest_fire>
{
public:
    using c_particle_effect_object::c_particle_effect_object;

    // The spread is fixed at 0.1 m.
    void emit(const mm_vec3_f64& position, const mm_vec3& velocity, float magnitude, float heat);
};

// The glow of a flare or of a world fire's light.
class c_particle_effect_flare_object : public c_particle_effect_object<c_particle_effect_flare>
{
public:
    using c_particle_effect_object::c_particle_effect_object;

    void emit(const mm_vec3_f64& position, const mm_vec3& velocity, float magnitude, const mm_color8& colour,
              uint8_t kind, float intensity);
};
