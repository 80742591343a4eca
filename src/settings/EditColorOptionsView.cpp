/*
 * Edits one accent colour option, or creates one, through a ColorOptionDraft. The fields feed the
 * draft on every keystroke, and validateColorFields shows the error lines and enables Save by the
 * draft's rules. onAppear reloads everything from the records; loading_ keeps the field updates
 * from validating on the way. saveColorOption writes the draft into the edited record, into the
 * record an earlier save inserted, or into a new one. It also moves the current mark when the
 * switch is on, saves the context, and reports the result through SaveFeedback.
 */
#include "settings/EditColorOptionsView.h"

#include "model/ModelContext.h"
#include "platform/ErrorLine.h"
#include "platform/Form.h"
#include "platform/FormActionButton.h"
#include "platform/FormSection.h"
#include "platform/SaveFeedback.h"
#include "platform/Switch.h"
#include "settings/AccentTheme.h"
#include "settings/HexColor.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
ErrorLine* errorLine(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* line = new ErrorLine(text, parent);
    line->setObjectName(objectName);
    return line;
}

// A field and the error line under it, as one row of a section, so the line (with a hairline
// above it, like the one between two rows of a section) can come and go.
QWidget* fieldWithErrorLine(QLineEdit* field, ErrorLine* line, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(field);
    auto* holder = new QWidget(row);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(0);
    holderLayout->addWidget(FormSection::makeSeparator(holder));
    holderLayout->addWidget(line);
    layout->addWidget(holder);
    line->setHolder(holder);
    // The holder starts hidden, so a fresh field shows no error.
    holder->hide();
    return row;
}

QLineEdit* hexField(const QString& name, const QString& placeholder, const QString& objectName,
                    QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setAccessibleName(name);
    field->setPlaceholderText(placeholder);
    field->setFrame(false);
    field->setTextMargins(8, 8, 8, 8);
    // Hex codes are no words: nothing should capitalise or complete them.
    field->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    return field;
}

} // namespace

