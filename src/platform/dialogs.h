#pragma once

#include <QString>

class QWidget;

namespace tocsinet {

enum class DialogIcon { None, Information, Critical };
enum class DialogButtons { Ok, YesNo };
enum class DialogAnswer { Ok, Yes, No };

// Modal message boxes. While one is open every timer keeps ticking.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual DialogAnswer show(QWidget* parent, const QString& title, const QString& text, DialogIcon icon,
                              DialogButtons buttons) = 0;
};

class QtDialogs final : public Dialogs {
public:
    DialogAnswer show(QWidget* parent, const QString& title, const QString& text, DialogIcon icon,
                      DialogButtons buttons) override;
};

} // namespace tocsinet
