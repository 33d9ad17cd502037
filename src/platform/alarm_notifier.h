#pragma once

#include <QObject>
#include <QString>

namespace tocsinet {

// A desktop notification for a ringing alarm, for when the clock cannot come
// forward (a locked screen, a window manager that refuses). Shown only where
// the notification server offers actions.
class AlarmNotifier : public QObject {
    Q_OBJECT
public:
    // Shows (or shows again) "WAKE UP!" with the alarm time and the actions
    // Snooze and STOP / RESET ALARM.
    virtual void showRinging(const QString& alarmTime) = 0;
    // Withdraws the notification, if one is shown.
    virtual void withdraw() = 0;

signals:
    void snoozeChosen();
    void stopChosen();
    // The notification itself was clicked. `activationToken` is what the
    // desktop handed out for that click (empty when it gave none): the one
    // way its window manager lets a window come forward at once.
    void openChosen(const QString& activationToken);
    // showRinging() could show nothing: no notification server answers, or
    // it offers no actions.
    void unavailable();
};

} // namespace tocsinet
