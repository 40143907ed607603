#pragma once

#include <QFunctionPointer>
#include <QString>

namespace platform {

// The heavy format libraries (pictures, PDF, sound) sit in back-end libraries of ours
// beside the programs, opened on first use, so that a program maps only what its
// first window needs. A back-end exports one extern "C" factory function.
//
// The function of a library in the programs folder ("olvane-imaging" stands for
// libolvane-imaging.so there), or null when the library is missing, cannot be loaded
// or lacks it; the reason is logged once. The library stays loaded for the life of
// the process. Safe to call from any thread.
QFunctionPointer pluginFunction(const QString &library, const char *function);

// What the library's factory makes (null when the library is missing). Callers keep
// what they need for the process: a back-end's engine is made once.
template <typename T>
T *pluginInstance(const QString &library, const char *function)
{
    const auto create = reinterpret_cast<T *(*)()>(pluginFunction(library, function));
    return create ? create() : nullptr;
}

}  // namespace platform