EditColorOptionsView::EditColorOptionsView(
    std::shared_ptr<AccentColorOption> option,
    std::vector<std::shared_ptr<AccentColorOption>> allColorOptions, bool isNewOption,
    std::function<void()> dismiss, ModelContext& modelContext, AccentTheme& theme, QWidget* parent)
    : Screen(parent)
    , modelContext_(modelContext)
    , accentColorOption_(std::move(option))
    , allColorOptions_(std::move(allColorOptions))
    , isNewOption_(isNewOption)
    , dismiss_(std::move(dismiss))
    , draft_(makeDraft())
    , theme_(theme)
{
    setObjectName(QStringLiteral("editColorOptionsView"));

    auto* form = new Form(this);
    // The form takes the keyboard to scroll; a screen reader names it as the title does, which
    // says whether the colours can be edited here.
    connect(this, &Screen::navigationChanged, form,
            [this, form] { form->setAccessibleName(navigationTitle()); });
    FormSection* primarySection = form->addSection(tr("Primary Color"));
    primaryField_ =
        hexField(tr("Primary Color"), tr("e.g. #00AECF"), QStringLiteral("primaryHexField"), this);
    primaryError_ =
        errorLine(tr("Invalid primary hex code."), QStringLiteral("primaryErrorLine"), this);
    primarySection->addRow(fieldWithErrorLine(primaryField_, primaryError_, this));

    FormSection* secondarySection = form->addSection(tr("Secondary Color"));
    secondaryField_ = hexField(tr("Secondary Color"), tr("e.g. #C6F6FF"),
                               QStringLiteral("secondaryHexField"), this);
    secondaryError_ =
        errorLine(tr("Invalid secondary hex code."), QStringLiteral("secondaryErrorLine"), this);
    secondarySection->addRow(fieldWithErrorLine(secondaryField_, secondaryError_, this));

    FormSection* currentSection = form->addSection();
    currentSwitch_ = new Switch(tr("Set as Current"), this);
    currentSwitch_->setObjectName(QStringLiteral("currentSwitch"));
    currentSection->addRow(currentSwitch_);

    duplicateSection_ = form->addSection();
    duplicateError_ = errorLine(tr("This color combination already exists."),
                                QStringLiteral("duplicateErrorLine"), this);
    duplicateSection_->addRow(duplicateError_);
    duplicateError_->setHolder(duplicateSection_);
    duplicateSection_->hide();

    saveErrorSection_ = form->addSection();
    saveError_ = errorLine({}, QStringLiteral("saveErrorLine"), this);
    saveErrorSection_->addRow(saveError_);
    saveError_->setHolder(saveErrorSection_);
    saveError_->setShown(false);

    FormSection* saveSection = form->addSection();
    saveButton_ = new FormActionButton(tr("Save"), this);
    saveButton_->setObjectName(QStringLiteral("saveButton"));
    saveButton_->setToolTip(tr("Save (Ctrl+S)"));
    saveSection->addRow(saveButton_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form);
    feedback_ = new SaveFeedback(this, saveError_, [this] { saveColorOption(); });

    connect(primaryField_, &QLineEdit::textChanged, this, [this](const QString& text) {
        draft_.setPrimaryHex(text);
        // Skipped while loading, so filling both fields leads to a single validation at the end of
        // loadColorOption.
        if (!loading_)
            validateColorFields();
    });
    connect(secondaryField_, &QLineEdit::textChanged, this, [this](const QString& text) {
        draft_.setSecondaryHex(text);
        if (!loading_)
            validateColorFields();
    });
    // The switch only sets tempIsCurrent_; nothing is written until Save.
    connect(currentSwitch_, &Switch::toggled, this, [this](bool on) { tempIsCurrent_ = on; });
    connect(saveButton_, &QPushButton::clicked, this, &EditColorOptionsView::saveColorOption);

    connect(&theme_, &AccentTheme::changed, this, &EditColorOptionsView::themeChanged);
    themeChanged();
    // Sets the enabled states and the title before any load has run.
    updateControls();
}

void EditColorOptionsView::onAppear()
{
    loadColorOption();
}

bool EditColorOptionsView::isEditedRecord(const AccentColorOption& option) const
{
    // Both the record opened here and the one an earlier save inserted count, so neither loses the
    // current mark.
    return (accentColorOption_ && option.id() == accentColorOption_->id()) ||
           (insertedOption_ && option.id() == insertedOption_->id());
}

ColorOptionDraft EditColorOptionsView::makeDraft() const
{
    std::optional<ColorOptionDraft::StoredPair> edited;
    if (accentColorOption_) {
        edited = ColorOptionDraft::StoredPair{accentColorOption_->id(),
                                              accentColorOption_->primaryColorHex(),
                                              accentColorOption_->secondaryColorHex()};
    }
    std::vector<ColorOptionDraft::StoredPair> stored;
    for (const auto& option : allColorOptions_) {
        // Deleted records are left out, so a pair deleted in this context does not block the same
        // pair again.
        if (!option->isDeleted())
            stored.push_back({option->id(), option->primaryColorHex(), option->secondaryColorHex()});
    }
    ColorOptionDraft draft(std::move(edited), std::move(stored));
    // Carries an earlier insert into the new draft, so reloading after a save does not flag the
    // saved pair as its own duplicate.
    if (insertedOption_)
        draft.setStoredAs(insertedOption_->id());
    return draft;
}

void EditColorOptionsView::loadColorOption()
{
    loading_ = true;
    draft_ = makeDraft();
    primaryField_->setText(draft_.primaryHex());
    secondaryField_->setText(draft_.secondaryHex());
    currentSwitch_->setChecked(accentColorOption_ && accentColorOption_->isCurrent());
    loading_ = false;
    validateColorFields();
}

