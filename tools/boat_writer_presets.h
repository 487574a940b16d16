#pragma once

#include "tools/boat_builder.h"

#include <string>

// The journey boat, built into an empty builder (tools/boat_writer.cpp); false on failure.
bool build_journey_boat(boat_builder& boat);
// The boats a player sails, built into an empty builder (tools/boat_writer_open_boats.cpp,
// their layout in tools/open_boat_layout.h); false on failure.
bool build_motor_boat(boat_builder& boat);
bool build_simple_raft(boat_builder& boat);
// Wires the seat's forward axis to the engine's throttle and its first hotkey to the engine's
// switch, and the battery's power to the engine; false when a node is missing.
bool wire_seat_to_engine(boat_builder& boat, c_scene_vehicle_component_base& seat,
                         c_scene_vehicle_component_base& engine, c_scene_vehicle_component_base& battery);
// The builder's vehicle written as its vehicle file; false on failure.
bool write_vehicle_file(boat_builder& boat, const std::string& path);

// Writes the vehicle editor's preset vehicles into `folder`: "small_motor_boat", "field_buggy"
// and "simple_raft", each as name + ".xml" with a 512 x 512 isometric picture of its blocks,
// name + ".png". False, with the reason on stderr, on failure.
bool write_preset_vehicles(const std::string& folder);
