#include "AccentColorOption.h"
#include "AppActivation.h"
#include "ApplicationSchema.h"
#include "ContentView.h"
#include "ExpirationOption.h"
#include "FaultInjectingVfs.h"
#include "LiveQuery.h"
#include "MockClock.h"
#include "ModelContainer.h"
#include "ModelContext.h"
#include "NavigationStack.h"
#include "NewNoteView.h"
#include "Note.h"
#include "NoteListModel.h"
#include "NoteListView.h"
#include "OptionButton.h"
#include "Seeding.h"
#include "Sheet.h"
#include "SidebarItemView.h"
#include "StandardOutputCapture.h"
#include "TemporaryStore.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {
constexpr double start = 1'800'000'000.0;

QStringList buttonNames(const QWidget* container)
{
    QStringList names;
    for (const auto* button : container->findChildren<OptionButton*>())
        names << button->text();
    return names;
}
} // namespace

class ContentViewTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sweepOnAppearDeletesOnlyNotesPastTheirDate();
    void sweepWithNothingToDeleteOnlySaysSo();
    void sweepSaveFailureIsReportedAndKeepsTheDeletions();
    void timerStopsUnderAPushedScreenAndOneSweepRunsOnReturn();
    void activationSweepsAlsoUnderAPushedScreen();
    void deletionAsksForConfirmation_data();
    void deletionAsksForConfirmation();
    void confirmingAfterTheNoteWasSweptDeletesNothing();
    void deletionSaveFailurePrintsTheFullError();
    void emptyStateOffersEveryOption();
    void quickAddBarFollowsTheWindowWidth_data();
    void quickAddBarFollowsTheWindowWidth();
    void listShowsNewestFirstAndSearchNarrowsIt();
    void rowsShowTheirTextsToScreenReaders();
    void oneNewOrDeletedNoteChangesOneRow();
    void tabMovesThroughTheScreenInReadingOrder();
    void optionButtonsOpenTheComposerForTheirOption();
    void coloursComeFromTheLastCurrentOption();
    void cardsAndButtonsUseTheirTints();

private:
    std::shared_ptr<Note> addNote(const QString& content, double created, double expires);
    void showView(int width = 800);
    void clickEditButton();
    void clickBadgeOfRow(int row);
    QMessageBox* alert() const;
    ModelContext& context() { return container_->mainContext(); }

    std::unique_ptr<FaultInjectingVfs> vfs_;
    std::unique_ptr<MockClock> clock_;
    std::unique_ptr<TemporaryStore> store_;
    std::unique_ptr<ModelContainer> container_;
    std::unique_ptr<NavigationStack> window_;
    ContentView* view_ = nullptr;
};

void ContentViewTest::init()
{
    vfs_ = std::make_unique<FaultInjectingVfs>();
    clock_ = std::make_unique<MockClock>(Date(start));
    store_ = std::make_unique<TemporaryStore>(FaultInjectingVfs::name());
    container_ = std::make_unique<ModelContainer>(applicationSchema(), store_->configuration());
    seedDefaultOptions(*container_);
    ContentView::setExpiryTimerInterval(std::chrono::seconds(60));
}

void ContentViewTest::cleanup()
{
    window_.reset();
    container_.reset();
    store_.reset();
    clock_.reset();
    vfs_.reset();
}

std::shared_ptr<Note> ContentViewTest::addNote(const QString& content, double created,
                                               double expires)
{
    auto note = std::make_shared<Note>(QUuid::createUuid(), content, Date(created), Date(expires));
    context().insert(note);
    context().save();
    return note;
}

void ContentViewTest::showView(int width)
{
    view_ = new ContentView(context());
    window_ = std::make_unique<NavigationStack>(view_);
    window_->resize(width, 700);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void ContentViewTest::clickEditButton()
{
    auto* edit = window_->findChild<QToolButton*>(QStringLiteral("editButton"));
    QVERIFY(edit);
    QTest::mouseClick(edit, Qt::LeftButton);
}

void ContentViewTest::clickBadgeOfRow(int row)
{
    auto* list = view_->findChild<NoteListView*>();
    const QRect rowRect = list->visualRect(list->model()->index(row, 0));
    auto* delegate = static_cast<SidebarItemView*>(list->itemDelegate());
    // Wait for the badges to finish sliding in.
    QTRY_COMPARE(delegate->badgeRect(rowRect).left(), SidebarItemView::contentRect(rowRect).left());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, delegate->badgeRect(rowRect).center());
}

