#include "platform/freedesktop_inhibitor.h"

#include "platform/desktop_log.h"
#include "platform/qt_x11.h"
#include "platform/session_bus.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace tocsinet {
namespace {

struct DesktopService {
    const char* holder;
    const char* name;
    const char* path;
    const char* interface;
    const char* release;        // the method that gives a cookie back
    const char* tokenSignature; // what Inhibit answers
    bool knowsSuspend;
};

enum : int { GnomeSession, Portal, ScreenSaver };

constexpr std::array<DesktopService, 3> kServices{{
    {"gnome-session", "org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager", "Uninhibit",
     "u", true},
    {"portal", "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Inhibit",
     "", "o", true},
    {"screensaver", "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
     "UnInhibit", "u", false},
}};

constexpr int kServiceCount = int(kServices.size());

// The portal's and the session manager's inhibit flags.
constexpr quint32 kInhibitSuspend = 4;
constexpr quint32 kInhibitIdle = 8;

// The name GNOME's session manager shows the hold under: the desktop entry's.
const QString kApplicationId = QStringLiteral("net.tocsinet.Tocsinet");
const QString kApplicationName = QStringLiteral("Tocsinet");
const QString kPortalRequest = QStringLiteral("org.freedesktop.portal.Request");

QDBusMessage callOn(int service, const char* method)
{
    const DesktopService& s = kServices[service];
    return QDBusMessage::createMethodCall(QString::fromLatin1(s.name), QString::fromLatin1(s.path),
                                          QString::fromLatin1(s.interface), QString::fromLatin1(method));
}

// The window as an X11 id, where it is an X11 window: the only kind that
// gnome-session takes, and one the portal knows by its id.
quint32 x11Window(quint32 window)
{
    return qtRunsOnX11() ? window : 0;
}

// The portal names a window by its platform: an X11 window by its id; a
// window it cannot name is left out.
QString portalParentWindow(quint32 window)
{
    window = x11Window(window);
    if (!window)
        return {};
    return QStringLiteral("x11:%1").arg(window, 0, 16);
}

QDBusMessage inhibitCall(int service, const InhibitRequest& what, quint32 flag, const QString& handleToken)
{
    QDBusMessage call = callOn(service, "Inhibit");
    switch (service) {
    case Portal:
        call << portalParentWindow(what.window) << flag
             << QVariantMap{{QStringLiteral("reason"), what.why}, {QStringLiteral("handle_token"), handleToken}};
        break;
    case GnomeSession:
        call << kApplicationId << x11Window(what.window) << what.why << flag;
        break;
    default:
        call << kApplicationName << what.why;
        break;
    }
    return call;
}

QDBusMessage closePortalRequest(const QString& handle)
{
    return QDBusMessage::createMethodCall(QString::fromLatin1(kServices[Portal].name), handle, kPortalRequest,
                                          QStringLiteral("Close"));
}

QDBusMessage releaseCall(int service, const QVariant& token)
{
    if (service == Portal)
        return closePortalRequest(token.value<QDBusObjectPath>().path());
    QDBusMessage call = callOn(service, kServices[service].release);
    call << token;
    return call;
}

// The cookie in an answer to Inhibit; nothing in an error.
std::optional<QVariant> cookieOf(int service, const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage
        || reply.signature() != QLatin1String(kServices[service].tokenSignature))
        return std::nullopt;
    return reply.arguments().constFirst();
}

// Where the portal puts the request object of a call made with
// `handleToken` from this connection.
QString expectedHandle(const QDBusConnection& bus, const QString& handleToken)
{
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, handleToken);
}

QString nextHandleToken()
{
    static quint64 count = 0;
    return QStringLiteral("tocsinet%1").arg(++count);
}

} // namespace

