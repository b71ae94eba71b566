#pragma once
// The one include of OpenGL ES 3.0, the subset WebGL2 also runs: shaders are `#version 300 es`
// and nothing desktop-only is called, so the web build can reuse the renderer unchanged. Only
// the renderer and the window shells include this; game code never does.

#include <GLES3/gl3.h>
