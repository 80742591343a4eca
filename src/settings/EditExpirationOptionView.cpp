/*
 * Builds the expiration option editor as one form and keeps it in step with an
 * ExpirationOptionDraft. The form holds a name row, three wheels for days, hours and minutes, a
 * "Selected Interval" line and a Save row, each with its error lines beneath. Every edit goes into
 * the draft first; showValues then redraws the controls from the draft, and showValidation shows
 * the errors and enables Save from it. loadOption rebuilds the draft from the store each time the
 * screen appears. saveChanges writes the draft into the option, asks the model context to save,
 * and hands the outcome to SaveFeedback.
 */
#include "settings/EditExpirationOptionView.h"

#include "model/ModelContext.h"
#include "platform/ErrorLine.h"
#include "platform/Form.h"
#include "platform/FormActionButton.h"
#include "platform/FormSection.h"
#include "platform/SaveFeedback.h"
#include "platform/NavigationStack.h"
#include "platform/SymbolImage.h"
#include "platform/WheelPicker.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {
// The same unit the draft's isIntervalValid compares against, so the error line here and the
// draft's canSave agree on what counts as too short.
constexpr qint64 secondsPerMinute = ExpirationOptionDraft::secondsPerMinute;
// The wheels' ranges; a part outside them is still held by the draft and only shown clamped (see
// showOn).
constexpr int maximumDays = 30;
constexpr int maximumHours = 23;
constexpr int maximumMinutes = 59;
constexpr int rowPadding = 12;
constexpr int symbolSize = 20;
constexpr int symbolSpacing = 8;
constexpr int pickerHeight = 100;

// Scales whichever size the font carries: a point size stays fractional (12pt × 0.9 = 10.8pt),
// while a pixel size is rounded (14px × 0.9 = 12.6, shown as 13px).
QFont scaledFont(const QFont& base, qreal factor)
{
    QFont font = base;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else
        font.setPixelSize(qRound(font.pixelSize() * factor));
    return font;
}

ErrorLine* errorLine(const QString& objectName)
{
    auto* line = new ErrorLine;
    line->setObjectName(objectName);
    return line;
}

// The label is the picker's buddy, so its mnemonic moves focus to the wheel, and its title doubles
// as the wheel's accessible name.
QWidget* pickerColumn(const QString& title, WheelPicker* picker, const QString& objectName)
{
    auto* column = new QWidget;
    auto* label = new QLabel(title, column);
    label->setAlignment(Qt::AlignHCenter);
    label->setBuddy(picker);
    picker->setObjectName(objectName);
    picker->setAccessibleName(title);
    picker->setFixedHeight(pickerHeight);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(label);
    layout->addWidget(picker);
    return column;
}

// `content` as one row of a form with `line` under it, a hairline between them. The line and its
// hairline sit in a holder of their own, which shows and hides with the line.
QWidget* withLineBelow(QWidget* content, ErrorLine* line)
{
    auto* row = new QWidget;
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content);
    auto* holder = new QWidget(row);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(0);
    holderLayout->addWidget(FormSection::makeSeparator());
    holderLayout->addWidget(line);
    layout->addWidget(holder);
    // The holder starts hidden, so no error and no hairline shows until showValidation decides to
    // show one.
    line->setHolder(holder);
    holder->hide();
    return row;
}

} // namespace

