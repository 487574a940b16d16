# The math sources, for the programs that compile them on their own with fixed
# optimisation levels (the -O0/-O2 golden comparison) or optimised (the benchmarks).
set(TIDEHOLLOW_MATH_SOURCES
  engine/foundation/mm_color8.cpp
  engine/foundation/mm_geometry_box.cpp
  engine/foundation/mm_geometry_lines.cpp
  engine/foundation/mm_geometry_sphere.cpp
  engine/foundation/mm_geometry_types.cpp
  engine/foundation/mm_mat3.cpp
  engine/foundation/mm_mat3_s32.cpp
  engine/foundation/mm_mat4.cpp
  engine/foundation/mm_mat4_f64.cpp
  engine/foundation/mm_mat4_inverse.cpp
  engine/foundation/mm_noise.cpp
  engine/foundation/mm_quat.cpp
  engine/foundation/mm_rounding.cpp
  engine/foundation/mm_segment_rect_2d.cpp
  engine/foundation/mm_tile_grid.cpp
  engine/foundation/mm_transform_slerp.cpp
  engine/foundation/mm_vec.cpp
  engine/foundation/mm_vec3_f64.cpp
  engine/templates/mm_blend_value.cpp
  engine/templates/mm_quat_from_mat4_f64.cpp)
list(TRANSFORM TIDEHOLLOW_MATH_SOURCES PREPEND "${CMAKE_SOURCE_DIR}/")
