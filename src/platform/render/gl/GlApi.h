#pragma once
// Which GL headers the renderer compiles against. Desktop links the vendor-neutral libOpenGL, whose
// entry points dispatch to whatever context is current, EGL offscreen or an SDL window alike.
#if defined(TRELM_GLES)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
