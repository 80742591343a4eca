/*
 * Builds the synchronization page shown from the settings: an explanation of where the notes are
 * kept and, when a SyncService is given, switches, this computer's name, ID and address, the
 * paired computers, incoming requests, a form to add a computer and the internet option. refresh
 * fills everything from the service and runs at construction and on every SyncService::changed.
 * The switches are set under signal blockers, so only user toggles reach the service. Computer
 * rows are rebuilt when the list of paired IDs changes or the layout is empty, and request rows
 * when the requests' texts change; otherwise existing labels just get new text. Without a service,
 * only the explanation and the Learn more link appear.
 */
#include "settings/iCLoudInfoView.h"

#include "platform/Alert.h"
#include "platform/ErrorLine.h"
#include "platform/Form.h"
#include "platform/FormActionButton.h"
#include "platform/FormSection.h"
#include "platform/LinkRow.h"
#include "platform/NavigationStack.h"
#include "platform/Pasteboard.h"
#include "platform/MainQueue.h"
#include "platform/Switch.h"
#include "platform/WebPages.h"
#include "settings/ProductLinks.h"
#include "sync/SyncService.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The accessible name follows the text; setPlainText keeps the two in step on later changes.
QLabel* plainLabel(const QString& text, QWidget* parent, const QString& objectName = {})
{
    auto* label = new QLabel(text, parent);
    // Names, IDs and addresses come from other computers and the network: never markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    label->setAccessibleName(text);
    return label;
}

void setPlainText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setAccessibleName(text);
}

// The widget at index stretchAt takes the spare width and the others take none. The default 0
// stretches the first widget; the ID and address rows pass 1, so the field grows rather than its
// label.
QWidget* row(QWidget* parent, std::initializer_list<QWidget*> widgets, int stretchAt = 0)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(12, 8, 12, 8);
    int index = 0;
    for (QWidget* widget : widgets) {
        layout->addWidget(widget, index == stretchAt ? 1 : 0);
        ++index;
    }
    return holder;
}

void clear(QVBoxLayout* layout)
{
    // Items are taken from the front until none remain. Widgets go through deleteLater, so one
    // whose own button's click led to this refresh is not destroyed while that handler still runs.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

// Says on the button, for two seconds, that its text was copied.
void showCopied(QPushButton* button)
{
    const QString text = button->text();
    // A press while "Copied" is showing returns here, so the text captured for the restore is
    // never "Copied" itself.
    if (text == QObject::tr("Copied"))
        return;
    button->setText(QObject::tr("Copied"));
    // The QPointer lets the delayed restore skip a button deleted in the meantime.
    MainQueue::asyncAfter(2.0, [button = QPointer<QPushButton>(button), text] {
        if (button)
            button->setText(text);
    });
}

// The name a person knows a computer by: its own, or the start of its ID.
QString shownName(const QString& name, const QString& id)
{
    // For an empty name and the ID "ABCDEFG-1234", this gives "ABCDEFG".
    return name.isEmpty() ? id.left(7) : name;
}
} // namespace

