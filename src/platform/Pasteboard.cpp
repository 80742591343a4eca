#include "platform/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>

void Pasteboard::setString(const QString& text)
{
    // The clipboard proper, not the X11 selection: that is what "Copy" means to the user.
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

QString Pasteboard::string()
{
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}
