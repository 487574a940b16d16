#pragma once

#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/c_vehicle_component_coupling.h"

#include <cstdint>

// A weapon or an ammunition feed.
class c_scene_vehicle_component_weapon : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_weapon* as_weapon() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_weapon; }

    // Rounds kept per damage kind ("property_ammo_damage" picks the slot).
    static constexpr uint32_t round_slot_count = 5;

    int32_t property_ammo_type = 0;
    int32_t property_ammo_damage = 0;
    int32_t ammo_type = 0;
    int32_t ammo_loaded = 0;
    int32_t stored_rounds[round_slot_count] = {};
    // The vehicle's per-tick values that breeches and feeds report into; not owned.
    void* vehicle_tick_values = nullptr;
    // A breech: its barrel's length in metres and the factor its barrel pieces leave.
    float barrel_length = 0.0f;
    float barrel_factor = 1.0f;
    // A barrel piece or muzzle: the breech it joined, and whether it faces the other way.
    c_scene_vehicle_component_weapon* breech = nullptr;
    uint8_t reversed = 0;

    // The roles of "weapon_type" and the feed variants of "weapon_belt_type" that couple.
    static constexpr int32_t role_gun = 2;
    static constexpr int32_t role_feed = 3;
    static constexpr int32_t role_box = 5;
    static constexpr int32_t belt_feed_connector = 2;

    // The couplings of the role, of the ammunition kind of the calibre: a gun's inlet; a
    // feed's or box's two (a splitter's three) ends, listed with the unused fourth.
    void build_couplings() override;
    // A feed connector of another vehicle's body paired with this one, set each tick by the
    // vehicle container.
    c_scene_vehicle_component_weapon* connector_partner = nullptr;
    c_vehicle_component_coupling coupling_a;
    c_vehicle_component_coupling coupling_b;
    c_vehicle_component_coupling coupling_c;
    c_vehicle_component_coupling coupling_d;
};
