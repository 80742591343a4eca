/*
 * Checks WheelPicker's input handling, value clamping, accessibility and painting. Each test
 * builds its own picker with a range, sets a starting value and spies on valueChanged. Keys, wheel
 * events, mouse drags, setValue, setRange and the accessible interfaces all move the same clamped
 * value, and the signal must fire only when that value really changes. The helpers turn row
 * offsets into pointer positions, send wheel deltas, and measure how close painted pixels come to
 * palette colours.
 */
#include "platform/WheelPicker.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <climits>
#include <cmath>

namespace {

// The middle of the row `rows` steps below the selected one (above when negative).
QPoint rowPoint(const WheelPicker& picker, qreal rows)
{
    // For example, a height of 200 and a row height of 40 put rows = -1.5 at y = 100 - 60 = 40;
    // lround rounds halves away from zero.
    return {picker.width() / 2,
            int(std::lround(picker.height() / 2.0 + rows * picker.rowHeight()))};
}

void sendWheel(WheelPicker& picker, int angleDelta)
{
    const QPointF at = picker.rect().center();
    // Only the vertical angle delta is set and the pixel delta is left empty, as a mouse wheel
    // sends it; in QWheelEvent's units 120 is one notch.
    QWheelEvent event(at, picker.mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Sent synchronously, so the value can be checked as soon as this returns.
    QApplication::sendEvent(&picker, &event);
}

// Checks that the picker told valueChanged() exactly once, with `value`, when it moved from
// `before`, and kept quiet otherwise.
bool emittedOnlyOnChange(const QSignalSpy& spy, int before, int value)
{
    // With no change, the signal must not have fired at all.
    if (before == value)
        return spy.isEmpty();
    // A change must have been reported once, with the final value as its only argument.
    return spy.count() == 1 && spy.at(0).at(0).toInt() == value;
}

QPalette lightPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0xf6, 0xf6, 0xf6));
    palette.setColor(QPalette::WindowText, QColor(0x1c, 0x1c, 0x1e));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, QColor(0x1c, 0x1c, 0x1e));
    palette.setColor(QPalette::Highlight, QColor(0x1f, 0x6f, 0xeb));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x1e, 0x1e, 0x20));
    palette.setColor(QPalette::WindowText, QColor(0xf2, 0xf2, 0xf7));
    palette.setColor(QPalette::Base, QColor(0x2c, 0x2c, 0x2e));
    palette.setColor(QPalette::Text, QColor(0xf2, 0xf2, 0xf7));
    palette.setColor(QPalette::Highlight, QColor(0x3d, 0x8e, 0xf7));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

double distance(QColor a, QColor b)
{
    // Euclidean distance in RGB, for example about 441.7 from black to white.
    return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

// How close the darkest (light palette) or brightest (dark palette) stroke in the band of rows
// between `top` and `bottom` comes to the text colour: 0 is the text colour itself, 1 is nothing
// but background.
double faintestToText(const QImage& image, int top, int bottom, QColor text, QColor background)
{
    // Starting from the background-to-text distance means a band with no strokes scores exactly 1.
    double closest = distance(background, text);
    // The band is clipped to the image so the rows just above and below the middle never index
    // outside it.
    for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y) {
        for (int x = 0; x < image.width(); ++x)
            closest = std::min(closest, distance(image.pixelColor(x, y), text));
    }
    // Dividing by the background-to-text distance gives a fraction that works the same for both
    // palettes.
    return closest / distance(background, text);
}

} // namespace

class tst_WheelPicker : public QObject {
    Q_OBJECT

private slots:
    void keysMoveTheSelection_data();
    void keysMoveTheSelection();
    void wheelTurnsWholeRows_data();
    void wheelTurnsWholeRows();
    void pointerClicksAndDragsSnapToARow_data();
    void pointerClicksAndDragsSnapToARow();
    void valuesOutsideTheRangeClampToTheNearestRow_data();
    void valuesOutsideTheRangeClampToTheNearestRow();
    void narrowingTheRangeClampsTheValue();
    void screenReaderReadsAndSetsTheValue();
    void selectedRowStandsOutInTheMiddle_data();
    void selectedRowStandsOutInTheMiddle();
    void keyboardFocusIsVisible();
};

