/*
 * Tests the text formats for the date line, the long time and percentages, with US English as the
 * default locale from the first test on. Tests that switch the locale restore US English before
 * their QCOMPARE. A failing comparison returns at once, so this order keeps a failure from leaving
 * later tests in another locale.
 */
#include "test_main.h"
#include "ui/text_formats.h"

#include <QtTest>

using namespace tocsinet;

class TestTextFormats : public QObject {
    Q_OBJECT
private slots:
    // Pinning the default locale keeps the expected strings the same on any machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void dateLine_data();
    void dateLine();
    void dateLineUsesTheSystemSeparator();
    void dateLineWithoutSeparatorUsesSlash();
    void longTime();
    void percent_data();
    void percent();
};

void TestTextFormats::dateLine_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("3 January 2011") << QDate(2011, 1, 3) << "01/03/2011";
    QTest::newRow("New Year's Eve") << QDate(2026, 12, 31) << "12/31/2026";
}

void TestTextFormats::dateLine()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(dateLineText(date), text);
}

void TestTextFormats::dateLineUsesTheSystemSeparator()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = dateLineText(QDate(2011, 1, 3));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // German supplies the dot, yet the order stays month, day, year: 01.03 is 3 January. Only the
    // separator comes from the locale.
    QCOMPARE(text, QStringLiteral("01.03.2011"));
}

void TestTextFormats::dateLineWithoutSeparatorUsesSlash()
{
    // With the C locale, the expected text falls back to slashes, as in US English.
    QLocale::setDefault(QLocale::c());
    const QString text = dateLineText(QDate(2011, 1, 3));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(text, QStringLiteral("01/03/2011"));
}

void TestTextFormats::longTime()
{
    QCOMPARE(longTimeText(QTime(5, 15, 32)), QStringLiteral("5:15:32 AM"));
    QCOMPARE(longTimeText(QTime(17, 15, 0)), QStringLiteral("5:15:00 PM"));
}

void TestTextFormats::percent_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("text");
    QTest::newRow("85%") << 0.85 << "85.00%";
    // The fraction is shown times 100 with two decimals, so 2.55 gives 255.00%. That matches the
    // 255 that readPowerSupply reports for an unknown battery.
    QTest::newRow("unknown battery") << 2.55 << "255.00%";
    QTest::newRow("empty") << 0.0 << "0.00%";
}

void TestTextFormats::percent()
{
    QFETCH(double, fraction);
    QFETCH(QString, text);
    QCOMPARE(percentText(fraction), text);
}

TOCSINET_TEST_GUILESS_MAIN(TestTextFormats)
#include "test_text_formats.moc"
