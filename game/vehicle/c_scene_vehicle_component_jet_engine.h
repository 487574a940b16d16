#pragma once

#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

// A part of a jet engine.
class c_scene_vehicle_component_jet_engine : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_jet_engine* as_jet_engine() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_jet_engine; }

    // The parts upstream and downstream of this one, linked when the vehicle enters the
    // world; ducts between parts are passed through, not listed.
    mm_queue<c_scene_vehicle_component_jet_engine*> previous_parts;
    mm_queue<c_scene_vehicle_component_jet_engine*> next_parts;
};
