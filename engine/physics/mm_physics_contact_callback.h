#pragma once

class btManifoldPoint;
struct btCollisionObjectWrapper;

// Installed by every scene's world as the library's contact-added callback; the library
// calls it for new contacts of pairs where one object asks for it (triangle meshes do).
// When the second object is a single mesh triangle and the contact normal points against
// the triangle's face, the normal is reflected across the triangle's plane, so bodies
// sliding over shared triangle edges are not pushed into the mesh. Answers false.
bool physics_contact_added_callback(btManifoldPoint& point, const btCollisionObjectWrapper* first, int part0,
                                    int index0, const btCollisionObjectWrapper* second, int part1, int index1);
