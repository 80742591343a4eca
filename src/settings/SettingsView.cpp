/*
 * Builds the settings screen as a form of two sections: links and controls for expiration options,
 * colour options, background running and warning lead time, then version, web pages,
 * synchronization and contact. Navigation links push new screens on the enclosing navigation stack
 * and do nothing when there is none. The synchronization page opens as a sheet, and whether it is
 * shown is tracked in displayICloudMenu_. The switch and combo box mirror BackgroundMode and
 * WarningLeadTime both ways: they write on user input and re-read on the changed signals under a
 * signal blocker.
 */
#include "settings/SettingsView.h"

#include "model/ModelContext.h"
#include "platform/Alert.h"
#include "platform/AppInfo.h"
#include "platform/Diagnostics.h"
#include "platform/Form.h"
#include "platform/FormSection.h"
#include "platform/LinkRow.h"
#include "platform/NavigationStack.h"
#include "platform/Pasteboard.h"
#include "platform/Sheet.h"
#include "platform/UrlOpening.h"
#include "platform/WebPages.h"
#include "platform/Switch.h"
#include "settings/AccentTheme.h"
#include "settings/BackgroundMode.h"
#include "settings/ColorOptionsView.h"
#include "settings/ExpirationOptionsView.h"
#include "settings/ProductLinks.h"
#include "settings/WarningLeadTime.h"
#include "settings/iCLoudInfoView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
LinkRow* link(const QString& text, const char* objectName, LinkRow::Kind kind, QWidget* parent)
{
    auto* row = new LinkRow(text, kind, parent);
    row->setObjectName(QLatin1String(objectName));
    return row;
}
} // namespace

SettingsView::SettingsView(ModelContext& modelContext, AccentTheme& theme, SyncService* sync,
                           BackgroundMode* background, WarningLeadTime* warningLeadTime,
                           QWidget* parent)
    : Screen(parent)
    , modelContext_(modelContext)
    , theme_(theme)
    , sync_(sync)
    , version_(new QLabel(this))
    , mailOpener_(new UrlOpener(this))
{
    // Plain text, so the version string, whatever it holds, is never read as markup.
    version_->setTextFormat(Qt::PlainText);
    setObjectName(QStringLiteral("settingsView"));
    auto* form = new Form(this);
    // The form takes the keyboard to scroll; a screen reader names what it lands on.
    form->setAccessibleName(tr("Settings"));

    FormSection* settings = form->addSection(tr("Settings"));
    auto* expirationOptions =
        link(tr("Expiration Options"), "expirationOptionsLink", LinkRow::Kind::Navigation, this);
    connect(expirationOptions, &LinkRow::clicked, this, [this] {
        if (navigationStack())
            navigationStack()->push(new ExpirationOptionsView(modelContext_));
    });
    settings->addRow(expirationOptions);
    auto* colorOptions =
        link(tr("Color Options"), "colorOptionsLink", LinkRow::Kind::Navigation, this);
    connect(colorOptions, &LinkRow::clicked, this, [this] {
        if (navigationStack())
            navigationStack()->push(new ColorOptionsView(modelContext_, theme_));
    });
    settings->addRow(colorOptions);
    // The background switch and its explanation exist only when a BackgroundMode is passed in.
    if (background) {
        auto* keepWorking = new Switch(tr("Keep working when the window is closed"), this);
        keepWorking->setObjectName(QStringLiteral("keepWorkingSwitch"));
        settings->addRow(keepWorking);
        auto* explanation = new QLabel(this);
        explanation->setObjectName(QStringLiteral("keepWorkingExplanation"));
        explanation->setTextFormat(Qt::PlainText);
        explanation->setWordWrap(true);
        explanation->setContentsMargins(12, 4, 12, 10);
        settings->addRow(explanation);
        // Shared by the first fill and each BackgroundMode::changed: it re-reads the mode into the
        // switch and rebuilds the explanation, adding a line when synchronization is what keeps it
        // on.
        const auto show = [keepWorking, explanation, background] {
            // Blocking toggled while setting the state stops the switch from calling setOn back
            // with the value it just read.
            const QSignalBlocker blocker(keepWorking);
            keepWorking->setChecked(background->isOn());
            QString text = tr("Notes then expire on time and synchronization goes on while the window is "
                              "closed, and Tessel Notes starts without a window when you log in. After "
                              "Quit (Ctrl+Q), expiry waits for the next start.");
            if (background->isOnBecauseOfSync())
                text += u'\n' + tr("On because synchronization is on.");
            explanation->setText(text);
            explanation->setAccessibleName(text);
        };
        show();
        // User toggles write to the mode; show runs again on the mode's changed signal.
        connect(keepWorking, &Switch::toggled, background, &BackgroundMode::setOn);
        // With explanation as the context object, the connection ends when the label is destroyed.
        connect(background, &BackgroundMode::changed, explanation, show);
    }
    if (warningLeadTime)
        settings->addRow(warningLeadTimeRow(*warningLeadTime));

    FormSection* info = form->addSection(tr("Info"));
    version_->setObjectName(QStringLiteral("appVersion"));
    version_->setContentsMargins(12, 10, 12, 10);
    info->addRow(version_);
    auto* privacy =
        link(tr("Privacy Policy"), "privacyPolicyLink", LinkRow::Kind::Navigation, this);
    connect(privacy, &LinkRow::clicked, this,
            [this] { openWebPage(ProductLinks::privacyPolicy(), tr("Privacy Policy")); });
    info->addRow(privacy);
    auto* about = link(tr("About"), "aboutLink", LinkRow::Kind::Navigation, this);
    connect(about, &LinkRow::clicked, this,
            [this] { openWebPage(ProductLinks::about(), tr("About")); });
    info->addRow(about);
    auto* syncLink = link(tr("Synchronization"), "syncButton", LinkRow::Kind::Action, this);
    syncLink->setSymbol(QStringLiteral("icloud"));
    connect(syncLink, &LinkRow::clicked, this, [this] { setDisplayICloudMenu(true); });
    info->addRow(syncLink);
    auto* contactRow = link(tr("Contact"), "contactButton", LinkRow::Kind::Action, this);
    contactRow->setSymbol(QStringLiteral("envelope"));
    connect(contactRow, &LinkRow::clicked, this, &SettingsView::contact);
    info->addRow(contactRow);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form);
}

