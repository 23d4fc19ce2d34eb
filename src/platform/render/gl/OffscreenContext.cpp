/*
 * Brings up EGL without a window, creates a context for the API chosen at build time and gives it
 * a framebuffer object to draw into. create() checks each requirement in turn and reports the
 * first that fails; from the moment the object exists, its destructor undoes whatever was set up
 * so far. After that, the caller draws into the framebuffer and calls present() once per frame,
 * which limits queued work with a ring of fences. The display is shared through a plain counter,
 * with no locking around it.
 */
#include "platform/render/gl/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

#include "platform/render/gl/GlApi.h"

namespace trelm {
namespace {

// Every context shares the one surfaceless display; it is terminated when the last context goes,
// since eglTerminate would pull it from under the others.
int liveContexts = 0;

// eglGetError reports on the latest EGL call in this thread and then resets, so this has to run
// straight after the failing call.
std::string eglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

// The API and version the shaders are written for in this build.
#if defined(TRELM_GLES)
constexpr EGLenum kApi = EGL_OPENGL_ES_API;
constexpr EGLint kRenderable = EGL_OPENGL_ES3_BIT;
constexpr EGLint kContextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
constexpr const char* kApiName = "OpenGL ES 3.0";
#else
constexpr EGLenum kApi = EGL_OPENGL_API;
constexpr EGLint kRenderable = EGL_OPENGL_BIT;
constexpr EGLint kContextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                      EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
constexpr const char* kApiName = "OpenGL 3.3 core";
#endif

// Matches whole names in a space-separated list. Searching for EGL_KHR_image skips past
// EGL_KHR_image_base, where the match is followed by an underscore, and carries on looking. A null
// list holds no extensions.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

}

std::unique_ptr<OffscreenContext> OffscreenContext::create(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "offscreen size must be positive";
        return nullptr;
    }
    // Asked without a display, EGL lists its client extensions, or returns null if it doesn't
    // support that query; hasExtension then treats the platform as missing.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless missing)";
        return nullptr;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        error = "eglGetPlatformDisplayEXT unavailable";
        return nullptr;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        error = eglError("eglGetPlatformDisplayEXT(surfaceless)");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    // Initialising a display that is already initialised is allowed, so a second context passes
    // through here as well.
    if (!eglInitialize(display, &major, &minor)) {
        error = eglError("eglInitialize");
        return nullptr;
    }
    // The count goes up only once the display is initialised, and display_ is set right after.
    // From here an early return destroys ctx, whose destructor takes the count down again.
    ++liveContexts;
    std::unique_ptr<OffscreenContext> ctx(new OffscreenContext());
    ctx->display_ = display;

    // The bound API is per-thread state that decides what kind of context eglCreateContext makes,
    // so it must be set before that call.
    if (!eglBindAPI(kApi)) {
        error = eglError((std::string("eglBindAPI(") + kApiName + ")").c_str());
        return nullptr;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, kRenderable, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    const char* displayExtensions = eglQueryString(display, EGL_EXTENSIONS);
    // Without a matching config the context can still be made with none, if the display has the
    // extension for it. That suits this class, which never binds an EGL surface.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) {
        if (!hasExtension(displayExtensions, "EGL_KHR_no_config_context")) {
            error = std::string("no EGL config for ") + kApiName;
            return nullptr;
        }
        config = EGL_NO_CONFIG_KHR;
    }
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, kContextAttribs);
    if (context == EGL_NO_CONTEXT) {
        error = eglError((std::string("eglCreateContext(") + kApiName + ")").c_str());
        return nullptr;
    }
    // Stored before the remaining checks, so that a failure below also destroys the context.
    ctx->context_ = context;
    if (!hasExtension(displayExtensions, "EGL_KHR_surfaceless_context")) {
        error = "EGL cannot make a context current without a surface (EGL_KHR_surfaceless_context missing)";
        return nullptr;
    }
    // allocate() issues GL calls, so the context must be current first.
    if (!ctx->makeCurrent()) {
        error = eglError("eglMakeCurrent(surfaceless)");
        return nullptr;
    }
    if (!ctx->allocate(width, height)) {
        error = "framebuffer of " + std::to_string(width) + "x" + std::to_string(height) + " is incomplete";
        return nullptr;
    }
    return ctx;
}

OffscreenContext::~OffscreenContext() {
    auto display = static_cast<EGLDisplay>(display_);
    if (!display) return;
    if (context_) {
        // GL names belong to a context, so this one has to be current before the fences and
        // framebuffer objects are deleted; otherwise the calls would reach whichever context is.
        if (eglGetCurrentContext() != static_cast<EGLContext>(context_)) makeCurrent();
        for (void*& f : fences_)
            if (f) glDeleteSync(static_cast<GLsync>(f));
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (colour_) glDeleteRenderbuffers(1, &colour_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        // Released first because EGL puts off destroying a context for as long as it is current.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, static_cast<EGLContext>(context_));
    }
    if (--liveContexts == 0) eglTerminate(display);
}

bool OffscreenContext::makeCurrent() {
    return eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                          static_cast<EGLContext>(context_)) == EGL_TRUE;
}

void OffscreenContext::present() {
    // With two slots, frame 0 leaves its fence in slot 0 and frame 1 in slot 1. Frame 2 comes back
    // to slot 0 and waits for frame 0 before putting its own fence there. The first frames find
    // empty slots and don't wait.
    void*& slot = fences_[next_];
    if (slot) {
        const auto fence = static_cast<GLsync>(slot);
        // The flush bit makes sure the fence was handed over, so the wait cannot hang on it. A lost
        // or wedged context gives up after a few seconds rather than freezing the game.
        for (int tries = 0; tries < 50; ++tries)
            if (glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 100'000'000) != GL_TIMEOUT_EXPIRED) break;
        glDeleteSync(fence);
    }
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Pushes the frame and its fence to the driver now, so that drawing can begin before a later
    // present() waits on it.
    glFlush();
    next_ = (next_ + 1) % framesInFlight;
}

bool OffscreenContext::allocate(int width, int height) {
    // The names are made once; a resize only gives the same renderbuffers new storage, so
    // framebuffer() keeps returning the same value.
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    // The framebuffer stays bound on return, so drawing goes to it until something else is bound.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    width_ = width;
    height_ = height;
    return true;
}

bool OffscreenContext::resize(int width, int height) {
    if (width == width_ && height == height_) return true;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // Checked before allocate(), because asking for storage beyond the limit is a GL error.
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) return false;
    return allocate(width, height);
}

std::string OffscreenContext::rendererName() const {
    // glGetString can return null, which must not reach the std::string constructor.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

}
