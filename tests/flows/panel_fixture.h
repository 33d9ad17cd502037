#pragma once

#include "alarm/alarm_panel.h"
#include "app/program.h"
#include "clock/clock_window.h"
#include "test_rig.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

namespace tocsinet::test {

inline const QList<int> kPanelLayouts = {640, 800, 1024, 1280, 1400, 1600};

// The program on its fakes, started, with the clock window of one layout
// opened on its design screen (as its layout label opens it), and its panel.
struct PanelFixture {
    Rig rig;
    Program program{rig.platform};
    QPointer<ClockWindow> window;

    explicit PanelFixture(int layout, const QDateTime& start = QDateTime(QDate(2011, 1, 3), QTime(7, 0, 0)))
        : rig(start)
    {
        rig.probe.screen = clockLayout(layout)->designScreen;
        rig.probe.power = {1, 85};
        program.start();
        window = program.openClock(layout);
    }
    PanelFixture(const PanelFixture&) = delete;
    PanelFixture& operator=(const PanelFixture&) = delete;

    AlarmPanel& panel() const { return static_cast<AlarmPanel&>(window->panel()); }

    template <class T = QWidget>
    T* get(const QString& name) const
    {
        auto* found = panel().control<T>(name);
        if (!found)
            qFatal("no panel control %s", qPrintable(name));
        return found;
    }
    void click(const QString& name) const { QTest::mouseClick(get(name), Qt::LeftButton); }
    // The user clicks "Pick Wav File Path" and answers the question.
    void pick(DialogAnswer answer)
    {
        rig.dialogs.answers.enqueue(answer);
        click("cmdChange");
    }
};

// Runs the test in a fresh temporary working directory.
struct WorkDir {
    QTemporaryDir dir;
    QString previous = QDir::currentPath();

    WorkDir() { QDir::setCurrent(dir.path()); }
    ~WorkDir() { QDir::setCurrent(previous); }
    QString path() const { return dir.path(); }
    QString file(const QString& name) const { return dir.filePath(name); }
    // An empty file: the sound test only opens it.
    void touch(const QString& name) const
    {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot create %s", qPrintable(name));
    }
};

} // namespace tocsinet::test
