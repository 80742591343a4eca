// The application in German: the language the user's locale names is picked up at start, the
// screens a user meets first read in it (Qt's standard buttons too), the option names kept in the
// store stay as they were written, and the German translation is complete and keeps every
// placeholder of the texts it translates.
#include "app/EmptyStateButtons.h"
#include "app/Tessel_NotesApp.h"
#include "app/Translations.h"
#include "model/ModelContext.h"
#include "model/Note.h"
#include "notes/ContentView.h"
#include "notes/NoteListView.h"
#include "notes/NoteText.h"
#include "notes/OptionButton.h"
#include "notes/SidebarItemView.h"
#include "platform/PlainText.h"
#include "platform/Clock.h"
#include "platform/FormSection.h"
#include "platform/LinkRow.h"
#include "platform/NavigationStack.h"
#include "platform/Screen.h"
#include "platform/Sheet.h"
#include "settings/EditExpirationOptionView.h"
#include "settings/SettingsView.h"
#include "support/TemporaryStore.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QUuid>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>

namespace {

// The headers of a form's sections, top to bottom, as shown (before capitalisation).
QStringList sectionHeaders(const QWidget* form)
{
    // Only headers that are visible count, so hidden sections drop out of the list.
    QList<QLabel*> headers;
    for (FormSection* section : form->findChildren<FormSection*>()) {
        // The header is taken as the section's direct QLabel child, so labels in the rows below it
        // are not mistaken for headers.
        auto* header = section->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        if (header && header->isVisible())
            headers.append(header);
    }
    // Sorted by their on-screen top edge, since findChildren returns creation order rather than
    // display order.
    std::sort(headers.begin(), headers.end(), [](const QLabel* a, const QLabel* b) {
        return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
    });
    QStringList texts;
    for (const QLabel* header : headers)
        texts.append(header->text());
    return texts;
}

// Whether the whole of the button's text fits in it: German is longer than English.
bool fits(const QWidget* button)
{
    // A button whose width is below what its text asks for would cut off the text.
    return button->width() >= button->sizeHint().width();
}

// Collects the numbered markers such as %1 and %2 as a set, so order and repetition do not matter;
// the plural marker %n has no digit and is not counted.
QSet<QString> placeholders(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%\\d+"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

} // namespace

class GermanTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void mainScreenReadsInGerman();
    void deletionAlertReadsInGerman();
    void composerReadsInGerman();
    void settingsReadInGerman();
    void countsTakeTheirPluralForm_data();
    void countsTakeTheirPluralForm();
    void timeLeftReadsInGerman_data();
    void timeLeftReadsInGerman();
    void commandLineFollowsTheUsersLanguage_data();
    void commandLineFollowsTheUsersLanguage();
    void germanTranslationIsComplete();

private:
    ContentView* showMainScreen();
    void addNote(const QString& content);

    std::unique_ptr<TemporaryStore> store_;
    std::unique_ptr<Tessel_NotesApp> app_;
};

void GermanTest::initTestCase()
{
    // What LANG=de_DE.UTF-8 gives the application, without depending on the environment.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Qt's own translation is installed here as well, so a failure means German cannot be shown at
    // all.
    QVERIFY(installTranslations(*QCoreApplication::instance()));
}

void GermanTest::init()
{
    // Each test gets its own temporary store and a fresh application on it.
    store_ = std::make_unique<TemporaryStore>();
    app_ = std::make_unique<Tessel_NotesApp>(store_->configuration());
}

void GermanTest::cleanup()
{
    // The application goes before the store it was opened on.
    app_.reset();
    store_.reset();
}

// Returns null when the window is not exposed or the main screen is not visible within the wait,
// so callers check it before use.
ContentView* GermanTest::showMainScreen()
{
    app_->showWindow();
    if (!QTest::qWaitForWindowExposed(app_->window()))
        return nullptr;
    const bool shown =
        QTest::qWaitFor([this] { return app_->contentView() && app_->contentView()->isVisible(); });
    return shown ? app_->contentView() : nullptr;
}

