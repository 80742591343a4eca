#pragma once

#include "model/AccentColorOption.h"
#include "model/LiveQuery.h"
#include "platform/Screen.h"
#include "platform/Sheet.h"

#include <QList>
#include <QPointer>

#include <set>
#include <vector>

class AccentTheme;
class ColorOptionRow;
class FormSection;
class ModelContext;
class QToolButton;
class RowList;

// The list of accent colour options: one row per option, sorted by its primary text, the current
// one marked. A row opens the option's editor; the "plus" button opens the editor for a new option
// in a sheet. Every time the list appears it merges options that repeat a pair of texts.
class ColorOptionsView : public Screen {
    Q_OBJECT
public:
    ColorOptionsView(ModelContext& modelContext, AccentTheme& theme, QWidget* parent = nullptr);

    // The rows' records, in list order.
    const Query<AccentColorOption>& colorOptions() const { return colorOptions_; }
    // The rows, in list order.
    QList<ColorOptionRow*> rows() const;

    // Deletes the options at `positions` of the list, except the default pair, and saves.
    void deleteColorOptions(const std::set<int>& positions);
    // Keeps one option of each pair of texts that repeats, letter case aside, and saves.
    static void cleanUpColorOptions(ModelContext& modelContext);

    // Presents or closes the sheet with the editor for a new option.
    bool showAddColorView() const { return showAddColorView_; }
    void setShowAddColorView(bool show);
    Sheet* addColorSheet() const { return addColorSheet_; }

protected:
    void onAppear() override;

private:
    // Brings the rows in line with the query.
    void updateRows();
    // Asks before deleting the option of `row`, naming its pair.
    void confirmDeletion(ColorOptionRow* row);
    ColorOptionRow* makeRow(const std::shared_ptr<AccentColorOption>& option);
    void openEditor(const std::shared_ptr<AccentColorOption>& option);
    void presentAddColorView();
    void themeChanged();

    ModelContext& modelContext_;
    Query<AccentColorOption> colorOptions_;
    bool showAddColorView_ = false;
    bool confirmingDeletion_ = false;
    AccentTheme& theme_;

    FormSection* section_;
    RowList* rowList_;
    QToolButton* addButton_;
    QPointer<Sheet> addColorSheet_;
    QPointer<Screen> addColorEditor_;
};
