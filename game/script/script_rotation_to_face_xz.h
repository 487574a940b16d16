#pragma once

// The angle about y that turns the +z axis to the direction (x, 0, z), worked in single
// precision: atan2(x, z), except that a direction straight along -z gives -pi and (0, 0)
// gives pi/2 (it faces +x).
float script_rotation_to_face_xz(float x, float z);