void GermanTest::addNote(const QString& content)
{
    // The note expires in 2 × 3600 + 5 × 60 + 30 = 7530 seconds; the extra 30 seconds keep "2 Std.
    // 5 Min." correct while the test runs.
    const Date now = Clock::now();
    ModelContext& context = app_->container().mainContext();
    context.insert(std::make_shared<Note>(QUuid::createUuid(), content, now,
                                          now.addingTimeInterval(2 * 3600 + 5 * 60 + 30)));
    context.save();
}

void GermanTest::mainScreenReadsInGerman()
{
    ContentView* main = showMainScreen();
    QVERIFY(main);
    auto* title = main->navigationStack()->findChild<QLabel*>(QStringLiteral("navigationTitle"));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("Meine Notizen"));
    auto* prompt = main->findChild<QLabel*>(QStringLiteral("emptyStatePrompt"));
    QVERIFY(prompt);
    QCOMPARE(prompt->text(), QStringLiteral("Fügen Sie Ihre erste Notiz hinzu, die abläuft in:"));
    auto* search = app_->window()->findChild<QLineEdit*>(QStringLiteral("searchField"));
    QVERIFY(search);
    QCOMPARE(search->placeholderText(), QStringLiteral("Suchen"));
    auto* settings = app_->window()->findChild<QToolButton*>(QStringLiteral("settingsButton"));
    QVERIFY(settings);
    QCOMPARE(settings->accessibleName(), QStringLiteral("Einstellungen"));

    // The option names are the user's data, seeded in English: no language renames them.
    const auto buttons = emptyStateButtons(main);
    // Three seeded options, in seeded order.
    QCOMPARE(buttons.size(), 3);
    const QStringList seeded{QStringLiteral("2 Hours"), QStringLiteral("1 Day"),
                             QStringLiteral("1 Week")};
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons[i]->text(), seeded[i]);
        // The tooltip frames the English option name in German.
        QCOMPARE(PlainText::shownToolTip(buttons[i]->toolTip()),
                 QStringLiteral("Neue Notiz mit Ablauf in ") + seeded[i]);
        // The longer prompt takes its room from around it, not from the buttons.
        QCOMPARE(buttons[i]->height(), buttons[i]->sizeHint().height());
    }
    // The prompt ends above the first button, measured in the prompt's parent's coordinates, so
    // the longer German text does not overlap them.
    QVERIFY(prompt->geometry().bottom() < buttons[0]->mapTo(prompt->parentWidget(), QPoint()).y());

    addNote(QStringLiteral("Paket abholen"));
    auto* edit = app_->window()->findChild<QToolButton*>(QStringLiteral("editButton"));
    QVERIFY(edit);
    // Retried, since the edit button reads its text only once the saved note reaches the list.
    QTRY_COMPARE(edit->text(), QStringLiteral("Bearbeiten"));
    QTRY_VERIFY2(fits(edit), qPrintable(QString::number(edit->width())));
    // First row of the list, which holds the single note just added.
    const QModelIndex row = main->findChild<NoteListView*>()->model()->index(0, 0);
    // The row reads as its first line, day and time left, the last two in German.
    QCOMPARE(row.data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Paket abholen, %1, 2 Std. 5 Min.")
                 .arg(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)));
    // Entering edit mode turns the button into "Fertig", with its accessible name following.
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_COMPARE(edit->text(), QStringLiteral("Fertig"));
    QCOMPARE(edit->accessibleName(), QStringLiteral("Fertig"));
}

