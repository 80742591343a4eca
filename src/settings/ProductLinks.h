#pragma once

#include <QString>
#include <QUrl>

// The addresses of our own that the application shows or writes to, in one place.
namespace ProductLinks {

// The product web site's host, where the privacy policy, the about page and the help live.
inline constexpr char16_t webSiteHost[] = u"tesselnotes.app";
// Where "Contact" writes to.
inline constexpr char16_t contactAddress[] = u"hello@tesselnotes.app";

// The privacy policy (a PDF) on the product web site.
QUrl privacyPolicy();
// The product web site's root.
QUrl about();
// The help page on how and where the notes are stored.
QUrl storageHelp();

// The "mailto:" address of a new e-mail to us with an empty subject and a body naming the
// application's version and the device: the whole text percent-encoded for a URL query. Invalid
// when the result does not parse as a URL.
QUrl contactMailUrl(const QString& version, const QString& deviceModel);

} // namespace ProductLinks