QMessageBox* ContentViewTest::alert() const
{
    return view_->findChild<QMessageBox*>(QStringLiteral("alert"));
}

void ContentViewTest::sweepOnAppearDeletesOnlyNotesPastTheirDate()
{
    addNote(QStringLiteral("expired long ago"), start - 9000, start - 7200);
    addNote(QStringLiteral("expired a second ago"), start - 100, start - 1);
    addNote(QStringLiteral("expires now"), start - 50, start);
    addNote(QStringLiteral("expired a moment ago"), start - 10, start - 0.001);
    addNote(QStringLiteral("expires later"), start - 5, start + 60);
    StandardOutputCapture output;
    showView();

    // The sweep on appearing; the window becoming active may add one that finds nothing.
    QTRY_VERIFY(output.lines().size() >= 2);
    QCOMPARE(output.lines().mid(0, 2),
             (QStringList{QStringLiteral("Deleting 3 expired notes."),
                          QStringLiteral("Expired notes deleted and context saved.")}));
    QCOMPARE(output.lines().mid(2).filter(QStringLiteral("No expired notes to delete.")),
             output.lines().mid(2));
    QCOMPARE(view_->notes().size(), 2);
    QCOMPARE(view_->notes()[0]->content(), QStringLiteral("expires later"));
    QCOMPARE(view_->notes()[1]->content(), QStringLiteral("expires now"));
    QVERIFY(!context().hasChanges());
}

void ContentViewTest::sweepWithNothingToDeleteOnlySaysSo()
{
    addNote(QStringLiteral("fresh"), start, start + 60);
    StandardOutputCapture output;
    QSignalSpy saves(&context(), &ModelContext::didSave);
    showView();
    QTRY_VERIFY(!output.lines().isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(output.lines().filter(QStringLiteral("No expired notes to delete.")), output.lines());
    // Two requests in a row are two sweeps.
    output.clear();
    view_->checkForExpiredNotes();
    view_->checkForExpiredNotes();
    QCOMPARE(output.lines(), QStringList()); // never inside the caller
    QTRY_COMPARE(output.lines().size(), 2);
    QCOMPARE(output.lines().filter(QStringLiteral("No expired notes to delete.")).size(), 2);
    QCOMPARE(saves.size(), 0);
}

void ContentViewTest::sweepSaveFailureIsReportedAndKeepsTheDeletions()
{
    addNote(QStringLiteral("expired"), start - 10, start - 5);
    StandardOutputCapture output;
    vfs_->inject(FaultInjectingVfs::Fault::DiskFull);
    showView();
    QTRY_VERIFY(output.lines().size() >= 2);
    QCOMPARE(output.lines()[1],
             QStringLiteral(
                 "Error saving context after deleting expired notes: database or disk is full"));
    QVERIFY(view_->notes().empty());
    QVERIFY(context().hasChanges());
    vfs_->clear();
    context().save();
    ModelContainer reader(applicationSchema(), {store_->path(), {}});
    QVERIFY(reader.mainContext().fetch<Note>().empty());
}

void ContentViewTest::timerStopsUnderAPushedScreenAndOneSweepRunsOnReturn()
{
    ContentView::setExpiryTimerInterval(std::chrono::milliseconds(50));
    addNote(QStringLiteral("soon gone"), start, start + 30);
    StandardOutputCapture output;
    showView();
    QTRY_VERIFY(output.lines().contains(QStringLiteral("No expired notes to delete.")));

    clock_->advance(31);
    QTRY_VERIFY(output.lines().contains(QStringLiteral("Deleting 1 expired notes.")));
    const QStringList lines = output.lines();
    const auto deleting = lines.indexOf(QStringLiteral("Deleting 1 expired notes."));
    QCOMPARE(lines[deleting - 1], QStringLiteral("Timer fired: Checking for expired notes."));

    window_->push(new Screen);
    QTest::qWait(50); // a sweep requested by a tick just before the push may still land
    output.clear();
    QTest::qWait(300);
    QCOMPARE(output.lines(), QStringList());

    window_->pop();
    QTRY_VERIFY(!output.lines().isEmpty());
    QCOMPARE(output.lines().first(), QStringLiteral("No expired notes to delete."));
}

void ContentViewTest::activationSweepsAlsoUnderAPushedScreen()
{
    addNote(QStringLiteral("soon gone"), start, start + 30);
    showView();
    window_->push(new Screen);
    clock_->advance(60);
    QCoreApplication::processEvents();
    StandardOutputCapture output;
    AppActivation::instance().notifyDidBecomeActive();
    QTRY_COMPARE(output.lines(),
                 (QStringList{QStringLiteral("Deleting 1 expired notes."),
                              QStringLiteral("Expired notes deleted and context saved.")}));
    QVERIFY(view_->notes().empty());
}

void ContentViewTest::deletionAsksForConfirmation_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("delete") << true;
    QTest::newRow("cancel") << false;
}

