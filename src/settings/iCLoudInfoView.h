#pragma once

#include "platform/Screen.h"

class ErrorLine;
class FormSection;
class QLabel;
class QPushButton;
class QLineEdit;
class QVBoxLayout;
class SyncService;
class Switch;

// The synchronization page: where the notes are kept, and, with synchronisation, the switch that
// turns it on, this computer's name, ID and address to give to the others, the computers paired
// with it and their state, the requests of computers that added this one, a way to add one by its
// ID, and whether computers may meet over the internet. The texts say what is true: which
// computers hold the notes, and that a note's time runs out on all of them. "Learn more" opens
// the help page inside the sheet.
class iCLoudInfoView : public Screen {
    Q_OBJECT
public:
    // Without `sync` (no store to keep versions in), only where the notes are kept.
    iCLoudInfoView(const QString& storePath, SyncService* sync = nullptr, QWidget* parent = nullptr);

    void learnMore();

private:
    void refresh();
    void addComputer();
    void askToRemove(const QString& id, const QString& name);
    QString explanationText() const;

    QString storePath_;
    SyncService* sync_;
    QLabel* explanation_ = nullptr;
    Switch* syncSwitch_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* idLabel_ = nullptr;
    QLabel* addressLabel_ = nullptr;
    QPushButton* copyAddressButton_ = nullptr;
    QVBoxLayout* computerRows_ = nullptr;
    // The computers the rows show, in order, and each row's text and Remove button: while the
    // same computers are paired, a new state changes the texts and keeps the buttons (and the
    // keyboard focus on one).
    QStringList shownComputerIds_;
    QList<QLabel*> computerLabels_;
    QList<QPushButton*> removeButtons_;
    FormSection* requestsSection_ = nullptr;
    QVBoxLayout* requestRows_ = nullptr;
    QString shownRequests_;
    QLineEdit* idField_ = nullptr;
    QLineEdit* addressField_ = nullptr;
    ErrorLine* addError_ = nullptr;
    Switch* internetSwitch_ = nullptr;
};
