#pragma once

#include <QCoreApplication>
#include <QString>
#include <QUrl>

class QMenu;
class QWidget;

// The ways a note's text can leave the application: the clipboard, an e-mail, a text file.
class ShareSheet {
    Q_DECLARE_TR_FUNCTIONS(ShareSheet)

public:
    // A menu offering each way for `text`, owned by `parent`; the caller shows it.
    static QMenu* menuForText(const QString& text, QWidget* parent);

    // A "mailto:" address that opens a new e-mail whose body is exactly `text`.
    static QUrl mailUrlForText(const QString& text);

    // Replaces the file at `path` with `text` in UTF-8. On failure returns false, leaves any
    // existing file as it was, and describes the problem in `error` (when given).
    static bool writeTextFile(const QString& path, const QString& text, QString* error);
};
