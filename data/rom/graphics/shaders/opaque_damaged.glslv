#include "opaque.glslv"
