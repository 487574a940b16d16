// The height as a code in red (0 to 255 over 255) at the levels the maps are traced at: 127.5
// at sea level, 0.2 codes per metre above it, and 123.5, 119.5, 115.5 and 111.5 at -3, -7,
// -12 and -20 m, linear between those and beyond the deepest. Each level lies where the
// stored byte steps past its threshold (127, 123, 119, 115, 111 and 127 + 4k for the contour
// at 20k m), so a traced outline runs at the height it names. The map bake's CPU pictures
// (tile_map_pictures.cpp) write the same code.
in float world_height;

uniform float max_height;

out vec4 color_out;

float height_code(float y)
{
    if (y >= 0.0)
        return 127.5 + 0.2 * y;
    if (y >= -3.0)
        return 127.5 + (123.5 - 127.5) * (y / -3.0);
    if (y >= -7.0)
        return 123.5 - 4.0 * ((y + 3.0) / -4.0);
    if (y >= -12.0)
        return 119.5 - 4.0 * ((y + 7.0) / -5.0);
    return 115.5 - 4.0 * ((y + 12.0) / -8.0);
}

void main()
{
    float code = clamp(height_code(min(world_height, max_height)), 0.0, 255.0);
    color_out = vec4(code / 255.0, 0.0, 0.0, 1.0);
}