void tst_WheelPicker::keysMoveTheSelection_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");

    QTest::newRow("Down selects the row below") << 0 << 30 << 4 << int(Qt::Key_Down) << 5;
    QTest::newRow("Up selects the row above") << 0 << 30 << 4 << int(Qt::Key_Up) << 3;
    QTest::newRow("Up on the first row stays") << 0 << 30 << 0 << int(Qt::Key_Up) << 0;
    QTest::newRow("Down on the last row stays") << 0 << 30 << 30 << int(Qt::Key_Down) << 30;
    QTest::newRow("PageDown moves a page")
        << 0 << 59 << 10 << int(Qt::Key_PageDown) << 10 + WheelPicker::pageStep;
    QTest::newRow("PageUp moves a page")
        << 0 << 59 << 10 << int(Qt::Key_PageUp) << 10 - WheelPicker::pageStep;
    QTest::newRow("PageDown near the end stops on the last row")
        << 0 << 23 << 21 << int(Qt::Key_PageDown) << 23;
    QTest::newRow("PageUp near the start stops on the first row")
        << 0 << 23 << 2 << int(Qt::Key_PageUp) << 0;
    QTest::newRow("Home selects the first row") << 1 << 12 << 7 << int(Qt::Key_Home) << 1;
    QTest::newRow("End selects the last row") << 1 << 12 << 7 << int(Qt::Key_End) << 12;
    // Already on the last row, End changes nothing and must emit no signal.
    QTest::newRow("End on the last row stays") << 1 << 12 << 12 << int(Qt::Key_End) << 12;
}

void tst_WheelPicker::keysMoveTheSelection()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);

    WheelPicker picker(minimum, maximum);
    picker.setValue(start);
    // Confirms the start value lies inside the range before the key is pressed.
    QCOMPARE(picker.value(), start);
    QSignalSpy changes(&picker, &WheelPicker::valueChanged);

    QTest::keyClick(&picker, Qt::Key(key));

    QCOMPARE(picker.value(), expected);
    QVERIFY(emittedOnlyOnChange(changes, start, expected));
}

void tst_WheelPicker::wheelTurnsWholeRows_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("angleDeltas");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("changes");

    // A positive delta turns the wheel away from the user and selects the row above, the lower
    // value.
    QTest::newRow("a notch away selects the row above") << 10 << QList<int>{120} << 9 << 1;
    QTest::newRow("a notch back selects the row below") << 10 << QList<int>{-120} << 11 << 1;
    // A single event of 240 counts as two notches and moves two rows, but emits only one signal.
    QTest::newRow("two notches in one event move two rows") << 10 << QList<int>{240} << 8 << 1;
    QTest::newRow("three notches move three rows") << 10 << QList<int>{-120, -120, -120} << 13 << 3;
    // 40 + 40 + 40 = 120 adds up to one notch; only the third event moves the selection.
    QTest::newRow("touchpad deltas add up to a row") << 10 << QList<int>{40, 40, 40} << 9 << 1;
    // 50 + 50 = 100 is short of a notch, so the value stays and no signal fires.
    QTest::newRow("touchpad deltas short of a notch wait") << 10 << QList<int>{50, 50} << 10 << 0;
    // -270 moves two rows, to 12, and the remaining -30 is kept for the next event.
    QTest::newRow("touchpad deltas beyond a notch keep the rest")
        << 10 << QList<int>{-90, -90, -90} << 12 << 2;
    // The -60 that follows +60 discards the +60, so the two -60s make a full -120 and move one row
    // down, to 11. Without the reset the total would be -60 and nothing would move.
    QTest::newRow("turning back forgets the other direction")
        << 10 << QList<int>{60, -60, -60} << 11 << 1;
    QTest::newRow("scrolling past the first row stays on it")
        << 1 << QList<int>{120, 120, 120} << 0 << 1;
    QTest::newRow("scrolling past the last row stays on it")
        << 29 << QList<int>{-360, -120} << 30 << 1;
}

