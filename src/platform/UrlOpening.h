#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QProcess;

// Hands addresses to the programs the user chose for them. The desktop's own registry of
// handlers answers (xdg-mime) and the address goes to xdg-open as one argument, never through a
// shell. Neither is waited for: the window goes on while the registry is asked.
class UrlOpener : public QObject {
    Q_OBJECT
public:
    // How long the registry may take to answer before the address counts as one nobody takes.
    static constexpr int registryTimeoutMs = 5000;

    explicit UrlOpener(QObject* parent = nullptr);
    ~UrlOpener() override;

    // Whether an address is on its way (the registry is being asked).
    bool isBusy() const { return busy_; }

    // Asks the registry whether some program is registered for the address's scheme ("mailto",
    // "https", ...) and, if one is, hands it the address. `finished` then learns whether it was
    // handed over. While busy with an earlier address, does nothing and returns false.
    bool open(const QUrl& url, std::function<void(bool opened)> finished);

private:
    void answer(bool registered);

    bool busy_ = false;
    QPointer<QProcess> query_;
    QUrl url_;
    std::function<void(bool)> finished_;
};
