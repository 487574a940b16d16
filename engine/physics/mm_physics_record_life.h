#pragma once

#include "engine/templates/mm_record_life.h"

// Whether a scene record (object, ghost, rope, constraint) still exists. Queued commands
// hold references to it, so a command applied after its target's destroy command finds the
// target gone, even when a new record now has its address. Records and commands live on the
// scene's owning thread.
using mm_physics_record_life = mm_record_life;

// A command's reference to a record.
template <typename T>
using mm_physics_target = mm_record_target<T>;
