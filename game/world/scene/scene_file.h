#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/text/mm_string.h"
#include "game/world/scene/c_scene.h"

// A save's world passes through two forms: the live world is first written as a binary
// snapshot, which is then read back into a world record of its own (off the live world's
// thread) and written as the XML text of "scene.xml". Loading reads that text back.

// The world as a binary snapshot. False, with `error` set, when it could not be written
// whole (a list too long to save).
bool scene_write_snapshot(c_scene& scene, mm_byte_buffer& snapshot, mm_string& error);

// The snapshot read into a new world record and printed as the XML of "scene.xml".
// False, with `error` set and `xml` untouched, when the snapshot is damaged or of another
// version: a save must never be written from a world that was not read whole.
bool scene_snapshot_to_xml(const mm_byte_buffer& snapshot, mm_string& xml, mm_string& error);

// The text of "scene.xml" read into `scene`, which should be newly made. False, with
// `error` set, when the text is not XML, has no "scene" element or is of a version this
// program does not read; the caller must then not take the world (nor save over the file).
bool scene_read_xml(const mm_string& xml, c_scene& scene, mm_string& error);