// makeDraft reads expirationOption_ and modelContext_, which the header declares before draft_, so
// both are set when draft_ is built.
EditExpirationOptionView::EditExpirationOptionView(std::shared_ptr<ExpirationOption> option,
                                                   ModelContext& modelContext, QWidget* parent)
    : Screen(parent)
    , expirationOption_(std::move(option))
    , modelContext_(modelContext)
    , draft_(makeDraft())
    , pencil_(new QLabel)
    , nameField_(new QLineEdit)
    , nameError_(errorLine(QStringLiteral("nameError")))
    , nameTakenError_(errorLine(QStringLiteral("nameTakenError")))
    , daysPicker_(new WheelPicker(0, maximumDays))
    , hoursPicker_(new WheelPicker(0, maximumHours))
    , minutesPicker_(new WheelPicker(0, maximumMinutes))
    , selectedInterval_(new QLabel)
    , intervalError_(errorLine(QStringLiteral("intervalError")))
    , saveButton_(new FormActionButton(tr("Save")))
    , saveError_(errorLine(QStringLiteral("saveError")))
    , feedback_(nullptr)
{
    setObjectName(QStringLiteral("editExpirationOptionView"));
    setNavigationTitle(tr("Edit Option"));

    auto* form = new Form(this);
    form->setAccessibleName(tr("Edit Option"));

    FormSection* nameSection = form->addSection(tr("Option Name"));
    auto* nameRow = new QWidget;
    auto* nameLayout = new QHBoxLayout(nameRow);
    nameLayout->setContentsMargins(rowPadding, 8, rowPadding, 8);
    nameLayout->setSpacing(symbolSpacing);
    pencil_->setObjectName(QStringLiteral("nameSymbol"));
    pencil_->setFixedSize(symbolSize, symbolSize);
    pencil_->setAccessibleName(SymbolImage::accessibleName(QStringLiteral("pencil")));
    pencil_->setBuddy(nameField_);
    nameField_->setObjectName(QStringLiteral("nameField"));
    nameField_->setPlaceholderText(tr("Enter a name…"));
    nameField_->setAccessibleName(tr("Option name"));
    nameLayout->addWidget(pencil_, 0, Qt::AlignVCenter);
    nameLayout->addWidget(nameField_, 1, Qt::AlignVCenter);
    nameError_->setMessage(tr("Name cannot be empty or just spaces."));
    nameTakenError_->setMessage(tr("An option with this name already exists."));
    // Two holders are nested here: the empty-name line sits directly under the field, and the
    // name-taken line sits under both of them.
    nameSection->addRow(withLineBelow(withLineBelow(nameRow, nameError_), nameTakenError_));

    FormSection* intervalSection = form->addSection(tr("Expiration Interval"));
    auto* pickers = new QWidget;
    auto* pickerLayout = new QHBoxLayout(pickers);
    pickerLayout->setContentsMargins(rowPadding, 8, rowPadding, 8);
    pickerLayout->addWidget(pickerColumn(tr("Days"), daysPicker_, QStringLiteral("daysPicker")));
    pickerLayout->addWidget(pickerColumn(tr("Hours"), hoursPicker_, QStringLiteral("hoursPicker")));
    pickerLayout->addWidget(
        pickerColumn(tr("Minutes"), minutesPicker_, QStringLiteral("minutesPicker")));
    intervalSection->addRow(pickers);
    selectedInterval_->setFont(scaledFont(font(), 0.9));
    intervalError_->setMessage(tr("Interval must be at least 1 minute."));
    intervalSection->addRow(withLineBelow(selectedInterval_, intervalError_));
    selectedInterval_->setObjectName(QStringLiteral("selectedInterval"));
    selectedInterval_->setWordWrap(true);
    selectedInterval_->setContentsMargins(rowPadding, 8, rowPadding, 8);

    FormSection* saveSection = form->addSection();
    auto* saveRow = new QWidget;
    auto* saveLayout = new QHBoxLayout(saveRow);
    saveLayout->setContentsMargins(4, 2, 4, 2);
    saveButton_->setObjectName(QStringLiteral("saveButton"));
    saveLayout->addWidget(saveButton_);
    saveSection->addRow(withLineBelow(saveRow, saveError_));


    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form);
    // Made last so that its banner lies over the form.
    feedback_ = new SaveFeedback(this, saveError_, [this] { saveChanges(); });

    connect(nameField_, &QLineEdit::textChanged, this, &EditExpirationOptionView::nameEdited);
    connect(nameField_, &QLineEdit::returnPressed, this, &EditExpirationOptionView::saveChanges);
    // Each wheel replaces only its own part of the draft. With a stored 45 days, turning the hours
    // wheel keeps 45 days, and only turning the days wheel sets that part to the value the wheel
    // shows.
    connect(daysPicker_, &WheelPicker::valueChanged, this, [this](int days) {
        draft_.setDays(days);
        intervalTurned();
    });
    connect(hoursPicker_, &WheelPicker::valueChanged, this, [this](int hours) {
        draft_.setHours(hours);
        intervalTurned();
    });
    connect(minutesPicker_, &WheelPicker::valueChanged, this, [this](int minutes) {
        draft_.setMinutes(minutes);
        intervalTurned();
    });
    connect(saveButton_, &QPushButton::clicked, this, &EditExpirationOptionView::saveChanges);

    // Values are painted under blocked signals, and both error flags are still false, so the only
    // errors that show at first are the name-taken line and a disabled Save.
    applyColors();
    showValues();
    showValidation();
}

