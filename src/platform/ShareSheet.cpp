#include "platform/ShareSheet.h"

#include "platform/Alert.h"
#include "platform/Pasteboard.h"
#include "platform/UrlOpening.h"

#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSaveFile>

namespace {

// `parent` is guarded because the window may close while the file dialog is open; the warning
// then appears without a parent rather than with a dangling one.
void saveAsTextFile(const QString& text, const QPointer<QWidget>& parent)
{
    const QString path = QFileDialog::getSaveFileName(
        parent.data(), ShareSheet::tr("Save as Text File"),
        QDir::home().filePath(ShareSheet::tr("Note.txt")), ShareSheet::tr("Text files (*.txt)"));
    if (path.isEmpty())
        return;

    QString error;
    if (!ShareSheet::writeTextFile(path, text, &error)) {
        // The error names the file the user typed: shown as it is, never as markup.
        QMessageBox box(QMessageBox::Warning, ShareSheet::tr("Could Not Save the Note"), error,
                        QMessageBox::Ok, parent.data());
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

// The menu closes at once; the opener lives with the window the menu came from, and asks the
// desktop for a mail program without making the window wait.
void sendByEmail(const QString& text, const QPointer<QWidget>& parent)
{
    if (!parent)
        return;
    auto* opener = parent->findChild<UrlOpener*>(QStringLiteral("shareMailOpener"),
                                                 Qt::FindDirectChildrenOnly);
    if (!opener) {
        opener = new UrlOpener(parent.data());
        opener->setObjectName(QStringLiteral("shareMailOpener"));
    }
    opener->open(ShareSheet::mailUrlForText(text), [text, parent](bool opened) {
        if (opened || !parent)
            return;
        Alert::inform(parent.data(), ShareSheet::tr("No Mail Application"),
                      ShareSheet::tr("No program on this computer is set up to write e-mail. Copy "
                                     "the note's text and paste it into a message in any mail "
                                     "program."),
                      ShareSheet::tr("Copy Text"), [text] { Pasteboard::setString(text); });
    });
}

} // namespace

QMenu* ShareSheet::menuForText(const QString& text, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    const QPointer<QWidget> owner(parent);

    QAction* copy = menu->addAction(tr("Copy"));
    copy->setObjectName(QStringLiteral("shareCopyAction"));
    QObject::connect(copy, &QAction::triggered, menu, [text] { Pasteboard::setString(text); });

    QAction* email = menu->addAction(tr("Send by E-mail…"));
    email->setObjectName(QStringLiteral("shareEmailAction"));
    QObject::connect(email, &QAction::triggered, menu, [text, owner] { sendByEmail(text, owner); });

    QAction* save = menu->addAction(tr("Save as Text File…"));
    save->setObjectName(QStringLiteral("shareSaveAction"));
    QObject::connect(save, &QAction::triggered, menu,
                     [text, owner] { saveAsTextFile(text, owner); });

    return menu;
}

QUrl ShareSheet::mailUrlForText(const QString& text)
{
    // Everything but letters, digits and "-._~" is percent-encoded: a query would leave "?" and
    // "+" as they are, and some mail programs read those as delimiters or as spaces.
    const QByteArray body = QUrl::toPercentEncoding(text);

    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setQuery(QStringLiteral("body=") + QString::fromLatin1(body), QUrl::StrictMode);
    return url;
}

bool ShareSheet::writeTextFile(const QString& path, const QString& text, QString* error)
{
    // A save file replaces the old content only once the new one is completely written.
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written && error)
        *error = file.errorString();
    return written;
}
