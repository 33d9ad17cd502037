#include "platform/freedesktop_inhibitor.h"

#include "platform/session_bus.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QPointer>

#include <algorithm>
#include <array>

namespace tocsinet {
namespace {

struct DesktopService {
    const char* holder;
    const char* name;
    const char* path;
    const char* interface;
    const char* release;        // the method that gives the token back
    const char* tokenSignature; // what Inhibit answers
    bool knowsSuspend;
};

enum : int { Portal, GnomeSession, ScreenSaver };

// In the order asked. GNOME decides idle blanking and suspend from the
// session manager's inhibitors alone; KDE, Xfce, Cinnamon and MATE answer
// the freedesktop screen saver; the portal fronts whichever the desktop has,
// and is the one a sandboxed program may reach.
constexpr std::array<DesktopService, 3> kDesktopServices{{
    {"portal", "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Inhibit",
     "Close", "o", true},
    {"gnome-session", "org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager", "Uninhibit",
     "u", true},
    {"screensaver", "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
     "UnInhibit", "u", false},
}};

// The portal's and the session manager's inhibit flags.
constexpr quint32 kInhibitSuspend = 4;
constexpr quint32 kInhibitIdle = 8;

constexpr int kServiceCount = int(kDesktopServices.size());

bool serves(int service, const InhibitRequest& what)
{
    return what.screenOn || (what.noSuspend && kDesktopServices[service].knowsSuspend);
}

QDBusMessage callOn(int service, const char* method)
{
    const DesktopService& s = kDesktopServices[service];
    return QDBusMessage::createMethodCall(QString::fromLatin1(s.name), QString::fromLatin1(s.path),
                                          QString::fromLatin1(s.interface), QString::fromLatin1(method));
}

QDBusMessage inhibitCall(int service, const InhibitRequest& what)
{
    const quint32 flags = (what.screenOn ? kInhibitIdle : 0) | (what.noSuspend ? kInhibitSuspend : 0);
    QDBusMessage call = callOn(service, "Inhibit");
    const QString app = QStringLiteral("Tocsinet");
    switch (service) {
    case Portal: {
        const QString window = what.window ? QStringLiteral("x11:%1").arg(what.window, 0, 16) : QString();
        call << window << flags << QVariantMap{{QStringLiteral("reason"), what.why}};
        break;
    }
    case GnomeSession:
        call << app << quint32(what.window) << what.why << flags;
        break;
    default:
        call << app << what.why;
        break;
    }
    return call;
}

QDBusMessage releaseCall(int service, const QVariant& token)
{
    if (service == Portal) {
        return QDBusMessage::createMethodCall(QString::fromLatin1(kDesktopServices[Portal].name),
                                              token.value<QDBusObjectPath>().path(),
                                              QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Close"));
    }
    QDBusMessage call = callOn(service, kDesktopServices[service].release);
    call << token;
    return call;
}

// The request handle or cookie in an answer to Inhibit; nothing in an error.
std::optional<QVariant> tokenOf(int service, const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage
        || reply.signature() != QLatin1String(kDesktopServices[service].tokenSignature))
        return std::nullopt;
    return reply.arguments().constFirst();
}

} // namespace

FreedesktopInhibitor::FreedesktopInhibitor(QString busAddress, bool useX11) : m_bus(sessionBusAt(busAddress))
{
    if (useX11)
        m_x11.emplace();
}

FreedesktopInhibitor::~FreedesktopInhibitor()
{
    releaseHold();
}

void FreedesktopInhibitor::request(const InhibitRequest& what)
{
    const quint64 generation = ++m_generation;
    releaseHold();
    m_request = what;
    if (m_x11)
        m_x11->setSuspended(what.screenOn);
    ask(0, generation);
}

void FreedesktopInhibitor::ask(int service, quint64 generation)
{
    while (service < kServiceCount && !serves(service, m_request))
        ++service;
    if (service == kServiceCount || !m_bus.isConnected()) {
        emit settled(QString());
        return;
    }
    // The answer is the application's to handle, not this object's: one that
    // comes after this object went is given back all the same.
    auto* watcher =
        new QDBusPendingCallWatcher(m_bus.asyncCall(inhibitCall(service, m_request)), QCoreApplication::instance());
    connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
            [self = QPointer(this), bus = m_bus, service, generation](QDBusPendingCallWatcher* answer) {
                answer->deleteLater();
                if (self && self->m_generation == generation) {
                    self->answered(service, generation, answer->reply());
                    return;
                }
                if (const std::optional<QVariant> token = tokenOf(service, answer->reply()))
                    bus.send(releaseCall(service, *token));
            });
}

void FreedesktopInhibitor::answered(int service, quint64 generation, const QDBusMessage& reply)
{
    const std::optional<QVariant> token = tokenOf(service, reply);
    if (!token) {
        ask(service + 1, generation);
        return;
    }
    m_hold = Hold{service, *token};
    setHolder(QString::fromLatin1(kDesktopServices[service].holder));
    emit settled(m_holder);
}

void FreedesktopInhibitor::releaseHold()
{
    if (m_hold) {
        m_bus.send(releaseCall(m_hold->service, m_hold->token));
        m_hold.reset();
    }
    setHolder(QString());
}

void FreedesktopInhibitor::setHolder(const QString& holder)
{
    if (holder == m_holder)
        return;
    m_holder = holder;
    emit holderChanged(m_holder);
}

bool FreedesktopInhibitor::canKeepScreenOn()
{
    if (m_x11 && m_x11->available())
        return true;
    if (!m_bus.isConnected())
        return false;
    const QDBusMessage listNames =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames"));
    const QDBusMessage reply = m_bus.call(listNames, QDBus::Block, 300);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return false;
    const QStringList names = reply.arguments().value(0).toStringList();
    return std::any_of(kDesktopServices.begin(), kDesktopServices.end(),
                       [&names](const DesktopService& s) { return names.contains(QLatin1String(s.name)); });
}

} // namespace tocsinet
