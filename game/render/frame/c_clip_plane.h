#pragma once

// The section plane lives beside the draw lists, whose clipped records carry one.
#include "game/vehicle/definitions/render/c_clip_plane.h"
