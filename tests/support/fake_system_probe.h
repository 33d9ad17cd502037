/*
 * Stands in for the machine's probe with answers a test sets by hand, counting every power read
 * and beep, and emitting the saver-running signal when a test calls setSaverRunning.
 */
#pragma once

#include "platform/system_probe.h"

namespace tocsinet::test {

// A machine whose answers the test sets; it counts beeps.
class FakeSystemProbe final : public SystemProbe {
public:
    PowerStatus power{1, 255};
    int audioOutputs = 1;
    bool saverActive = false;
    bool saverRunning = false;
    QSize screen{1024, 768}; // device-independent pixels
    qreal pixelRatio = 1.0;
    bool ownWindowsPlaced = true; // false: as on Wayland
    int beeps = 0;
    int powerReads = 0;

    PowerStatus powerStatus() override
    {
        ++powerReads;
        return power;
    }
    int audioOutputCount() override { return audioOutputs; }
    bool screenSaverActive() override { return saverActive; }
    bool screenSaverRunning() override { return saverRunning; }
    QSize screenSize() override { return screen; }
    QSize screenPixels() override
    {
        // Scales the device-independent size by pixelRatio and rounds each side, so 1024x768 at a
        // ratio of 1.5 gives 1536x1152.
        return QSize(qRound(screen.width() * pixelRatio), qRound(screen.height() * pixelRatio));
    }
    bool placesOwnWindows() override { return ownWindowsPlaced; }
    void beep() override { ++beeps; }

    // Assigning saverRunning directly changes the answer without a signal, while this also emits
    // the change.
    void setSaverRunning(bool running)
    {
        saverRunning = running;
        emit screenSaverRunningChanged(running);
    }
};

} // namespace tocsinet::test