// One Inhibit call to the portal, and its answer: the call hands out a
// request object at once, and the request tells later, in its Response
// signal, whether anything is held (0) or not. A refusal, an error or no
// word in time count as not held. Lives on the application, so that an
// answer that comes after its inhibitor went is still given back.
class PortalInhibit : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(std::optional<QVariant>)>; // the request handle, when held

    PortalInhibit(QDBusConnection bus, const InhibitRequest& what, quint32 flag, int answerMs, Done done)
        : QObject(QCoreApplication::instance()), m_bus(std::move(bus)), m_done(std::move(done))
    {
        const QString token = nextHandleToken();
        // Heard before the call goes: the answer may come before the reply.
        listen(expectedHandle(m_bus, token));
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(inhibitCall(Portal, what, flag, token)), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* reply) {
            reply->deleteLater();
            logRefusal("the portal", "inhibit", reply->reply());
            const std::optional<QVariant> handle = cookieOf(Portal, reply->reply());
            if (!handle) {
                finish(std::nullopt);
                return;
            }
            // A portal older than handle tokens chose the path itself.
            const QString path = handle->value<QDBusObjectPath>().path();
            if (path != m_handle) {
                unlisten();
                listen(path);
            }
        });
        QTimer::singleShot(answerMs, this, [this] {
            if (m_done)
                qCInfo(lcDesktop) << "the portal did not answer an inhibit request in time";
            m_bus.send(closePortalRequest(m_handle));
            finish(std::nullopt);
        });
    }

private slots:
    void response(uint code, const QVariantMap&)
    {
        if (code == 0) {
            finish(QVariant::fromValue(QDBusObjectPath(m_handle)));
            return;
        }
        qCInfo(lcDesktop) << "the portal refused to inhibit (response" << code << ")";
        finish(std::nullopt);
    }

private:
    void listen(const QString& handle)
    {
        m_handle = handle;
        m_bus.connect(QString(), m_handle, kPortalRequest, QStringLiteral("Response"), this,
                      SLOT(response(uint, QVariantMap)));
    }
    void unlisten()
    {
        m_bus.disconnect(QString(), m_handle, kPortalRequest, QStringLiteral("Response"), this,
                         SLOT(response(uint, QVariantMap)));
    }
    void finish(std::optional<QVariant> handle)
    {
        if (!m_done)
            return;
        unlisten();
        std::exchange(m_done, {})(std::move(handle));
        deleteLater();
    }

    QDBusConnection m_bus;
    Done m_done;
    QString m_handle;
};

FreedesktopInhibitor::Reach FreedesktopInhibitor::reachHere()
{
    const bool sandboxed = QFileInfo::exists(QStringLiteral("/.flatpak-info")) || qEnvironmentVariableIsSet("SNAP");
    return sandboxed ? Reach::Sandboxed : Reach::Direct;
}

FreedesktopInhibitor::FreedesktopInhibitor(QString busAddress, bool useDisplayServer, Reach reach,
                                           int portalAnswerMs)
    : m_bus(sessionBusAt(busAddress)),
      m_order(reach == Reach::Sandboxed ? std::array<int, 3>{Portal, GnomeSession, ScreenSaver}
                                        : std::array<int, 3>{GnomeSession, Portal, ScreenSaver}),
      m_portalAnswerMs(portalAnswerMs)
{
    if (useDisplayServer)
        m_x11.emplace();
    if (useDisplayServer && QGuiApplication::platformName() == QLatin1String("wayland"))
        m_wayland.emplace();
    m_needs[0].flag = kInhibitIdle;
    m_needs[1].flag = kInhibitSuspend;
}

FreedesktopInhibitor::~FreedesktopInhibitor()
{
    for (Need& need : m_needs) {
        release(need.held);
        release(need.previous);
    }
}

void FreedesktopInhibitor::request(const InhibitRequest& what)
{
    const quint64 generation = ++m_generation;
    m_request = what;
    if (m_x11)
        m_x11->setSuspended(what.screenOn);
    if (m_wayland)
        m_wayland->hold(what.screenOn ? what.surface.data() : nullptr);
    for (Need& need : m_needs) {
        need.wanted = need.flag == kInhibitIdle ? what.screenOn : what.noSuspend;
        need.settled = !need.wanted;
        if (need.wanted && need.held) {
            release(need.previous);
            need.previous = std::exchange(need.held, std::nullopt);
        }
        release(need.held);
        if (!need.wanted)
            release(need.previous);
    }
    settle();
    for (Need& need : m_needs) {
        if (need.wanted)
            ask(need, 0, generation);
    }
}

