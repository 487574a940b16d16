// The surface height in the first output (the water height map's red channel); the second
// carries the distance from the camera for passes that fade with it.
in float surface_height;
in float camera_distance;

out vec4 gnormal_light_factor_out;
out vec4 gcolor_out;

void main()
{
    gnormal_light_factor_out = vec4(surface_height, 0.0, 0.0, 1.0);
    gcolor_out = vec4(camera_distance, 0.0, 0.0, 1.0);
}