void GermanTest::deletionAlertReadsInGerman()
{
    ContentView* main = showMainScreen();
    QVERIFY(main);
    addNote(QStringLiteral("Paket abholen"));
    auto* edit = app_->window()->findChild<QToolButton*>(QStringLiteral("editButton"));
    QVERIFY(edit);
    QTRY_VERIFY(edit->isVisible() && !edit->text().isEmpty());
    QTest::mouseClick(edit, Qt::LeftButton);
    auto* list = main->findChild<NoteListView*>();
    auto* delegate = static_cast<SidebarItemView*>(list->itemDelegate());
    // Waits until the edit animation has finished, so the delete badge is at its final place
    // before it is clicked.
    QTRY_COMPARE(delegate->editingProgress(), 1.0);
    const QRect rowRect = list->visualRect(list->model()->index(0, 0));
    // Clicking the badge of the first row asks to delete that note.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, delegate->badgeRect(rowRect).center());

    QMessageBox* alert = nullptr;
    // The alert is found by its object name among the main screen's children; the assignment
    // inside the retry keeps the found pointer.
    QTRY_VERIFY((alert = main->findChild<QMessageBox*>(QStringLiteral("alert"))));
    QCOMPARE(alert->text(), QStringLiteral("Löschen bestätigen"));
    QCOMPARE(alert->informativeText(),
             QStringLiteral("Möchten Sie diese Notiz wirklich löschen? Das kann nicht rückgängig "
                            "gemacht werden."));
    QCOMPARE(alert->findChild<QPushButton*>(QStringLiteral("alertDestructiveButton"))->text(),
             QStringLiteral("Löschen"));
    // Qt's own standard button, from Qt's translation.
    QCOMPARE(alert->findChild<QPushButton*>(QStringLiteral("alertCancelButton"))->text(),
             QStringLiteral("Abbrechen"));
}

void GermanTest::composerReadsInGerman()
{
    ContentView* main = showMainScreen();
    QVERIFY(main);
    const auto buttons = emptyStateButtons(main);
    QCOMPARE(buttons.size(), 3);
    // The second button is "1 Day", so the composer shows that option.
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    Sheet* sheet = nullptr;
    QTRY_VERIFY((sheet = main->window()->findChild<Sheet*>()));
    QVERIFY(QTest::qWaitForWindowExposed(sheet));

    auto* title = sheet->navigationStack()->findChild<QLabel*>(QStringLiteral("navigationTitle"));
    QCOMPARE(title->text(), QStringLiteral("Neue Notiz"));
    auto* expiresIn = sheet->findChild<QLabel*>(QStringLiteral("expiresInLabel"));
    QVERIFY(expiresIn);
    // German text around the option name, which stays in English.
    QCOMPARE(expiresIn->text(), QStringLiteral("Läuft ab in 1 Day"));
    auto* cancel = sheet->findChild<QToolButton*>(QStringLiteral("cancelButton"));
    auto* save = sheet->findChild<QToolButton*>(QStringLiteral("saveButton"));
    QCOMPARE(cancel->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(save->text(), QStringLiteral("Speichern"));
    // The shortcut name in the tooltip is translated too.
    QCOMPARE(save->toolTip(), QStringLiteral("Speichern (Strg+S)"));
    QTRY_VERIFY(fits(cancel) && fits(save));
}

void GermanTest::settingsReadInGerman()
{
    ContentView* main = showMainScreen();
    QVERIFY(main);
    auto* settingsButton =
        app_->window()->findChild<QToolButton*>(QStringLiteral("settingsButton"));
    QVERIFY(settingsButton);
    QTest::mouseClick(settingsButton, Qt::LeftButton);
    Screen* settings = nullptr;
    // The top screen of the navigation stack must become the settings screen.
    QTRY_VERIFY((settings = qobject_cast<SettingsView*>(main->navigationStack()->topScreen())));
    QTRY_VERIFY(settings->isVisible());

    // Exactly two visible sections, top to bottom.
    QCOMPARE(sectionHeaders(settings),
             (QStringList{QStringLiteral("Einstellungen"), QStringLiteral("Info")}));
    const QList<std::pair<const char*, QString>> links{
        {"expirationOptionsLink", QStringLiteral("Ablaufoptionen")},
        {"colorOptionsLink", QStringLiteral("Farboptionen")},
        {"privacyPolicyLink", QStringLiteral("Datenschutzerklärung")},
        {"aboutLink", QStringLiteral("Über")},
        {"syncButton", QStringLiteral("Synchronisierung")},
        {"contactButton", QStringLiteral("Kontakt")}};
    // Each row is found by object name; its name is printed when it is missing or does not fit.
    for (const auto& [name, text] : links) {
        auto* row = settings->findChild<LinkRow*>(QLatin1String(name));
        QVERIFY2(row, name);
        QCOMPARE(row->text(), text);
        QVERIFY2(fits(row), name);
    }
    // Only the prefix is checked, since the version number follows it.
    QVERIFY(settings->findChild<QLabel*>(QStringLiteral("appVersion"))
                ->text()
                .startsWith(QStringLiteral("App-Version: ")));
    auto* back = main->navigationStack()->findChild<QToolButton*>(QStringLiteral("backButton"));
    // Tooltip includes the translated key name of the back shortcut.
    QCOMPARE(back->text(), QStringLiteral("‹ Zurück"));
    QCOMPARE(back->toolTip(), QStringLiteral("Zurück (Alt+Links)"));
}

void GermanTest::countsTakeTheirPluralForm_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("shown");

    // German plurals: 1 takes the singular, 0 and every other count take the plural.
    QTest::newRow("one day") << QByteArray("%n day(s)") << qint64(1) << QStringLiteral("1 Tag");
    QTest::newRow("no days") << QByteArray("%n day(s)") << qint64(0) << QStringLiteral("0 Tage");
    QTest::newRow("21 days") << QByteArray("%n day(s)") << qint64(21) << QStringLiteral("21 Tage");
    // 104249991373 is larger than an int holds, so counted must take the full 64-bit count.
    QTest::newRow("more days than an int holds")
        << QByteArray("%n day(s)") << qint64(104249991373) << QStringLiteral("104249991373 Tage");
    QTest::newRow("one hour") << QByteArray("%n hour(s)") << qint64(1) << QStringLiteral("1 Stunde");
    QTest::newRow("two hours")
        << QByteArray("%n hour(s)") << qint64(2) << QStringLiteral("2 Stunden");
    QTest::newRow("one minute")
        << QByteArray("%n minute(s)") << qint64(1) << QStringLiteral("1 Minute");
    QTest::newRow("59 minutes")
        << QByteArray("%n minute(s)") << qint64(59) << QStringLiteral("59 Minuten");
}

