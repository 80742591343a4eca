// continueBulletList on any edit. The editor applies it to every change, typed or pasted, so for
// any old and new text it must give the new text or the new text followed by "- ", the latter
// exactly when the edit added line breaks and ended one right after a "- " item; and applying it
// to its own result must change nothing, or the editor would add "- " again and again.
//
// The input holds the old text and the new one, separated by a 0xFF byte; each new text is also
// tried as the result of typing a line break at its end, the edit the rule is made for.

#include "notes/NoteText.h"

#include "FuzzCheck.h"

#include <QStringList>

namespace {

const QString marker = QStringLiteral("- ");

// The rule written from its lines: pieces between line feeds, empty ones included.
bool startsNextItem(const QString& oldText, const QString& newText)
{
    if (!newText.endsWith(u'\n'))
        return false;
    const QStringList newLines = newText.split(u'\n');
    if (newLines.size() <= oldText.split(u'\n').size())
        return false;
    const QString& item = newLines.at(newLines.size() - 2);
    return item.startsWith(marker) && item.size() > marker.size() && item.at(2) != u' ';
}

void checkEdit(const QString& oldText, const QString& newText)
{
    const QString result = NoteText::continueBulletList(oldText, newText);
    const QString described = oldText + QStringLiteral(" => ") + newText;

    FUZZ_CHECK(result == newText || result == newText + marker, described);
    FUZZ_CHECK((result != newText) == startsNextItem(oldText, newText), described);
    // The editor runs the rule again on the text the rule made.
    FUZZ_CHECK(NoteText::continueBulletList(newText, result) == result, described);
}

void checkText(const QString& oldText, const QString& newText)
{
    checkEdit(oldText, newText);
    checkEdit(newText, newText + u'\n');
    // Taking the last character away again never adds anything.
    if (!newText.isEmpty())
        checkEdit(newText, newText.chopped(1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto [oldText, newText] = Fuzz::twoUtf8Texts(data, size);
    checkText(oldText, newText);
    checkText(QString(), Fuzz::utf16Text(data, size));
    return 0;
}
