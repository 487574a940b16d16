// The paint rule of component meshes: vertices modelled in a key colour (red about 255, 155
// or 55, green about 125, almost no blue) take the player's paint colours 1, 2 or 3.

// 1, 2 or 3 for a key colour, else 0. Within 2 of each byte, as the meshes are baked.
int paint_key(vec4 vertex_color)
{
    vec3 c = vertex_color.rgb * 255.0;
    if (abs(c.g - 125.0) > 2.5 || c.b > 2.5)
        return 0;
    if (abs(c.r - 255.0) <= 2.5)
        return 1;
    if (abs(c.r - 155.0) <= 2.5)
        return 2;
    if (abs(c.r - 55.0) <= 2.5)
        return 3;
    return 0;
}

// `force` paints colour 1 over everything; `replace` lets the key colours take theirs;
// `preview` pales the result (a part not yet placed).
vec4 paint_surface(vec4 vertex_color, vec4 color_1, vec4 color_2, vec4 color_3, bool replace, bool force,
                   bool preview)
{
    vec4 c = vertex_color;
    int key = replace ? paint_key(vertex_color) : 0;
    if (force || key == 1)
        c = color_1;
    else if (key == 2)
        c = color_2;
    else if (key == 3)
        c = color_3;
    if (preview)
        c.rgb = mix(c.rgb, vec3(1.0), 0.55);
    return c;
}
