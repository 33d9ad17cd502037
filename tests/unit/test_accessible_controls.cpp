#include "test_main.h"
#include "test_rig.h"
#include "ui/accessible.h"
#include "ui/form.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

// A window of controls built from table rows, as the forms build theirs.
struct Window {
    Rig rig;
    Form form{rig.platform, Geometry()};

    QWidget* add(const ControlSpec& spec) { return form.build(spec); }
    template <class T>
    T* add(const ControlSpec& spec)
    {
        return static_cast<T*>(form.build(spec));
    }
};

QAccessibleInterface* of(QObject* control)
{
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(control);
    if (!found)
        qFatal("no accessible interface for %s", qPrintable(control->objectName()));
    return found;
}

QStringList actionsOf(QObject* control)
{
    QAccessibleActionInterface* actions = of(control)->actionInterface();
    return actions ? actions->actionNames() : QStringList();
}

// The names of a window's accessible children, as a screen reader lists them.
QStringList childNames(QWidget* window)
{
    QStringList names;
    QAccessibleInterface* form = of(window);
    for (int i = 0; i < form->childCount(); ++i)
        names << form->child(i)->object()->objectName();
    return names;
}

} // namespace

class TestAccessibleControls : public QObject {
    Q_OBJECT

private slots:
    // A button is a push button named by its whole caption, its blanks made
    // single; its tooltip describes it; its press clicks it once the screen
    // reader has its answer, and only while it is enabled.
    void buttonIsPushButton()
    {
        Window w;
        auto* stop = w.add<Button>({.name = "StopAlarm", .kind = Kind::Button, .rect = {0, 0, 2400, 600},
                                    .text = " STOP / RESET   ALARM", .tooltip = "Shuts the Alarm Off"});
        QAccessibleInterface* button = of(stop);
        QCOMPARE(button->role(), QAccessible::PushButton);
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("STOP / RESET ALARM"));
        QCOMPARE(button->text(QAccessible::Description), QStringLiteral("Shuts the Alarm Off"));
        QVERIFY(button->state().focusable);
        QCOMPARE(actionsOf(stop).first(), QAccessibleActionInterface::pressAction());

        QSignalSpy clicks(stop, &Button::clicked);
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicks.size(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(clicks.size(), 1);

        stop->setEnabled(false);
        QVERIFY(button->state().disabled);
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        QCOMPARE(clicks.size(), 1);
    }

