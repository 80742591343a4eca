#pragma once

#include "platform/Screen.h"

// The sheet that says where the notes are kept: in one file on this computer, which the
// application copies nowhere, which can be backed up like any file, and from which expired notes
// are removed for good. "Learn more" opens the help page inside the sheet.
class iCLoudInfoView : public Screen {
    Q_OBJECT
public:
    iCLoudInfoView(const QString& storePath, QWidget* parent = nullptr);

    void learnMore();
};
