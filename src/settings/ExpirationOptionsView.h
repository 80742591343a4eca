#pragma once

#include "model/ExpirationOption.h"
#include "model/LiveQuery.h"
#include "platform/Screen.h"

#include <memory>
#include <vector>

class LinkRow;
class ModelContext;
class RowList;

// The expiration options, shortest interval first, each a row that opens its editor. Options are
// neither added nor deleted by hand here; instead, every time the list is shown it merges options
// of the same name and cuts the set back to three, so a rename in the editor that repeats a name
// is resolved on the way back.
class ExpirationOptionsView : public Screen {
    Q_OBJECT
public:
    explicit ExpirationOptionsView(ModelContext& modelContext, QWidget* parent = nullptr);

    const Query<ExpirationOption>& options() const { return options_; }
    // The rows as shown, top to bottom; each is named after its option.
    std::vector<LinkRow*> rows() const;

    // Merges repeated options and keeps at most three, saving when that changed anything. Store
    // failures are dropped: what was deleted stays pending for the next save.
    void cleanUpOptions();

protected:
    void onAppear() override;

private:
    // Brings the rows in line with the query.
    void updateRows();
    void open(const std::shared_ptr<ExpirationOption>& option);

    ModelContext& modelContext_;
    Query<ExpirationOption> options_;
    QWidget* rowSection_;
    RowList* rowList_;
};
