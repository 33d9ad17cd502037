#pragma once

#include "fake_system_probe.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "recording_audio.h"
#include "scripted_dialogs.h"
#include "ui/fonts.h"
#include "virtual_time.h"

#include <QLocale>

namespace tocsinet::test {

// The fakes of a window test wired into one Platform, with English texts.
struct Rig {
    explicit Rig(const QDateTime& start = QDateTime(QDate(2011, 1, 3), QTime(7, 0, 0)))
        : time(start)
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        installFontSubstitutions();
    }

    VirtualTime time;
    FakeSystemProbe probe;
    ScriptedDialogs dialogs;
    Files files;
    RecordingAudio audio;
    Platform platform{time, time, probe, dialogs, files, audio};
};

} // namespace tocsinet::test