void EditColorOptionsView::validateColorFields()
{
    // A read-only option is the stored default pair, and it shows no error lines at all.
    const bool shown = !draft_.isReadOnly();
    const bool primaryError = shown && !draft_.isPrimaryValid();
    const bool secondaryError = shown && !draft_.isSecondaryValid();
    const bool duplicateError = shown && draft_.isDuplicate();

    showPrimaryError_ = primaryError;
    showSecondaryError_ = secondaryError;
    showDuplicateError_ = duplicateError;
    primaryError_->setShown(primaryError);
    secondaryError_->setShown(secondaryError);
    duplicateError_->setShown(duplicateError);
    updateControls();
}

void EditColorOptionsView::updateControls()
{
    const bool readOnly = draft_.isReadOnly();
    // After a successful save in a sheet, closing_ locks every input until the sheet goes.
    primaryField_->setEnabled(!readOnly && !closing_);
    secondaryField_->setEnabled(!readOnly && !closing_);
    currentSwitch_->setEnabled(!closing_);
    saveButton_->setEnabled(canSave());
    // The title is set only when read-only flips, not on every validation.
    if (shownReadOnly_ != int(readOnly)) {
        shownReadOnly_ = int(readOnly);
        setNavigationTitle(readOnly ? tr("View Color") : tr("Edit Color"));
    }
}

void EditColorOptionsView::saveColorOption()
{
    // Checked again here, because the call may come from SaveFeedback's closure as well as from
    // the enabled button.
    if (!canSave())
        return;
    if (tempIsCurrent_) {
        for (const auto& option : allColorOptions_) {
            // Every other option loses the mark. Turning the switch off clears only this option,
            // which can leave no option current.
            if (!isEditedRecord(*option))
                option->setIsCurrent(false);
        }
        // The window takes the colours even when the save below fails: the change stays pending
        // in the context, where the list already shows this option as the current one and the
        // main screen takes its colours from on its next appearance, and the next successful
        // save writes it. Holding the theme back would only make the window disagree with both.
        if (const auto primary = HexColor::colorFromHex(draft_.primaryHex()))
            theme_.setPrimary_color(*primary);
        // A text that does not parse leaves that theme colour as it was.
        if (const auto secondary = HexColor::colorFromHex(draft_.secondaryHex()))
            theme_.setSecondary_color(*secondary);
    }

    // Texts are stored as typed: the blanks around them and their letter case stay.
    std::shared_ptr<AccentColorOption> target = accentColorOption_;
    // An option inserted by an earlier save is written again rather than inserted twice. If that
    // record has since been deleted, a fresh one is inserted.
    if (!target && insertedOption_ && !insertedOption_->isDeleted())
        target = insertedOption_;
    if (target) {
        target->setPrimaryColorHex(draft_.primaryHex());
        target->setSecondaryColorHex(draft_.secondaryHex());
        target->setIsCurrent(tempIsCurrent_);
    } else {
        insertedOption_ = std::make_shared<AccentColorOption>(
            QUuid::createUuid(), draft_.primaryHex(), draft_.secondaryHex(), tempIsCurrent_);
        modelContext_.insert(insertedOption_);
        // The draft now treats the inserted record as itself, so the next check does not flag its
        // own pair.
        draft_.setStoredAs(insertedOption_->id());
    }

    if (const auto error = modelContext_.trySave(QStringLiteral("a colour option"))) {
        // A failed save is never shown as a success: no banner, no closing, and the reason stays
        // on screen.
        feedback_->failed(tr("The color could not be saved: %1").arg(error->description()));
        return;
    }
    if (dismiss_) {
        // The sheet closes in two seconds with what it said it saved.
        closing_ = true;
        updateControls();
    }
    feedback_->succeeded(dismiss_);
}

bool EditColorOptionsView::showSuccessMessage() const
{
    // The state of the success banner, as SaveFeedback keeps it.
    return feedback_->isBannerShown();
}

void EditColorOptionsView::themeChanged()
{
    const QColor primary = theme_.primary_color();
    setAccentColor(primary);
    saveButton_->setAccentColor(primary);
}
