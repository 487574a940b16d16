#include "depth_height_plane.glslv"