    // A label, text or picture that acts on a click is a push button named
    // by its text (or the name given), pressed by its action, by Space and
    // by Enter; Tab reaches it, a click does not focus it.
    void pressableIsPushButton_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("label") << int(Kind::Label) << QString() << "About Tocsinet";
        QTest::newRow("text box") << int(Kind::TextBox) << QString() << "About Tocsinet";
        QTest::newRow("text area") << int(Kind::TextArea) << QString() << "About Tocsinet";
        QTest::newRow("picture") << int(Kind::Box) << "Red Corner" << "Red Corner";
    }
    void pressableIsPushButton()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, spoken);
        Window w;
        QWidget* control = w.add({.name = "Control", .kind = Kind(kind), .rect = {0, 0, 2400, 600},
                                  .text = "About  Tocsinet"});
        // Asked before it takes its part, as a screen reader's bridge asks of
        // a text set while a window is built: the interface is made again.
        QVERIFY(of(control)->role() != QAccessible::PushButton);
        if (!name.isEmpty())
            control->setAccessibleName(name);
        makePressable(control);
        QAccessibleInterface* pressable = of(control);
        QCOMPARE(pressable->role(), QAccessible::PushButton);
        QCOMPARE(pressable->text(QAccessible::Name), spoken);
        QVERIFY(control->focusPolicy() & Qt::TabFocus);

        QSignalSpy clicks(control, SIGNAL(clicked()));
        pressable->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        QCOMPARE(clicks.size(), 1);
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(control, key);
        QCOMPARE(clicks.size(), 4);
        control->setEnabled(false);
        QTest::keyClick(control, Qt::Key_Space);
        pressable->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        QCOMPARE(clicks.size(), 4);
    }

    // A check box and an option tell their text and whether they are
    // checked; their toggle clicks them, which a form's Click handler hears.
    void choiceToggles_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("role");
        QTest::newRow("check box") << int(Kind::CheckBox) << int(QAccessible::CheckBox);
        QTest::newRow("option") << int(Kind::Option) << int(QAccessible::RadioButton);
    }
    void choiceToggles()
    {
        QFETCH(int, kind);
        QFETCH(int, role);
        Window w;
        auto* choice = w.add<QAbstractButton>({.name = "Snoozecheck", .kind = Kind(kind), .rect = {0, 0, 2400, 300},
                                               .text = "With  Automatic Snooze"});
        QAccessibleInterface* accessible = of(choice);
        QCOMPARE(int(accessible->role()), role);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("With Automatic Snooze"));
        QVERIFY(accessible->state().checkable);
        QVERIFY(!accessible->state().checked);
        QCOMPARE(actionsOf(choice).first(), QAccessibleActionInterface::toggleAction());

        QSignalSpy clicks(choice, &QAbstractButton::clicked);
        accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCoreApplication::processEvents();
        QCOMPARE(clicks.size(), 1);
        QVERIFY(choice->isChecked());
        QVERIFY(accessible->state().checked);
    }

    // A window lists its controls less the decoration: shapes, pictures
    // without a name, what it hid (which takes no focus either). A named
    // picture is an image.
    void decorationLeftOut()
    {
        Window w;
        w.add({.name = "Shape1", .kind = Kind::Rectangle, .rect = {0, 0, 600, 600}});
        w.add({.name = "Picture3", .kind = Kind::Box, .rect = {0, 0, 600, 600},
               .picture = ":/pictures/alarm_clock.svg"});
        QWidget* hand = w.add({.name = "Lefthand1", .kind = Kind::Box, .rect = {0, 0, 600, 600},
                               .picture = ":/pictures/hand_right.svg"});
        hand->setAccessibleName(QStringLiteral("Hand pointing at the alarm time"));
        QWidget* empty = w.add({.name = "Text4", .kind = Kind::TextBox, .rect = {0, 0, 600, 300}});
        w.add({.name = "Label1", .kind = Kind::Label, .rect = {0, 0, 600, 300}, .text = "Minutes of SnoozeTime"});
        hideFromScreenReaders(empty);

        QCOMPARE(of(&w.form)->role(), QAccessible::Window);
        QCOMPARE(childNames(&w.form), (QStringList{"Lefthand1", "Label1"}));
        QCOMPARE(of(hand)->role(), QAccessible::Graphic);
        QCOMPARE(of(hand)->text(QAccessible::Name), QStringLiteral("Hand pointing at the alarm time"));
        QCOMPARE(empty->focusPolicy(), Qt::NoFocus);
        QCOMPARE(of(w.form.require(QStringLiteral("Label1")))->role(), QAccessible::StaticText);
    }

    // A box is named by the caption beside it, its ":" or "=" left off; its
    // tooltip describes it, and it stays an editable text.
    void boxNamedByCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("colon") << "Screen Resolution :" << "Screen Resolution";
        QTest::newRow("equals") << "System Time =" << "System Time";
        QTest::newRow("blanks") << "Minutes of  SnoozeTime" << "Minutes of SnoozeTime";
    }
    void boxNamedByCaption()
    {
        QFETCH(QString, caption);
        QFETCH(QString, spoken);
        Window w;
        const QByteArray text = caption.toUtf8();
        w.add({.name = "Label1", .kind = Kind::Label, .rect = {0, 0, 1500, 300}, .text = text.constData()});
        QWidget* box = w.add({.name = "Text1", .kind = Kind::TextBox, .rect = {0, 300, 1500, 300}, .text = "9",
                              .tooltip = "Choose number of Minutes of Snooze Time"});
        const SpokenControl spokenRows[] = {{"Text1", Spoken::Name, nullptr, "Label1"}};
        speak(w.form, spokenRows);
        QAccessibleInterface* accessible = of(box);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QCOMPARE(accessible->text(QAccessible::Name), spoken);
        QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("Choose number of Minutes of Snooze Time"));
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("9"));
    }

    // A control of a role no class gives it (the clock's face) has that role
    // and its name.
    void roleGiven()
    {
        Window w;
        auto* face = new QWidget(w.form.stage());
        QVERIFY(of(face)->role() != QAccessible::StaticText);
        speakAs(face, QAccessible::StaticText);
        face->setAccessibleName(QStringLiteral("7:00 AM"));
        QCOMPARE(of(face)->role(), QAccessible::StaticText);
        QCOMPARE(of(face)->text(QAccessible::Name), QStringLiteral("7:00 AM"));
    }

    // Tab draws a ring around a label that acts on a click; a click gives
    // the focus to no such label, and the mouse sees no ring on a picture
    // it focuses.
    void focusRingFromKeyboardOnly()
    {
        Window w;
        w.form.resize(300, 200);
        auto* label = w.add<Label>({.name = "Label4", .kind = Kind::Label, .rect = {300, 300, 1500, 300},
                                    .back = 0x000000, .text = "About"});
        auto* checker = w.add<Box>({.name = "BatteryChecker", .kind = Kind::Box, .rect = {300, 1200, 1500, 600},
                                    .back = 0x000000});
        makePressable(label);
        checker->setFocusPolicy(Qt::StrongFocus);
        w.form.show();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        const QImage before = w.form.grab().toImage();

        QTest::mouseClick(checker, Qt::LeftButton);
        QVERIFY(checker->hasFocus());
        QCOMPARE(w.form.grab().toImage(), before);
        QTest::mouseClick(label, Qt::LeftButton);
        QVERIFY(checker->hasFocus());

        QTest::keyClick(&w.form, Qt::Key_Tab);
        QVERIFY(label->hasFocus());
        const QImage ring = w.form.grab().toImage();
        QVERIFY(ring != before);
        // Black and white dots along the label's top edge.
        const QRect place = label->geometry().adjusted(1, 1, -2, -2);
        QSet<QRgb> colours;
        for (int x = place.left(); x <= place.right(); ++x)
            colours.insert(ring.pixel(x, place.top()) & 0xFFFFFF);
        QCOMPARE(colours, (QSet<QRgb>{0x000000, 0xFFFFFF}));
    }
};

TOCSINET_TEST_MAIN(TestAccessibleControls)
#include "test_accessible_controls.moc"
