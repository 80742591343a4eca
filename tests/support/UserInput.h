#pragma once

#include <QString>

#include <vector>

class QWidget;
class TemporaryStore;

// Types `keys` into `widget` as a user would: "\n" presses Return, "\b" Backspace, every other
// character is typed as it is.
void typeKeys(QWidget* widget, const QString& keys);

struct StoredNote {
    QString content;
    double timestamp;
    double expirationDate;
};

// The notes the store's file holds, read through a connection of their own.
std::vector<StoredNote> storedNotes(const TemporaryStore& store);