QWidget* SettingsView::warningLeadTimeRow(WarningLeadTime& leadTime)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 6, 12, 6);
    auto* label = new QLabel(tr("Warn before a note expires"), row);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    auto* choices = new QComboBox(row);
    choices->setObjectName(QStringLiteral("warningLeadTimeChoice"));
    choices->setAccessibleName(label->text());
    label->setBuddy(choices);
    // Each choice's minutes ride along as item data, which both the reader and the writer below
    // use.
    for (const int minutes : WarningLeadTime::choices)
        choices->addItem(WarningLeadTime::choiceText(minutes), minutes);
    const auto show = [choices, &leadTime] {
        const QSignalBlocker blocker(choices);
        // minutes() returns only members of choices, and each one was added above, so findData
        // finds an index.
        choices->setCurrentIndex(choices->findData(leadTime.minutes()));
    };
    show();
    // activated fires only for the user's picks, not for setCurrentIndex in show, so reading a
    // value back does not write it again.
    connect(choices, &QComboBox::activated, &leadTime,
            [choices, &leadTime] { leadTime.setMinutes(choices->currentData().toInt()); });
    connect(&leadTime, &WarningLeadTime::changed, choices, show);
    layout->addWidget(label, 1);
    layout->addWidget(choices);
    return row;
}

QString SettingsView::versionText()
{
    // A translated "Unknown" when the version cannot be read.
    return AppInfo::shortVersionString().value_or(tr("Unknown"));
}

void SettingsView::onAppear()
{
    const QString text = tr("App Version: %1").arg(versionText());
    version_->setText(text);
    version_->setAccessibleName(text);
}

void SettingsView::setDisplayICloudMenu(bool display)
{
    // Asking for the state already held does nothing, so repeated clicks do not stack sheets.
    if (display == displayICloudMenu_)
        return;
    if (!display) {
        // Hiding goes through the sheet's root screen; displayICloudMenu_ becomes false only when
        // the sheet reports dismissed. syncSheet_ is a QPointer and is null once the sheet is
        // destroyed.
        if (syncSheet_)
            syncSheet_->navigationStack()->rootScreen()->dismiss();
        return;
    }
    displayICloudMenu_ = true;
    // A new sheet each time, parented to this view, around a page given the store's path and the
    // optional sync service.
    syncSheet_ = new Sheet(new iCLoudInfoView(modelContext_.storePath(), sync_), this);
    // The sheet is set not to be dismissed interactively; the page's own Cancel button dismisses
    // it.
    syncSheet_->setInteractiveDismissDisabled(true);
    connect(syncSheet_, &Sheet::dismissed, this, [this] { displayICloudMenu_ = false; });
    syncSheet_->present();
}

void SettingsView::openWebPage(const QUrl& url, const QString& title)
{
    if (!navigationStack())
        return;
    // WebPages::make may return null, and then nothing is pushed.
    if (Screen* page = WebPages::make(url, title))
        navigationStack()->push(page);
}

void SettingsView::contact()
{
    // The body is for us to read, so it stays in English whatever the user's language.
    const QString version = AppInfo::shortVersionString().value_or(QStringLiteral("Unknown"));
    const QUrl url = ProductLinks::contactMailUrl(version, AppInfo::deviceModel());
    // A URL that does not parse ends the call without any message.
    if (!url.isValid())
        return;
    // The callback runs once the opener knows whether the URL could be opened; success needs
    // nothing more.
    mailOpener_->open(url, [this](bool opened) {
        if (opened)
            return;
        Diagnostics::printLine(QStringLiteral("Unable to open the email app."));
        const QString address = QString::fromUtf16(ProductLinks::contactAddress);
        Alert::inform(this, tr("No Mail Application"),
                      tr("No program on this computer is set up to write e-mail. You can write "
                         "to us at %1 from any mail program.")
                          .arg(address),
                      tr("Copy Address"), [address] { Pasteboard::setString(address); });
    });
}

bool SettingsView::isContacting() const
{
    return mailOpener_->isBusy();
}