void GermanTest::countsTakeTheirPluralForm()
{
    QFETCH(QByteArray, text);
    QFETCH(qint64, count);
    QFETCH(QString, shown);
    QCOMPARE(EditExpirationOptionView::counted(text.constData(), count), shown);
}

void GermanTest::timeLeftReadsInGerman_data()
{
    QTest::addColumn<double>("secondsLeft");
    QTest::addColumn<QString>("text");

    // Any negative time left reads as expired.
    QTest::newRow("past") << -5.0 << QStringLiteral("Abgelaufen");
    // Under a minute is not shown as zero minutes.
    QTest::newRow("under a minute") << 59.0 << QStringLiteral("< 1 Min.");
    // 59 × 60 = 3540 seconds shows as minutes alone.
    QTest::newRow("minutes") << 59 * 60.0 << QStringLiteral("59 Min.");
    // 2 × 3600 + 5 × 60 = 7500 seconds shows as hours and minutes.
    QTest::newRow("hours and minutes") << 2 * 3600 + 5 * 60.0 << QStringLiteral("2 Std. 5 Min.");
}

void GermanTest::timeLeftReadsInGerman()
{
    QFETCH(double, secondsLeft);
    QFETCH(QString, text);
    const Date now = Clock::now();
    // Both times come from the same now, so the result does not drift with the clock.
    QCOMPARE(NoteText::timeRemainingText(now.addingTimeInterval(secondsLeft), now), text);
}

