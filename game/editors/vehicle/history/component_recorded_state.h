#pragma once

class c_scene;
class c_scene_vehicle_component_base;
class mm_byte_buffer;
class mm_document;

// A component's recorded design state (a snapshot's bytes) read into the component, which
// also rebuilds its ports and a microcontroller's block from its design.
void component_read_recorded_state(mm_document& document, c_scene& scene, c_scene_vehicle_component_base& component,
                                   const mm_byte_buffer& state);
