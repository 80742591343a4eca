#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>

// A desktop of the test's own: private XDG folders, so that the desktop's registry of handlers
// knows no program until the test registers one, and a stand-in for the user's mail program that
// writes down the address it was started with. Restores the environment when it goes.
class FakeDesktop {
public:
    FakeDesktop();
    ~FakeDesktop();
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    QString path() const { return folder_.path(); }
    // Registers the stand-in as the program for "mailto:" addresses; false when xdg-mime failed.
    bool registerMailProgram();
    // The address the mail program was started with, once it has been started.
    std::optional<QString> receivedAddress() const;
    QString receivedPath() const;

private:
    QTemporaryDir folder_;
    struct Saved {
        QByteArray name;
        std::optional<QByteArray> value;
    };
    std::vector<Saved> saved_;
};
