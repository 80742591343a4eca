#pragma once

#include <QColor>
#include <QObject>

#include <memory>
#include <vector>

class AccentColorOption;

// The two colours that tint the window. The main screen owns one theme; every screen below it
// holds a pointer to that same object (a two-way binding), so a colour written anywhere shows
// everywhere at once.
class AccentTheme : public QObject {
    Q_OBJECT
public:
    explicit AccentTheme(QObject* parent = nullptr);

    QColor primary_color() const { return primary_color_; }
    QColor secondary_color() const { return secondary_color_; }
    void setPrimary_color(const QColor& color);
    void setSecondary_color(const QColor& color);

    // Takes the colours of the current option; when several are current the last one in
    // `options` wins, when none is the colours stay as they are. A text that does not parse
    // falls back to the fallback pair's colour, each colour on its own.
    void applyCurrentOption(const std::vector<std::shared_ptr<AccentColorOption>>& options);

signals:
    void changed();

private:
    QColor primary_color_;
    QColor secondary_color_;
};