void ContentViewTest::deletionAsksForConfirmation()
{
    QFETCH(bool, confirm);
    addNote(QStringLiteral("older"), start - 20, start + 600);
    addNote(QStringLiteral("newer"), start - 10, start + 600);
    showView();
    clickEditButton();
    QVERIFY(view_->editMode());
    QCOMPARE(window_->findChild<QToolButton*>(QStringLiteral("editButton"))->text(),
             QStringLiteral("Finished"));

    clickBadgeOfRow(1);
    QTRY_VERIFY(alert());
    QVERIFY(view_->showAlert());
    QCOMPARE(view_->selectedNoteId(), view_->notes()[1]->id());
    QCOMPARE(alert()->text(), QStringLiteral("Confirm Deletion"));
    QCOMPARE(
        alert()->informativeText(),
        QStringLiteral("Are you sure you want to delete this note? This action cannot be undone."));
    const char* button = confirm ? "alertDestructiveButton" : "alertCancelButton";
    auto* answer = alert()->findChild<QPushButton*>(QLatin1String(button));
    QCOMPARE(answer->text(), confirm ? QStringLiteral("Delete") : QStringLiteral("Cancel"));
    QTest::mouseClick(answer, Qt::LeftButton);

    QTRY_VERIFY(!view_->showAlert());
    QCOMPARE(view_->editMode(), !confirm);
    QCOMPARE(view_->notes().size(), confirm ? 1 : 2);
    QCOMPARE(view_->notes()[0]->content(), QStringLiteral("newer"));
    ModelContainer reader(applicationSchema(), {store_->path(), {}});
    QCOMPARE(reader.mainContext().fetch<Note>().size(), std::size_t(confirm ? 1 : 2));
}

void ContentViewTest::confirmingAfterTheNoteWasSweptDeletesNothing()
{
    addNote(QStringLiteral("kept"), start - 20, start + 600);
    auto swept = addNote(QStringLiteral("swept"), start - 10, start + 600);
    showView();
    clickEditButton();
    clickBadgeOfRow(0);
    QTRY_VERIFY(alert());
    context().deleteRecord(swept); // as the sweep on activation would
    context().save();
    QSignalSpy saves(&context(), &ModelContext::didSave);
    QTest::mouseClick(alert()->findChild<QPushButton*>(QStringLiteral("alertDestructiveButton")),
                      Qt::LeftButton);
    QTRY_VERIFY(!view_->editMode());
    QCOMPARE(view_->notes().size(), 1);
    QCOMPARE(saves.size(), 0);
}

void ContentViewTest::deletionSaveFailurePrintsTheFullError()
{
    addNote(QStringLiteral("doomed"), start - 10, start + 600);
    showView();
    clickEditButton();
    clickBadgeOfRow(0);
    QTRY_VERIFY(alert());
    StandardOutputCapture output;
    vfs_->inject(FaultInjectingVfs::Fault::WriteError);
    QTest::mouseClick(alert()->findChild<QPushButton*>(QStringLiteral("alertDestructiveButton")),
                      Qt::LeftButton);
    QTRY_VERIFY(!view_->editMode());
    const QStringList lines = output.lines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(
        lines[0].startsWith(QStringLiteral("Error saving after deletion: StoreError(code: ")) &&
            lines[0].contains(QStringLiteral("disk I/O error")),
        qPrintable(lines[0]));
    QVERIFY(context().hasChanges()); // still pending for the next save
}

void ContentViewTest::emptyStateOffersEveryOption()
{
    context().insert(std::make_shared<ExpirationOption>(QUuid::createUuid(),
                                                        QStringLiteral("1 Month"), 2'592'000.0,
                                                        false, Date(start), Date(start)));
    context().save();
    showView();
    auto* emptyState = view_->findChild<QWidget*>(QStringLiteral("emptyState"));
    auto* quickAdd = view_->findChild<QWidget*>(QStringLiteral("quickAddBar"));
    auto* edit = window_->findChild<QToolButton*>(QStringLiteral("editButton"));
    QVERIFY(emptyState->isVisible());
    QCOMPARE(view_->findChild<QLabel*>(QStringLiteral("emptyStatePrompt"))->text(),
             QStringLiteral("Add your first note that expires in:"));
    const QStringList all{QStringLiteral("2 Hours"), QStringLiteral("1 Day"),
                          QStringLiteral("1 Week"), QStringLiteral("1 Month")};
    QCOMPARE(buttonNames(emptyState), all);
    QVERIFY(!quickAdd->isVisible());
    QCOMPARE(edit->text(), QString());

    addNote(QStringLiteral("first"), start, start + 60);
    QVERIFY(!emptyState->isVisible());
    QVERIFY(quickAdd->isVisible());
    QCOMPARE(buttonNames(quickAdd), all.mid(0, 3));
    QCOMPARE(edit->text(), QStringLiteral("Edit"));
}

