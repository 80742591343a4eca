#pragma once

#include <QString>

// The system clipboard, as plain text.
class Pasteboard {
public:
    static void setString(const QString& text);
    static QString string();
};
