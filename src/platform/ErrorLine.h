#pragma once

#include <QLabel>

// A line in red caption type that says what is wrong with a field or with a save, in a red that
// reads on the palette it is shown on, always as plain text (a store's error message may hold
// anything). Screen readers hear it the moment it comes up, wherever the keyboard is.
class ErrorLine : public QLabel {
    Q_OBJECT
public:
    explicit ErrorLine(const QString& text = {}, QWidget* parent = nullptr);

    // What shows and hides with the line (a row around it, with a hairline above); the line
    // itself unless set.
    void setHolder(QWidget* holder) { holder_ = holder; }
    // Sets what it says; its accessible name says the same.
    void setMessage(const QString& text);
    // Shows or hides it (with its holder); coming up, it is announced.
    void setShown(bool shown);
    bool isShown() const;
    // Announces it again, as for a second failure of the same kind.
    void announce();

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColor();

    QWidget* holder_;
};
