#pragma once

#include <cstdint>

// The generator the blast fragments draw their directions from: one state for the process,
// 1 at start and never reseeded, so every peer throws the same fragments. Logic thread only.
uint32_t& explosion_fragment_state();

// One draw in [-1, 1].
float explosion_fragment_draw();
