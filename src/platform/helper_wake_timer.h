#pragma once

#include "platform/wake_timer.h"

#include <QStringList>

class QProcess;

namespace tocsinet {

// The wake timer held by the helper program tocsinet-wake (src/wake), which
// alone carries the CAP_WAKE_ALARM capability. The helper is started at the
// first wakeIn() and told the seconds left, one line each; cancel() closes its
// standard input, so it exits and the kernel's timer goes with it. Nothing
// waits for the helper except check(). A helper that cannot start at all is
// reported by unavailable() at once, possibly before wakeIn() returns.
//
// The capability is on the helper alone, never on this program: a program
// with a file capability is a secure-exec process, whose loader drops
// environment variables (LD_*, and much of what a desktop session passes
// on), which cannot be traced or dump core, and in which every library Qt
// loads would hold the privilege. `cmake --install` as root and the Debian
// package's postinst give the installed helper cap_wake_alarm=ep.
class HelperWakeTimer final : public WakeTimer {
    Q_OBJECT
public:
    // Runs `program` with `leadingArguments` before the helper's own (a test
    // runs the helper through setpriv that way); an empty `program` is
    // defaultProgram().
    explicit HelperWakeTimer(QString program = {}, QStringList leadingArguments = {}, QObject* parent = nullptr);
    // Closes the helper's input and waits for it to exit.
    ~HelperWakeTimer() override;

    void wakeIn(qint64 seconds) override;
    void cancel() override;
    // Runs `tocsinet-wake --check` and waits for its answer, one second at most.
    WakeSupport check() override;

    // tocsinet-wake next to the running program (the build tree), else
    // ../libexec/tocsinet/tocsinet-wake from the program's folder (installed).
    static QString defaultProgram();
    // The running helper's process id, 0 when none runs.
    qint64 helperProcessId() const;

signals:
    // Each line the helper answers ("ready", "armed 300", "fired", ...).
    void helperSaid(const QString& line);

private:
    void start();
    void retire();
    void readAnswers();
    void helperEnded();

    QString m_program;
    QStringList m_leadingArguments;
    QProcess* m_helper = nullptr; // the running helper, if any
    bool m_wakeWanted = false;
    bool m_answered = false; // the running helper said its first line
    bool m_refused = false;  // its first line was a refusal (it exits by itself)
};

} // namespace tocsinet
