#pragma once

#include "model/ExpirationOption.h"
#include "platform/Screen.h"
#include "settings/ExpirationOptionDraft.h"

#include <QtGlobal>

#include <memory>

class ErrorLine;
class FormActionButton;
class ModelContext;
class QLabel;
class QLineEdit;
class SaveFeedback;
class WheelPicker;

// The editor of one expiration option: its name, and its interval in whole days, hours and
// minutes on three wheels. The rules are the draft's (ExpirationOptionDraft); a name another
// option has is refused, since the list's clean-up would merge the two. Both are checked as the user types or turns a wheel; Save writes them
// into the option, shows the success banner and returns to the list two seconds later. A save the
// store refuses is said so under the Save button, and the editor stays open with the change still
// pending, so that pressing Save again (or the store's automatic saving) can write it.
//
// An interval the application never writes itself is opened without harm: one the wheels cannot
// show (more than 30 days 23 hours 59 minutes, or negative) keeps its true parts in the
// "Selected Interval" line and in what Save stores, until the user turns the wheel of that part;
// one that is not a number, infinite, or too large to count in whole seconds is treated as no
// interval at all.
class EditExpirationOptionView : public Screen {
    Q_OBJECT
public:
    // `text`, marked for translation with its plural forms ("%n day(s)"), for `count` things, in
    // the form the language gives that number.
    static QString counted(const char* text, qint64 count);
    EditExpirationOptionView(std::shared_ptr<ExpirationOption> option, ModelContext& modelContext,
                             QWidget* parent = nullptr);

    const std::shared_ptr<ExpirationOption>& expirationOption() const { return expirationOption_; }

    QString tempName() const { return draft_.name(); }
    qint64 selectedDays() const { return draft_.parts().days; }
    qint64 selectedHours() const { return draft_.parts().hours; }
    qint64 selectedMinutes() const { return draft_.parts().minutes; }
    bool showNameError() const { return showNameError_; }
    bool showNameTakenError() const { return draft_.isNameTaken(); }
    bool showIntervalError() const { return showIntervalError_; }
    bool showSuccessMessage() const;
    // The reason the last save failed; empty after a successful one.
    QString saveErrorText() const;

    // The name without white space and line breaks at its ends is not empty.
    bool isNameValid() const { return draft_.isNameValid(); }
    // The interval the three parts make, in seconds.
    qint64 totalSeconds() const { return draft_.totalSeconds(); }

    // Fills the editor from the option; runs every time the editor is shown.
    void loadOption();
    // Writes the name and the interval into the option and saves; does nothing while either is
    // invalid.
    void saveChanges();

protected:
    void onAppear() override;
    void changeEvent(QEvent* event) override;

private:
    void nameEdited(const QString& text);
    void intervalTurned();
    void showValues();
    void showValidation();

    void applyColors();
    ExpirationOptionDraft makeDraft() const;

    std::shared_ptr<ExpirationOption> expirationOption_;
    ModelContext& modelContext_;
    // Its parts are wider than the wheels' numbers: a stored interval the wheels cannot show is
    // kept exactly.
    ExpirationOptionDraft draft_;
    bool showNameError_ = false;
    bool showIntervalError_ = false;

    QLabel* pencil_;
    QLineEdit* nameField_;
    ErrorLine* nameError_;
    ErrorLine* nameTakenError_;
    WheelPicker* daysPicker_;
    WheelPicker* hoursPicker_;
    WheelPicker* minutesPicker_;
    QLabel* selectedInterval_;
    ErrorLine* intervalError_;
    FormActionButton* saveButton_;
    ErrorLine* saveError_;
    SaveFeedback* feedback_;
};