void tst_WheelPicker::wheelTurnsWholeRows()
{
    QFETCH(int, start);
    QFETCH(QList<int>, angleDeltas);
    QFETCH(int, expected);
    QFETCH(int, changes);

    WheelPicker picker(0, 30);
    picker.setValue(start);
    QSignalSpy spy(&picker, &WheelPicker::valueChanged);

    for (const int delta : angleDeltas)
        sendWheel(picker, delta);

    QCOMPARE(picker.value(), expected);
    QCOMPARE(spy.count(), changes);
    if (changes > 0)
        QCOMPARE(spy.last().at(0).toInt(), expected);
}

void tst_WheelPicker::pointerClicksAndDragsSnapToARow_data()
{
    QTest::addColumn<int>("start");
    // Where the pointer goes, in rows below the middle: pressed at the first point, moved
    // through the others, released at the last.
    QTest::addColumn<QList<qreal>>("path");
    QTest::addColumn<int>("expected");

    QTest::newRow("click on the row above") << 10 << QList<qreal>{-1} << 9;
    QTest::newRow("click on the row below") << 10 << QList<qreal>{1} << 11;
    // 1.4 rows is still inside the row below, whose far edge is at 1.5.
    QTest::newRow("click near the edge of the row below") << 10 << QList<qreal>{1.4} << 11;
    QTest::newRow("click on the selected row") << 10 << QList<qreal>{0.2} << 10;
    // From the first value, a click on the empty space above it changes nothing.
    QTest::newRow("click above the first row") << 0 << QList<qreal>{-1} << 0;
    // The wheel follows the pointer: dragging up by 1.8 rows snaps to two rows and brings up
    // higher values, so 10 becomes 12.
    QTest::newRow("drag up two rows") << 10 << QList<qreal>{0, -0.6, -1.3, -1.8} << 12;
    QTest::newRow("drag down a little over two rows") << 10 << QList<qreal>{0, 0.9, 1.7, 2.3} << 8;
    // A press that turns into a drag counts as a drag: 1.1 rows upward snap to one row, so 10
    // becomes 11.
    QTest::newRow("drag from a neighbour row") << 10 << QList<qreal>{1, 0.5, -0.1} << 11;
    // The drag ends 0.2 rows from where it started, which snaps back to the start value and emits
    // nothing.
    QTest::newRow("drag and come back") << 10 << QList<qreal>{0, -1, -2, -0.2} << 10;
    // Four rows up from 28 would give 32, which clamps to 30.
    QTest::newRow("drag beyond the last row") << 28 << QList<qreal>{0, -1, -2, -3, -4} << 30;
    // Three rows down from 2 would give -1, which clamps to 0.
    QTest::newRow("drag beyond the first row") << 2 << QList<qreal>{0.5, 1.5, 2.5, 3.5} << 0;
}

void tst_WheelPicker::pointerClicksAndDragsSnapToARow()
{
    QFETCH(int, start);
    QFETCH(QList<qreal>, path);
    QFETCH(int, expected);

    WheelPicker picker(0, 30);
    // rowPoint depends on the widget's height, so the picker is sized to its hint before any point
    // is computed.
    picker.resize(picker.sizeHint());
    picker.setValue(start);
    picker.show();
    // Mouse events reach the picker only once its window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QSignalSpy spy(&picker, &WheelPicker::valueChanged);

    QTest::mousePress(&picker, Qt::LeftButton, Qt::NoModifier, rowPoint(picker, path.first()));
    for (const qreal rows : path.mid(1))
        QTest::mouseMove(&picker, rowPoint(picker, rows));
    QTest::mouseRelease(&picker, Qt::LeftButton, Qt::NoModifier, rowPoint(picker, path.last()));

    QCOMPARE(picker.value(), expected);
    QVERIFY(emittedOnlyOnChange(spy, start, expected));
}