bool EditExpirationOptionView::showSuccessMessage() const
{
    return feedback_->isBannerShown();
}

QString EditExpirationOptionView::saveErrorText() const
{
    return saveError_->isShown() ? saveError_->text() : QString();
}

// Fetches every stored option's id and name on each call, so a reload also notices names that were
// saved after the editor opened.
ExpirationOptionDraft EditExpirationOptionView::makeDraft() const
{
    std::vector<ExpirationOptionDraft::StoredName> stored;
    for (const auto& option : modelContext_.fetch<ExpirationOption>())
        stored.push_back({option->id(), option->name()});
    return ExpirationOptionDraft(expirationOption_->id(), expirationOption_->name(),
                                 expirationOption_->timeInterval(), std::move(stored));
}

void EditExpirationOptionView::onAppear()
{
    loadOption();
}

void EditExpirationOptionView::loadOption()
{
    // An interval that is absent or unreadable keeps the parts the editor holds (none at first).
    const ExpirationOptionDraft::Parts shown = draft_.parts();
    // Replacing the draft drops whatever was typed or turned before; the stored name and interval
    // win.
    draft_ = makeDraft();
    const std::optional<double> interval = expirationOption_->timeInterval();
    if (!interval || !ExpirationOptionDraft::split(*interval)) {
        // When nothing can be read from the store, the earlier parts are put back. On the first
        // appearance those parts are zero, because the constructor's draft came from the same
        // unreadable interval.
        draft_.setDays(shown.days);
        draft_.setHours(shown.hours);
        draft_.setMinutes(shown.minutes);
    }
    showValues();
    // Unlike the constructor, a load shows both errors at once, so an option opened with an empty
    // name or a zero interval says so right away.
    showNameError_ = !isNameValid();
    showIntervalError_ = totalSeconds() < secondsPerMinute;
    showValidation();
}

void EditExpirationOptionView::nameEdited(const QString& text)
{
    draft_.setName(text);
    // Only the empty-name flag is kept here; showValidation reads the name-taken state from the
    // draft itself.
    showNameError_ = !isNameValid();
    showValidation();
}

void EditExpirationOptionView::intervalTurned()
{
    showIntervalError_ = totalSeconds() < secondsPerMinute;
    // Needed so the "Selected Interval" line follows the wheels; the wheels are set back to the
    // same values without re-entering this path.
    showValues();
    showValidation();
}

void EditExpirationOptionView::showValues()
{
    // Showing a value is not editing it, so the controls are set without reporting back; and a
    // part no wheel row can show keeps its own value while its wheel stops at the nearest row.
    {
        // The blocker keeps setText from calling nameEdited again. Comparing first leaves the
        // cursor and the selection alone when the text already matches.
        const QSignalBlocker blocker(nameField_);
        if (nameField_->text() != draft_.name())
            nameField_->setText(draft_.name());
    }
    const auto showOn = [](WheelPicker* picker, qint64 value) {
        const QSignalBlocker blocker(picker);
        // The clamp happens in 64 bits before the cast to int, so a huge part cannot wrap round
        // into a wheel value. For example, 45 days stops the days wheel at 30.
        picker->setValue(int(std::clamp<qint64>(value, picker->minimum(), picker->maximum())));
    };
    const ExpirationOptionDraft::Parts& parts = draft_.parts();
    showOn(daysPicker_, parts.days);
    showOn(hoursPicker_, parts.hours);
    showOn(minutesPicker_, parts.minutes);

    // Each number with its noun in the form the language gives that number ("1 day", "2 days").
    const QString interval = tr("Selected Interval: %1, %2, %3")
                                 .arg(counted(QT_TR_N_NOOP("%n day(s)"), parts.days),
                                      counted(QT_TR_N_NOOP("%n hour(s)"), parts.hours),
                                      counted(QT_TR_N_NOOP("%n minute(s)"), parts.minutes));
    selectedInterval_->setText(interval);
    selectedInterval_->setAccessibleName(interval);
}

