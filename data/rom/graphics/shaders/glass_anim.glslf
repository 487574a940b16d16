#include "glass.glslf"
