/*
 * Points the XDG data, config and system-data variables at subfolders of a private temporary
 * folder, and on destruction restores each variable's earlier value or unsets it.
 * registerMailProgram() writes a shell script and a desktop entry that names the script as the
 * mailto handler, then makes that entry the default through xdg-mime. Once the desktop starts the
 * script, it leaves the address at receivedPath(), where receivedAddress() reads it.
 */
#include "support/FakeDesktop.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {
const char* const variables[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "DISPLAY"};
} // namespace

FakeDesktop::FakeDesktop()
{
    // qEnvironmentVariableIsSet tells a variable set to an empty value apart from an unset one, so
    // each is restored as it was.
    for (const char* name : variables) {
        saved_.push_back({name, qEnvironmentVariableIsSet(name)
                                    ? std::optional<QByteArray>(qgetenv(name))
                                    : std::nullopt});
    }
    qputenv("XDG_DATA_HOME", QFile::encodeName(path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(path() + QStringLiteral("/config")));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(path() + QStringLiteral("/system")));
    // xdg-open asks the registry of handlers only inside a graphical session.
    qputenv("DISPLAY", ":0");
}

FakeDesktop::~FakeDesktop()
{
    for (const Saved& variable : saved_) {
        if (variable.value)
            qputenv(variable.name.constData(), *variable.value);
        else
            qunsetenv(variable.name.constData());
    }
}

QString FakeDesktop::receivedPath() const
{
    return path() + QStringLiteral("/received.txt");
}

bool FakeDesktop::registerMailProgram()
{
    const QString program = path() + QStringLiteral("/fake-mail.sh");
    QFile script(program);
    if (!script.open(QIODevice::WriteOnly))
        return false;
    // Written whole, then renamed: a test never reads half an address.
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.part' && mv '%1.part' '%1'\n")
                     .arg(receivedPath())
                     .toUtf8());
    script.close();
    // The owner needs execute permission here because the desktop entry starts the script by its
    // path.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(path() + QStringLiteral("/data/applications"));
    // The entry goes into the applications folder of the private data home set in the constructor;
    // %u in Exec hands the mailto address to the script as $1.
    QFile entry(path() + QStringLiteral("/data/applications/fake-mail.desktop"));
    if (!entry.open(QIODevice::WriteOnly))
        return false;
    entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Fake Mail\nExec=%1 %u\n"
                               "MimeType=x-scheme-handler/mailto;\n")
                    .arg(program)
                    .toUtf8());
    entry.close();
    QProcess registration;
    registration.start(QStringLiteral("xdg-mime"),
                       {QStringLiteral("default"), QStringLiteral("fake-mail.desktop"),
                        QStringLiteral("x-scheme-handler/mailto")});
    // This is also false when xdg-mime cannot be started or runs past waitForFinished's default
    // wait.
    return registration.waitForFinished() && registration.exitCode() == 0;
}

std::optional<QString> FakeDesktop::receivedAddress() const
{
    QFile file(receivedPath());
    // A missing file means the program has not been started yet, or has not yet renamed its
    // finished output into place.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}
