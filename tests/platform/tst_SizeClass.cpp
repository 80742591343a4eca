/*
 * Checks SizeClass::horizontalSizeClass: widths below 600 are Compact and 600 or more are Regular,
 * from a zero width up to a desktop window.
 */
#include "platform/SizeClass.h"

#include <QTest>

using SizeClass::HorizontalSizeClass;

class tst_SizeClass : public QObject {
    Q_OBJECT

private slots:
    void windowsNarrowerThan600AreCompact_data();
    void windowsNarrowerThan600AreCompact();
};

void tst_SizeClass::windowsNarrowerThan600AreCompact_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<HorizontalSizeClass>("sizeClass");

    // Zero falls on the Compact side, not into an error case.
    QTest::newRow("no width") << 0 << HorizontalSizeClass::Compact;
    QTest::newRow("phone") << 390 << HorizontalSizeClass::Compact;
    // 599 and 600 pin the threshold exactly: strictly less than 600 is Compact.
    QTest::newRow("one point short") << 599 << HorizontalSizeClass::Compact;
    QTest::newRow("exactly at the threshold") << 600 << HorizontalSizeClass::Regular;
    QTest::newRow("one point past") << 601 << HorizontalSizeClass::Regular;
    QTest::newRow("desktop window") << 1440 << HorizontalSizeClass::Regular;
}

void tst_SizeClass::windowsNarrowerThan600AreCompact()
{
    QFETCH(int, width);
    QFETCH(HorizontalSizeClass, sizeClass);

    QCOMPARE(SizeClass::horizontalSizeClass(width), sizeClass);
}

QTEST_MAIN(tst_SizeClass)
#include "tst_SizeClass.moc"
