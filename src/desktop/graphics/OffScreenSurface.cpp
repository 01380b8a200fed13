/*
 * Drives EGL without any surface: MakeCurrent creates the display connection and context when
 * there is none yet, binds the context on each call, and turns a failed step into an exception.
 */
#include "desktop/graphics/OffScreenSurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <array>
#include <stdexcept>
#include <string>

namespace vusk::desktop {
namespace {

void Require(bool succeeded) {
    if (!succeeded) {
        // eglGetError tells of this thread's latest EGL call, so no other may come between the
        // failed one and this.
        throw std::runtime_error("Cannot draw off screen with OpenGL ES 3 (EGL error " + std::to_string(eglGetError()) +
                                 ")");
    }
}

} // namespace

OffScreenSurface::~OffScreenSurface() {
    // The display is shared by the whole process, so it stays initialised for any other surface.
    if (m_context) {
        // A context that is still current outlives eglDestroyContext, so it is unbound first.
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(m_display, m_context);
    }
}

void OffScreenSurface::MakeCurrent() {
    if (!m_context) {
        CreateContext();
    }
    Require(eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context));
}

void OffScreenSurface::CreateContext() {
    m_display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    Require(m_display && eglInitialize(m_display, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_ES_API));

    constexpr std::array<EGLint, 3> ATTRIBUTES{EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    m_context = eglCreateContext(m_display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, ATTRIBUTES.data());
    // After a failure m_context stays null, so the next MakeCurrent tries again.
    Require(m_context != nullptr);
}

} // namespace vusk::desktop
