#include "depth_height_plane.glslf"
