#pragma once

class c_scene_object;
class mm_stream;

// The running-state part every placed kind saves first: `transform`, then
// `transform_parent_relative`, each as the stream's transform record (position of three
// f64, rotation as four f32). Writes or reads by the stream's direction.
void scene_object_serialise_transforms(c_scene_object& object, mm_stream& stream);