void FreedesktopInhibitor::ask(Need& need, int step, quint64 generation)
{
    while (step < kServiceCount && need.flag == kInhibitSuspend && !kServices[m_order[step]].knowsSuspend)
        ++step;
    if (step == kServiceCount || !m_bus.isConnected()) {
        if (need.wanted)
            qCInfo(lcDesktop) << "no desktop service would"
                                 << (need.flag == kInhibitSuspend ? "hold off suspend" : "keep the screen on");
        need.settled = true;
        release(need.previous);
        settle();
        return;
    }
    const int service = m_order[step];
    const int index = int(&need - m_needs.data());
    // The answer is the application's to handle, not this object's: one that
    // comes after this object went is given back all the same.
    auto done = [self = QPointer(this), bus = m_bus, index, step, service, generation](std::optional<QVariant> token) {
        if (self && self->m_generation == generation) {
            self->answered(self->m_needs[index], step, generation, std::move(token));
            return;
        }
        if (token)
            bus.send(releaseCall(service, *token));
    };
    if (service == Portal) {
        new PortalInhibit(m_bus, m_request, need.flag, m_portalAnswerMs, std::move(done));
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(inhibitCall(service, m_request, need.flag, {})),
                                                QCoreApplication::instance());
    connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
            [service, done = std::move(done), flag = need.flag](QDBusPendingCallWatcher* answer) {
                answer->deleteLater();
                logRefusal(kServices[service].holder, flag == kInhibitSuspend ? "hold off suspend" : "keep the screen on",
                           answer->reply());
                done(cookieOf(service, answer->reply()));
            });
}

void FreedesktopInhibitor::answered(Need& need, int step, quint64 generation, std::optional<QVariant> token)
{
    if (!token) {
        ask(need, step + 1, generation);
        return;
    }
    need.held = Hold{m_order[step], std::move(*token)};
    need.settled = true;
    release(need.previous);
    settle();
}

void FreedesktopInhibitor::release(std::optional<Hold>& hold)
{
    if (hold)
        m_bus.send(releaseCall(hold->service, hold->token));
    hold.reset();
}

// Names the holders, and tells once both needs have had their answers.
void FreedesktopInhibitor::settle()
{
    const QString screen = screenHolder();
    const QString suspend = suspendHolder();
    const QString holder = screen.isEmpty() || suspend.isEmpty() || screen == suspend
                               ? (screen.isEmpty() ? suspend : screen)
                               : screen + QLatin1Char('+') + suspend;
    m_holder = holder;
    if (std::all_of(m_needs.begin(), m_needs.end(), [](const Need& need) { return need.settled; }))
        emit settled(m_holder);
}

QString FreedesktopInhibitor::holderOf(const Need& need) const
{
    const std::optional<Hold>& hold = need.held ? need.held : need.previous;
    return hold ? QString::fromLatin1(kServices[hold->service].holder) : QString();
}

// The compositor is asked for the screen alone: its idle inhibitor knows
// nothing of suspend.
bool FreedesktopInhibitor::compositorHoldsScreen() const
{
    return m_wayland && m_wayland->available() && m_request.screenOn && m_request.surface;
}

QString FreedesktopInhibitor::screenHolder() const
{
    const QString holder = holderOf(m_needs[0]);
    return holder.isEmpty() && compositorHoldsScreen() ? QStringLiteral("idle-inhibit") : holder;
}

QString FreedesktopInhibitor::suspendHolder() const
{
    return holderOf(m_needs[1]);
}

bool FreedesktopInhibitor::canKeepScreenOn()
{
    if ((m_x11 && m_x11->available()) || (m_wayland && m_wayland->available()))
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
    return std::any_of(kServices.begin(), kServices.end(),
                       [&names](const DesktopService& s) { return names.contains(QLatin1String(s.name)); });
}

} // namespace tocsinet

#include "freedesktop_inhibitor.moc"
