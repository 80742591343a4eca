#pragma once

#include "model/AccentColorOption.h"
#include "platform/Screen.h"
#include "settings/ColorOptionDraft.h"

#include <functional>
#include <memory>
#include <vector>

class AccentTheme;
class ErrorLine;
class FormActionButton;
class FormSection;
class ModelContext;
class QFrame;
class QLabel;
class QLineEdit;
class SaveFeedback;
class Switch;

// The editor of one accent colour option, or of a new one: its two hex texts, checked as the user
// types, and whether it is the current option. A pair that another option already has is refused.
// The stored default pair opens read-only: only "Set as Current" can change. The rules are the
// draft's (ColorOptionDraft); this screen lays them out, and writes what Save may write.
class EditColorOptionsView : public Screen {
    Q_OBJECT
public:
    // `option` is nullptr for a new option. `allColorOptions` are the list's options when the
    // editor was opened: the ones a pair must not repeat and that lose the current mark when this
    // one takes it. `dismiss`, when given, runs 2 seconds after a successful save.
    EditColorOptionsView(std::shared_ptr<AccentColorOption> option,
                         std::vector<std::shared_ptr<AccentColorOption>> allColorOptions,
                         bool isNewOption, std::function<void()> dismiss,
                         ModelContext& modelContext, AccentTheme& theme, QWidget* parent = nullptr);

    QString tempPrimaryHex() const { return draft_.primaryHex(); }
    QString tempSecondaryHex() const { return draft_.secondaryHex(); }
    bool tempIsCurrent() const { return tempIsCurrent_; }
    bool showSuccessMessage() const;

    bool isReadOnly() const { return draft_.isReadOnly(); }
    bool isDuplicate() const { return draft_.isDuplicate(); }
    bool canSave() const { return !closing_ && draft_.canSave(); }

    void loadColorOption();
    void validateColorFields();
    void saveColorOption();

protected:
    void onAppear() override;

private:
    bool isEditedRecord(const AccentColorOption& option) const;
    ColorOptionDraft makeDraft() const;
    void updateControls();
    void themeChanged();

    ModelContext& modelContext_;
    std::shared_ptr<AccentColorOption> accentColorOption_;
    std::vector<std::shared_ptr<AccentColorOption>> allColorOptions_;
    bool isNewOption_;
    std::function<void()> dismiss_;
    // The option a save of a new option inserted: a save after a failed one writes it rather
    // than inserting it a second time. (Before the draft, which is made knowing it.)
    std::shared_ptr<AccentColorOption> insertedOption_;
    ColorOptionDraft draft_;
    bool tempIsCurrent_ = false;
    bool showPrimaryError_ = false;
    bool showSecondaryError_ = false;
    bool showDuplicateError_ = false;
    AccentTheme& theme_;

    // A new option's sheet that saved is closing: it takes no more edits, so that what it said
    // was saved stays as saved.
    bool closing_ = false;
    bool loading_ = false;
    int shownReadOnly_ = -1; // the read-only state the title shows; -1 before the first

    QLineEdit* primaryField_;
    QLineEdit* secondaryField_;
    ErrorLine* primaryError_;
    ErrorLine* secondaryError_;
    Switch* currentSwitch_;
    ErrorLine* duplicateError_;
    ErrorLine* saveError_;
    FormActionButton* saveButton_;
    FormSection* duplicateSection_;
    FormSection* saveErrorSection_;
    SaveFeedback* feedback_;
};