void GermanTest::commandLineFollowsTheUsersLanguage_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("german");

    QTest::newRow("LANG") << QStringList{QStringLiteral("LANG=de_DE.UTF-8")} << true;
    QTest::newRow("LC_MESSAGES over LANG")
        << QStringList{QStringLiteral("LANG=C.UTF-8"), QStringLiteral("LC_MESSAGES=de_DE.UTF-8")}
        << true;
    QTest::newRow("LC_ALL over LANG")
        << QStringList{QStringLiteral("LANG=de_DE.UTF-8"), QStringLiteral("LC_ALL=C.UTF-8")}
        << false;
    QTest::newRow("English") << QStringList{QStringLiteral("LANG=en_GB.UTF-8")} << false;
}

void GermanTest::commandLineFollowsTheUsersLanguage()
{
    QFETCH(QStringList, environment);
    QFETCH(bool, german);

    QProcessEnvironment processEnvironment = QProcessEnvironment::systemEnvironment();
    // Every language variable inherited from the tester is removed first, so only the row's own
    // settings decide.
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        processEnvironment.remove(QLatin1String(name));
    for (const QString& variable : environment)
        processEnvironment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(processEnvironment);
    // --help prints without starting a window, so it shows the language choice in isolation.
    process.start(QStringLiteral(TESSEL_NOTES_EXECUTABLE), {QStringLiteral("--help")});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    const QString help = QString::fromUtf8(process.readAllStandardOutput());

    QVERIFY2(help.contains(german ? QStringLiteral("Zeigt diese Hilfe an.")
                                  : QStringLiteral("Shows this help.")),
             qPrintable(help));
    // The application's own description, translated by its own catalogue.
    QVERIFY2(help.contains(german ? QStringLiteral("Tessel Notes: Notizen, die sich selbst")
                                  : QStringLiteral("Tessel Notes: notes that delete themselves")),
             qPrintable(help));
    // The usage lines are Qt's own.
    QVERIFY2(help.contains(german ? QStringLiteral("Optionen:") : QStringLiteral("Options:")),
             qPrintable(help));
}

void GermanTest::germanTranslationIsComplete()
{
    // The German translation source file, read as XML.
    QFile file(QStringLiteral(TESSEL_GERMAN_TRANSLATION));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    int messages = 0;
    QStringList faults;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The file must declare German as its language.
        if (xml.name() == u"TS") {
            QCOMPARE(xml.attributes().value(QLatin1String("language")).toString(),
                     QStringLiteral("de"));
        } else if (xml.name() == u"name") {
            // The context's name element is remembered and used in messages.
            context = xml.readElementText();
        } else if (xml.name() == u"source") {
            // The last source text seen belongs to the translation that follows it.
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            ++messages;
            // Any type attribute marks a translation as not yet accepted and is reported as a
            // fault.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            // A text with plural forms has one translation per form, each checked alike.
            const QStringList translations = [&xml] {
                QStringList forms;
                QString text;
                // Reads up to the end of this translation element, gathering plural forms or else
                // the plain text.
                while (!xml.atEnd()) {
                    const auto token = xml.readNext();
                    if (token == QXmlStreamReader::StartElement &&
                        xml.name() == u"numerusform")
                        forms << xml.readElementText();
                    else if (token == QXmlStreamReader::Characters)
                        text += xml.text();
                    else if (token == QXmlStreamReader::EndElement &&
                             xml.name() == u"translation")
                        break;
                }
                // A message without plural forms yields its single text, which may be empty.
                return forms.isEmpty() ? QStringList{text} : forms;
            }();
            const QString where = context + QStringLiteral(" \"") + source + u'"';
            for (const QString& translation : translations) {
                if (!type.isEmpty())
                    faults << where + QStringLiteral(": ") + type;
                else if (translation.trimmed().isEmpty())
                    faults << where + QStringLiteral(": not translated");
                else if (placeholders(translation) != placeholders(source))
                    faults << where + QStringLiteral(": placeholders differ in \"") + translation +
                                  u'"';
            }
        }
    }
    // An XML error would otherwise end the loop silently with a partial check.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    // A file with no translations at all does not pass as complete.
    QVERIFY(messages > 0);
}

QTEST_MAIN(GermanTest)
#include "tst_German.moc"
