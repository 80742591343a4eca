/*
 * Checks Contrast::ratio against known colour pairs and in both argument orders, and checks
 * Contrast::readableOn, which must give a colour of the foreground's hue that reaches at least
 * 4.5:1 against the background. readableOn must change nothing when the pair already reads, and
 * must stop before 4.6 when it does change the colour. Each _data function feeds its rows to the
 * test slot of the same name, as QtTest pairs them.
 */
#include "platform/Contrast.h"

#include <QTest>

class ContrastTest : public QObject {
    Q_OBJECT
private slots:
    void ratioFollowsTheLuminanceOfBoth_data();
    void ratioFollowsTheLuminanceOfBoth();
    void readableColourKeepsItsHueAndReachesTheMinimum_data();
    void readableColourKeepsItsHueAndReachesTheMinimum();
};

void ContrastTest::ratioFollowsTheLuminanceOfBoth_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // The upper bound of the scale: relative luminances 1 and 0 give (1 + 0.05) / (0 + 0.05) = 21.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    // Identical colours give the lower bound, 1, whatever the colour.
    QTest::newRow("same colour") << QColor(0x00, 0xAE, 0xCF) << QColor(0x00, 0xAE, 0xCF) << 1.0;
    // Known pairs: #767676 is the lightest grey that reads on white (4.54:1).
    QTest::newRow("grey on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    // Well under 4.5, so this accent on white is one that readableOn has to adjust.
    QTest::newRow("accent on white") << QColor(0x00, 0xAE, 0xCF) << QColor(Qt::white) << 2.64;
}

void ContrastTest::ratioFollowsTheLuminanceOfBoth()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // Expected ratios are given to two decimals, hence the 0.01 tolerance; on failure the message
    // shows the value actually computed.
    QVERIFY2(std::abs(Contrast::ratio(a, b) - ratio) < 0.01,
             qPrintable(QString::number(Contrast::ratio(a, b))));
    // The order of the two colours must not matter, so callers need not sort foreground and
    // background.
    QCOMPARE(Contrast::ratio(a, b), Contrast::ratio(b, a));
}

void ContrastTest::readableColourKeepsItsHueAndReachesTheMinimum_data()
{
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("changed");
    QTest::newRow("accent on its light tint")
        << QColor(0x00, 0xAE, 0xCF) << QColor(0xC6, 0xF6, 0xFF) << true;
    QTest::newRow("accent on a dark base")
        << QColor(0x00, 0x3A, 0x45) << QColor(0x1E, 0x1E, 0x20) << true;
    QTest::newRow("black on white needs nothing")
        << QColor(Qt::black) << QColor(Qt::white) << false;
    QTest::newRow("red on a pale red")
        << QColor(0xFF, 0x4A, 0x4A) << QColor(0xFF, 0xEF, 0xEF) << true;
}

void ContrastTest::readableColourKeepsItsHueAndReachesTheMinimum()
{
    QFETCH(QColor, foreground);
    QFETCH(QColor, background);
    QFETCH(bool, changed);
    const QColor readable = Contrast::readableOn(foreground, background);
    // Holds for every row, changed or not.
    QVERIFY(Contrast::ratio(readable, background) >= 4.5);
    // QColor equality decides whether readableOn altered the colour, and this must agree with the
    // row's expectation.
    QCOMPARE(readable != foreground, changed);
    if (changed) {
        // Only as far as needed: a little less change would not read.
        QVERIFY(Contrast::ratio(readable, background) < 4.6);
        // hslHueF runs from 0 to 1, so 0.02 allows about 7 degrees. The check sits inside the
        // branch because black and white have no hue, and Qt reports -1 for them.
        QVERIFY(std::abs(readable.hslHueF() - foreground.hslHueF()) < 0.02);
    }
}

QTEST_GUILESS_MAIN(ContrastTest)
#include "tst_Contrast.moc"
