#pragma once

#include "platform/dialogs.h"

#include <QList>
#include <QQueue>

#include <functional>

namespace tocsinet::test {

// Records every message box and answers from a queue (OK boxes need no
// answer; a Yes/No box with none queued is answered No). `whileOpen` runs
// while a box is "open", as a user's delay before pressing a button.
class ScriptedDialogs final : public Dialogs {
public:
    struct Box {
        QString title;
        QString text;
        DialogIcon icon;
        DialogButtons buttons;
    };
    QList<Box> shown;
    QQueue<DialogAnswer> answers;
    std::function<void(const Box&)> whileOpen;

    DialogAnswer show(QWidget*, const QString& title, const QString& text, DialogIcon icon,
                      DialogButtons buttons) override
    {
        shown.append({title, text, icon, buttons});
        if (whileOpen)
            whileOpen(shown.last());
        if (buttons == DialogButtons::Ok)
            return DialogAnswer::Ok;
        return answers.isEmpty() ? DialogAnswer::No : answers.dequeue();
    }
};

} // namespace tocsinet::test