iCLoudInfoView::iCLoudInfoView(const QString& storePath, SyncService* sync, QWidget* parent)
    : Screen(parent)
    , storePath_(storePath)
    , sync_(sync)
{
    setObjectName(QStringLiteral("iCLoudInfoView"));
    setNavigationTitle(tr("Synchronization"));

    auto* cancel = new QToolButton(this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setText(tr("Cancel"));
    connect(cancel, &QToolButton::clicked, this, &Screen::dismiss);
    setToolbarItems(cancel, nullptr);

    auto* form = new Form(this);
    // The form takes the keyboard to scroll; a screen reader names what it lands on.
    form->setAccessibleName(tr("Synchronization"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form);

    FormSection* top = form->addSection();
    // The switches and computer sections are made only with a service. refresh returns after the
    // explanation when there is none, so these pointers are used only in that case.
    if (sync_) {
        syncSwitch_ = new Switch(tr("Sync with my other computers"), this);
        syncSwitch_->setObjectName(QStringLiteral("syncSwitch"));
        top->addRow(syncSwitch_);
        // Only user toggles arrive here, since refresh sets the switch with its signals blocked.
        connect(syncSwitch_, &Switch::toggled, this, [this](bool on) { sync_->setEnabled(on); });
    }
    explanation_ = plainLabel(QString(), this, QStringLiteral("explanation"));
    explanation_->setContentsMargins(12, 8, 12, 8);
    top->addRow(explanation_);

    if (sync_) {
        // This computer, as the others need it.
        FormSection* self = form->addSection(tr("This Computer"));
        nameLabel_ = plainLabel(QString(), this, QStringLiteral("computerName"));
        self->addRow(row(this, {nameLabel_}));
        idLabel_ = plainLabel(QString(), this, QStringLiteral("computerId"));
        auto* copyId = new QPushButton(tr("Copy ID"), this);
        copyId->setObjectName(QStringLiteral("copyIdButton"));
        connect(copyId, &QPushButton::clicked, this, [this, copyId] {
            Pasteboard::setString(sync_->computerId());
            showCopied(copyId);
        });
        self->addRow(row(this, {idLabel_, copyId}));
        addressLabel_ = plainLabel(QString(), this, QStringLiteral("computerAddress"));
        copyAddressButton_ = new QPushButton(tr("Copy Address"), this);
        copyAddressButton_->setObjectName(QStringLiteral("copyAddressButton"));
        connect(copyAddressButton_, &QPushButton::clicked, this, [this] {
            // value(0) gives an empty string when there is no address; refresh disables the button
            // in that case.
            Pasteboard::setString(sync_->addresses().value(0));
            showCopied(copyAddressButton_);
        });
        self->addRow(row(this, {addressLabel_, copyAddressButton_}));

        FormSection* computers = form->addSection(tr("Computers"));
        auto* computersHolder = new QWidget(this);
        computerRows_ = new QVBoxLayout(computersHolder);
        computerRows_->setContentsMargins(0, 0, 0, 0);
        computers->addRow(computersHolder);

        // Kept as a member because its visibility depends on both the running state and pending
        // requests, so it is not marked showsWhileRunning.
        requestsSection_ = form->addSection(tr("Requests"));
        auto* requestsHolder = new QWidget(this);
        requestRows_ = new QVBoxLayout(requestsHolder);
        requestRows_->setContentsMargins(0, 0, 0, 0);
        requestsSection_->addRow(requestsHolder);

        FormSection* add = form->addSection(tr("Add Computer"));
        idField_ = new QLineEdit(this);
        idField_->setObjectName(QStringLiteral("computerIdField"));
        idField_->setPlaceholderText(tr("Its ID, from its own Synchronization page"));
        idField_->setAccessibleName(tr("Computer ID"));
        add->addRow(row(this, {plainLabel(tr("ID"), this), idField_}, 1));
        addressField_ = new QLineEdit(this);
        addressField_->setObjectName(QStringLiteral("computerAddressField"));
        addressField_->setPlaceholderText(tr("Optional: tcp://host:port, where it is not found by itself"));
        addressField_->setAccessibleName(tr("Computer address (optional)"));
        add->addRow(row(this, {plainLabel(tr("Address"), this), addressField_}, 1));
        addError_ = new ErrorLine(QString(), this);
        addError_->setObjectName(QStringLiteral("addComputerError"));
        auto* errorHolder = row(this, {addError_});
        addError_->setHolder(errorHolder);
        add->addRow(errorHolder);
        // The error line starts hidden; addComputer shows it with the service's message.
        addError_->setShown(false);
        auto* addButton = new FormActionButton(tr("Add Computer"), this);
        addButton->setObjectName(QStringLiteral("addComputerButton"));
        connect(addButton, &QPushButton::clicked, this, &iCLoudInfoView::addComputer);
        // Return in either field adds the computer, like the button.
        connect(idField_, &QLineEdit::returnPressed, this, &iCLoudInfoView::addComputer);
        connect(addressField_, &QLineEdit::returnPressed, this, &iCLoudInfoView::addComputer);
        add->addRow(addButton);

        FormSection* internet = form->addSection(tr("Over the Internet"));
        internetSwitch_ = new Switch(tr("Sync over the internet"), this);
        internetSwitch_->setObjectName(QStringLiteral("internetSwitch"));
        connect(internetSwitch_, &Switch::toggled, this, [this](bool on) { sync_->setOverTheInternet(on); });
        internet->addRow(internetSwitch_);
        auto* internetText = plainLabel(
            tr("Off, your computers find each other on the local network only, or at the address "
               "you gave. On, they can meet from anywhere: Syncthing's public discovery and relay "
               "servers then learn your computers' IDs and addresses, but never your notes, which "
               "travel encrypted from one computer to the other."),
            this, QStringLiteral("internetExplanation"));
        internetText->setContentsMargins(12, 8, 12, 8);
        internet->addRow(internetText);

        // Everything from "This Computer" on shows while synchronisation runs.
        for (FormSection* section : {self, computers, add, internet})
            section->setProperty("showsWhileRunning", true);
        // Each SyncService::changed reruns refresh, which re-reads the whole page from the
        // service.
        connect(sync_, &SyncService::changed, this, &iCLoudInfoView::refresh);
    }

    auto* learnMoreRow = new LinkRow(tr("Learn more"), LinkRow::Kind::Navigation, this);
    learnMoreRow->setObjectName(QStringLiteral("learnMoreLink"));
    connect(learnMoreRow, &LinkRow::clicked, this, &iCLoudInfoView::learnMore);
    form->addSection()->addRow(learnMoreRow);
    // The first fill; without a service this sets only the explanation.
    refresh();
}

QString iCLoudInfoView::explanationText() const
{
    // The path is shown in the platform's own separator style.
    const QString file = QDir::toNativeSeparators(storePath_);
    const QString kept =
        tr("Your notes are kept in one file on this computer:\n%1\nYou can back it up like any "
           "other file. When a note expires, it is removed from the file for good.")
            .arg(file);
    if (!sync_)
        return kept;
    // Starting and Failed replace the storage text, NotInstalled and Off put their line before it,
    // and Running falls through to the text below.
    switch (sync_->state()) {
    case SyncService::State::NotInstalled:
        return tr("Synchronization needs Syncthing, which is not installed. Install it with:\n"
                  "sudo apt install syncthing\nthen turn the switch on again.") +
               u'\n' + u'\n' + kept;
    case SyncService::State::Off:
        return tr("Off: nothing leaves this computer.") + u'\n' + u'\n' + kept;
    case SyncService::State::Starting:
        return tr("Starting…");
    case SyncService::State::Failed:
        return tr("Synchronization stopped: %1").arg(sync_->failure());
    case SyncService::State::Running:
        break;
    }
    return tr("On: your notes, expiration options and colors are kept on this computer and on "
              "each computer below, and travel directly between them, encrypted; no server holds "
              "them. A note expires on every one of these computers at its time, and a note you "
              "delete is deleted on all of them. A computer that is off keeps a note until it "
              "next runs.");
}

void iCLoudInfoView::refresh()
{
    setPlainText(explanation_, explanationText());
    if (!sync_)
        return;
    {
        const QSignalBlocker blocker(syncSwitch_);
        // The switch shows on only when synchronization is enabled and Syncthing is installed, so
        // NotInstalled shows it off even when enabled.
        syncSwitch_->setChecked(sync_->isEnabled() && sync_->state() != SyncService::State::NotInstalled);
    }
    {
        const QSignalBlocker blocker(internetSwitch_);
        internetSwitch_->setChecked(sync_->isOverTheInternet());
    }
    // Sections marked showsWhileRunning are shown only in the Running state.
    const bool running = sync_->state() == SyncService::State::Running;
    for (FormSection* section : findChildren<FormSection*>()) {
        if (section->property("showsWhileRunning").toBool())
            section->setVisible(running);
    }
    setPlainText(nameLabel_, tr("Name: %1").arg(sync_->computerName()));
    setPlainText(idLabel_, tr("ID: %1").arg(sync_->computerId()));
    const QStringList addresses = sync_->addresses();
    // Several addresses are joined with commas; the copy button copies only the first.
    setPlainText(addressLabel_, addresses.isEmpty() ? tr("Address: none on this network")
                                                    : tr("Address: %1").arg(addresses.join(QStringLiteral(", "))));
    // Without an address there is nothing to copy.
    copyAddressButton_->setEnabled(!addresses.isEmpty());

    // The rows are made anew only when other computers are paired; a new state only changes
    // their texts, so that the focus stays where it is while the states are refreshed.
    QStringList computerTexts;
    QStringList computerIds;
    QList<PairedComputer> computers = sync_->computers();
    for (const PairedComputer& computer : computers) {
        QString state;
        if (computer.connected) {
            // A changesToGo without a value reads just "connected", 0 reads "connected, up to
            // date", and 3 reads "connected, 3 changes to go".
            state = !computer.changesToGo ? tr("connected")
                    : *computer.changesToGo == 0
                        ? tr("connected, up to date")
                        : tr("connected, %n change(s) to go", nullptr, int(*computer.changesToGo));
        } else if (computer.lastSeen.isValid()) {
            // lastSeen is shown in local time, in the locale's short format.
            state = tr("not connected, last seen %1")
                        .arg(QLocale().toString(computer.lastSeen.toLocalTime(), QLocale::ShortFormat));
        } else {
            state = tr("not connected yet");
        }
        // Texts and IDs are gathered in the service's order, index for index.
        computerTexts << tr("%1: %2").arg(shownName(computer.name, computer.id), state);
        computerIds << computer.id;
    }
    // Rebuilds when the IDs differ or the layout is empty. On the first refresh with no computers,
    // both ID lists are empty, but the empty layout forces a pass that adds the placeholder. After
    // that, the placeholder keeps the layout non-empty, and no further rebuild happens while none
    // are paired.
    if (computerIds != shownComputerIds_ || computerRows_->isEmpty()) {
        shownComputerIds_ = computerIds;
        // The label and button lists are emptied along with the layout, so after the loop below
        // they match the new rows.
        computerLabels_.clear();
        removeButtons_.clear();
        clear(computerRows_);
        if (computers.isEmpty()) {
            computerRows_->addWidget(row(this, {plainLabel(tr("No computer yet. Add one with the ID "
                                                              "shown on its own Synchronization page."),
                                                           this, QStringLiteral("noComputers"))}));
        }
        for (const PairedComputer& computer : std::as_const(computers)) {
            auto* text = plainLabel(QString(), this, QStringLiteral("computerRow"));
            auto* remove = new QPushButton(tr("Remove"), this);
            remove->setObjectName(QStringLiteral("removeComputerButton"));
            const QString id = computer.id;
            // Only the ID is captured. The name is looked up at click time, and a computer no
            // longer paired asks nothing.
            connect(remove, &QPushButton::clicked, this, [this, id] {
                for (const PairedComputer& paired : sync_->computers()) {
                    if (paired.id == id)
                        askToRemove(id, shownName(paired.name, paired.id));
                }
            });
            computerRows_->addWidget(row(this, {text, remove}));
            computerLabels_ << text;
            removeButtons_ << remove;
        }
    }
    // computerLabels_ and removeButtons_ match computers index for index, because a differing ID
    // list rebuilt them above.
    for (int i = 0; i < computers.size(); ++i) {
        setPlainText(computerLabels_[i], computerTexts[i]);
        removeButtons_[i]->setAccessibleName(
            tr("Remove %1").arg(shownName(computers[i].name, computers[i].id)));
    }

    const QList<ComputerRequest> requests = sync_->requests();
    QStringList requestTexts;
    // Each request's ID, name and address are concatenated into one string, and the request rows
    // are rebuilt only when the joined result changes.
    for (const ComputerRequest& request : requests)
        requestTexts << request.id + request.name + request.address;
    const QString requestsSignature = requestTexts.join(u'\n');
    // Visibility is set on every pass, apart from the rebuild, because it depends on the state
    // too.
    requestsSection_->setVisible(running && !requests.isEmpty());
    if (requestsSignature != shownRequests_) {
        shownRequests_ = requestsSignature;
        clear(requestRows_);
        for (const ComputerRequest& request : requests) {
            auto* text = plainLabel(tr("%1 wants to sync with this computer (ID %2, from %3).")
                                        .arg(shownName(request.name, request.id), request.id, request.address),
                                    this, QStringLiteral("requestRow"));
            auto* accept = new QPushButton(tr("Accept"), this);
            accept->setObjectName(QStringLiteral("acceptRequestButton"));
            accept->setAccessibleName(tr("Accept %1").arg(shownName(request.name, request.id)));
            auto* ignore = new QPushButton(tr("Ignore"), this);
            ignore->setObjectName(QStringLiteral("ignoreRequestButton"));
            ignore->setAccessibleName(tr("Ignore %1").arg(shownName(request.name, request.id)));
            const QString id = request.id;
            connect(accept, &QPushButton::clicked, this, [this, id] { sync_->acceptRequest(id); });
            connect(ignore, &QPushButton::clicked, this, [this, id] { sync_->ignoreRequest(id); });
            requestRows_->addWidget(row(this, {text, accept, ignore}));
        }
    }
}

void iCLoudInfoView::addComputer()
{
    // A previous error is hidden before the new attempt.
    addError_->setShown(false);
    // The callback may come after the page is gone; the QPointer lets it return early then.
    const QPointer<iCLoudInfoView> view(this);
    sync_->addComputer(idField_->text(), addressField_->text(), [view](const QString& error) {
        if (!view)
            return;
        // A non-empty error is shown under the fields, which keep their text.
        if (!error.isEmpty()) {
            view->addError_->setMessage(error);
            view->addError_->setShown(true);
            return;
        }
        // Only success, an empty error string, clears both fields.
        view->idField_->clear();
        view->addressField_->clear();
    });
}

void iCLoudInfoView::askToRemove(const QString& id, const QString& name)
{
    // Removal runs only when the alert's Remove button is chosen.
    Alert::present(this, tr("Remove %1?").arg(name),
                   tr("%1 keeps the notes it has until they expire there, but new notes and "
                      "changes no longer reach it, nor come from it.")
                       .arg(name),
                   tr("Remove"), [this, id] { sync_->removeComputer(id); }, {});
}

void iCLoudInfoView::learnMore()
{
    // Without a navigation stack there is nowhere to push the help page.
    if (!navigationStack())
        return;
    if (Screen* page = WebPages::make(ProductLinks::storageHelp(), tr("Storage")))
        navigationStack()->push(page);
}
