#include "platform/PlainText.h"

#include <QTextDocument>

namespace PlainText {

QString toolTip(const QString& text)
{
    // Escaped text alone may not look like rich text, and Qt would then show the escapes
    // themselves; a paragraph of our own makes it rich, and the escapes read as what they stand
    // for. Line breaks stay line breaks.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

QString shownToolTip(const QString& toolTip)
{
    QTextDocument document;
    if (Qt::mightBeRichText(toolTip))
        document.setHtml(toolTip);
    else
        document.setPlainText(toolTip);
    return document.toPlainText();
}

} // namespace PlainText