void tst_WheelPicker::valuesOutsideTheRangeClampToTheNearestRow_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("expected");

    QTest::newRow("inside the range") << 5 << 12 << 12;
    QTest::newRow("the value it has") << 5 << 5 << 5;
    QTest::newRow("below the first row") << 5 << -4 << 0;
    QTest::newRow("above the last row") << 5 << 99 << 23;
    // The extreme int values must clamp without overflowing on the way.
    QTest::newRow("largest int") << 5 << INT_MAX << 23;
    QTest::newRow("smallest int") << 5 << INT_MIN << 0;
    // Already on the last row, a request above it clamps to the same value and emits nothing.
    QTest::newRow("above the last row while on it") << 23 << 40 << 23;
}

void tst_WheelPicker::valuesOutsideTheRangeClampToTheNearestRow()
{
    QFETCH(int, start);
    QFETCH(int, requested);
    QFETCH(int, expected);

    WheelPicker picker(0, 23);
    picker.setValue(start);
    QSignalSpy spy(&picker, &WheelPicker::valueChanged);

    picker.setValue(requested);

    QCOMPARE(picker.value(), expected);
    QVERIFY(emittedOnlyOnChange(spy, start, expected));
}

void tst_WheelPicker::narrowingTheRangeClampsTheValue()
{
    WheelPicker picker(0, 59);
    picker.setValue(45);
    QSignalSpy spy(&picker, &WheelPicker::valueChanged);

    picker.setRange(0, 23);
    // Narrowing the range below 45 clamps the value to the new maximum and emits once.
    QCOMPARE(picker.value(), 23);
    QCOMPARE(spy.count(), 1);

    picker.setRange(0, 30);
    // Widening again does not bring back the earlier 45.
    QCOMPARE(picker.value(), 23);
    QCOMPARE(spy.count(), 1);

    // A backwards range leaves one row, as a spin box does.
    picker.setRange(30, 10);
    QCOMPARE(picker.minimum(), 30);
    QCOMPARE(picker.maximum(), 30);
    QCOMPARE(picker.value(), 30);
    // The range collapses to 30 alone, so the value moves from 23 to 30 and emits a second time.
    QCOMPARE(spy.count(), 2);

    QTest::keyClick(&picker, Qt::Key_Down);
    // With a single row there is nowhere to move, and no signal is emitted.
    QCOMPARE(picker.value(), 30);
    QCOMPARE(spy.count(), 2);
}

void tst_WheelPicker::screenReaderReadsAndSetsTheValue()
{
    WheelPicker picker(0, 23);
    picker.setAccessibleName(QStringLiteral("Hours"));
    picker.setValue(7);
    QSignalSpy spy(&picker, &WheelPicker::valueChanged);

    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(&picker);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::SpinBox);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Hours"));
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("7"));
    // Focusable, so a screen reader can reach the picker.
    QVERIFY(accessible->state().focusable);

    QAccessibleValueInterface* const value = accessible->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 7);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 23);
    QCOMPARE(value->minimumStepSize().toInt(), 1);

    // AT-SPI hands values over as floating-point numbers; the nearest row takes them.
    value->setCurrentValue(11.6);
    // 11.6 goes to the nearest row, 12.
    QCOMPARE(picker.value(), 12);
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("12"));
    // 1e12 is far beyond any int and still clamps to the last row.
    value->setCurrentValue(1e12);
    QCOMPARE(picker.value(), 23);
    value->setCurrentValue(-3);
    QCOMPARE(picker.value(), 0);
    // Three changes: to 12, to 23 and to 0.
    QCOMPARE(spy.count(), 3);

    QAccessibleActionInterface* const actions = accessible->actionInterface();
    QVERIFY(actions);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(picker.value(), 1);
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    // The second decrease finds the value already at 0 and leaves it there.
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(picker.value(), 0);
}

