#include "platform/helper_wake_timer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <utility>

namespace tocsinet {
namespace {

// The longest wait the helper takes (its protocol's limit).
constexpr qint64 kMaxWakeSeconds = 999'999'999;
constexpr int kCheckMilliseconds = 1000;

// What the helper's first line says of the wake.
WakeSupport supportFrom(const QByteArray& firstLine)
{
    if (firstLine == "ready")
        return WakeSupport::Available;
    if (firstLine == "ready no-rtc" || firstLine == "error unsupported")
        return WakeSupport::NoAlarmClock;
    if (firstLine == "error permission")
        return WakeSupport::NoPermission;
    if (firstLine == "error no-local-session")
        return WakeSupport::NoLocalSession;
    return WakeSupport::NoHelper;
}

// Closes the helper's input and waits for it to exit (at once, by its
// protocol), killing it if it does not.
void reap(QProcess* helper)
{
    if (helper->state() == QProcess::NotRunning)
        return;
    helper->closeWriteChannel();
    if (!helper->waitForFinished(kCheckMilliseconds)) {
        helper->kill();
        helper->waitForFinished(kCheckMilliseconds);
    }
}

} // namespace

HelperWakeTimer::HelperWakeTimer(QString program, QStringList leadingArguments, QObject* parent)
    : m_program(program.isEmpty() ? defaultProgram() : std::move(program)),
      m_leadingArguments(std::move(leadingArguments))
{
    setParent(parent);
}

HelperWakeTimer::~HelperWakeTimer()
{
    // The running helper and any retired one still exiting are children.
    for (QProcess* helper : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        helper->disconnect(this);
        reap(helper);
    }
}

QString HelperWakeTimer::defaultProgram()
{
    const QString folder = QCoreApplication::applicationDirPath();
    const QString beside = folder + QStringLiteral("/tocsinet-wake");
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QDir::cleanPath(folder + QStringLiteral("/../libexec/tocsinet/tocsinet-wake"));
}

qint64 HelperWakeTimer::helperProcessId() const
{
    return m_helper ? m_helper->processId() : 0;
}

void HelperWakeTimer::wakeIn(qint64 seconds)
{
    m_wakeWanted = true;
    if (!m_helper)
        start();
    if (m_helper) // it may have failed to start already
        m_helper->write(QByteArray::number(std::clamp<qint64>(seconds, 1, kMaxWakeSeconds)) + '\n');
}

void HelperWakeTimer::cancel()
{
    m_wakeWanted = false;
    retire();
}

WakeSupport HelperWakeTimer::check()
{
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(m_program, m_leadingArguments + QStringList{QStringLiteral("--check")}, QIODevice::ReadOnly);
    if (!helper.waitForStarted(kCheckMilliseconds))
        return WakeSupport::NoHelper;
    QElapsedTimer waited;
    waited.start();
    while (!helper.canReadLine() && helper.state() == QProcess::Running) {
        const qint64 left = kCheckMilliseconds - waited.elapsed();
        if (left <= 0 || !helper.waitForReadyRead(int(left)))
            break;
    }
    const QByteArray firstLine = helper.canReadLine() ? helper.readLine().trimmed() : QByteArray();
    if (!helper.waitForFinished(int(std::max<qint64>(0, kCheckMilliseconds - waited.elapsed())))) {
        helper.kill();
        helper.waitForFinished(kCheckMilliseconds);
    }
    return supportFrom(firstLine);
}

void HelperWakeTimer::start()
{
    m_helper = new QProcess(this);
    m_answered = false;
    m_refused = false;
    m_helper->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(m_helper, &QProcess::readyReadStandardOutput, this, &HelperWakeTimer::readAnswers);
    connect(m_helper, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            helperEnded();
    });
    connect(m_helper, &QProcess::finished, this, &HelperWakeTimer::helperEnded);
    m_helper->start(m_program, m_leadingArguments);
}

// Lets the running helper go: its input is closed, so it exits (and is
// deleted when it has), and nothing it says any more counts.
void HelperWakeTimer::retire()
{
    if (!m_helper)
        return;
    QProcess* helper = std::exchange(m_helper, nullptr);
    helper->disconnect(this);
    if (helper->state() == QProcess::NotRunning) {
        helper->deleteLater();
        return;
    }
    connect(helper, &QProcess::finished, helper, &QObject::deleteLater);
    helper->closeWriteChannel();
}

void HelperWakeTimer::readAnswers()
{
    while (m_helper && m_helper->canReadLine()) {
        const QByteArray line = m_helper->readLine().trimmed();
        if (!m_answered) {
            m_answered = true;
            // "ready no-rtc" keeps the helper running (it can do no harm);
            // after an error it exits by itself, and that is no new loss.
            m_refused = !line.startsWith("ready");
            if (const WakeSupport support = supportFrom(line); support != WakeSupport::Available)
                emit unavailable(support);
        } else if (line == "fired") {
            m_wakeWanted = false; // the machine is up: the wake is done
        } else if (line.startsWith("error")) {
            qWarning("tocsinet-wake: %s", line.constData());
        }
        emit helperSaid(QString::fromLatin1(line));
    }
}

// The helper exited, was killed or never started: a wake still wanted cannot
// be had (unless it said why already). The next wakeIn() starts it again.
void HelperWakeTimer::helperEnded()
{
    if (!m_helper)
        return;
    readAnswers();
    if (m_wakeWanted && !m_refused)
        emit unavailable(WakeSupport::NoHelper);
    retire();
}

} // namespace tocsinet
