#pragma once

#include <QObject>

#include <functional>

class ErrorLine;
class SuccessBanner;
class QWidget;

// What an editor shows for a save. After one that succeeded: the success banner, and two seconds
// later the editor's way back (its sheet closing, the list again), unless a save failed since;
// each save brings its own two seconds, so of two quick saves the first ends the banner. After a
// save the store refused: the reason on the editor's error line, and no banner. Ctrl+S saves, as
// the Save button does.
class SaveFeedback : public QObject {
    Q_OBJECT
public:
    static constexpr double bannerSeconds = 2.0;

    // `editor` is the screen; `errorLine` says why a save failed; `save` is what Ctrl+S runs.
    SaveFeedback(QWidget* editor, ErrorLine* errorLine, std::function<void()> save);

    void succeeded(std::function<void()> afterwards);
    void failed(const QString& reason);

    bool isBannerShown() const;
    bool lastSaveFailed() const { return lastSaveFailed_; }

private:
    SuccessBanner* banner_;
    ErrorLine* errorLine_;
    bool lastSaveFailed_ = false;
};
