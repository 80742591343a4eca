#include "UserInput.h"

#include "ApplicationSchema.h"
#include "ModelContainer.h"
#include "ModelContext.h"
#include "Note.h"
#include "TemporaryStore.h"

#include <QTest>

void typeKeys(QWidget* widget, const QString& keys)
{
    for (const QChar key : keys) {
        if (key == u'\n')
            QTest::keyClick(widget, Qt::Key_Return);
        else if (key == u'\b')
            QTest::keyClick(widget, Qt::Key_Backspace);
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(key),
                                Qt::NoModifier);
    }
}

std::vector<StoredNote> storedNotes(const TemporaryStore& store)
{
    ModelContainer reader(applicationSchema(), {store.path(), {}});
    std::vector<StoredNote> notes;
    for (const auto& note : reader.mainContext().fetch<Note>()) {
        notes.push_back({note->content(), note->timestamp().timeIntervalSince1970(),
                         note->expirationDate().timeIntervalSince1970()});
    }
    return notes;
}