QString EditExpirationOptionView::counted(const char* text, qint64 count)
{
    // Translations choose a plural form for a count that is an int and not negative. Plural rules
    // look at a number's last digits, so a count beyond an int (a store edited by hand) is told
    // by one that ends alike; a negative one by its size.
    const quint64 size = count < 0 ? 0 - quint64(count) : quint64(count);
    const int told = size <= quint64(std::numeric_limits<int>::max())
                         ? int(size)
                         : int(size % 1'000'000) + 1'000'000;
    QString shown = tr(text, nullptr, told);
    // The real number then replaces the one that was told, so 3,000,000,000 or -2 ("2 days"
    // becomes "-2 days") shows as stored.
    if (quint64(told) != size || count < 0)
        shown.replace(QString::number(told), QString::number(count));
    return shown;
}

void EditExpirationOptionView::showValidation()
{
    nameError_->setShown(showNameError_);
    nameTakenError_->setShown(draft_.isNameTaken());
    intervalError_->setShown(showIntervalError_);
    // Save is enabled only while the draft's name is valid, the name is not taken, and the
    // interval is at least a minute.
    saveButton_->setEnabled(draft_.canSave());
}

void EditExpirationOptionView::saveChanges()
{
    // The check is repeated because Enter in the name field and the feedback's retry both reach
    // this point without the button.
    if (!draft_.canSave())
        return;
    expirationOption_->setName(draft_.name());
    // Exact as a double, since the draft reads nothing beyond the bound that keeps the sum of its
    // parts below 2^53.
    expirationOption_->setTimeInterval(double(totalSeconds()));
    if (const auto error = modelContext_.trySave(QStringLiteral("an expiration option"))) {
        // Saying "saved" for a change that is not on disk would be a lie.
        feedback_->failed(tr("The changes could not be saved: %1").arg(error->description()));
        // The option already holds the new name and interval in memory, so a later save can still
        // write them.
        return;
    }
    // Back to the list, unless the user went back already.
    feedback_->succeeded([editor = QPointer<EditExpirationOptionView>(this)] {
        NavigationStack* stack = editor ? editor->navigationStack() : nullptr;
        if (stack && stack->topScreen() == editor)
            stack->pop();
    });
}

void EditExpirationOptionView::changeEvent(QEvent* event)
{
    Screen::changeEvent(event);
    // The colours are copied from the palette when they are set, so they must be applied again
    // whenever the palette changes.
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void EditExpirationOptionView::applyColors()
{
    // The placeholder colour serves as the muted tone for both the pencil and the interval line.
    const QColor muted = palette().color(QPalette::PlaceholderText);
    // Rendered at the screen's pixel ratio, so the symbol stays sharp on high-density displays.
    pencil_->setPixmap(SymbolImage::icon(QStringLiteral("pencil"), muted)
                           .pixmap(QSize(symbolSize, symbolSize), devicePixelRatioF()));
    // Save reads as the form's action row, in the accent colour of the screens it is shown in.
    saveButton_->setAccentColor(palette().color(QPalette::Highlight));
    // Starts from the label's own palette and changes only its text colour.
    QPalette secondary = selectedInterval_->palette();
    secondary.setColor(QPalette::WindowText, muted);
    selectedInterval_->setPalette(secondary);
}
