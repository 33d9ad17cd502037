#pragma once

#include "ui/form.h"

#include <QPointer>

class QSlider;

namespace tocsinet {

class Timer;

// "About Tocsinet": the program's name and author, the screen resolution and
// a description that scrolls upwards through a black box in an endless loop.
// An ordinary, non-modal window that deletes itself when closed.
class AboutWindow : public Form {
    Q_OBJECT
public:
    explicit AboutWindow(Platform& platform);

    // Shows the window kept in `window`, or a new one when there is none (it
    // was never opened or has been closed), and brings it to the front,
    // kept above `owner` where one is given.
    static AboutWindow* open(Platform& platform, QPointer<AboutWindow>& window, QWidget* owner = nullptr);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void load();
    void scroll();

    TextArea* m_description = nullptr; // Text1, scrolling inside Picture1
    QSlider* m_scrollSpeed = nullptr;  // Scrollspeed: the description's top, in twips
    Button* m_ok = nullptr;            // cmdOK
    Timer* m_scrollTimer = nullptr;    // Timer1
};

} // namespace tocsinet
