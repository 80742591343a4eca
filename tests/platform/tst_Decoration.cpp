// Decorations as assistive technologies meet them: present under their parent, but neither
// visible nor focusable, so that screen readers pass over them; everything else as before. The
// alert's warning sign is one.
#include "platform/Alert.h"
#include "platform/Decoration.h"

#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {
QAccessible::State accessibleState(QWidget* widget)
{
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->state() : QAccessible::State();
}
} // namespace

class DecorationTest : public QObject {
    Q_OBJECT
private slots:
    void decorationIsPassedOver();
    void alertSignIsPassedOverButNotItsTexts();
};

void DecorationTest::decorationIsPassedOver()
{
    QWidget window;
    auto* sign = new QLabel(&window);
    sign->setPixmap(QPixmap(16, 16));
    sign->setFocusPolicy(Qt::StrongFocus);
    auto* picture = new QLabel(&window);
    picture->setPixmap(QPixmap(16, 16));
    picture->setAccessibleName(QStringLiteral("Picture"));
    Decoration::hideFromAssistiveTechnologies(sign);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVERIFY(accessibleState(sign).invisible);
    QVERIFY(!accessibleState(sign).focusable);
    // It keeps its place under its parent, as every widget does.
    QAccessibleInterface* const parent = QAccessible::queryAccessibleInterface(&window);
    QVERIFY(parent->indexOfChild(QAccessible::queryAccessibleInterface(sign)) >= 0);
    // A picture that says something stays as it was.
    QVERIFY(!accessibleState(picture).invisible);
    QCOMPARE(QAccessible::queryAccessibleInterface(picture)->role(), QAccessible::Graphic);
}

void DecorationTest::alertSignIsPassedOverButNotItsTexts()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPointer<QMessageBox> alert =
        Alert::present(&window, QStringLiteral("Confirm"), QStringLiteral("Sure?"),
                       QStringLiteral("Delete"), {}, {});
    QVERIFY(QTest::qWaitForWindowExposed(alert));

    int signs = 0;
    for (QLabel* label : alert->findChildren<QLabel*>()) {
        if (!label->isVisible())
            continue;
        const bool sign = !label->pixmap().isNull();
        signs += sign ? 1 : 0;
        QCOMPARE(accessibleState(label).invisible, sign);
    }
    QCOMPARE(signs, 1);
    for (QPushButton* button : alert->findChildren<QPushButton*>())
        QVERIFY(!accessibleState(button).invisible);
    alert->reject();
}

QTEST_MAIN(DecorationTest)
#include "tst_Decoration.moc"
