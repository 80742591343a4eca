#pragma once

#include <QString>

// Text that comes from the store, another computer or the outside (a note, an option's name, a
// path, an error message) is never markup. Labels showing it are set to plain text; tool tips,
// which Qt reads as rich text whenever they look like it, go through here.
namespace PlainText {

// A tool tip that shows exactly `text`, whatever tags or entities it holds.
QString toolTip(const QString& text);

// What Qt shows for the tool tip `toolTip`: the text a reader sees, with any markup applied.
QString shownToolTip(const QString& toolTip);

} // namespace PlainText