void ContentViewTest::quickAddBarFollowsTheWindowWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("compact");
    QTest::newRow("phone-sized") << 420 << true;
    QTest::newRow("just under 600") << 599 << true;
    QTest::newRow("600") << 600 << false;
    QTest::newRow("wide") << 1200 << false;
}

void ContentViewTest::quickAddBarFollowsTheWindowWidth()
{
    QFETCH(int, width);
    QFETCH(bool, compact);
    addNote(QStringLiteral("a note"), start, start + 60);
    showView(width);
    QCOMPARE(view_->horizontalSizeClass() == SizeClass::HorizontalSizeClass::Compact, compact);
    const QRect bar = view_->findChild<QWidget*>(QStringLiteral("quickAddBar"))->geometry();
    QCOMPARE(bar.bottom(), view_->rect().bottom());
    QCOMPARE(bar.right(), view_->rect().right());
    if (compact) {
        QCOMPARE(bar.left(), 0);
    } else {
        const QWidget* buttons = view_->findChild<QWidget*>(QStringLiteral("quickAddBar"))
                                     ->findChild<QWidget*>(QStringLiteral("optionBar"));
        QCOMPARE(buttons->width(), 430);
        QVERIFY(bar.left() > 0);
    }
}

void ContentViewTest::listShowsNewestFirstAndSearchNarrowsIt()
{
    addNote(QStringLiteral("Buy MILK"), start - 30, start + 600);
    addNote(QStringLiteral("call mum"), start - 20, start + 600);
    addNote(QStringLiteral("oat milk\nand bread"), start - 10, start + 600);
    showView();
    auto* list = view_->findChild<NoteListView*>();
    auto rows = [list] {
        QStringList texts;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            texts << list->model()->index(row, 0).data().toString();
        return texts;
    };
    QCOMPARE(rows(), (QStringList{QStringLiteral("oat milk"), QStringLiteral("call mum"),
                                  QStringLiteral("Buy MILK")}));

    QTest::keyClick(window_.get(), Qt::Key_F, Qt::ControlModifier);
    auto* search = view_->findChild<QLineEdit*>(QStringLiteral("searchField"));
    QTRY_VERIFY(search->hasFocus());
    QTest::keyClicks(search, QStringLiteral("Milk"));
    QCOMPARE(rows(), (QStringList{QStringLiteral("oat milk"), QStringLiteral("Buy MILK")}));
    search->clear();
    QCOMPARE(rows().size(), 3);
}

void ContentViewTest::rowsShowTheirTextsToScreenReaders()
{
    addNote(QStringLiteral("Pick up the parcel from the post office\nbefore six"), start - 10,
            start + 3900);
    showView();
    auto* list = view_->findChild<NoteListView*>();
    const QString spoken = list->model()->index(0, 0).data(Qt::AccessibleTextRole).toString();
    QCOMPARE(spoken, QStringLiteral("Pick up the parcel from the po..., %1, 1h 5m")
                         .arg(Date(start - 10).formattedDay()));
}

void ContentViewTest::oneNewOrDeletedNoteChangesOneRow()
{
    for (int i = 0; i < 50; ++i)
        addNote(QStringLiteral("note %1").arg(i), start - 100 + i, start + 600);
    showView();
    QAbstractItemModel* model = view_->findChild<NoteListView*>()->model();
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    QSignalSpy layout(model, &QAbstractItemModel::layoutChanged);

    auto note = addNote(QStringLiteral("in the middle"), start - 75.5, start + 600);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted[0][1].toInt(), 25);
    QCOMPARE(inserted[0][2].toInt(), 25);
    context().deleteRecord(note);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed[0][1].toInt(), 25);
    QCOMPARE(reset.size() + layout.size(), 0);
}

