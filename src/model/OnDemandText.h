#pragma once

#include <QString>

// A text field that is read from the store when it is asked for rather than when its record is
// loaded, so that a store of a hundred thousand notes does not keep every text in memory. The
// record holds the text once it is given one (a new record, an edit) and keeps it from then on;
// until then the store's text is the field's value.
class OnDemandText {
public:
    // The text as stored.
    OnDemandText() = default;
    // A text the record holds.
    explicit OnDemandText(QString text)
        : text_(std::move(text))
        , held_(true)
    {
    }

    bool isHeld() const { return held_; }
    // The held text; empty when none is held.
    const QString& text() const { return text_; }

private:
    QString text_;
    bool held_ = false;
};
