#pragma once

#include "platform/Screen.h"

#include <QPointer>

class AccentTheme;
class BackgroundMode;
class ModelContext;
class QLabel;
class Sheet;
class SyncService;
class UrlOpener;
class WarningLeadTime;

// The settings: the expiration and colour options, the application's version, the privacy
// policy and the product web site in the application, where the notes are kept and how they
// reach the user's other computers, and an e-mail to us.
class SettingsView : public Screen {
    Q_OBJECT
public:
    // `sync`, when given, is what the synchronization page shows and changes; `background`, when
    // given, whether closing the window leaves the application running; `warningLeadTime`, when
    // given, how long before a note expires the desktop warns about it.
    SettingsView(ModelContext& modelContext, AccentTheme& theme, SyncService* sync = nullptr,
                 BackgroundMode* background = nullptr, WarningLeadTime* warningLeadTime = nullptr,
                 QWidget* parent = nullptr);

    // Whether the synchronization page (a sheet) is shown.
    bool displayICloudMenu() const { return displayICloudMenu_; }
    void setDisplayICloudMenu(bool display);

    // The version the Info section shows: the application's, or "Unknown".
    static QString versionText();
    // Starts an e-mail to us in the user's mail application, without making the window wait for
    // the desktop to find it; when there is none, says so in the window, with our address ready to
    // copy, and on standard output. A second press while the first is on its way starts nothing.
    void contact();
    bool isContacting() const;

protected:
    void onAppear() override;

private:
    QWidget* warningLeadTimeRow(WarningLeadTime& leadTime);
    void openWebPage(const QUrl& url, const QString& title);

    ModelContext& modelContext_;
    AccentTheme& theme_;
    SyncService* sync_;
    QLabel* version_;
    bool displayICloudMenu_ = false;
    QPointer<Sheet> syncSheet_;
    UrlOpener* mailOpener_;
};
