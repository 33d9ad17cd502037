#include "platform/dialogs.h"

#include "platform/window_hints.h"

#include <QApplication>
#include <QMessageBox>

namespace tocsinet {

DialogAnswer QtDialogs::show(QWidget* parent, const QString& title, const QString& text, DialogIcon icon,
                             DialogButtons buttons)
{
    // A box belongs to the window it is about, else to the active one, so
    // that it stays above it (the full-screen clock too); with neither shown
    // it stands alone.
    QWidget* owner = parent && parent->isVisible() ? parent : QApplication::activeWindow();
    QMessageBox box(owner);
    if (!owner)
        holdAsLoneDialog(&box);
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(icon == DialogIcon::Information ? QMessageBox::Information
                : icon == DialogIcon::Critical  ? QMessageBox::Critical
                                                : QMessageBox::NoIcon);
    // Enter answers with the default button; Escape closes a box with OK,
    // and answers a question with No.
    if (buttons == DialogButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    const int result = box.exec();
    if (buttons == DialogButtons::Ok)
        return DialogAnswer::Ok;
    return result == QMessageBox::Yes ? DialogAnswer::Yes : DialogAnswer::No;
}

} // namespace tocsinet
