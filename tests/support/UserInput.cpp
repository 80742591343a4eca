#include "support/UserInput.h"

#include <QTest>

void typeKeys(QWidget* widget, const QString& keys)
{
    for (const QChar key : keys) {
        if (key == u'\n')
            QTest::keyClick(widget, Qt::Key_Return);
        else if (key == u'\r')
            QTest::keyClick(widget, Qt::Key_Return, Qt::ShiftModifier);
        else if (key == u'\b')
            QTest::keyClick(widget, Qt::Key_Backspace);
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(key),
                                Qt::NoModifier);
    }
}
