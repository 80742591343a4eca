/*
 * Drives widgets from tests as a user would: typeKeys turns newline, carriage return and backspace
 * into key presses and sends every other character as typed text, and answerAlert clicks a named
 * button in a visible alert.
 */
#include "support/UserInput.h"

#include <QMessageBox>
#include <QPushButton>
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

bool answerAlert(QWidget* within, const char* buttonName)
{
    // The first visible box named "alert" decides: if it lacks the button, false comes back
    // without trying another box.
    for (auto* box : within->window()->findChildren<QMessageBox*>(QStringLiteral("alert"))) {
        if (!box->isVisible())
            continue;
        auto* button = box->findChild<QPushButton*>(QString::fromLatin1(buttonName));
        if (!button)
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    return false;
}