void tst_WheelPicker::selectedRowStandsOutInTheMiddle_data()
{
    QTest::addColumn<QPalette>("palette");

    QTest::newRow("light") << lightPalette();
    QTest::newRow("dark") << darkPalette();
}

void tst_WheelPicker::selectedRowStandsOutInTheMiddle()
{
    QFETCH(QPalette, palette);

    WheelPicker picker(0, 59);
    picker.setPalette(palette);
    // Only the width is set; the picker keeps its own height.
    picker.resize(120, picker.height());
    picker.setValue(30);
    // grab() paints the picker without showing it on screen.
    const QImage image = picker.grab().toImage();

    const QColor background = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::Text);
    const QColor highlight = palette.color(QPalette::Highlight);
    const int middle = image.height() / 2;
    const int row = picker.rowHeight();
    // Beside the numbers, where only the band can be.
    const int side = 8;

    // The band covers the middle row and nothing else, tinted towards the highlight colour.
    for (const int y : {middle - row / 2 + 2, middle, middle + row / 2 - 2}) {
        const QColor band = image.pixelColor(side, y);
        // The band must be more than 10 closer to the highlight colour than the plain background
        // is.
        QVERIFY2(distance(band, highlight) < distance(background, highlight) - 10,
                 qPrintable(QStringLiteral("no band at y=%1: %2").arg(y).arg(band.name())));
    }
    // Three pixels outside the band the background must be exactly plain.
    for (const int y : {middle - row / 2 - 3, middle + row / 2 + 3})
        QCOMPARE(image.pixelColor(side, y), background);

    // The selected number is drawn in the text colour itself; its neighbours show, but fainter.
    const double selected =
        faintestToText(image, middle - row / 2, middle + row / 2, text, background);
    const double above =
        faintestToText(image, middle - 3 * row / 2, middle - row / 2 - 1, text, background);
    const double below =
        faintestToText(image, middle + row / 2 + 1, middle + 3 * row / 2, text, background);
    // Under 0.05 means some stroke of the selected number is almost exactly the text colour.
    QVERIFY2(selected < 0.05, qPrintable(QString::number(selected)));
    for (const double neighbour : {above, below}) {
        // Between 0.25 and 0.85: the neighbours' strokes are visible but clearly lighter than the
        // selected number.
        QVERIFY2(neighbour > 0.25, qPrintable(QString::number(neighbour)));
        QVERIFY2(neighbour < 0.85, qPrintable(QString::number(neighbour)));
    }
}

void tst_WheelPicker::keyboardFocusIsVisible()
{
    QWidget window;
    window.setPalette(lightPalette());
    WheelPicker* const picker = new WheelPicker(0, 59, &window);
    picker->setGeometry(0, 0, 120, picker->height());
    window.resize(picker->size());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // The focus is cleared first so that the two grabs differ only in focus.
    picker->clearFocus();
    const QImage unfocused = picker->grab().toImage();
    picker->setFocus(Qt::TabFocusReason);
    QVERIFY(picker->hasFocus());
    const QImage focused = picker->grab().toImage();

    // The band's edge at the side, where no number is drawn, changes with focus.
    const int top = picker->height() / 2 - picker->rowHeight() / 2;
    const QColor highlight = window.palette().color(QPalette::Highlight);
    // A quarter of the width is beside the numbers, where only the band's edge is drawn.
    const QPoint edge(picker->width() / 4, top);
    // With focus, the edge must come more than 40 closer to the highlight colour than it is
    // without focus.
    QVERIFY2(
        distance(focused.pixelColor(edge), highlight) <
            distance(unfocused.pixelColor(edge), highlight) - 40,
        qPrintable(focused.pixelColor(edge).name() + u' ' + unfocused.pixelColor(edge).name()));
}

QTEST_MAIN(tst_WheelPicker)
#include "tst_WheelPicker.moc"
