#pragma once

#include <QCoreApplication>

namespace familyframe {

// The one frame of a program: created the first time a window refers to it (its load
// step runs then, once per process) and deleted when the application ends. A frame
// class derives from FrameInstance<itself> and befriends it for its private constructor.
template <typename Frame>
class FrameInstance {
public:
    static Frame &instance()
    {
        if (!s_frame) {
            s_frame = new Frame;
            qAddPostRoutine(&FrameInstance::destroyInstance);
        }
        return *s_frame;
    }

    static bool exists() { return s_frame != nullptr; }

    // Lets a test start again from a program that has not created the frame.
    static void destroyInstance()
    {
        delete s_frame;
        s_frame = nullptr;
    }

private:
    static inline Frame *s_frame = nullptr;
};

}  // namespace familyframe
