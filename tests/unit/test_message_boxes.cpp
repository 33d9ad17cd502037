#include "platform/dialogs.h"
#include "test_main.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

using namespace tocsinet;

Q_DECLARE_METATYPE(DialogButtons)
Q_DECLARE_METATYPE(DialogAnswer)

// The real message boxes answered from the keyboard: Enter gives the
// default button's answer, Escape closes a box with OK and answers a
// question with No.
class TestMessageBoxes : public QObject {
    Q_OBJECT

private slots:
    void keyAnswers_data()
    {
        QTest::addColumn<DialogButtons>("buttons");
        QTest::addColumn<int>("key");
        QTest::addColumn<DialogAnswer>("answer");
        QTest::newRow("OK, Enter") << DialogButtons::Ok << int(Qt::Key_Return) << DialogAnswer::Ok;
        QTest::newRow("OK, Escape") << DialogButtons::Ok << int(Qt::Key_Escape) << DialogAnswer::Ok;
        QTest::newRow("Yes/No, Enter") << DialogButtons::YesNo << int(Qt::Key_Return) << DialogAnswer::Yes;
        QTest::newRow("Yes/No, Escape") << DialogButtons::YesNo << int(Qt::Key_Escape) << DialogAnswer::No;
    }
    void keyAnswers()
    {
        QFETCH(DialogButtons, buttons);
        QFETCH(int, key);
        QFETCH(DialogAnswer, answer);
        QtDialogs dialogs;
        bool pressed = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            QTest::keyClick(box, Qt::Key(key));
            pressed = true;
            // A box the key left open is closed, so that the test ends.
            QTimer::singleShot(0, box, [box] { box->done(-1); });
        });
        QCOMPARE(dialogs.show(nullptr, QStringLiteral("Tocsinet"), QStringLiteral("Question?"), DialogIcon::None, buttons),
                 answer);
        QVERIFY(pressed);
    }
};

TOCSINET_TEST_MAIN(TestMessageBoxes)
#include "test_message_boxes.moc"