void ContentViewTest::tabMovesThroughTheScreenInReadingOrder()
{
    addNote(QStringLiteral("a"), start, start + 600);
    showView();
    auto* edit = window_->findChild<QToolButton*>(QStringLiteral("editButton"));
    edit->setFocus();
    QStringList order;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        auto* button = qobject_cast<QAbstractButton*>(focused);
        order << (button ? button->text() : focused->accessibleName());
    }
    QCOMPARE(order, (QStringList{QStringLiteral("Search notes"), QStringLiteral("Notes"),
                                 QStringLiteral("2 Hours"), QStringLiteral("1 Day"),
                                 QStringLiteral("1 Week"), QStringLiteral("Edit")}));
}

void ContentViewTest::optionButtonsOpenTheComposerForTheirOption()
{
    addNote(QStringLiteral("a note"), start, start + 60);
    showView();
    auto* quickAdd = view_->findChild<QWidget*>(QStringLiteral("quickAddBar"));
    OptionButton* oneDay = nullptr;
    for (auto* button : quickAdd->findChildren<OptionButton*>()) {
        if (button->text() == QLatin1String("1 Day"))
            oneDay = button;
    }
    QVERIFY(oneDay);
    QTest::mouseClick(oneDay, Qt::LeftButton);
    QCOMPARE(view_->selectedExpiration()->name(), QStringLiteral("1 Day"));
    auto* sheet = view_->findChild<Sheet*>();
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->isVisible());
    QCOMPARE(sheet->findChild<QLabel*>(QStringLiteral("expiresInLabel"))->text(),
             QStringLiteral("Expires in 1 Day"));
    QTest::mouseClick(sheet->findChild<QToolButton*>(QStringLiteral("cancelButton")),
                      Qt::LeftButton);
    QTRY_VERIFY(!view_->findChild<Sheet*>());
    QVERIFY(!view_->selectedExpiration());

    // Ctrl+N starts a note with the first option.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
    QTRY_VERIFY(view_->selectedExpiration());
    QCOMPARE(view_->selectedExpiration()->name(), QStringLiteral("2 Hours"));
}

void ContentViewTest::coloursComeFromTheLastCurrentOption()
{
    for (const auto& option : context().fetch<AccentColorOption>()) {
        if (option->primaryColorHex() == QLatin1String("#4AFF4A") ||
            option->primaryColorHex() == QLatin1String("#FF4A4A"))
            option->setIsCurrent(true);
    }
    context().save();
    showView();
    // "#00AECF" < "#4AFF4A" < "#FF4A4A": the last current one in that order wins.
    QCOMPARE(view_->theme().primary_color(), QColor(0xFF, 0x4A, 0x4A));
    QCOMPARE(view_->theme().secondary_color(), QColor(0xFF, 0xCA, 0xCA));
    QCOMPARE(window_->accentColor(), QColor(0xFF, 0x4A, 0x4A));
}

void ContentViewTest::cardsAndButtonsUseTheirTints()
{
    addNote(QStringLiteral("tinted"), start, start + 60);
    showView(1200);
    const QColor secondary(0xC6, 0xF6, 0xFF);
    auto blend = [&](qreal opacity, int channel) {
        return qRound(channel * opacity + 255 * (1 - opacity));
    };
    auto* list = view_->findChild<NoteListView*>();
    const QImage image = list->viewport()->grab().toImage();
    const QRect card = SidebarItemView::contentRect(list->visualRect(list->model()->index(0, 0)));
    const QColor cardPixel = image.pixelColor(card.left() + 4, card.center().y());
    QVERIFY(std::abs(cardPixel.red() - blend(0.2, secondary.red())) <= 1);
    QVERIFY(std::abs(cardPixel.green() - blend(0.2, secondary.green())) <= 1);
    // At most 800 wide, centred in a wider window.
    QCOMPARE(card.width(), SidebarItemView::maximumRowWidth);
    QVERIFY(std::abs(card.center().x() - list->viewport()->rect().center().x()) <= 1);

    auto* button =
        view_->findChild<QWidget*>(QStringLiteral("quickAddBar"))->findChild<OptionButton*>();
    const QImage buttonImage = button->grab().toImage();
    const QColor buttonPixel = buttonImage.pixelColor(3, buttonImage.height() / 2);
    QVERIFY(std::abs(buttonPixel.red() - blend(0.6, secondary.red())) <= 1);
    QVERIFY(std::abs(buttonPixel.green() - blend(0.6, secondary.green())) <= 1);
}

QTEST_MAIN(ContentViewTest)
#include "tst_ContentView.moc"
